// The command line's drive search, over a mount table and a sysfs made by
// the test: with no, one and two removable volumes holding CONFIG.XML.
#include "CliCommands.h"

#include "device/SystemVolumeSource.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/FileBytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

QByteArray configuration(bool zone3)
{
    auto c = newConfiguration(8, Language::EN);
    c->mtZone.editAt(2, [zone3](Zone &z) { z.CHECK = zone3; });
    return exportDocument(*c);
}

// A system under a folder of its own: proc/self/mountinfo lists folders of
// the test as mounted volumes of a disk that sys marks removable.
class System {
public:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString root() const { return path("system"); }

    enum Kind { Removable, Network, Bind };
    // The folder `name` listed as a whole volume of the removable disk, as
    // a network volume, or as a bind mount of a folder of that disk.
    bool mount(const QString &name, Kind kind = Removable)
    {
        const QString folder = path(name);
        struct stat st {};
        if (!QDir().mkpath(folder) || ::stat(QFile::encodeName(folder).constData(), &st) != 0)
            return false;
        const QString number = QStringLiteral("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
        const QString disk = root() + "/sys/devices/test/block/stick";
        // The test's folders lie on one device: a block device is found
        // through its number, a block-backed FUSE volume (the test's folder
        // on a file system without a device) through the device it names.
        const bool block = major(st.st_dev) != 0;
        const QString link = block ? root() + "/sys/dev/block/" + number : root() + "/sys/class/block/" + name;
        if (!QDir().mkpath(disk) || !put(disk + "/removable", "1\n") || !QDir().mkpath(QFileInfo(link).path()))
            return false;
        QFile::link(disk, link);
        const QString type = kind == Network ? "nfs" : block ? "ext4" : "fuseblk";
        m_lines << QStringLiteral("%1 1 %2 %3 %4 rw,relatime - %5 /dev/%6 rw")
                       .arg(100 + m_lines.size())
                       .arg(number, kind == Bind ? "/" + name : "/", folder, type, name);
        return QDir().mkpath(root() + "/proc/self")
               && put(root() + "/proc/self/mountinfo", m_lines.join('\n').toUtf8() + '\n');
    }

private:
    QStringList m_lines;
};

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

Run runTool(const QStringList &args, const VolumeSource &volumes)
{
    Run r;
    QBuffer out(&r.out);
    out.open(QIODevice::WriteOnly);
    QTextStream err(&r.err);
    cli::CliIo io{out, err};
    io.volumes = &volumes;
    r.status = cli::runCli(args, io);
    err.flush();
    return r;
}

} // namespace

class CliDriveSearchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName("OlvecVORNE"); }

    void search_data()
    {
        QTest::addColumn<QStringList>("holding");   // removable volumes with CONFIG.XML
        QTest::addColumn<QStringList>("without");   // removable volumes without it
        QTest::addColumn<bool>("write");            // panel write --yes; else panel read
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");         // %1: the test's folder; on success none about drives
        const QString none = "olvec-vorne-cli: the device is not connected "
                             "(no removable volume holds CONFIG.XML at its root)\n";
        const QString two = "olvec-vorne-cli: CONFIG.XML is on several drives (%1/a, %1/c); name one with --drive\n";
        for (const bool write : {false, true}) {
            const char *const how = write ? "write" : "read";
            QTest::addRow("none, %s", how) << QStringList{} << QStringList{"a", "c"} << write << 1 << none;
            QTest::addRow("one, %s", how) << QStringList{"c"} << QStringList{"a"} << write << 0 << QString();
            QTest::addRow("two, %s", how) << QStringList{"a", "c"} << QStringList{} << write << 1 << two;
        }
    }
    // Beside them always: a network volume and a bind mount of a folder,
    // both holding CONFIG.XML, which are never the panel.
    void search()
    {
        QFETCH(QStringList, holding);
        QFETCH(QStringList, without);
        QFETCH(bool, write);
        QFETCH(int, status);
        QFETCH(QString, error);

        System s;
        QVERIFY(s.dir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(s.path("data")));
        const QByteArray panel = configuration(true);
        const QByteArray mine = configuration(false);
        QStringList all = holding + without;
        all.sort();
        for (const QString &name : all) {
            QVERIFY(s.mount(name));
            if (holding.contains(name))
                QVERIFY(put(s.path(name + "/CONFIG.XML"), panel));
        }
        QVERIFY(s.mount("network", System::Network));
        QVERIFY(s.mount("part", System::Bind));
        for (const char *other : {"network", "part"})
            QVERIFY(put(s.path(QString(other) + "/CONFIG.XML"), panel));
        QVERIFY(put(s.path("mine.xml"), mine));

        const SystemVolumeSource volumes = SystemVolumeSource::under(s.root());
        const Run r = write ? runTool({"panel", "write", s.path("mine.xml"), "--yes", "--lang", "EN"}, volumes)
                            : runTool({"panel", "read", "-o", s.path("copy.xml")}, volumes);
        QCOMPARE(r.status, status);
        if (status != 0)
            QCOMPARE(r.err, error.contains("%1") ? error.arg(s.dir.path()) : error);
        else // the write's own warnings (the configuration check) may come
            QVERIFY2(!r.err.contains("not connected") && !r.err.contains("several drives"), qPrintable(r.err));
        const QStringList folders = all + QStringList{"network", "part"};
        for (const QString &name : folders) {
            const bool chosen = status == 0 && name == holding.front();
            if (QFileInfo::exists(s.path(name + "/CONFIG.XML")))
                QCOMPARE(bytesOf(s.path(name + "/CONFIG.XML")), chosen && write ? mine : panel);
        }
        if (status == 0 && !write)
            QCOMPARE(bytesOf(s.path("copy.xml")), panel);
        else
            QVERIFY(!QFileInfo::exists(s.path("copy.xml")));
        if (status == 0 && write)
            QVERIFY2(r.out.contains("written and verified: " + QFile::encodeName(s.path("c/CONFIG.XML"))),
                     r.out.constData());
    }
};

QTEST_GUILESS_MAIN(CliDriveSearchTest)
#include "CliDriveSearchTest.moc"
