#pragma once

#include "TransferSystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace olvec {

// A volume's root folder, held open while its files are used. Names are
// looked up in that very folder and never followed as links, so nothing
// outside the volume is read or created: a mount point that no longer shows
// the volume is refused by its device number, a link or special file under
// the document's name is no document.
class VolumeRoot {
public:
    // `device` is the number the volume's files show; 0 leaves it unchecked.
    VolumeRoot(const QString &path, quint64 device);
    ~VolumeRoot();
    VolumeRoot(const VolumeRoot &) = delete;
    VolumeRoot &operator=(const VolumeRoot &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why it is not open: the system's error number; EXDEV when the folder
    // lies on another device than the volume's.
    int error() const { return m_error; }
    // The device number the open folder's files show.
    quint64 device() const { return m_device; }
    // The kernel's number of the mounting that shows the folder; -1 when
    // not open or the system does not tell.
    qint64 mountId() const;

    enum class Status {
        Ok,
        Missing,    // no such name
        NotRegular, // a link, folder, pipe, device, or a file of another file system mounted there
        TooLarge,
        Failed,     // the system refused; see `error`
    };
    struct Read {
        Status status = Status::Failed;
        int error = 0;
        QByteArray bytes;
    };

    // The names of this folder that equal `name` regardless of letter case,
    // as the folder spells them, sorted.
    QStringList namesLike(const QString &name) const;
    // Whether `name` is a regular file of this volume.
    Status check(const QString &name, int *error = nullptr) const;
    enum ReadMode {
        Cached,
        // The system's cached copy of the file is dropped first, so that
        // what the volume holds is read (where the system can drop it).
        FromDevice,
    };
    // The contents of the regular file `name`, at most `maxSize` bytes; a
    // read from the device is the step ReadBack of `system`.
    Read read(const QString &name, qint64 maxSize, ReadMode mode = Cached,
              TransferSystem &system = TransferSystem::real()) const;
    // Writes everything the system holds for the volume to it, so that the
    // drive can be pulled. Returns 0 or the system's error number.
    int flush(TransferSystem &system = TransferSystem::real()) const;
    // Replaces `name` with `bytes`: they are written to a new file of this
    // folder and flushed first, then renamed over the name, which replaces
    // the name itself, never what a link there points to. On failure the
    // old file stays as it was. Returns 0 or the system's error number.
    int replace(const QString &name, const QByteArray &bytes, TransferSystem &system = TransferSystem::real()) const;

private:
    // An open descriptor of the regular file `name`, or -1 with `status` set.
    int openRegular(const QString &name, Status &status, int &error) const;

    int m_fd = -1;
    int m_error = 0;
    quint64 m_device = 0;
};

} // namespace olvec
