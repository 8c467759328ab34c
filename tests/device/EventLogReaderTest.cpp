/*
 * Checks that a panel's event log, taken from memory or from a file, becomes numbered records cut
 * at fixed columns, and that records become CSV rows. Log bytes are built by logLine and cp1251,
 * go through parseEventLog or readEventLogFile, and come back as plain strings through described.
 * Each `_data` method fills the table from which the method of the same name takes one row per
 * run. For files read in pieces the expected result is what parseEventLog makes of the same bytes,
 * so those tests lean on the parse table. Files are written to a temporary folder made anew in
 * each run.
 */
#include "support/Sanitizers.h"
#include "support/WithoutPermissionOverride.h"
#include "device/EventLogReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <unistd.h>

using namespace olvec;

namespace {

// A log line in the panel's columns: date (20), blank, name (34), blank, event.
QByteArray logLine(const QByteArray &date, const QByteArray &name, const QByteArray &event)
{
    // The last argument of leftJustified also cuts text that is too long, so the name always
    // starts at offset 21 and the event at 20 + 1 + 34 + 1 = 56.
    return date.leftJustified(20, ' ', true) + ' ' + name.leftJustified(34, ' ', true) + ' ' + event;
}

// Gives one byte per Cyrillic letter, so padding by bytes in logLine still matches the columns.
QByteArray cp1251(const QString &s)
{
    QStringEncoder enc("windows-1251");
    return enc(s);
}

// Joins each record into one string, so that a failed comparison shows the first differing record
// as text.
QStringList described(const std::vector<EventLogRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << QString::number(r.ID) + u'|' + r.LOGDATE.str() + u'|' + r.LOGNAME.str() + u'|' + r.LOGEVENT.str();
    return out;
}

// Exactly 20 characters with its trailing blank, so logLine neither pads nor cuts it and the
// expected records can use it as it is.
const QByteArray date = "12:30:05 01.02.2026 ";
const QByteArray name = "ZONE 1";
// The records keep the padding of the name column: here 6 characters and 28 blanks.
const QString nameCol = QStringLiteral("ZONE 1").leftJustified(34);

} // namespace

class EventLogReaderTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("records"); // ID|LOGDATE|LOGNAME|LOGEVENT

        const QString full = "1|" + QString::fromLatin1(date) + u'|' + nameCol + "|Fire alarm";
        const QByteArray line = logLine(date, name, "Fire alarm");

        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only blanks and line ends") << QByteArray("\r\n  \r\n\t\n\x01\x1f") << QStringList{};
        QTest::newRow("one line, LF") << line + '\n' << QStringList{full};
        QTest::newRow("one line, CR LF") << line + "\r\n" << QStringList{full};
        QTest::newRow("last line without line end") << line << QStringList{full};
        // The carriage return is dropped at the end of the data just as before a line feed.
        QTest::newRow("last line ending in CR without LF") << line + '\r' << QStringList{full};
        // Only a line feed ends a line: a carriage return alone is text.
        QTest::newRow("CR alone inside a line")
            << logLine(date, name, "Fire\ralarm") + "\r\n" + logLine(date, name, "Fault") + "\r\n"
            << QStringList{"1|" + QString::fromLatin1(date) + u'|' + nameCol + "|Fire\ralarm",
                           "2|" + QString::fromLatin1(date) + u'|' + nameCol + "|Fault"};
        QTest::newRow("empty lines between numbered without gaps")
            << line + "\r\n\r\n\n" + logLine(date, "ZONE 2", "Fault") + "\r\n"
            << QStringList{full, "2|" + QString::fromLatin1(date) + u'|' + QString("ZONE 2").leftJustified(34)
                                     + "|Fault"};
        QTest::newRow("leading blanks and control characters skipped")
            << QByteArray("   \t\x01\x02\x1b") + line + '\n' << QStringList{full};
        // Columns count from the first character taken, so a line whose date
        // itself starts with blanks shifts left.
        QTest::newRow("leading blank shifts the columns")
            << QByteArray("  ") + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" << QStringList{
                   "1|ABCDEFGHIJKLMNOPQRST|VWXYZ0123456789|"};
        // 20 characters of date, one separator and 19 of name make 40. The line ends inside the
        // name column, which is then taken as far as it goes, without padding.
        QTest::newRow("line of 40 characters: 19-character name, no event")
            << QByteArray("01.02.2026  12:30:05") + ' ' + "NAME-OF-19-CHARS!!X"
            << QStringList{"1|01.02.2026  12:30:05|NAME-OF-19-CHARS!!X|"};
        QTest::newRow("line shorter than the name column") << QByteArray("12:30\n")
                                                           << QStringList{"1|12:30||"};
        // The characters at offsets 20 and 55 are skipped by position; they need not be blanks.
        QTest::newRow("separators are dropped whatever they hold")
            << QByteArray(20, 'd') + '#' + QByteArray(34, 'n') + '#' + "e"
            << QStringList{"1|" + QString(20, u'd') + u'|' + QString(34, u'n') + "|e"};
        // Of the 40 letters n, 34 fill the name, the 35th falls on the separator and is dropped,
        // and the last 5 open the event.
        QTest::newRow("name never exceeds 34 characters")
            << QByteArray(20, 'd') + ' ' + QByteArray(40, 'n') + "xyz"
            << QStringList{"1|" + QString(20, u'd') + u'|' + QString(34, u'n') + u'|' + QString(5, u'n') + "xyz"};
        QTest::newRow("event of 150 characters cut to 100")
            << logLine(date, name, QByteArray(100, 'a') + QByteArray(50, 'b'))
            << QStringList{"1|" + QString::fromLatin1(date) + u'|' + nameCol + u'|' + QString(100, u'a')};
        QTest::newRow("blanks inside the event kept")
            << logLine(date, name, "a  b\tc") + '\n'
            << QStringList{"1|" + QString::fromLatin1(date) + u'|' + nameCol + "|a  b\tc"};
        // Line feeds and blanks make no records, and no room for any.
        QTest::newRow("only line feeds") << QByteArray(100000, '\n') << QStringList{};
        QTest::newRow("line feeds around one line")
            << QByteArray(50000, '\n') + line + QByteArray(50000, '\n') << QStringList{full};
        QTest::newRow("runs of line feeds and blanks between lines numbered without gaps")
            << QByteArray(3000, '\n') + "a\n" + QByteArray(3000, '\n') + "  \r\n \t\n" + "b" + QByteArray(3000, '\n')
            << QStringList{"1|a||", "2|b||"};
        // The columns are counted in single-byte characters: the 6 characters of the name take 6
        // bytes, where UTF-8 would need more and shift the event.
        QTest::newRow("Windows-1251 text")
            << logLine(date, cp1251(QStringLiteral("Зона 3")), cp1251(QStringLiteral("Пожежа"))) + "\r\n"
            << QStringList{"1|" + QString::fromLatin1(date) + u'|' + QStringLiteral("Зона 3").leftJustified(34)
                           + QStringLiteral("|Пожежа")};
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, records);
        const EventLogReadResult r = parseEventLog(file);
        QVERIFY(r.ok);
        QCOMPARE(described(r.records), records);
        // The records take the room they need, not a record per line feed.
        QCOMPARE(r.records.capacity(), r.records.size());
    }

    void recordLimit_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("records"); // -1: refused

        // Three lines with both kinds of line end, the last without any; it has to be counted all
        // the same.
        const QByteArray three = "a\nb\r\nc";
        QTest::newRow("as many lines as the limit") << three << 3 << 3;
        QTest::newRow("one line more") << three + "\nd" << 3 << -1;
        QTest::newRow("empty lines and blanks do not count")
            << QByteArray("\n\n  \n") + three + "\n \t\r\n\n" << 3 << 3;
        // Text after the last line feed counts as a line only if it holds more than blanks.
        QTest::newRow("a line of blanks before the end does not count") << three + "\n   " << 3 << 3;
        QTest::newRow("a limit of none") << QByteArray("\n\n") << 0 << 0;
        QTest::newRow("one line over a limit of none") << QByteArray("\nx\n") << 0 << -1;
        // Every pair xx becomes x and a line feed, which gives 100000 lines against a limit of 10.
        QTest::newRow("many lines over the limit") << QByteArray(200000, 'x').replace("xx", "x\n") << 10 << -1;
    }
    void recordLimit()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, limit);
        QFETCH(int, records);
        const EventLogReadResult r = parseEventLog(file, limit);
        // A refusal must show in both flags: ok is false and tooManyRecords tells this cause from
        // others.
        QCOMPARE(r.ok, records >= 0);
        QCOMPARE(r.tooManyRecords, records < 0);
        if (records < 0) {
            // Refused before any record is made.
            QVERIFY(r.records.empty());
            QCOMPARE(r.records.capacity(), size_t(0));
            // The message has to name the limit that was passed in.
            QVERIFY(r.error.contains(QString::number(limit)));
        } else {
            QCOMPARE(int(r.records.size()), records);
            QVERIFY(r.error.isEmpty());
        }
    }

    void readsAtMostTheRecordLimit()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString path = tmp.filePath("log.txt");
        QByteArray lines;
        // Exactly as many lines as the default limit allows, each with its line feed, so that the
        // byte appended later starts a new line.
        for (int i = 0; i < maxEventLogRecords; ++i)
            lines += "x\n";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines);
        f.close();
        EventLogReadResult r = readEventLogFile(path);
        QVERIFY(r.ok);
        QCOMPARE(int(r.records.size()), maxEventLogRecords);
        QCOMPARE(r.records.back().ID, maxEventLogRecords);

        // One more character without a line end is already one record too many, and the whole file
        // is refused rather than cut to the limit.
        QVERIFY(f.open(QIODevice::Append));
        f.write("y");
        f.close();
        r = readEventLogFile(path);
        QVERIFY(!r.ok);
        QVERIFY(r.tooManyRecords);
        QVERIFY(r.records.empty());
    }

    void readsFile()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QFile f(tmp.filePath("log.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One line in Windows-1251 with CR LF and a last one without a line end, to show that the
        // file path decodes and ends lines as the parser does.
        f.write(logLine(date, cp1251(QStringLiteral("Зона 3")), "E1") + "\r\n" + logLine(date, name, "E2"));
        f.close();
        const EventLogReadResult r = readEventLogFile(f.fileName());
        QVERIFY(r.ok);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.records.size(), size_t(2));
        // Trimmed because the record holds the name with its padding.
        QCOMPARE(r.records[0].LOGNAME.str().trimmed(), QStringLiteral("Зона 3"));
        QCOMPARE(r.records[1].ID, 2);
        QCOMPARE(r.records[1].LOGEVENT.str(), QStringLiteral("E2"));
    }

    // The file is read piece by piece: a line that crosses a piece's end,
    // however it falls, gives the record the whole file in one piece gives.
    void readsAcrossPieces_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Taken from the reader itself, so the splits below stay on the boundary if the size
        // changes.
        const qsizetype piece = EventLogFile::pieceSize;
        // 56 characters of columns and 11 + 80 + 5 of event make 152, so the event stays under the
        // 100 that are kept and its tail would show a loss.
        const QByteArray line = logLine(date, name, "Fire alarm " + QByteArray(80, 'e') + "-tail");
        // Lines before the one that crosses, so that it starts `before`
        // bytes ahead of the piece's end.
        const auto crossing = [&](qsizetype before, const QByteArray &crosser) {
            // The leading line feeds make no records and only move the line into place. With
            // `before` at 7 the split falls inside the date; at 70 it falls 14 characters into the
            // event. The line after shows that reading goes on in step.
            return QByteArray(piece - before, '\n') + crosser + "\r\n" + logLine(date, "NEXT", "after") + "\n";
        };
        QTest::newRow("date split") << crossing(7, line);
        QTest::newRow("event split") << crossing(70, line);
        QTest::newRow("split after the kept columns") << crossing(160, line);
        // The line feeds, the line and its carriage return fill the piece exactly, so whether that
        // return belongs to the line end is known only from the first byte of the next piece.
        QTest::newRow("carriage return last in the piece")
            << QByteArray(piece - qsizetype(line.size()) - 1, '\n') + line + "\r\n" + "b\n";
        QTest::newRow("short line, carriage return last in the piece")
            << QByteArray(piece - 3, '\n') + "ab\r\n" + "c\n";
        // The split comes 200 characters into the line, past the 156 that are kept, and the return
        // that ends the line is also the last byte of the file.
        QTest::newRow("carriage return alone at the end of a long line")
            << QByteArray(piece - 200, '\n') + QByteArray(300, 'x') + "\r";
        // 155 letters and the return make 156, which is just 56 + 100, the last character kept.
        // Since more text follows, this return is part of the event and must not be dropped as a
        // line end.
        QTest::newRow("carriage return last of the kept characters of a longer line")
            << QByteArray(piece - 100, '\n') + QByteArray(155, 'x') + "\rmore" + "\nb";
        // The five letters end the piece, so the line is complete but its end is seen only in the
        // next one.
        QTest::newRow("line feed first in the next piece") << QByteArray(piece - 5, '\n') + "abcde\nf";
        // The blanks before the line cross the boundary. They are still leading blanks in the
        // second piece and must not shift its columns.
        QTest::newRow("blanks across the end") << QByteArray(piece - 2, ' ') + "   \t" + line;
        // Here a whole piece holds neither the start nor the end of a line; the rest of it has to
        // be passed over without becoming a second record.
        QTest::newRow("line longer than two pieces")
            << QByteArray("first\n") + QByteArray(2 * piece + 10, 'z') + "\r\nlast";
        // The split falls 30 characters in, inside the name, and the line has to be completed by
        // the end of the file alone.
        QTest::newRow("last line without line end, split") << QByteArray(piece - 30, '\n') + line;
    }
    void readsAcrossPieces()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString path = tmp.filePath("log.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short write would leave a file other than the bytes parsed below, and the comparison
        // would mislead.
        QCOMPARE(f.write(file), file.size());
        f.close();
        const EventLogReadResult whole = parseEventLog(file);
        QVERIFY(whole.ok);
        // Keeps a row from passing with two empty lists.
        QVERIFY(!whole.records.empty());
        const EventLogReadResult r = readEventLogFile(path);
        QVERIFY(r.ok);
        QCOMPARE(described(r.records), described(whole.records));
        // A fresh object on the same file: its count has to agree with the records without any
        // having been read through it.
        EventLogFile log(path);
        QCOMPARE(log.recordCount(), int(whole.records.size()));
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("no read permission") << "unreadable";
    }
    void unreadableFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Nothing is created here, so the missing row goes on with a path that does not exist.
        QString path = tmp.filePath("log.txt");
        if (kind == "folder") {
            QVERIFY(QDir(tmp.path()).mkdir("log.txt"));
        } else if (kind == "unreadable") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(logLine(date, name, "secret"));
            f.close();
            // Leaves the owner only the right to write, so that opening the file for reading has
            // to fail.
            QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        }
        // A privileged user such as root may read a file whatever its permission bits say, so the
        // row without read permission means something only while this object is active. It is made
        // after the setup and lives until the end of the test.
        const test::WithoutPermissionOverride permissionsBind;
        QVERIFY(permissionsBind.active());
        const EventLogReadResult r = readEventLogFile(path);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(r.records.empty());
    }

    void csv_data()
    {
        QTest::addColumn<QString>("logDate");
        QTest::addColumn<QString>("logName");
        QTest::addColumn<QString>("logEvent");
        QTest::addColumn<QByteArray>("row");

        QTest::newRow("plain") << "01.02.2026" << "ZONE 1" << "Fire" << QByteArray("7,01.02.2026,ZONE 1,Fire");
        QTest::newRow("comma quoted") << "d" << "A,B" << "e" << QByteArray("7,d,\"A,B\",e");
        // A field with a quote is quoted as a whole and each inner quote doubled, which gives
        // three at the end: two for the last inner quote and one that closes the field.
        QTest::newRow("quote doubled") << "d" << "n" << "say \"hi\"" << QByteArray("7,d,n,\"say \"\"hi\"\"\"");
        // Control characters would reach a terminal; formulas would run in a
        // spreadsheet.
        QTest::newRow("line break becomes a blank") << "d" << "n" << "a\nb" << QByteArray("7,d,n,a b");
        QTest::newRow("escape sequence") << "d" << "n\x1b[2J" << "e" << QByteArray("7,d,n [2J,e");
        // U+009B is the one-character form of ESC [, so it has to go even though it lies above the
        // ASCII control characters.
        QTest::newRow("C1 control") << "d" << QStringLiteral("n\u009b2J") << "e" << QByteArray("7,d,n 2J,e");
        QTest::newRow("formula =") << "=1+2" << "n" << "e" << QByteArray("7,'=1+2,n,e");
        // The apostrophe stands inside the quotes: the formula is disarmed first and the field
        // quoted afterwards.
        QTest::newRow("formula + quoted") << "d" << "+A1,B1" << "e" << QByteArray("7,d,\"'+A1,B1\",e");
        QTest::newRow("formula -") << "d" << "n" << "-1" << QByteArray("7,d,n,'-1");
        // The test for a formula looks past leading blanks, but the apostrophe goes in front of
        // them.
        QTest::newRow("formula @ after blanks") << "d" << "  @A1" << "e" << QByteArray("7,d,'  @A1,e");
        QTest::newRow("lone carriage return becomes a blank") << "d" << "a\rb" << "e" << QByteArray("7,d,a b,e");
        // The quotes come from the comma; the carriage return has become a blank, as in the row
        // before.
        QTest::newRow("lone carriage return beside a comma quoted")
            << "d" << "n" << "a\r,b" << QByteArray("7,d,n,\"a ,b\"");
        // The return turns into a blank and the sign behind it still counts as leading, so the
        // field needs its apostrophe.
        QTest::newRow("formula after a carriage return") << "d" << "n" << "\r=1" << QByteArray("7,d,n,' =1");
        QTest::newRow("sign inside kept") << "d" << "a-b=c" << "e" << QByteArray("7,d,a-b=c,e");
        QTest::newRow("empty fields") << "" << "" << "" << QByteArray("7,,,");
        // The output is UTF-8, unlike the log itself, which is read as Windows-1251.
        QTest::newRow("Cyrillic as UTF-8") << "d" << QStringLiteral("Зона") << "e"
                                           << QByteArray("7,d,\xd0\x97\xd0\xbe\xd0\xbd\xd0\xb0,e");
    }
    void csv()
    {
        QFETCH(QString, logDate);
        QFETCH(QString, logName);
        QFETCH(QString, logEvent);
        QFETCH(QByteArray, row);
        EventLogRecord r;
        r.ID = 7;
        r.LOGDATE = logDate;
        r.LOGNAME = logName;
        r.LOGEVENT = logEvent;
        // The header and the row both end in CR LF, whatever the fields hold.
        QCOMPARE(eventLogCsv({r}), QByteArray("ID,LOGDATE,LOGNAME,LOGEVENT\r\n") + row + "\r\n");
    }

    void csvOfNoRecordsIsTheHeader() { QCOMPARE(eventLogCsv({}), QByteArray("ID,LOGDATE,LOGNAME,LOGEVENT\r\n")); }

    void largeLogParsesQuickly()
    {
        QByteArray file;
        const int lines = 100000;
        // A line takes at most 56 + 18 + 2 = 76 bytes, so 120 for each is ample and the buffer
        // does not grow while it is filled.
        file.reserve(lines * 120);
        for (int i = 0; i < lines; ++i)
            file += logLine(date, "ZONE " + QByteArray::number(i % 16 + 1), "Event number " + QByteArray::number(i))
                    + "\r\n";
        // Processor time, not wall time: the build machine is shared and a
        // busy neighbour must not fail the test.
        const std::clock_t cpuStart = std::clock();
        QElapsedTimer timer;
        timer.start();
        const EventLogReadResult r = parseEventLog(file);
        const qint64 wallMs = timer.elapsed();
        // std::clock counts the processor time of this process in ticks; dividing by
        // CLOCKS_PER_SEC gives seconds, and the factor 1000 milliseconds. The wall time is only
        // reported.
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        qInfo("100000 lines parsed in %.0f ms of processor time (%lld ms wall)", cpuMs, wallMs);
        QCOMPARE(r.records.size(), size_t(lines));
        // Every line holds an event, so the last number equals the count of lines; a skipped or
        // doubled line would change it.
        QCOMPARE(r.records.back().ID, lines);
        QCOMPARE(r.records.back().LOGEVENT.str(), QString("Event number %1").arg(lines - 1));
#ifdef OLVEC_SANITIZED
        // Sanitizers slow every memory access, so an instrumented build gets ten times the usual
        // bound.
        const double bound = 4000;
#else
        const double bound = 400;
#endif
        QVERIFY2(cpuMs < bound, qPrintable(QString("%1 ms").arg(cpuMs)));
    }
};

QTEST_GUILESS_MAIN(EventLogReaderTest)
#include "EventLogReaderTest.moc"
