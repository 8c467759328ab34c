#include "device/PanelBackup.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

const QDateTime when(QDate(2026, 3, 1), QTime(14, 5, 9));

} // namespace

class PanelBackupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void defaultFolderIsInTheUsersData()
    {
        QCOMPARE(PanelBackup::defaultFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/panel-backups");
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("identifier") << QByteArray("<?xml version=\"1.0\"?>\r\n<document ppkp=\"Olvec-16\" ver=\"1\">")
                                    << "2026-03-01_14-05-09_Olvec-16.xml";
        QTest::newRow("single quotes, attribute later") << QByteArray("<document ver='1' ppkp='Olvec-4'/>")
                                                        << "2026-03-01_14-05-09_Olvec-4.xml";
        QTest::newRow("none") << QByteArray("not a document at all") << "2026-03-01_14-05-09_unknown.xml";
        QTest::newRow("path in the identifier") << QByteArray("<document ppkp=\"../../x/Olvec 8\"/>")
                                                << "2026-03-01_14-05-09_xOlvec8.xml";
    }
    void names()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(PanelBackup::fileName(bytes, when), name);
    }

    // The copy holds the bytes as they were, whatever they are; a second
    // copy within the same second is a new file.
    void copiesBytesAndNeverReplaces()
    {
        QTemporaryDir tmp;
        const PanelBackup b(tmp.filePath("deep/panel-backups"));
        QByteArray odd("<document ppkp=\"Olvec-8\">\0\xff\r\n", 29);
        const PanelBackup::Result first = b.save(odd, when);
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(bytesOf(first.path), odd);
        const PanelBackup::Result second = b.save("<document ppkp=\"Olvec-8\"/>", when);
        QVERIFY(second.ok);
        QVERIFY(second.path != first.path);
        QCOMPARE(bytesOf(first.path), odd);
        QCOMPARE(QFileInfo(second.path).fileName(), QString("2026-03-01_14-05-09-2_Olvec-8.xml"));
    }

    // The newest copies are kept; files of other names are never removed.
    void keepsTheNewest()
    {
        QTemporaryDir tmp;
        const PanelBackup b(tmp.filePath("panel-backups"));
        QVERIFY(QDir().mkpath(b.folder()));
        QFile mine(b.folder() + "/notes.txt");
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.close();
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
        for (int i = 0; i < PanelBackup::kept + 5; ++i) {
            const PanelBackup::Result r = b.save(QByteArray::number(i), start.addSecs(i * 61));
            QVERIFY(r.ok);
            b.prune(r.path);
        }
        QStringList copies = QDir(b.folder()).entryList({"*.xml"}, QDir::Files, QDir::Name);
        QCOMPARE(copies.size(), PanelBackup::kept);
        QCOMPARE(bytesOf(b.folder() + '/' + copies.first()), QByteArray("5"));
        QCOMPARE(bytesOf(b.folder() + '/' + copies.last()), QByteArray::number(PanelBackup::kept + 4));
        QVERIFY(QFile::exists(b.folder() + "/notes.txt"));
    }

    void keptCopyOutlivesLaterDatedOnes_data()
    {
        QTest::addColumn<int>("later"); // copies dated after the new one
        QTest::newRow("200 later (clock set back)") << PanelBackup::kept;
        QTest::newRow("199 later") << PanelBackup::kept - 1;
        QTest::newRow("201 later") << PanelBackup::kept + 1;
    }
    // The copy a write made is never the one pruned, however it is dated;
    // the oldest others make room for it.
    void keptCopyOutlivesLaterDatedOnes()
    {
        QFETCH(int, later);
        QTemporaryDir tmp;
        const PanelBackup b(tmp.filePath("panel-backups"));
        const QDateTime future(QDate(2031, 1, 1), QTime(0, 0));
        QVERIFY(QDir().mkpath(b.folder()));
        QStringList names;
        for (int i = 0; i < later; ++i) {
            names << PanelBackup::fileName("<document ppkp=\"Olvec-8\"/>", future.addSecs(i * 61));
            QFile f(b.folder() + '/' + names.back());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const PanelBackup::Result now = b.save("this write", when);
        QVERIFY(now.ok);
        b.prune(now.path);
        QCOMPARE(bytesOf(now.path), QByteArray("this write"));
        const QStringList left = QDir(b.folder()).entryList({"*.xml"}, QDir::Files, QDir::Name);
        QCOMPARE(left, QStringList{QFileInfo(now.path).fileName()} +
                           names.mid(qMax(0, int(names.size()) - (PanelBackup::kept - 1))));
    }

    // A copy that no write needed goes; nothing else does.
    void discardRemovesOnlyItsCopy()
    {
        QTemporaryDir tmp;
        const PanelBackup b(tmp.filePath("panel-backups"));
        const PanelBackup::Result r = b.save("x", when);
        QVERIFY(r.ok);
        QVERIFY(QFile::copy(r.path, b.folder() + "/notes.txt"));
        QVERIFY(QFile::copy(r.path, tmp.filePath("2026-03-01_14-05-09_Olvec-8.xml")));
        b.discard(b.folder() + "/notes.txt");
        b.discard(tmp.filePath("2026-03-01_14-05-09_Olvec-8.xml"));
        QVERIFY(QFile::exists(b.folder() + "/notes.txt"));
        QVERIFY(QFile::exists(tmp.filePath("2026-03-01_14-05-09_Olvec-8.xml")));
        b.discard(r.path);
        QVERIFY(!QFile::exists(r.path));
    }

    void refusedWhereNoFolderCanBe()
    {
        QTemporaryDir tmp;
        QFile blocker(tmp.filePath("panel-backups"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const PanelBackup::Result r = PanelBackup(blocker.fileName()).save("x", when);
        QVERIFY(!r.ok);
        QVERIFY(r.path.isEmpty());
        QVERIFY(r.error.startsWith(QDir::toNativeSeparators(blocker.fileName())));
    }
};

QTEST_GUILESS_MAIN(PanelBackupTest)
#include "PanelBackupTest.moc"
