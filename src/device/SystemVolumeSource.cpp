#include "SystemVolumeSource.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>

#include <algorithm>
#include <sys/sysmacros.h>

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

// FUSE file systems are whatever their program serves, whatever source
// they claim.
bool isUserSpaceType(const QByteArray &type)
{
    return type == "fuse" || type.startsWith("fuse.");
}

// FUSE on a block device that the kernel opened itself.
bool isUserSpaceBlockType(const QByteArray &type)
{
    return type == "fuseblk" || type.startsWith("fuseblk.");
}

// "major:minor" as the system's device number; 0 when unreadable.
quint64 deviceNumber(const QByteArray &field)
{
    const qsizetype colon = field.indexOf(':');
    bool okMajor = false;
    bool okMinor = false;
    const uint major = field.left(colon).toUInt(&okMajor);
    const uint minor = field.mid(colon + 1).toUInt(&okMinor);
    if (colon <= 0 || !okMajor || !okMinor)
        return 0;
    return quint64(makedev(major, minor));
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

SystemVolumeSource::SystemVolumeSource(QString mountInfoPath, QString sysRoot, qint64 maxTableSize)
    : m_mountInfoPath(std::move(mountInfoPath)), m_sysRoot(std::move(sysRoot)), m_maxTableSize(maxTableSize)
{
}

SystemVolumeSource SystemVolumeSource::under(const QString &root)
{
    return SystemVolumeSource(root + QStringLiteral("/proc/self/mountinfo"), root + QStringLiteral("/sys"));
}

QByteArray SystemVolumeSource::readTable() const
{
    QFile f(m_mountInfoPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // A virtual file whose size reads as 0: read until its end, but no
    // further than the limit, and keep whole lines only.
    QByteArray table;
    char buffer[64 * 1024];
    while (table.size() <= m_maxTableSize) {
        const qint64 got = f.read(buffer, qMin<qint64>(sizeof buffer, m_maxTableSize + 1 - table.size()));
        if (got <= 0)
            break;
        table.append(buffer, got);
    }
    if (table.size() > m_maxTableSize)
        table.truncate(table.lastIndexOf('\n', m_maxTableSize - 1) + 1);
    return table;
}

bool SystemVolumeSource::isRemovable(const QByteArray &type, const QByteArray &devNumber, const QString &source) const
{
    if (isNetworkType(type) || isUserSpaceType(type))
        return false;
    if (!devNumber.startsWith("0:")) {
        // A real block device: sysfs links its number to its folder.
        return diskIsRemovable(resolved(m_sysRoot + QStringLiteral("/dev/block/") + QString::fromLatin1(devNumber)));
    }
    // Other file systems without a device of their own (memory, proc,
    // overlays) may name anything as their source; only a block-backed
    // user-space file system has had the kernel open the device it names.
    if (!isUserSpaceBlockType(type) || !source.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(resolved(source)).fileName();
    return !name.isEmpty() && diskIsRemovable(resolved(m_sysRoot + QStringLiteral("/class/block/") + name));
}

std::vector<Volume> SystemVolumeSource::volumes() const
{
    std::vector<Volume> out;
    const QByteArray table = readTable();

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
        bool idOk = false;
        v.mountId = fields[0].toLongLong(&idOk);
        if (!idOk)
            v.mountId = -1;
        const QByteArray devNumber = fields[2];
        v.device = deviceNumber(devNumber);
        // A bind mount of a folder shows only part of a volume: never the
        // panel's drive, even when that folder holds a document.
        const bool wholeVolume = fields[3] == "/";
        v.removable = wholeVolume && v.device != 0
                      && isRemovable(fields[dash + 1], devNumber, unescapeField(fields[dash + 2]));
        if (v.removable) {
            const QStorageInfo storage(v.mountPoint);
            if (storage.isValid() && storage.rootPath() == v.mountPoint)
                v.label = storage.name();
        }
        out.push_back(std::move(v));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    return out;
}

} // namespace olvec
