/*
 * Creates a file relative to an open folder descriptor, writes and syncs it.
 */
#include "NewFile.h"

#include "WriteFully.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace olvec {

int writeNewFile(int dir, const QString &name, const QByteArray &bytes)
{
    const int fd = ::openat(dir, QFile::encodeName(name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = writeFully(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // Closes even after a failed write or sync; an earlier error is kept over that of close().
    if (::close(fd) != 0 && !error)
        error = errno;
    return error;
}

} // namespace olvec
