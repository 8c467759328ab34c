// The transfer service: every step of a write failing with a system error,
// the volume replaced meanwhile, the hooks around the write and the read.
#include "device/PanelTransfer.h"

#include "support/FailingSystem.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace olvec;
using test::bytesOf;
using test::put;
using Step = TransferSystem::Step;
using Written = PanelTransfer::Written;

Q_DECLARE_METATYPE(olvec::TransferSystem::Step)
Q_DECLARE_METATYPE(olvec::PanelTransfer::Written::Outcome)
Q_DECLARE_METATYPE(olvec::PanelTransfer::Purpose)

namespace {

const QByteArray oldDocument = "<document ppkp=\"Olvec-8\" ver=\"1\" rev=\"old\"/>";
const QByteArray newDocument = "<document ppkp=\"Olvec-8\" ver=\"1\" rev=\"new, and longer than the old\"/>";

// One removable volume holding the old document, and a folder for copies.
struct Drive {
    QTemporaryDir tmp;
    test::FakeVolumes volumes;
    PanelTransfer transfer{volumes};
    QString root = tmp.filePath("stick");
    QString file = root + "/CONFIG.XML";
    QString copies = tmp.filePath("copies");

    Drive()
    {
        QDir().mkpath(root);
        put(file, oldDocument);
        volumes.add(root);
    }
    PanelDrive found() const
    {
        const std::vector<PanelDrive> all = transfer.find();
        return all.empty() ? PanelDrive{} : all.front();
    }
    Written write()
    {
        const PanelDrive d = found();
        return transfer.write({d, transfer.read(d), newDocument, copies});
    }
    QStringList copiesMade() const { return QDir(copies).entryList(QDir::Files); }
    QStringList onDrive() const { return QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
};

} // namespace

class PanelTransferTest : public QObject {
    Q_OBJECT
private slots:
    void stepFails_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<Written::Outcome>("outcome");
        QTest::addColumn<bool>("written"); // the panel holds the new document
        QTest::addColumn<bool>("copy");    // a copy of the old one is kept
        QTest::newRow("mount table unreadable") << Step::MountCheck << EIO << Written::Replaced << false << false;
        QTest::newRow("copy not written") << Step::BackupWrite << ENOSPC << Written::NoBackup << false << false;
        QTest::newRow("copy not made durable") << Step::BackupSync << EIO << Written::NoBackup << false << false;
        QTest::newRow("new document not written") << Step::Write << EROFS << Written::NotWritten << false << false;
        QTest::newRow("new document not made durable")
            << Step::WriteSync << EIO << Written::NotWritten << false << false;
        QTest::newRow("rename refused") << Step::Rename << EBUSY << Written::NotWritten << false << false;
        QTest::newRow("volume not flushed") << Step::Flush << EIO << Written::NotFlushed << true << true;
        QTest::newRow("read-back fails") << Step::ReadBack << EIO << Written::NotRead << true << true;
    }
    void stepFails()
    {
        QFETCH(Step, step);
        QFETCH(int, error);
        QFETCH(Written::Outcome, outcome);
        QFETCH(bool, written);
        QFETCH(bool, copy);
        Drive d;
        test::FailingSystem system(step, error);
        d.transfer.setSystem(&system);
        bool afterWrite = false;
        d.transfer.afterWrite = [&](const PanelDrive &, const QByteArray &) { afterWrite = true; };

        const Written w = d.write();

        QVERIFY(system.failed);
        QCOMPARE(w.outcome, outcome);
        QCOMPARE(w.isWritten(), written);
        QVERIFY(!afterWrite);
        QCOMPARE(bytesOf(d.file), written ? newDocument : oldDocument);
        QCOMPARE(d.onDrive(), QStringList{"CONFIG.XML"});
        QCOMPARE(d.copiesMade().size(), copy ? 1 : 0);
        if (copy) {
            QCOMPARE(bytesOf(w.backupPath), oldDocument);
            QCOMPARE(w.error, error);
        } else {
            QVERIFY(w.backupPath.isEmpty());
        }
        if (outcome == Written::NoBackup) {
            QCOMPARE(w.backup.errorNumber, error);
            QVERIFY2(w.backup.errorFile.startsWith(d.copies), qPrintable(w.backup.errorFile));
        } else if (outcome == Written::NotWritten) {
            QCOMPARE(w.error, error);
        }
    }

