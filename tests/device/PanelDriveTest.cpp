#include "device/PanelDrive.h"
#include "support/FakeVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

class PanelDriveTest : public QObject {
    Q_OBJECT
private slots:
    // A volume of a case: "<name> <r|f> [entry...]" (r removable, f fixed);
    // an entry ending in "/" is a folder, "-" leaves the mount point absent.
    void find_data()
    {
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QString>("mount");    // expected volume, empty for none
        QTest::addColumn<QString>("fileName"); // expected document name

        QTest::newRow("no volume") << QStringList{} << QString() << QString();
        QTest::newRow("first in mount order wins, whatever the listing order")
            << QStringList{"g r CONFIG.XML", "e r CONFIG.XML"} << "e" << "CONFIG.XML";
        QTest::newRow("removable without document passed over")
            << QStringList{"b r OTHER.XML", "d r CONFIG.XML"} << "d" << "CONFIG.XML";
        QTest::newRow("fixed volume with document passed over")
            << QStringList{"a f CONFIG.XML", "c r CONFIG.XML"} << "c" << "CONFIG.XML";
        QTest::newRow("only fixed volumes hold it") << QStringList{"a f CONFIG.XML", "b f config.xml"}
                                                    << QString() << QString();
        QTest::newRow("lower case name found") << QStringList{"b r config.xml"} << "b" << "config.xml";
        QTest::newRow("mixed case name found") << QStringList{"b r Config.Xml"} << "b" << "Config.Xml";
        QTest::newRow("exact name preferred among spellings")
            << QStringList{"b r config.xml CONFIG.XML"} << "b" << "CONFIG.XML";
        QTest::newRow("a folder of that name is no document")
            << QStringList{"b r CONFIG.XML/", "c r CONFIG.XML"} << "c" << "CONFIG.XML";
        QTest::newRow("document in a subfolder is not at the root")
            << QStringList{"b r sub/", "c r"} << QString() << QString();
        QTest::newRow("vanished mount point skipped") << QStringList{"b r -", "c r CONFIG.XML"} << "c"
                                                      << "CONFIG.XML";
    }
    void find()
    {
        QFETCH(QStringList, volumes);
        QFETCH(QString, mount);
        QFETCH(QString, fileName);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        test::FakeVolumes source;
        for (const QString &spec : volumes) {
            const QStringList parts = spec.split(u' ', Qt::SkipEmptyParts);
            const QString root = tmp.filePath(parts[0]);
            source.list.push_back({root, parts[1] == "r"});
            if (parts.value(2) == "-")
                continue; // never created
            QVERIFY(QDir().mkpath(root));
            for (const QString &name : parts.mid(2)) {
                if (name.endsWith(u'/')) {
                    QVERIFY(QDir(root).mkpath(name.chopped(1)));
                    if (name == "sub/") {
                        QFile f(root + "/sub/CONFIG.XML");
                        QVERIFY(f.open(QIODevice::WriteOnly));
                    }
                    continue;
                }
                QFile f(root + u'/' + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("<document/>");
            }
        }

        const PanelDrive drive = PanelDrive::find(source);
        if (mount.isEmpty()) {
            QVERIFY(!drive.isFound());
            QVERIFY(drive.documentPath.isEmpty());
            return;
        }
        QVERIFY(drive.isFound());
        QCOMPARE(drive.mountPoint, tmp.filePath(mount));
        QCOMPARE(drive.documentPath, tmp.filePath(mount) + u'/' + fileName);
        QVERIFY(QFileInfo(drive.documentPath).isFile());
    }

    // Every read and write searches again: a drive plugged in later is found,
    // one taken away is forgotten.
    void searchesAnewEachTime()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        test::FakeVolumes source;
        source.list.push_back({tmp.path(), true});
        QVERIFY(!PanelDrive::find(source).isFound());
        QFile f(tmp.filePath("CONFIG.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(PanelDrive::find(source).isFound());
        QVERIFY(f.remove());
        QVERIFY(!PanelDrive::find(source).isFound());
    }
};

QTEST_GUILESS_MAIN(PanelDriveTest)
#include "PanelDriveTest.moc"
