#include "device/PanelDrive.h"
#include "support/FakeVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace olvec;

class PanelDriveTest : public QObject {
    Q_OBJECT
private slots:
    // A volume of a case: "<name> <r|f|r!> [entry...]": r removable, f fixed,
    // r! removable but its mount point no longer shows it (the folder is on
    // another device). Entries: "x" a file, "x/" a folder, "@x" a dangling
    // link to a file outside, "~x" a link to a panel document outside, "|x"
    // a named pipe; "-" leaves the mount point absent.
    void findAll_data()
    {
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QStringList>("found"); // "<volume>/<document>" in order

        QTest::newRow("no volume") << QStringList{} << QStringList{};
        QTest::newRow("mount order, whatever the listing order")
            << QStringList{"g r CONFIG.XML", "e r CONFIG.XML"} << QStringList{"e/CONFIG.XML", "g/CONFIG.XML"};
        QTest::newRow("removable without document passed over")
            << QStringList{"b r OTHER.XML", "d r CONFIG.XML"} << QStringList{"d/CONFIG.XML"};
        QTest::newRow("fixed volume with document passed over")
            << QStringList{"a f CONFIG.XML", "c r CONFIG.XML"} << QStringList{"c/CONFIG.XML"};
        QTest::newRow("only fixed volumes hold it")
            << QStringList{"a f CONFIG.XML", "b f config.xml"} << QStringList{};
        QTest::newRow("lower case name found") << QStringList{"b r config.xml"} << QStringList{"b/config.xml"};
        QTest::newRow("mixed case name found") << QStringList{"b r Config.Xml"} << QStringList{"b/Config.Xml"};
        QTest::newRow("exact name preferred among spellings")
            << QStringList{"b r config.xml CONFIG.XML"} << QStringList{"b/CONFIG.XML"};
        QTest::newRow("a folder of that name is no document")
            << QStringList{"b r CONFIG.XML/", "c r CONFIG.XML"} << QStringList{"c/CONFIG.XML"};
        QTest::newRow("document in a subfolder is not at the root")
            << QStringList{"b r sub/", "c r"} << QStringList{};
        QTest::newRow("vanished mount point skipped")
            << QStringList{"b r -", "c r CONFIG.XML"} << QStringList{"c/CONFIG.XML"};
        QTest::newRow("dangling link of that name is no document") << QStringList{"b r @CONFIG.XML"} << QStringList{};
        QTest::newRow("link to a document elsewhere is no document")
            << QStringList{"b r ~CONFIG.XML", "c r ~config.xml"} << QStringList{};
        QTest::newRow("named pipe of that name is no document") << QStringList{"b r |CONFIG.XML"} << QStringList{};
        QTest::newRow("exact name a link, another spelling a file")
            << QStringList{"b r @CONFIG.XML config.xml"} << QStringList{"b/config.xml"};
        QTest::newRow("mount point no longer shows the volume")
            << QStringList{"b r! CONFIG.XML", "c r CONFIG.XML"} << QStringList{"c/CONFIG.XML"};
    }
    void findAll()
    {
        QFETCH(QStringList, volumes);
        QFETCH(QStringList, found);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString outside = tmp.filePath("outside");
        QVERIFY(QDir().mkpath(outside));
        {
            QFile doc(outside + "/panel.xml");
            QVERIFY(doc.open(QIODevice::WriteOnly));
            doc.write("<document/>");
        }
        test::FakeVolumes source;
        for (const QString &spec : volumes) {
            const QStringList parts = spec.split(u' ', Qt::SkipEmptyParts);
            const QString root = tmp.filePath(parts[0]);
            if (parts.value(2) != "-")
                QVERIFY(QDir().mkpath(root));
            Volume &v = source.add(root, parts[1].startsWith(u'r'));
            if (parts[1] == "r!")
                v.device += 1;
            if (parts.value(2) == "-")
                continue;
            for (const QString &entry : parts.mid(2)) {
                const QString name = entry.mid(entry.front().isLetter() ? 0 : 1);
                const QString path = root + u'/' + name;
                if (entry.startsWith(u'@')) {
                    QVERIFY(QFile::link(outside + "/autostart/evil.desktop", path));
                } else if (entry.startsWith(u'~')) {
                    QVERIFY(QFile::link(outside + "/panel.xml", path));
                } else if (entry.startsWith(u'|')) {
                    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                } else if (entry.endsWith(u'/')) {
                    QVERIFY(QDir(root).mkpath(entry.chopped(1)));
                    if (entry == "sub/") {
                        QFile f(root + "/sub/CONFIG.XML");
                        QVERIFY(f.open(QIODevice::WriteOnly));
                    }
                } else {
                    QFile f(path);
                    QVERIFY(f.open(QIODevice::WriteOnly));
                    f.write("<document/>");
                }
            }
        }

        const std::vector<PanelDrive> drives = PanelDrive::findAll(source);
        QStringList got;
        for (const PanelDrive &d : drives) {
            QVERIFY(d.isFound());
            QCOMPARE(d.documentPath(), d.volume.mountPoint + u'/' + d.documentName);
            QVERIFY(QFileInfo(d.documentPath()).isFile());
            QVERIFY(!QFileInfo(d.documentPath()).isSymLink());
            got << QDir(tmp.path()).relativeFilePath(d.documentPath());
        }
        QCOMPARE(got, found);
        // The search never creates what a link points to.
        QVERIFY(!QFileInfo::exists(outside + "/autostart"));
    }

