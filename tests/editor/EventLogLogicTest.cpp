/*
 * Exercises reading, printing and clearing the event log without a window, with scripted answers
 * in place of real dialogs. A test writes a log file into a temporary folder, queues an answer and
 * a file name, calls the logic, then compares the table, the messages shown and the file filters
 * asked for. The logic and the test work on the same configuration and the same dialogs object, so
 * answers must be queued before the call that uses them. The final test reads in a forked child
 * process with limited address space and gets the verdict back as an exit code.
 */
#include "editor/logic/EventLogLogic.h"

#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include "device/EventLogReader.h"
#include "support/Sanitizers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <new>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace olvec;

// Lets Language travel through QTest::addColumn and QFETCH. It has to stand at global scope and
// before the first such use.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

QByteArray logLine(const QByteArray &name, const QByteArray &event)
{
    // The name is padded or cut to exactly 34 characters, so "ZONE 1" gets 28 spaces after it.
    // Together with the time, separators and line end, a line takes 58 bytes plus the event text.
    return QByteArray("01.02.2026 12:30:05 ") + ' ' + name.leftJustified(34, ' ', true) + ' ' + event + "\r\n";
}

// One test's private world. The logic is built from the configuration and the dialogs, so both
// must be declared before it.
struct Fixture {
    Configuration c;
    test::ScriptedDialogs dialogs;
    EventLogLogic logic{c, dialogs};
    QTemporaryDir tmp;
    // Goes up once for each call of the print preview hook, so a test can tell whether printing
    // was reached.
    int prints = 0;

