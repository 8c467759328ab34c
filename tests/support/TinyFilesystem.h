#pragma once

// A small file system of its own (tmpfs) mounted over a folder, to fill up:
// the disk full as a program meets it. Mounting needs the right to mount
// (root, as in CI); without it `why` says so and the test skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace olvec::test {

class TinyFilesystem {
public:
    TinyFilesystem(const QString &folder, int kib) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
            != 0)
            m_why = QStringLiteral("cannot mount a small tmpfs at %1 (%2); the full-disk case needs the right to "
                                   "mount, as root in CI has")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
    }
    ~TinyFilesystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    TinyFilesystem(const TinyFilesystem &) = delete;
    TinyFilesystem &operator=(const TinyFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Writes `name` until the file system has no room left, then gives
    // `leave` bytes back; the bytes it took.
    qint64 fill(qint64 leave = 0, const QString &name = QStringLiteral("filler")) const
    {
        const int fd = ::open(QFile::encodeName(QDir(m_folder).filePath(name)).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        const QByteArray block(4096, 'x');
        qint64 total = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            total += n;
        }
        if (leave > 0 && ::ftruncate(fd, std::max<qint64>(0, total - leave)) == 0)
            total = std::max<qint64>(0, total - leave);
        ::close(fd);
        return total;
    }

private:
    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

} // namespace olvec::test
