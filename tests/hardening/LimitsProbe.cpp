// Peak resident memory and time at the size limits, and of inputs within
// them shaped to cost the most. Each case runs in a child process of its
// own, so one case's peak does not hide another's.
//
//   probe_limits [--document-size=BYTES] [WORD...]
//
// runs the cases whose name holds one of the words (all without words);
// the document size of the repeated-section cases defaults to the limit.
#include "device/CatalogFile.h"
#include "device/EventLogReader.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "editor/logic/EventLogLogic.h"
#include "support/ScriptedDialogs.h"

#ifdef OLVEC_PROBE_WINDOWS
#include "MainWindow.h"
#include "editor/EditorWindow.h"
#include "support/FakeVolumes.h"
#include <QApplication>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace olvec;

namespace {

// A well-formed document of exactly `size` bytes: zone entries, then a
// comment that pads to the size.
QByteArray documentOfSize(qint64 size)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<document ppkp=\"Olvec-16\" ver=\"1\">\n<zones>\n";
    const QByteArray tail = "</zones>\n</document>\n";
    QByteArray doc = head;
    doc.reserve(size);
    QByteArray entry;
    for (int i = 1; doc.size() + tail.size() + 200 < size; i = i % 16 + 1) {
        entry = "<i id=\"" + QByteArray::number(i) + "\"><using>on</using><name>Zone " + QByteArray::number(i)
                + "</name><type>fire</type></i>\n";
        doc += entry;
    }
    const qint64 pad = size - doc.size() - tail.size() - 7;
    doc += "<!--" + QByteArray(pad, ' ') + "-->";
    doc += tail;
    return doc;
}

const QByteArray typicalLogLine =
    QByteArray("01.02.2026 12:30:05  ") + QByteArray("ZONE 1").leftJustified(34) + " Fire alarm in the zone, sensor 12\r\n";

// A log of `size` bytes: `line` over and over, the rest line feeds.
bool writeLog(const QString &path, qint64 size, const QByteArray &line = typicalLogLine)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (block.size() + line.size() <= 1 << 20)
        block += line;
    qint64 written = 0;
    while (written + block.size() <= size)
        written += f.write(block);
    while (written + line.size() <= size)
        written += f.write(line);
    written += f.write(QByteArray(size - written, '\n'));
    return written == size;
}

// A document of about `size` bytes (never more): `unit` over and over
// inside `open` ... `close` under the root.
QByteArray repeatedDocument(qint64 size, const QByteArray &open, const QByteArray &unit, const QByteArray &close)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document ppkp=\"Olvec-16\" ver=\"1\">" + open;
    const QByteArray tail = close + "</document>\n";
    QByteArray doc = head;
    doc.reserve(size);
    while (doc.size() + unit.size() + tail.size() <= size)
        doc += unit;
    return doc + tail;
}

// `pattern` once for each of the numbers 1 to `count`.
QByteArray inTurn(const char *pattern, int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += QString::fromLatin1(pattern).arg(i).toLatin1();
    return out;
}

// Reads a log as the event-log page does: question, file dialog, table.
QString readLogAsThePageDoes(const QString &path)
{
    auto c = newConfiguration(8, Language::EN);
    test::ScriptedDialogs dialogs;
    dialogs.answers = {true};
    dialogs.openNames = {path};
    EventLogLogic(*c, dialogs).readLog();
    QString note = QStringLiteral("%1 records").arg(c->mtEventsLog.size());
    for (const auto &shown : dialogs.shown)
        if (shown.kind == QLatin1String("error"))
            note += QStringLiteral("; ") + shown.text.left(60);
    return note;
}

QStringList selected;

bool wanted(const char *name)
{
    return selected.isEmpty() || std::any_of(selected.begin(), selected.end(), [&](const QString &w) {
               return QString::fromUtf8(name).contains(w);
           });
}

// Runs `body` in a child; prints its peak resident memory, wall time and
// processor time (the machine may be busy with other work).
void measure(const char *name, const std::function<QString()> &body)
{
    if (!wanted(name))
        return;
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const QString note = body();
        std::printf("%-52s %s\n", name, qPrintable(note));
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    std::printf("%-52s peak %6ld MiB, %6lld ms (processor %lld ms)%s\n", "", usage.ru_maxrss / 1024,
                timer.elapsed(), ms(usage.ru_utime) + ms(usage.ru_stime),
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (FAILED)");
}

} // namespace

