#include "PanelWrite.h"

namespace olvec {

PanelWriteResult writePanelDocument(const VolumeRoot &root, const QString &name, const QByteArray &old,
                                    const QByteArray &bytes, const PanelBackup &backup,
                                    const std::function<void()> &beforeReadBack)
{
    PanelWriteResult r;
    // Never more than a document can be: a larger file is no longer the one compared.
    const qint64 limit = qMax<qint64>(old.size(), bytes.size());
    const VolumeRoot::Read current = root.read(name, limit);
    if (current.status != VolumeRoot::Status::Ok || current.bytes != old) {
        r.status = current.status;
        r.error = current.error;
        return r;
    }
    // No copy, no write.
    const PanelBackup::Result copy = backup.save(current.bytes);
    if (!copy.ok) {
        r.step = PanelWriteResult::NoBackup;
        r.backupError = copy.error;
        return r;
    }
    // The old document stays as it was: its copy would be one too many.
    if ((r.error = root.replace(name, bytes))) {
        backup.discard(copy.path);
        r.step = PanelWriteResult::NotWritten;
        return r;
    }
    // Room for this copy among those kept, never by removing it.
    r.backupPath = copy.path;
    backup.prune(copy.path);
    // The drive may be pulled as soon as the person is told.
    if ((r.error = root.flush())) {
        r.step = PanelWriteResult::NotFlushed;
        return r;
    }
    if (beforeReadBack)
        beforeReadBack();
    const VolumeRoot::Read back = root.read(name, bytes.size(), VolumeRoot::FromDevice);
    if (back.status == VolumeRoot::Status::TooLarge) {
        r.step = PanelWriteResult::Mismatch;
        return r;
    }
    if (back.status != VolumeRoot::Status::Ok) {
        r.step = PanelWriteResult::NotRead;
        r.status = back.status;
        r.error = back.error;
        return r;
    }
    r.step = back.bytes == bytes ? PanelWriteResult::Done : PanelWriteResult::Mismatch;
    return r;
}

} // namespace olvec
