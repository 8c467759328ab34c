#include "SystemVolumeSource.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace olvec {

namespace {

// Mount table fields escape blanks, tabs, line feeds and backslashes as
// three octal digits.
QString unescapeField(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char ch = field[i];
        if (ch == '\\' && i + 3 < field.size()) {
            const QByteArray oct = field.mid(i + 1, 3);
            bool ok = true;
            for (char d : oct)
                ok = ok && d >= '0' && d <= '7';
            if (ok) {
                out.append(char(oct.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.append(ch);
    }
    return QFile::decodeName(out);
}

// File systems that reach the volume over a network: never the panel.
bool isNetworkType(const QByteArray &type)
{
    static const QList<QByteArray> network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
                                           "ceph", "glusterfs", "davfs", "fuse.sshfs", "fuse.davfs2",
                                           "fuse.glusterfs", "fuse.rclone", "lustre", "gfs2", "ocfs2"};
    return network.contains(type);
}

bool readsOne(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16).trimmed() == "1";
}

// The removable flag of the disk behind a sysfs block device folder; a
// partition asks its parent disk.
bool diskIsRemovable(const QString &blockDir)
{
    if (blockDir.isEmpty() || !QFileInfo(blockDir).isDir())
        return false;
    QString dir = blockDir;
    if (QFileInfo::exists(dir + QStringLiteral("/partition")))
        dir = QFileInfo(dir).absolutePath();
    return readsOne(dir + QStringLiteral("/removable"));
}

QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

SystemVolumeSource::SystemVolumeSource()
    : SystemVolumeSource(QStringLiteral("/proc/self/mountinfo"), QStringLiteral("/sys"))
{
}

SystemVolumeSource::SystemVolumeSource(QString mountInfoPath, QString sysRoot)
    : m_mountInfoPath(std::move(mountInfoPath)), m_sysRoot(std::move(sysRoot))
{
}

std::vector<Volume> SystemVolumeSource::volumes() const
{
    std::vector<Volume> out;
    QFile f(m_mountInfoPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // The mount table is a virtual file whose size reads as 0: read it whole.
    const QByteArray table = f.readAll();

    for (const QByteArray &line : table.split('\n')) {
        // id parent major:minor root mountpoint options [optional...] - type source superoptions
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size())
            continue;
        Volume v;
        v.mountPoint = unescapeField(fields[4]);
        if (v.mountPoint.isEmpty())
            continue;
        const QByteArray type = fields[dash + 1];
        const QString source = unescapeField(fields[dash + 2]);
        const QByteArray devNumber = fields[2];

        if (!isNetworkType(type)) {
            if (!devNumber.startsWith("0:")) {
                // A real block device: sysfs links its number to its folder.
                v.removable = diskIsRemovable(
                    resolved(m_sysRoot + QStringLiteral("/dev/block/") + QString::fromLatin1(devNumber)));
            } else if (source.startsWith(QLatin1String("/dev/"))) {
                // Block-backed user-space file systems carry an anonymous
                // number; their source still names the device.
                const QString name = QFileInfo(resolved(source)).fileName();
                if (!name.isEmpty())
                    v.removable = diskIsRemovable(resolved(m_sysRoot + QStringLiteral("/class/block/") + name));
            }
        }
        out.push_back(std::move(v));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    return out;
}

} // namespace olvec