int main(int argc, char **argv)
{
    qint64 documentSize = maxDocumentSize;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--document-size=")))
            documentSize = arg.section(QLatin1Char('='), 1).toLongLong();
        else
            selected << arg;
    }
    QTemporaryDir tmp;
    measure("baseline (process, nothing done)", [] { return QStringLiteral("-"); });

    measure("import, document of 16 MiB (the limit)", [] {
        const QByteArray doc = documentOfSize(maxDocumentSize);
        Configuration c(16, Language::EN);
        fillDefaults(c);
        const ImportResult r = importDocument(c, doc, ImportCaller::UserFile);
        return r.ok ? QStringLiteral("read") : r.error.left(80);
    });
    measure("import, document of 16 MiB + 1 byte", [] {
        const QByteArray doc = documentOfSize(maxDocumentSize + 1);
        Configuration c(16, Language::EN);
        fillDefaults(c);
        const ImportResult r = importDocument(c, doc, ImportCaller::UserFile);
        return r.ok ? QStringLiteral("read") : r.error.left(80);
    });
    measure("import file, 100 MB", [&] {
        const QString path = tmp.filePath("big.xml");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(100'000'000);
        f.close();
        Configuration c(16, Language::EN);
        fillDefaults(c);
        const ImportResult r = importFile(c, path, ImportCaller::UserFile);
        return r.ok ? QStringLiteral("read") : r.error.left(80);
    });

    // The log cases, each with the file it reads.
    const struct {
        const char *name;
        const char *file;
        qint64 size;
        QByteArray line;
    } logs[] = {
        {"event log, 100 MB file", "hundred.txt", 100'000'000, typicalLogLine},
        {"event log, 64 MiB file (the limit), into the table", "limit.txt", maxEventLogSize, typicalLogLine},
        {"event log, 64 MiB of one-character lines, into the table", "short.txt", maxEventLogSize, "x\n"},
        {"event log, 64 MiB of bare line feeds, into the table", "feeds.txt", maxEventLogSize, "\n"},
        // A million lines that just fit the size limit, each filling the
        // date and name columns and some of the event.
        {"event log, 1 000 000 lines of 66 characters, into the table", "full.txt", 1'000'000 * 67,
         QByteArray(66, 'e') + '\n'},
    };
    for (const auto &log : logs) {
        if (!wanted(log.name))
            continue;
        const QString path = tmp.filePath(QLatin1String(log.file));
        writeLog(path, log.size, log.line);
        measure(log.name, [&] { return readLogAsThePageDoes(path); });
        QFile::remove(path);
    }

    // Sections and entries repeated to the document size: each costs the
    // import a table's worth of work, however few bytes it takes.
    const struct {
        const char *name;
        QByteArray open, unit, close;
    } shapes[] = {
        {"import, repeated <scenarios/>", "", "<scenarios/>", ""},
        {"import, repeated scenarios with a name and actions", "",
         "<scenarios><i id=\"7\"><name>S</name><stages/></i></scenarios>", ""},
        {"import, repeated <stages/> of the 32 scenarios in turn", "<scenarios>",
         inTurn("<i id=\"%1\"><stages/></i>", 32), "</scenarios>"},
        {"import, actions of the 32 scenarios in turn, each before an output", "",
         inTurn("<scenarios><i id=\"%1\"><stages/></i></scenarios><outputs><i id=\"1\"/></outputs>", 32), ""},
        {"import, repeated <name/> of a scenario", "<scenarios><i id=\"32\">", "<name/>", "</i></scenarios>"},
        {"import, repeated <sc_name/> of a connection", "<connections><i id=\"1\">", "<sc_name/>",
         "</i></connections>"},
        {"import, repeated <connections/>", "", "<connections/>", ""},
        {"import, repeated entries of the 16 modules in turn", "<modules>", inTurn("<i id=\"%1\"/>", 16), "</modules>"},
        {"import, repeated action entries", "<scenarios><i id=\"1\"><stages>", "<i id=\"32\"/>",
         "</stages></i></scenarios>"},
        {"import, repeated zone entries", "<zones>", "<i id=\"16\"/>", "</zones>"},
        {"import, repeated bare entries", "<zones>", "<i/>", "</zones>"},
        {"import, repeated <modules/>", "", "<modules/>", ""},
        {"import, repeated <users/>", "", "<users/>", ""},
        {"import, repeated <channels/>", "<network><PCN>", "<channels/>", "</PCN></network>"},
        {"import, repeated Contact-ID entries of an event", "<network><CID_codes>", "<i id=\"ZONE_AL\">1110</i>",
         "</CID_codes></network>"},
        {"import, repeated Contact-ID entries of no event", "<network><CID_codes>", "<i id=\"NO_EVENT\">1999</i>",
         "</CID_codes></network>"},
    };
    for (const auto &shape : shapes) {
        measure(shape.name, [&] {
            const QByteArray doc = repeatedDocument(documentSize, shape.open, shape.unit, shape.close);
            Configuration c(16, Language::EN);
            fillDefaults(c);
            QElapsedTimer t;
            t.start();
            const ImportResult r = importDocument(c, doc, ImportCaller::UserFile);
            return QStringLiteral("%1 bytes, %2 in %3 ms")
                .arg(doc.size())
                .arg(r.ok ? QStringLiteral("read") : r.error.left(60))
                .arg(t.elapsed());
        });
    }

    // A catalog of many sections, its own section last, and a window's worth
    // of texts looked up in it.
    const QString catalogPath = tmp.filePath("main.eng");
    if (wanted("catalog")) {
        QByteArray cat;
        for (int i = 0; i < 80'000; ++i)
            cat += "[s" + QByteArray::number(i) + "]\n";
        cat += "[Eng]\n";
        for (int i = 0; i < 500; ++i)
            cat += "Text " + QByteArray::number(i) + "=Translation " + QByteArray::number(i) + "\n";
        QFile f(catalogPath);
        if (f.open(QIODevice::WriteOnly))
            f.write(cat);
    }
    measure("catalog of 80 000 sections, read and 1 000 texts translated", [&] {
        CatalogFile catalog(catalogPath);
        int translated = 0;
        for (int i = 0; i < 1000; ++i)
            translated += catalog.translate(QStringLiteral("Text %1").arg(i), QStringLiteral("Eng")).startsWith(u'T')
                              && catalog.value(QStringLiteral("Eng"), QStringLiteral("Text %1").arg(i)).size() > 0;
        return QStringLiteral("%1 bytes, %2 translated").arg(QFileInfo(catalogPath).size()).arg(translated);
    });
    measure("1 configuration (newConfiguration)", [] {
        auto c = newConfiguration(16, Language::EN);
        return QStringLiteral("%1 zones").arg(c->mtZone.size());
    });
    measure("20 configurations (newConfiguration)", [] {
        std::vector<std::unique_ptr<Configuration>> all;
        for (int i = 0; i < 20; ++i)
            all.push_back(newConfiguration(i % 3 == 0 ? 4 : i % 3 == 1 ? 8 : 16, Language(i % 3)));
        return QStringLiteral("%1 open").arg(all.size());
    });
#ifdef OLVEC_PROBE_WINDOWS
    // As the program opens them: the main window, and each editor chosen in
    // the selection window, maximised in the frame, models taken in turn.
    for (int n : {1, 20}) {
        measure(n == 1 ? "1 editor window (offscreen)" : "20 editor windows (offscreen)", [&] {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            test::ScriptedDialogs dialogs;
            test::FakeVolumes volumes;
            MainWindow main(tmp.filePath(QStringLiteral("OlvecVORNE.ini")), &dialogs, &volumes);
            main.showMaximized();
            QApplication::processEvents();
            for (int i = 0; i < n; ++i) {
                main.OlvecVorne(i % 3 == 0 ? 4 : i % 3 == 1 ? 8 : 16);
                QApplication::processEvents();
            }
            return QStringLiteral("%1 open").arg(main.editors().size());
        });
    }
#else
    (void)argc;
    (void)argv;
#endif
    return 0;
}
