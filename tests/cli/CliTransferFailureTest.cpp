// panel write when the system fails a step of the write, and when the
// volume is replaced while the question is open: run in-process with the
// transfer's system calls and the volumes given by the test.
#include "CliCommands.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/FailingSystem.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

using namespace olvec;
using test::bytesOf;
using test::put;
using Step = TransferSystem::Step;

// Makes the enum known to Qt's meta-type system, through which QTest stores the step column and
// QFETCH reads it back. The macro has to stand outside every namespace, hence the full name.
Q_DECLARE_METATYPE(olvec::TransferSystem::Step)

namespace {

// The two variants differ only in the CHECK flag of the zone at index 2. That is enough to tell by
// the bytes whether the old or the new file is on the volume.
QByteArray configuration(bool zone3)
{
    auto c = newConfiguration(8, Language::EN);
    c->mtZone.editAt(2, [zone3](Zone &z) { z.CHECK = zone3; });
    return exportDocument(*c);
}

// The terminal's answer; `whileAsked` runs as the person reads the question.
class Answer : public QIODevice {
public:
    Answer(QByteArray line, std::function<void()> whileAsked)
        : m_line(std::move(line)), m_whileAsked(std::move(whileAsked))
    {
        // Opened here so that the reader can take the answer without a step of its own.
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // The callback runs before any byte is handed over, so its change is in place when the
        // caller sees the answer. The exchange empties the member before the call, so a second
        // read does not run it again.
        if (m_whileAsked)
            std::exchange(m_whileAsked, nullptr)();
        // Hands out no more than is left: for "y\n" and a large buffer that is 2 bytes, and 0 on
        // the next read.
        const qint64 n = qMin<qint64>(max, m_line.size());
        memcpy(data, m_line.constData(), size_t(n));
        m_line.remove(0, n);
        return n;
    }
    // QIODevice requires this override; the answer is opened for reading only, so a write just
    // reports an error.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_line;
    std::function<void()> m_whileAsked;
};

// One removable volume holding the panel's document; a file to write.
struct Bench {
    // Has to stay the first member: the paths below are initialised from it in the order of
    // declaration. It is also destroyed last, when it removes the whole folder.
    QTemporaryDir tmp;
    test::FakeVolumes volumes;
    QString root = tmp.filePath("stick");
    QString file = root + "/CONFIG.XML";
    QString mine = tmp.filePath("mine.xml");
    // Must match the data directory set in the constructor together with the application name set
    // in initTestCase.
    QString copies = tmp.filePath("data/OlvecVORNE/panel-backups");
    // Kept as the reference for what was on the volume before the run.
    QByteArray panel = configuration(true);

    Bench()
    {
        // Sends the copies into the temporary folder instead of the user's own data directory. The
        // variable belongs to the whole process, so each new Bench points it to its own folder
        // before running anything.
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath("data")));
        QDir().mkpath(root);
        put(file, panel);
        put(mine, configuration(false));
        volumes.add(root);
    }

    struct Run {
        int status = -1;
        QByteArray out;
        QString err;
    };
    // Runs the command in this process and gathers its status and both output streams. Without
    // `in` there is no one to answer a question, so such a run needs --yes.
    Run run(const QStringList &args, TransferSystem *system, QIODevice *in = nullptr)
    {
        Run r;
        QBuffer out(&r.out);
        out.open(QIODevice::WriteOnly);
        QTextStream err(&r.err);
        cli::CliIo io{out, err, in, in != nullptr};
        io.volumes = &volumes;
        io.system = system;
        r.status = cli::runCli(args, io);
        err.flush();
        return r;
    }
    // Gives an empty list also when the folder was never made, so "no copy" needs no check of its
    // own.
    QStringList backups() const { return QDir(copies).entryList(QDir::Files); }
    QString backup() const { return QDir(copies).filePath(backups().value(0)); }
};

} // namespace

class CliTransferFailureTest : public QObject {
    Q_OBJECT
private slots:
    // Needed before the first run, since the name is a part of the path in Bench::copies.
    void initTestCase() { QCoreApplication::setApplicationName("OlvecVORNE"); }

