// The old backup folder into the site book: once, nothing twice, no file
// touched, no link followed.
#include "bookkeeping/BookRecording.h"

#include "analysis/ConfigurationFingerprint.h"
#include "device/PanelBackup.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

// Every file of `folder` with its bytes.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QString &n : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        out[n] = bytesOf(dir.filePath(n));
    return out;
}

} // namespace

class BookRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void oldBackupsAreImportedOnce()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("panel-backups"));
        QDir().mkpath(folder);
        const QByteArray panel = bytesOf(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/new-8.xml"));
        QVERIFY(!panel.isEmpty());
        const QByteArray odd("<document ppkp=\"Olvec-8\">\0\xff", 27);
        QVERIFY(put(folder + "/2026-03-01_14-05-09_Olvec-8.xml", panel));
        QVERIFY(put(folder + "/2026-03-01_14-05-09-2_Olvec-8.xml", odd));
        QVERIFY(put(folder + "/notes.txt", "not a copy"));
        // A link with a copy's name leads out of the folder: not read.
        QVERIFY(put(tmp.filePath("secret.xml"), "<document ppkp=\"Olvec-4\"/>"));
        QVERIFY(QFile::link(tmp.filePath("secret.xml"), folder + "/2026-03-02_10-00-00_Olvec-4.xml"));
        const auto before = filesOf(folder);

        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")));
        QVERIFY(book.open());
        const BackupImport first = importPanelBackups(book, folder);
        QCOMPARE(first.imported, 2);
        QCOMPARE(first.skipped, 0);
        QVERIFY2(first.errors.isEmpty(), qPrintable(first.errors.join('\n')));

        const auto loose = book.history(0);
        QCOMPARE(loose.size(), size_t(2));
        // Newest first: the second copy of the same second comes last.
        QCOMPARE(loose[0].origin, QStringLiteral("panel-backups/2026-03-01_14-05-09_Olvec-8.xml"));
        for (const Version &v : loose) {
            QCOMPARE(v.kind, VersionKind::ImportedBackup);
            QCOMPARE(v.when, QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
        }
        const Version &real = loose[0].size == panel.size() ? loose[0] : loose[1];
        QCOMPARE(book.document(real.id).value(), panel);
        QCOMPARE(real.fingerprint, configurationFingerprint(panel));
        QCOMPARE(real.model, 8);
        const Version &damaged = loose[0].size == panel.size() ? loose[1] : loose[0];
        QCOMPARE(book.document(damaged.id).value(), odd);
        QVERIFY(damaged.fingerprint.isEmpty());

        // Twice: nothing new, nothing twice; a copy made meanwhile comes in.
        QVERIFY(put(folder + "/2026-03-05_08-00-00_Olvec-8.xml", panel));
        const BackupImport second = importPanelBackups(book, folder);
        QCOMPARE(second.imported, 1);
        QCOMPARE(second.skipped, 2);
        QCOMPARE(book.history(0).size(), size_t(3));
        auto after = filesOf(folder);
        after.remove(QStringLiteral("2026-03-05_08-00-00_Olvec-8.xml"));
        QCOMPARE(after, before);
        QVERIFY(QFileInfo(folder + "/2026-03-02_10-00-00_Olvec-4.xml").isSymLink());
    }

    void missingFolderImportsNothing()
    {
        QTemporaryDir tmp;
        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")));
        QVERIFY(book.open());
        const BackupImport r = importPanelBackups(book, tmp.filePath(QStringLiteral("none")));
        QCOMPARE(r.imported, 0);
        QVERIFY(r.errors.isEmpty());
    }

    void versionCarriesFingerprintAndModel()
    {
        const QByteArray panel = bytesOf(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/new-4.xml"));
        const NewVersion v = bookVersion(VersionKind::Written, panel, QStringLiteral("Петро"), QStringLiteral("заміна"));
        QCOMPARE(v.kind, VersionKind::Written);
        QCOMPARE(v.document, panel);
        QCOMPARE(v.model, 4);
        QCOMPARE(v.fingerprint, configurationFingerprint(panel));
        QCOMPARE(v.engineer, QStringLiteral("Петро"));
        QCOMPARE(v.reason, QStringLiteral("заміна"));
    }
};

QTEST_GUILESS_MAIN(BookRecordingTest)
#include "BookRecordingTest.moc"
