#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec::test {

// A named pipe that the test itself holds open at both ends, so that no
// open of it blocks (a program that reads it would otherwise hang rather
// than fail the test), and that tells whether anything else opened it.
class WatchedPipe {
public:
    explicit WatchedPipe(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (mkfifo(m_path.constData(), 0600) != 0)
            return;
        m_pipe = ::open(m_path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_watch >= 0 && inotify_add_watch(m_watch, m_path.constData(), IN_OPEN) < 0) {
            ::close(m_watch);
            m_watch = -1;
        }
    }
    ~WatchedPipe()
    {
        if (m_watch >= 0)
            ::close(m_watch);
        if (m_pipe >= 0)
            ::close(m_pipe);
    }
    WatchedPipe(const WatchedPipe &) = delete;
    WatchedPipe &operator=(const WatchedPipe &) = delete;

    bool ok() const { return m_pipe >= 0 && m_watch >= 0; }

    // Opened since the watch began (by anyone but the watch's own open).
    bool opened() const
    {
        alignas(inotify_event) char events[4096];
        return ::read(m_watch, events, sizeof events) > 0;
    }

    // The name still names a pipe.
    bool stillAPipe() const
    {
        struct stat st {};
        return ::lstat(m_path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    QByteArray m_path;
    int m_pipe = -1;
    int m_watch = -1;
};

} // namespace olvec::test
