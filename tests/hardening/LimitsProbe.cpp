// Peak resident memory and time at the size limits. Each case runs in a
// child process of its own, so one case's peak does not hide another's.
#include "device/EventLogReader.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#ifdef OLVEC_PROBE_WINDOWS
#include "MainWindow.h"
#include "editor/EditorWindow.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"
#include <QApplication>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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

bool writeLog(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray line = QByteArray("01.02.2026 12:30:05  ") + QByteArray("ZONE 1").leftJustified(34) + " Fire alarm in the zone, sensor 12\r\n";
    QByteArray block;
    while (block.size() + line.size() <= 1 << 20)
        block += line;
    qint64 written = 0;
    while (written + block.size() <= size)
        written += f.write(block);
    written += f.write(QByteArray(size - written, 'x'));
    return written == size;
}

// Runs `body` in a child; prints its peak resident memory and wall time.
void measure(const char *name, const std::function<QString()> &body)
{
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
    std::printf("%-52s peak %6ld MiB, %6lld ms%s\n", "", usage.ru_maxrss / 1024, timer.elapsed(),
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (FAILED)");
}

} // namespace

int main(int argc, char **argv)
{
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

    const QString atLimit = tmp.filePath("limit.txt");
    const QString hundred = tmp.filePath("hundred.txt");
    writeLog(atLimit, maxEventLogSize);
    writeLog(hundred, 100'000'000);
    measure("event log, 100 MB file", [&] {
        const EventLogReadResult r = readEventLogFile(hundred);
        return r.ok ? QStringLiteral("%1 records").arg(r.records.size()) : r.error;
    });
    measure("event log, 64 MiB file (the limit), into the table", [&] {
        const EventLogReadResult r = readEventLogFile(atLimit);
        Configuration c(8, Language::EN);
        for (auto rec : r.records)
            c.mtEventsLog.append(std::move(rec));
        return r.ok ? QStringLiteral("%1 records").arg(c.mtEventsLog.size()) : r.error;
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