    explicit Fixture(Language lang = Language::EN) : c(8, lang)
    {
        // The hook keeps a pointer to this object, so a Fixture must stay where it was built and
        // not be copied or moved.
        logic.printPreview = [this] { ++prints; };
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        // The file is closed, and its buffer written out, when this object goes at return, so the
        // caller can read the path at once. An existing file of that name is replaced.
        QFile f(tmp.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return f.fileName();
    }

    // Answers Yes and picks `path`, then reads.
    void read(const QString &path)
    {
        dialogs.answers.push_back(true);
        // An empty path stands for a cancelled file dialog.
        dialogs.openNames.push_back(path);
        logic.readLog();
    }

    QStringList events() const
    {
        // Walks the view and not the whole table, so records hidden by a filter are left out while
        // the others keep their own ID. With only the second record showing, the result is "2:b".
        QStringList out;
        for (int i : c.mtEventsLog.viewIndexes())
            out << QString::number(c.mtEventsLog.at(i).ID) + u':' + c.mtEventsLog.at(i).LOGEVENT.str();
        return out;
    }
};

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its own Fixture, so none depends on what an earlier one
// left.
class EventLogLogicTest : public QObject {
    Q_OBJECT
private slots:
    void questions_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const struct {
            const char *op;
            const char *texts[3];
            const char *titles[3];
        } ops[] = {
            {"read",
             {"Прочитати журнал подій ?", "Прочитать журнал событий ?", "Read the event log ?"},
             {"Прочитати", "Прочитать", "Read"}},
            {"print",
             {"Друкувати журнал подій ?", "Печатать журнал событий ?", "Print Event Log ?"},
             {"Друкувати", "Печатать", "Print"}},
            {"clear",
             {"Очистити журнал подій ?", "Очистить журнал событий ?", "Clear an event log ?"},
             {"Очистити", "Очистить", "Clear"}},
        };
        // The order must match that of the texts and titles above, since one index picks from all
        // three. Three operations in three languages give nine rows, "print, 2" being the English
        // print question.
        const Language langs[] = {Language::UA, Language::RU, Language::EN};
        for (const auto &o : ops)
            for (int l = 0; l < 3; ++l)
                QTest::addRow("%s, %d", o.op, l) << langs[l] << QString(o.op) << QString::fromUtf8(o.texts[l])
                                                 << QString::fromUtf8(o.titles[l]);
    }
    // The question in the interface language; No changes nothing.
    void questions()
    {
        QFETCH(Language, lang);
        QFETCH(QString, op);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f(lang);
        // One record is loaded first so that a wrongly executed clear or read would show up as a
        // change in the list.
        f.read(f.file("log.txt", logLine("ZONE 1", "kept")));
        f.dialogs.clear();
        f.dialogs.answers = {false};

        if (op == "read")
            f.logic.readLog();
        else if (op == "print")
            f.logic.printLog();
        else
            f.logic.clearLog();

        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QString("question"));
        QCOMPARE(f.dialogs.shown[0].text, text);
        QCOMPARE(f.dialogs.shown[0].caption, title);
        QCOMPARE(f.dialogs.filters.size(), 1); // only the first read's dialog
        QCOMPARE(f.events(), QStringList{"1:kept"});
        QCOMPARE(f.prints, 0);
    }

    void yesRunsTheOperation()
    {
        Fixture f;
        f.read(f.file("log.txt", logLine("ZONE 1", "a") + logLine("ZONE 2", "b")));
        // The filter text is expected in Ukrainian although this fixture runs in English: it does
        // not follow the interface language as the questions do.
        QCOMPARE(f.dialogs.filters, QStringList{"Налаштування користувача (*.txt)|*.txt|Всі файли (*.*)|*.*"});
        QCOMPARE(f.events(), (QStringList{"1:a", "2:b"}));
        QCOMPARE(f.c.mtEventsLog.recNo(), 1);

        f.dialogs.answers = {true};
        f.logic.printLog();
        QCOMPARE(f.prints, 1);

        f.dialogs.answers = {true};
        f.logic.clearLog();
        QCOMPARE(f.c.mtEventsLog.size(), 0);
        // Clearing empties the table only; the file it was read from stays on disk.
        QVERIFY(QFile::exists(f.tmp.filePath("log.txt")));
    }

    void secondFileReplacesFirst()
    {
        Fixture f;
        f.read(f.file("one.txt", logLine("ZONE 1", "a") + logLine("ZONE 1", "b") + logLine("ZONE 1", "c")));
        // The leading empty line makes no record and uses up no number, so "x" gets ID 1, and
        // numbering starts afresh with the second file.
        f.read(f.file("two.txt", "\r\n" + logLine("ZONE 2", "x")));
        QCOMPARE(f.events(), QStringList{"1:x"});
    }

    void cancelledDialogKeepsList()
    {
        Fixture f;
        f.read(f.file("log.txt", logLine("ZONE 1", "a")));
        f.read(QString());
        QCOMPARE(f.events(), QStringList{"1:a"});
        QCOMPARE(f.dialogs.shown.size(), size_t(2)); // the two questions, no error
    }

    // Cancelling goes to the first record the list shows, under the filter
    // in force; records and filter stay. No to the question moves nothing.
    void cancelledDialogGoesToTheFirstRecord_data()
    {
        // The log has IDs 1 to 4, with ZONE 2 at 2 and 4, and the cursor starts on 4. Cancelling
        // moves it to 1, or to 2 under the filter; answering No leaves it on 4.
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("currentId");
        QTest::newRow("unfiltered, cancelled") << false << true << 1;
        QTest::newRow("filtered, cancelled") << true << true << 2;
        QTest::newRow("unfiltered, No") << false << false << 4;
        QTest::newRow("filtered, No") << true << false << 4;
    }
    void cancelledDialogGoesToTheFirstRecord()
    {
        QFETCH(bool, filtered);
        QFETCH(bool, yes);
        QFETCH(int, currentId);
        Fixture f;
        f.read(f.file("log.txt", logLine("ZONE 1", "a") + logLine("ZONE 2", "b") + logLine("ZONE 1", "c")
                                     + logLine("ZONE 2", "d")));
        if (filtered)
            f.c.mtEventsLog.filterBy([](const EventLogRecord &r) { return r.LOGNAME.str().startsWith("ZONE 2"); });
        // Runs the cursor to the last visible record, which is ID 4 with or without the filter.
        while (f.c.mtEventsLog.next()) {
        }
        QCOMPARE(f.c.mtEventsLog.current().ID, 4);
        const QStringList before = f.events();

        f.dialogs.clear();
        // Emptied separately because clear() keeps the filters, a fact questions() relies on. The
        // count below then shows whether the file dialog was opened at all.
        f.dialogs.filters.clear();
        f.dialogs.answers = {yes};
        f.dialogs.openNames = {QString()}; // cancelled
        f.logic.readLog();

        QCOMPARE(f.dialogs.filters.size(), yes ? 1 : 0);
        QCOMPARE(f.c.mtEventsLog.size(), 4);
        QCOMPARE(f.c.mtEventsLog.isFiltered(), filtered);
        QCOMPARE(f.events(), before);
        QCOMPARE(f.c.mtEventsLog.current().ID, currentId);
        QVERIFY(!f.c.mtEventsLog.controlsDisabled());
    }

    // The list is emptied, stays usable, and the configuration dialog offers
    // its own filter next time.
    void unreadableFile()
    {
        Fixture f;
        f.read(f.file("log.txt", logLine("ZONE 1", "a")));
        // This name was never created, so opening fails after the file was chosen. Unlike a
        // cancelled dialog, that costs the records already loaded.
        f.read(f.tmp.filePath("missing.txt"));
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QVERIFY(!f.dialogs.shown.back().text.isEmpty());
        QCOMPARE(f.c.mtEventsLog.size(), 0);
        QVERIFY(!f.c.mtEventsLog.controlsDisabled());

        test::RecordingProgress progress;
        test::FakeVolumes volumes;
        // Shares the dialogs object with the log reading, so a *.txt filter left behind there
        // would appear here in place of *.xml.
        ToolbarLogic toolbar(f.c, f.dialogs, progress, volumes);
        f.dialogs.openNames = {QString()};
        toolbar.LoadFromDevice(); // cancelled
        QCOMPARE(f.dialogs.filters.last(), QString("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*"));
    }

    void filterStaysInForce()
    {
        Fixture f;
        f.c.mtEventsLog.filterBy([](const EventLogRecord &r) { return r.LOGNAME.str().startsWith("ZONE 2"); });
        f.read(f.file("log.txt", logLine("ZONE 1", "a") + logLine("ZONE 2", "b") + logLine("ZONE 1", "c")
                                     + logLine("ZONE 2", "d")));
        QVERIFY(f.c.mtEventsLog.isFiltered());
        // IDs count all records of the file, not just the visible ones, hence 2 and 4. The cursor
        // lands on the first visible one.
        QCOMPARE(f.events(), (QStringList{"2:b", "4:d"}));
        QCOMPARE(f.c.mtEventsLog.current().ID, 2);

        f.dialogs.answers = {true};
        f.logic.clearLog();
        // Clearing removes the records but not the filter, and the next file is numbered from 1
        // again.
        QVERIFY(f.c.mtEventsLog.isFiltered());
        f.read(f.file("next.txt", logLine("ZONE 2", "e")));
        QCOMPARE(f.events(), QStringList{"1:e"});
    }

    // A long log under a filter that matches nothing must not be read
    // record by record against the whole table.
    void largeLogUnderFilter()
    {
        Fixture f;
        QByteArray bytes;
        const int lines = 100000;
        bytes.reserve(lines * 90);
        for (int i = 0; i < lines; ++i)
            bytes += logLine("ZONE 1", "event " + QByteArray::number(i));
        const QString path = f.file("big.txt", bytes);
        f.c.mtEventsLog.filterBy([](const EventLogRecord &r) { return r.LOGNAME.str().startsWith("nothing"); });
        // Measures processor time of this process, so waiting for other programs does not count
        // against the limit.
        const std::clock_t start = std::clock();
        f.read(path);
        const double cpuMs = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
        // size() counts every record and recordCount() only those passing the filter: 100000
        // against 0 here.
        QCOMPARE(f.c.mtEventsLog.size(), lines);
        QCOMPARE(f.c.mtEventsLog.recordCount(), 0);
        QVERIFY2(cpuMs < 1000, qPrintable(QString("%1 ms").arg(cpuMs)));
    }

    // A log of more lines than the record limit is refused with a message
    // in the interface language; the list is empty and stays usable.
    void tooManyRecords_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("UA") << Language::UA << QString::fromUtf8("Файл містить понад %1 записів: ");
        QTest::newRow("RU") << Language::RU << QString::fromUtf8("Файл содержит более %1 записей: ");
        QTest::newRow("EN") << Language::EN << QString("The file holds more than %1 records: ");
    }
    void tooManyRecords()
    {
        QFETCH(Language, lang);
        QFETCH(QString, message);
        Fixture f(lang);
        f.read(f.file("log.txt", logLine("ZONE 1", "a")));
        QByteArray bytes;
        bytes.reserve(2 * (maxEventLogRecords + 1));
        // The inclusive bound writes one line more than the limit, the smallest file that must be
        // refused.
        for (int i = 0; i <= maxEventLogRecords; ++i)
            bytes += "x\n";
        const QString path = f.file("many.txt", bytes);
        f.read(path);
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        // The limit is filled in before the path is appended, so a percent sign in the path cannot
        // be taken for a placeholder.
        QCOMPARE(f.dialogs.shown.back().text, message.arg(maxEventLogRecords) + QDir::toNativeSeparators(path));
        QCOMPARE(f.c.mtEventsLog.size(), 0);
        QVERIFY(!f.c.mtEventsLog.controlsDisabled());
        f.read(f.file("next.txt", logLine("ZONE 2", "b")));
        QCOMPARE(f.events(), QStringList{"1:b"});
    }

    // A folder picked as the log is refused in the interface language.
    void notARegularFile_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("UA") << Language::UA << QString::fromUtf8("Це не звичайний файл: ");
        QTest::newRow("RU") << Language::RU << QString::fromUtf8("Это не обычный файл: ");
        QTest::newRow("EN") << Language::EN << QString("This is not a regular file: ");
    }
    void notARegularFile()
    {
        QFETCH(Language, lang);
        QFETCH(QString, message);
        Fixture f(lang);
        // A folder under the log's name makes the path exist without being a regular file.
        QVERIFY(QDir(f.tmp.path()).mkdir("log.txt"));
        const QString path = f.tmp.filePath("log.txt");
        f.read(path);
        QCOMPARE(f.dialogs.shown.back().kind, QString("error"));
        QCOMPARE(f.dialogs.shown.back().text, message + QDir::toNativeSeparators(path));
        QCOMPARE(f.c.mtEventsLog.size(), 0);
    }

    // Whatever its lines hold, a log within the size limit is read into the
    // list within a bounded address space: a child process reads it with
    // its address space limited to 2 GiB.
    void logAtTheSizeLimitFitsInBoundedMemory_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Empty lines give no records, hence 0 for bare line feeds. The typical line is 91 bytes,
        // and the division rounds down because the leftover bytes are filled with line feeds,
        // which add nothing.
        QTest::addColumn<int>("records"); // -1: refused, too many

        const QByteArray typical = logLine("ZONE 1", "Fire alarm in the zone, sensor 12");
        QTest::newRow("bare line feeds") << QByteArray("\n") << 0;
        QTest::newRow("one-character lines") << QByteArray("x\n") << -1;
        QTest::newRow("typical lines") << typical << int(maxEventLogSize / typical.size());
    }
    void logAtTheSizeLimitFitsInBoundedMemory()
    {
#ifdef OLVEC_SANITIZED
        QSKIP("the checked build reserves address space of its own");
#endif
        QFETCH(QByteArray, line);
        QFETCH(int, records);
        Fixture f;
        QString path;
        {
            // The line over and over, the rest line feeds.
            QByteArray block;
            // Gathers whole lines up to 1 MiB so the file is written in large pieces. For the
            // 91-byte line that is 11522 lines, or 1048502 bytes.
            while (block.size() + line.size() <= 1 << 20)
                block += line;
            QFile file(f.tmp.filePath("log.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            qint64 written = 0;
            while (written + block.size() <= maxEventLogSize)
                written += file.write(block);
            // Single lines fill what is too small for another block, and line feeds then bring the
            // file to the exact size limit.
            while (written + line.size() <= maxEventLogSize)
                written += file.write(line);
            file.write(QByteArray(maxEventLogSize - written, '\n'));
            path = file.fileName();
        }
        QCOMPARE(QFileInfo(path).size(), maxEventLogSize);

        // Output still buffered here would be copied into the child and could be printed twice.
        std::fflush(stdout);
        // The address space limit cannot be lifted again by an ordinary process, so it is set in a
        // child and the test process stays unrestricted.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            rlimit limit{};
            // The cast widens the number before the shift; 2 << 30 does not fit a 32-bit int.
            limit.rlim_cur = limit.rlim_max = rlim_t(2) << 30;
            setrlimit(RLIMIT_AS, &limit);
            try {
                // No Qt Test checks are made in the child. It reports by exit code: 0 for the
                // expected result, 1 for a wrong one, 2 for memory running out.
                f.read(path);
            } catch (const std::bad_alloc &) {
                _exit(2);
            }
            const bool refused = !f.dialogs.shown.empty() && f.dialogs.shown.back().kind == QLatin1String("error");
            // A negative count expects an error and an empty table; otherwise there must be no
            // error and exactly that many records.
            const bool right = records < 0 ? refused && f.c.mtEventsLog.size() == 0
                                           : !refused && f.c.mtEventsLog.size() == records;
            // Leaves without running destructors, so the child does not delete the temporary
            // folder that the parent still owns.
            _exit(right ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Must come before the exit code is looked at, which has meaning only if the child ended
        // by itself and not by a signal.
        QVERIFY2(WIFEXITED(status), "the reading process died");
        QVERIFY2(WEXITSTATUS(status) != 2, "out of memory");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

// Starts the tests with a QCoreApplication only, so nothing here may need a window or a display.
QTEST_GUILESS_MAIN(EventLogLogicTest)
#include "EventLogLogicTest.moc"
