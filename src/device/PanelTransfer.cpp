#include "PanelTransfer.h"

#include "VolumeSource.h"
#include "document/Importer.h"

#include <cerrno>

namespace olvec {

bool isVolumeGone(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == EXDEV || error == ENODEV || error == ENXIO;
}

namespace {

// A read of the volume root as the front ends tell it.
PanelTransfer::Read::Outcome outcomeOf(const VolumeRoot::Read &r)
{
    switch (r.status) {
    case VolumeRoot::Status::Ok:
        return PanelTransfer::Read::Ok;
    case VolumeRoot::Status::NotRegular:
        return PanelTransfer::Read::NotRegular;
    case VolumeRoot::Status::TooLarge:
        return PanelTransfer::Read::TooLarge;
    case VolumeRoot::Status::Missing:
    case VolumeRoot::Status::Failed:
        break;
    }
    return PanelTransfer::Read::Failed;
}

// The error of a failed read; a missing file says so.
int errorOf(const VolumeRoot::Read &r)
{
    return outcomeOf(r) == PanelTransfer::Read::Failed && r.error == 0 ? ENOENT : r.error;
}

} // namespace

PanelTransfer::PanelTransfer(const VolumeSource &volumes) : m_volumes(volumes), m_system(&TransferSystem::real())
{
}

std::vector<PanelDrive> PanelTransfer::find() const
{
    return PanelDrive::findAll(m_volumes);
}

PanelTransfer::Named PanelTransfer::named(const QString &folder) const
{
    Named n;
    n.drive.volume.mountPoint = folder;
    n.drive.volume.removable = true;
    n.drive.named = true;
    const VolumeRoot root(folder, 0);
    if (!root.isOpen()) {
        n.outcome = Named::Unopened;
        n.error = root.error();
        return n;
    }
    // The volume as it is now: a later write goes to this one only.
    n.drive.volume.device = root.device();
    n.drive.volume.mountId = root.mountId();
    n.drive.documentName = PanelDrive::documentIn(root);
    if (!n.drive.documentName.isEmpty())
        n.outcome = Named::Found;
    else // named like it, but a link, a folder, a special file or another file system
        n.outcome = root.namesLike(QLatin1String(panelDocumentName)).isEmpty() ? Named::Missing : Named::NotRegular;
    return n;
}

PanelTransfer::Read PanelTransfer::read(const PanelDrive &drive, Purpose purpose) const
{
    Read out;
    const VolumeRoot root(drive.volume.mountPoint, drive.volume.device);
    if (!root.isOpen()) {
        out.error = root.error();
        out.outcome = isVolumeGone(out.error) ? Read::Gone : Read::Unopened;
        return out;
    }
    const VolumeRoot::Read r = root.read(drive.documentName, maxDocumentSize);
    out.outcome = outcomeOf(r);
    out.error = errorOf(r);
    out.bytes = r.bytes;
    if (out.ok() && purpose == Purpose::Take)
        taken(drive, out.bytes);
    return out;
}

bool PanelTransfer::isStillMounted(const PanelDrive &drive) const
{
    if (drive.named) {
        const VolumeRoot root(drive.volume.mountPoint, drive.volume.device);
        return root.isOpen() && root.mountId() == drive.volume.mountId;
    }
    // The mount table as the transfer's system reads it.
    class Listed : public VolumeSource {
    public:
        Listed(TransferSystem &system, const VolumeSource &source) : m_system(system), m_source(source) {}
        std::vector<Volume> volumes() const override { return m_system.volumes(m_source); }

    private:
        TransferSystem &m_system;
        const VolumeSource &m_source;
    };
    return drive.isStillMounted(Listed(*m_system, m_volumes));
}

PanelTransfer::Written PanelTransfer::write(const WriteRequest &q) const
{
    Written w;
    // The question may have stayed open for a while: write only to the
    // same mounting of the same volume.
    m_system->starting(TransferSystem::Step::MountCheck);
    if (!isStillMounted(q.drive)) {
        w.outcome = Written::Replaced;
        return w;
    }
    const VolumeRoot root(q.drive.volume.mountPoint, q.drive.volume.device);
    if (!root.isOpen()) {
        w.error = root.error();
        w.outcome = isVolumeGone(w.error) ? Written::Replaced : Written::Unopened;
        return w;
    }
    // A damaged file is replaced only when it was asked about as it is.
    if (!q.asked.ok()) {
        w.outcome = Written::Unasked;
        return w;
    }
    // Never more than a document can be: a larger file is no longer the one asked about.
    const QByteArray &old = q.asked.bytes;
    const qint64 limit = qMax<qint64>(old.size(), q.bytes.size());
    const VolumeRoot::Read current = root.read(q.drive.documentName, limit);
    if (current.status != VolumeRoot::Status::Ok || current.bytes != old) {
        w.outcome = current.status == VolumeRoot::Status::Failed ? Written::Unread : Written::Changed;
        w.failedRead = outcomeOf(current);
        w.error = current.error;
        return w;
    }
    // No copy, no write.
    const PanelBackup backup(q.backupFolder, *m_system);
    m_system->starting(TransferSystem::Step::BackupWrite);
    w.backup = backup.save(current.bytes);
    if (!w.backup.ok) {
        w.outcome = Written::NoBackup;
        return w;
    }
    if (afterBackup && !afterBackup(q.drive, old, w.backup.path, &w.stopped)) {
        backup.discard(w.backup.path);
        w.outcome = Written::Stopped;
        return w;
    }
    // The old document stays as it was: its copy would be one too many.
    m_system->starting(TransferSystem::Step::Write);
    if ((w.error = root.replace(q.drive.documentName, q.bytes, *m_system))) {
        backup.discard(w.backup.path);
        w.outcome = Written::NotWritten;
        return w;
    }
    // Room for this copy among those kept, never by removing it.
    w.backupPath = w.backup.path;
    backup.prune(w.backupPath);
    // The drive may be pulled as soon as the person is told.
    m_system->starting(TransferSystem::Step::Flush);
    if ((w.error = root.flush(*m_system))) {
        w.outcome = Written::NotFlushed;
        return w;
    }
    m_system->starting(TransferSystem::Step::ReadBack);
    const VolumeRoot::Read back = root.read(q.drive.documentName, q.bytes.size(), VolumeRoot::FromDevice, *m_system);
    if (back.status == VolumeRoot::Status::TooLarge) {
        w.outcome = Written::Mismatch;
        return w;
    }
    if (back.status != VolumeRoot::Status::Ok) {
        w.outcome = Written::NotRead;
        w.failedRead = outcomeOf(back);
        w.error = errorOf(back);
        return w;
    }
    if (back.bytes != q.bytes) {
        w.outcome = Written::Mismatch;
        return w;
    }
    w.outcome = Written::Done;
    if (afterWrite)
        afterWrite(q.drive, q.bytes);
    return w;
}

} // namespace olvec
