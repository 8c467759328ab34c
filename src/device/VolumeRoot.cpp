#include "VolumeRoot.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

int closeKeepingErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return saved;
}

// A plain name of this folder: no separator, not "." or "..".
bool isPlainName(const QByteArray &name)
{
    return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

} // namespace

VolumeRoot::VolumeRoot(const QString &path, quint64 device)
{
    const QByteArray p = QFile::encodeName(path);
    if (p.isEmpty()) {
        m_error = ENOENT;
        return;
    }
    m_fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_error = closeKeepingErrno(m_fd);
        m_fd = -1;
        return;
    }
    // The folder left behind when the volume was taken away, or another
    // file system mounted there since.
    if (device != 0 && quint64(st.st_dev) != device) {
        ::close(m_fd);
        m_fd = -1;
        m_error = EXDEV;
        return;
    }
    m_device = quint64(st.st_dev);
}

VolumeRoot::~VolumeRoot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int VolumeRoot::openRegular(const QString &name, Status &status, int &error) const
{
    error = 0;
    if (m_fd < 0) {
        status = Status::Failed;
        error = m_error;
        return -1;
    }
    const QByteArray n = QFile::encodeName(name);
    if (!isPlainName(n)) {
        status = Status::NotRegular;
        return -1;
    }
    // Look first, so that a pipe or a device is never opened at all.
    struct stat before {};
    if (::fstatat(m_fd, n.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        status = error == ENOENT ? Status::Missing : Status::Failed;
        return -1;
    }
    // Another file system mounted over the name is not the volume's file.
    if (!S_ISREG(before.st_mode) || quint64(before.st_dev) != m_device) {
        status = Status::NotRegular;
        return -1;
    }
    const int fd = ::openat(m_fd, n.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        status = error == ELOOP ? Status::NotRegular : error == ENOENT ? Status::Missing : Status::Failed;
        return -1;
    }
    // What was opened is what was looked at: not swapped in between.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = closeKeepingErrno(fd);
        status = Status::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode) || st.st_dev != before.st_dev || st.st_ino != before.st_ino) {
        ::close(fd);
        status = Status::NotRegular;
        return -1;
    }
    status = Status::Ok;
    return fd;
}

QStringList VolumeRoot::namesLike(const QString &name) const
{
    QStringList out;
    if (m_fd < 0)
        return out;
    // The listing gets its own descriptor: closing it must not close ours.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return out;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return out;
    }
    while (const dirent *e = ::readdir(dir)) {
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            out << entry;
    }
    ::closedir(dir);
    out.sort();
    return out;
}

VolumeRoot::Status VolumeRoot::check(const QString &name, int *error) const
{
    Status status = Status::Failed;
    int err = 0;
    const int fd = openRegular(name, status, err);
    if (fd >= 0)
        ::close(fd);
    if (error)
        *error = err;
    return status;
}

qint64 VolumeRoot::mountId() const
{
    struct statx sx {};
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) != 0
        || !(sx.stx_mask & STATX_MNT_ID))
        return -1;
    return qint64(sx.stx_mnt_id);
}

VolumeRoot::Read VolumeRoot::read(const QString &name, qint64 maxSize, ReadMode mode, TransferSystem &system) const
{
    Read r;
    const int fd = openRegular(name, r.status, r.error);
    if (fd < 0)
        return r;
    // Pages already written out are clean and can be dropped; a read then
    // comes from the volume.
    if (mode == FromDevice)
        (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > maxSize) {
        ::close(fd);
        r.status = Status::TooLarge;
        return r;
    }
    // One byte beyond the limit: a file that grows meanwhile is still refused.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 room = maxSize + 1 - bytes.size();
        if (room <= 0)
            break;
        const auto chunk = (unsigned long)qMin<qint64>(room, qint64(sizeof buffer));
        const long got = mode == FromDevice ? system.read(TransferSystem::Step::ReadBack, fd, buffer, chunk)
                                            : long(::read(fd, buffer, chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            r.error = closeKeepingErrno(fd);
            r.status = Status::Failed;
            return r;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    if (bytes.size() > maxSize) {
        r.status = Status::TooLarge;
        return r;
    }
    r.status = Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

int VolumeRoot::flush(TransferSystem &system) const
{
    if (m_fd < 0)
        return m_error;
    return system.flush(m_fd);
}

int VolumeRoot::replace(const QString &name, const QByteArray &bytes, TransferSystem &system) const
{
    if (m_fd < 0)
        return m_error;
    const QByteArray n = QFile::encodeName(name);
    if (!isPlainName(n))
        return EINVAL;

    // A new name beside the document; O_EXCL with O_NOFOLLOW never reuses
    // anything that is there, link or file.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = n + '.' + QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
        fd = ::openat(m_fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    const auto fail = [&](int err) {
        ::close(fd);
        ::unlinkat(m_fd, temp.constData(), 0);
        return err;
    };

    // Keep the old file's permissions where the file system has any.
    struct stat old {};
    if (::fstatat(m_fd, n.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);

    if (const int error = system.write(TransferSystem::Step::Write, fd, bytes))
        return fail(error);
    // On a removable drive the data must be there before the name moves.
    if (const int error = system.sync(TransferSystem::Step::WriteSync, fd))
        return fail(error);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlinkat(m_fd, temp.constData(), 0);
        return err;
    }
    if (const int err = system.rename(m_fd, temp.constData(), n.constData())) {
        ::unlinkat(m_fd, temp.constData(), 0);
        return err;
    }
    (void)::fsync(m_fd);
    return 0;
}

} // namespace olvec