    // Every step passes: written, flushed, read back; the hooks in order.
    void done()
    {
        Drive d;
        QStringList calls;
        // Called with the copy made and the panel not yet written.
        d.transfer.afterBackup = [&](const PanelDrive &, const QByteArray &old, const QString &copy, QString *) {
            calls << "afterBackup";
            return old == oldDocument && bytesOf(copy) == oldDocument && bytesOf(d.file) == oldDocument;
        };
        d.transfer.afterWrite = [&](const PanelDrive &drive, const QByteArray &bytes) {
            calls << "afterWrite";
            QCOMPARE(bytes, newDocument);
            QCOMPARE(drive.volume.mountPoint, d.root);
        };
        const Written w = d.write();
        QCOMPARE(w.outcome, Written::Done);
        QCOMPARE(calls, (QStringList{"afterBackup", "afterWrite"}));
        QCOMPARE(bytesOf(d.file), newDocument);
        QCOMPARE(bytesOf(w.backupPath), oldDocument);
    }

    void stoppedAfterBackup_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("with a message") << "the site book's disk is full";
        QTest::newRow("without one") << QString();
    }
    // The step after the copy refuses: nothing is written, and the copy
    // made for the write is not kept.
    void stoppedAfterBackup()
    {
        QFETCH(QString, why);
        Drive d;
        d.transfer.afterBackup = [&](const PanelDrive &, const QByteArray &, const QString &, QString *message) {
            *message = why;
            return false;
        };
        bool afterWrite = false;
        d.transfer.afterWrite = [&](const PanelDrive &, const QByteArray &) { afterWrite = true; };
        const Written w = d.write();
        QCOMPARE(w.outcome, Written::Stopped);
        QCOMPARE(w.stopped, why);
        QVERIFY(!afterWrite);
        QCOMPARE(bytesOf(d.file), oldDocument);
        QCOMPARE(d.onDrive(), QStringList{"CONFIG.XML"});
        QCOMPARE(d.copiesMade(), QStringList{});
    }

    void volumeReplaced_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("same device number, another mount id") << "mountId";
        QTest::newRow("another device number") << "device";
        QTest::newRow("no longer listed") << "unlisted";
        QTest::newRow("listed as not removable") << "fixed";
    }
    // Between the read the person was asked about and the write, another
    // volume shows at the same place: nothing is written to it.
    void volumeReplaced()
    {
        QFETCH(QString, change);
        Drive d;
        const PanelDrive drive = d.found();
        const PanelTransfer::Read asked = d.transfer.read(drive);
        Volume &v = d.volumes.list.front();
        if (change == "mountId")
            v.mountId += 1;
        else if (change == "device")
            v.device += 1;
        else if (change == "fixed")
            v.removable = false;
        else
            d.volumes.list.clear();
        const Written w = d.transfer.write({drive, asked, newDocument, d.copies});
        QCOMPARE(w.outcome, Written::Replaced);
        QCOMPARE(bytesOf(d.file), oldDocument);
        QCOMPARE(d.copiesMade(), QStringList{});
    }

    // A named folder is known by the numbers its root shows; they are taken
    // when it is named.
    void namedFolder()
    {
        Drive d;
        const PanelTransfer::Named n = d.transfer.named(d.root);
        QCOMPARE(n.outcome, PanelTransfer::Named::Found);
        QVERIFY(n.drive.named);
        QVERIFY(n.drive.volume.device != 0);
        QVERIFY(n.drive.volume.mountId >= 0);
        QVERIFY(d.transfer.isStillMounted(n.drive));
        PanelDrive other = n.drive;
        other.volume.mountId += 1;
        QVERIFY(!d.transfer.isStillMounted(other));
        const Written w = d.transfer.write({other, d.transfer.read(other), newDocument, d.copies});
        QCOMPARE(w.outcome, Written::Replaced);
        QCOMPARE(bytesOf(d.file), oldDocument);
    }

    void readHook_data()
    {
        QTest::addColumn<PanelTransfer::Purpose>("purpose");
        QTest::addColumn<bool>("seenAtOnce");
        QTest::newRow("the person's read") << PanelTransfer::Purpose::Take << true;
        QTest::newRow("a read to compare") << PanelTransfer::Purpose::Compare << false;
        QTest::newRow("a read taken once accepted") << PanelTransfer::Purpose::Open << false;
    }
    void readHook()
    {
        QFETCH(PanelTransfer::Purpose, purpose);
        QFETCH(bool, seenAtOnce);
        Drive d;
        QByteArray seen;
        d.transfer.afterRead = [&](const PanelDrive &, const QByteArray &bytes) { seen = bytes; };
        const PanelTransfer::Read r = d.transfer.read(d.found(), purpose);
        QVERIFY(r.ok());
        QCOMPARE(r.bytes, oldDocument);
        QCOMPARE(seen, seenAtOnce ? oldDocument : QByteArray());
        // Accepted later, an Open read is taken then.
        if (purpose == PanelTransfer::Purpose::Open) {
            d.transfer.taken(d.found(), r.bytes);
            QCOMPARE(seen, oldDocument);
        }
    }
};

QTEST_GUILESS_MAIN(PanelTransferTest)
#include "PanelTransferTest.moc"