    // Every read and write searches again: a drive plugged in later is found,
    // one taken away is forgotten.
    void searchesAnewEachTime()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        test::FakeVolumes source;
        source.add(tmp.path());
        QVERIFY(PanelDrive::findAll(source).empty());
        QFile f(tmp.filePath("CONFIG.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(PanelDrive::findAll(source).size(), size_t(1));
        QVERIFY(f.remove());
        QVERIFY(PanelDrive::findAll(source).empty());
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("label and mount point") << "PANEL" << "PANEL (/media/user/PANEL)";
        QTest::newRow("label with blanks") << "MY STICK" << "MY STICK (/media/user/PANEL)";
        QTest::newRow("no label") << QString() << "/media/user/PANEL";
        QTest::newRow("blank label") << "  " << "/media/user/PANEL";
    }
    void displayName()
    {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        PanelDrive d;
        d.volume.mountPoint = "/media/user/PANEL";
        d.volume.label = label;
        d.documentName = "CONFIG.XML";
        QCOMPARE(d.displayName(), shown);
    }

    void isStillMounted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("still");
        QTest::newRow("unchanged") << "none" << true;
        QTest::newRow("listed among others") << "others" << true;
        QTest::newRow("taken away") << "removed" << false;
        QTest::newRow("mounted anew at the same place") << "remounted" << false;
        QTest::newRow("another device at the same place") << "device" << false;
        QTest::newRow("no longer removable") << "fixed" << false;
    }
    void isStillMounted()
    {
        QFETCH(QString, change);
        QFETCH(bool, still);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QVERIFY(QDir().mkpath(tmp.filePath("stick")));
        QFile f(tmp.filePath("stick/CONFIG.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        test::FakeVolumes source;
        source.add(tmp.filePath("stick"), true, "PANEL");
        const std::vector<PanelDrive> drives = PanelDrive::findAll(source);
        QCOMPARE(drives.size(), size_t(1));
        const PanelDrive drive = drives.front();

        Volume &v = source.list.front();
        if (change == "others")
            source.add(tmp.path(), true);
        else if (change == "removed")
            source.list.clear();
        else if (change == "remounted")
            v.mountId += 1000;
        else if (change == "device")
            v.device += 1;
        else if (change == "fixed")
            v.removable = false;
        QCOMPARE(drive.isStillMounted(source), still);
    }
};

QTEST_GUILESS_MAIN(PanelDriveTest)
#include "PanelDriveTest.moc"