    // The rename divides the table: rows up to it expect the old file in place and no copy left,
    // while the two rows after it expect the new file in place and the copy kept.
    void everyStepFailing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message"); // %1 the panel's file, %2 the copy; * the copy's name
        QTest::addColumn<bool>("written");
        // %3 is filled by replace, not arg, because arg would fill the lowest number first, which
        // is %1. The file and the copy are known only once the Bench exists.
        const QString unread = "%1: written but could not be read back: %3; backup: %2";
        QTest::newRow("mount table unreadable")
            << Step::MountCheck << EIO << "%1 changed or went away meanwhile; not written" << false;
        QTest::newRow("copy not written") << Step::BackupWrite << ENOSPC
                                          << "the panel's file could not be copied: *: No space left on device; "
                                             "not written"
                                          << false;
        QTest::newRow("copy not made durable")
            << Step::BackupSync << EIO << "the panel's file could not be copied: *: Input/output error; not written"
            << false;
        QTest::newRow("new file not written")
            << Step::Write << EROFS << "%1: Read-only file system; the panel's file was not changed" << false;
        QTest::newRow("new file not made durable")
            << Step::WriteSync << EIO << "%1: Input/output error; the panel's file was not changed" << false;
        QTest::newRow("rename refused") << Step::Rename << EXDEV
                                        << "%1: Invalid cross-device link; the panel's file was not changed" << false;
        QTest::newRow("volume not flushed")
            << Step::Flush << EIO << QString(unread).replace("%3", "Input/output error") << true;
        QTest::newRow("read-back fails") << Step::ReadBack << ENODEV << QString(unread).replace("%3", "No such device")
                                         << true;
    }
    void everyStepFailing()
    {
        QFETCH(Step, step);
        QFETCH(int, error);
        QFETCH(QString, message);
        QFETCH(bool, written);
        Bench b;
        test::FailingSystem system(step, error);
        const Bench::Run r = b.run({"panel", "write", b.mine, "--yes", "--lang", "EN"}, &system);

        // Proves that the run got as far as the step; otherwise a row could pass without its
        // failure ever happening.
        QVERIFY(system.failed);
        QCOMPARE(r.status, 1);
        QVERIFY2(!r.out.contains("written and verified"), r.out.constData());
        // Only the last line is compared, so earlier lines on the error stream do not matter.
        const QString last = r.err.trimmed().section('\n', -1);
        const QString expected =
            "olvec-vorne-cli: " + message.arg(QDir::toNativeSeparators(b.file), QDir::toNativeSeparators(b.backup()));
        // The copy is gone by now and its name cannot be looked up, so the message is compared in
        // two parts: up to the copies' folder, and from the end of the name on.
        if (expected.contains('*')) {
            const qsizetype star = expected.indexOf('*');
            QVERIFY2(last.startsWith(expected.left(star) + QDir::toNativeSeparators(b.copies) + QDir::separator()),
                     qPrintable(last));
            QVERIFY2(last.endsWith(expected.mid(star + 1)), qPrintable(last));
        } else {
            QCOMPARE(last, expected);
        }
        // Hidden files are listed too, so that a half-written file left under a dotted name would
        // show.
        QCOMPARE(QDir(b.root).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
        if (written) {
            QCOMPARE(bytesOf(b.file), bytesOf(b.mine));
            QCOMPARE(b.backups().size(), 1);
            QCOMPARE(bytesOf(b.backup()), b.panel);
        } else {
            QCOMPARE(bytesOf(b.file), b.panel);
            QCOMPARE(b.backups(), QStringList{});
        }
    }

    void replacedWhileAsked_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("same device number, another mount id") << "mountId";
        QTest::newRow("volume gone from the mount table") << "unlisted";
    }
    // The y/N question stays open while the stick is swapped for another
    // in the same port: the answer y writes nothing.
    void replacedWhileAsked()
    {
        QFETCH(QString, change);
        Bench b;
        // Runs inside b.run, at the first read of the answer, and changes the list that the run
        // itself consults. The captured Bench outlives the device.
        Answer yes("y\n", [&] {
            if (change == "mountId")
                b.volumes.list.front().mountId += 1;
            else
                b.volumes.list.clear();
        });
        const Bench::Run r = b.run({"panel", "write", b.mine, "--lang", "EN"}, nullptr, &yes);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.endsWith("olvec-vorne-cli: " + QDir::toNativeSeparators(b.file)
                                + " changed or went away meanwhile; not written\n"),
                 qPrintable(r.err));
        QVERIFY2(!r.out.contains("written and verified"), r.out.constData());
        QCOMPARE(bytesOf(b.file), b.panel);
        QCOMPARE(b.backups(), QStringList{});

        // Asked again on the volume now there, it is written.
        if (b.volumes.list.empty())
            b.volumes.add(b.root);
        // The first answer has been used up, so a new one is needed; its empty function changes
        // nothing while the question is open. In the mountId row the raised id stays and now
        // simply belongs to the volume at hand.
        Answer again("y\n", {});
        const Bench::Run next = b.run({"panel", "write", b.mine, "--lang", "EN"}, nullptr, &again);
        QCOMPARE(next.status, 0);
        QVERIFY(next.out.contains("written and verified: " + QFile::encodeName(QDir::toNativeSeparators(b.file))));
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(CliTransferFailureTest)
#include "CliTransferFailureTest.moc"
