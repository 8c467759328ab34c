#pragma once

#include <QByteArray>

#include <cerrno>
#include <unistd.h>

namespace olvec {

// Writes all of `bytes` to the descriptor, again after an interruption or
// a short write. Returns 0 or the system's error number.
inline int writeFully(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : EIO;
        done += put;
    }
    return 0;
}

} // namespace olvec
