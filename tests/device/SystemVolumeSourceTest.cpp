#include "device/SystemVolumeSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/sysmacros.h>

using namespace olvec;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class SystemVolumeSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_sys;

private slots:
    // A small sysfs: a removable stick sdb with partition sdb1, a fixed disk
    // sda with partition sda1, a removable disk sdc used whole.
    void initTestCase()
    {
        QVERIFY(m_sys.isValid());
        const QString dev = m_sys.filePath("devices/pci/usb/block");
        QVERIFY(writeFile(dev + "/sdb/removable", "1\n"));
        QVERIFY(writeFile(dev + "/sdb/sdb1/partition", "1\n"));
        QVERIFY(writeFile(dev + "/sdc/removable", "1\n"));
        QVERIFY(writeFile(m_sys.filePath("devices/pci/ata/block/sda/removable"), "0\n"));
        QVERIFY(writeFile(m_sys.filePath("devices/pci/ata/block/sda/sda1/partition"), "1\n"));
        QVERIFY(QDir().mkpath(m_sys.filePath("dev/block")));
        QVERIFY(QDir().mkpath(m_sys.filePath("class/block")));
        const struct {
            const char *number;
            const char *name;
            QString target;
        } links[] = {{"8:17", "sdb1", dev + "/sdb/sdb1"},
                     {"8:32", "sdc", dev + "/sdc"},
                     {"8:1", "sda1", m_sys.filePath("devices/pci/ata/block/sda/sda1")}};
        for (const auto &l : links) {
            QVERIFY(QFile::link(l.target, m_sys.filePath("dev/block/") + l.number));
            QVERIFY(QFile::link(l.target, m_sys.filePath("class/block/") + l.name));
        }
    }

    void volume_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<bool>("removable");

        QTest::newRow("partition of a removable disk")
            << QByteArray("40 27 8:17 / /media/stick rw,relatime shared:9 - vfat /dev/sdb1 rw") << "/media/stick"
            << true;
        QTest::newRow("removable disk used whole")
            << QByteArray("41 27 8:32 / /media/card rw - vfat /dev/sdc rw") << "/media/card" << true;
        QTest::newRow("partition of a fixed disk")
            << QByteArray("42 27 8:1 / /data rw - ext4 /dev/sda1 rw") << "/data" << false;
        QTest::newRow("unknown block device")
            << QByteArray("43 27 9:9 / /other rw - ext4 /dev/md9 rw") << "/other" << false;
        QTest::newRow("pseudo file system") << QByteArray("44 27 0:25 / /run rw - tmpfs tmpfs rw") << "/run"
                                            << false;
        QTest::newRow("user-space file system on a stick")
            << QByteArray("45 27 0:51 / /media/ntfs rw - fuseblk /dev/sdb1 rw") << "/media/ntfs" << true;
        QTest::newRow("network file system, even with a block number")
            << QByteArray("46 27 8:17 / /net rw - nfs4 server:/export rw") << "/net" << false;
        QTest::newRow("user-space network file system")
            << QByteArray("47 27 0:52 / /remote rw - fuse.sshfs /dev/sdb1 rw") << "/remote" << false;
        QTest::newRow("user-space file system on a stick, with subtype")
            << QByteArray("45 27 0:51 / /media/ntfs rw - fuseblk.ntfs /dev/sdb1 rw") << "/media/ntfs" << true;
        QTest::newRow("FUSE naming a stick's device as its source")
            << QByteArray("49 27 0:60 / /media/fake rw - fuse.anything /dev/sdb1 rw") << "/media/fake" << false;
        QTest::newRow("plain FUSE naming a stick's device")
            << QByteArray("49 27 0:60 / /media/fake rw - fuse /dev/sdb1 rw") << "/media/fake" << false;
        QTest::newRow("memory file system naming a stick's device")
            << QByteArray("49 27 0:61 / /media/fake rw - tmpfs /dev/sdb1 rw") << "/media/fake" << false;
        QTest::newRow("bind mount of a folder on a stick")
            << QByteArray("53 27 8:17 /backup /mnt/backup rw - vfat /dev/sdb1 rw") << "/mnt/backup" << false;
        QTest::newRow("bind mount of a folder named with a blank")
            << QByteArray("53 27 8:17 /my\\040backup /mnt/backup rw - vfat /dev/sdb1 rw") << "/mnt/backup" << false;
        QTest::newRow("user-space file system bound from a folder")
            << QByteArray("54 27 0:51 /sub /mnt/sub rw - fuseblk /dev/sdb1 rw") << "/mnt/sub" << false;
        QTest::newRow("the stick's root mounted a second time")
            << QByteArray("55 27 8:17 / /mnt/again rw - vfat /dev/sdb1 rw") << "/mnt/again" << true;
        QTest::newRow("escaped blank in the mount point")
            << QByteArray("48 27 8:17 / /media/my\\040stick rw - vfat /dev/sdb1 rw") << "/media/my stick" << true;
        QTest::newRow("escaped blank at the end of the mount point")
            << QByteArray("48 27 8:17 / /media/stick\\040 rw - vfat /dev/sdb1 rw") << "/media/stick " << true;
        QTest::newRow("backslash without three digits at the end kept")
            << QByteArray("48 27 8:17 / /media/stick\\04 rw - vfat /dev/sdb1 rw") << "/media/stick\\04" << true;
    }
    void volume()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, mountPoint);
        QFETCH(bool, removable);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString table = tmp.filePath("mountinfo");
        QVERIFY(writeFile(table, line + '\n'));
        const auto list = SystemVolumeSource(table, m_sys.path()).volumes();
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].mountPoint, mountPoint);
        QCOMPARE(list[0].removable, removable);
    }

    // What tells one mounting apart from another: the kernel's mount number
    // and the device number that the volume's files show.
    void mountIdentity_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("mountId");
        QTest::addColumn<quint64>("device");
        QTest::newRow("block device")
            << QByteArray("40 27 8:17 / /media/stick rw - vfat /dev/sdb1 rw") << qint64(40)
            << quint64(makedev(8, 17));
        QTest::newRow("large numbers") << QByteArray("4000 27 259:65539 / /media/nvme rw - vfat /dev/nvme0n1p3 rw")
                                       << qint64(4000) << quint64(makedev(259, 65539));
        QTest::newRow("anonymous device") << QByteArray("45 27 0:51 / /media/ntfs rw - fuseblk /dev/sdb1 rw")
                                          << qint64(45) << quint64(makedev(0, 51));
        QTest::newRow("unreadable numbers") << QByteArray("x 27 8-17 / /media/odd rw - vfat /dev/sdb1 rw")
                                            << qint64(-1) << quint64(0);
    }
    void mountIdentity()
    {
        QFETCH(QByteArray, line);
        QFETCH(qint64, mountId);
        QFETCH(quint64, device);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString table = tmp.filePath("mountinfo");
        QVERIFY(writeFile(table, line + '\n'));
        const auto list = SystemVolumeSource(table, m_sys.path()).volumes();
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].mountId, mountId);
        QCOMPARE(list[0].device, device);
        // Without a device number the volume cannot be told from another.
        if (device == 0)
            QVERIFY(!list[0].removable);
    }

    // The table is read up to a limit, whole lines only: a line cut by the
    // limit and those after it are not seen.
    void tableReadUpToLimit()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray first = "50 27 8:32 / /first rw - vfat /dev/sdc rw\n";
        const QByteArray second = "51 27 8:17 / /second rw - vfat /dev/sdb1 rw\n";
        const QByteArray third = "52 27 8:17 / /third rw - vfat /dev/sdb1 rw\n";
        const QString table = tmp.filePath("mountinfo");
        QVERIFY(writeFile(table, first + second + third));

        const auto cut = SystemVolumeSource(table, m_sys.path(), first.size() + second.size() / 2).volumes();
        QCOMPARE(cut.size(), size_t(1));
        QCOMPARE(cut[0].mountPoint, QString("/first"));

        const auto exact = SystemVolumeSource(table, m_sys.path(), first.size() + second.size()).volumes();
        QCOMPARE(exact.size(), size_t(2));

        const auto whole = SystemVolumeSource(table, m_sys.path()).volumes();
        QCOMPARE(whole.size(), size_t(3));
    }

    void damagedLinesSkippedAndSorted()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString table = tmp.filePath("mountinfo");
        QVERIFY(writeFile(table, "50 27 8:32 / /zeta rw - vfat /dev/sdc rw\n"
                                 "garbage\n"
                                 "51 27 8:17 / /alpha rw no-dash-here vfat\n"
                                 "\n"
                                 "52 27 8:17 / /media rw - vfat /dev/sdb1 rw\n"));
        const auto list = SystemVolumeSource(table, m_sys.path()).volumes();
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0].mountPoint, QString("/media"));
        QCOMPARE(list[1].mountPoint, QString("/zeta"));
        QVERIFY(list[0].removable && list[1].removable);
    }

    void missingMountTableGivesNoVolume()
    {
        QCOMPARE(SystemVolumeSource("/nonexistent/mountinfo", m_sys.path()).volumes().size(), size_t(0));
    }

    // The real system: whatever it mounts, the kernel's pseudo file systems
    // are never offered as the panel.
    void thisMachine()
    {
        const auto list = SystemVolumeSource().volumes();
        QVERIFY(!list.empty());
        for (size_t i = 1; i < list.size(); ++i)
            QVERIFY(list[i - 1].mountPoint <= list[i].mountPoint);
        int pseudo = 0;
        for (const Volume &v : list) {
            if (v.mountPoint == "/proc" || v.mountPoint == "/sys" || v.mountPoint == "/dev"
                || v.mountPoint.startsWith("/sys/") || v.mountPoint.startsWith("/proc/")) {
                ++pseudo;
                QVERIFY2(!v.removable, qPrintable(v.mountPoint));
            }
        }
        QVERIFY(pseudo > 0);
    }
};

QTEST_GUILESS_MAIN(SystemVolumeSourceTest)
#include "SystemVolumeSourceTest.moc"
