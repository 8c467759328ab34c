// Times the event log's print preview as a person meets it: the log read
// into the list from a file, the print button, the question answered Yes,
// until the first page is on the screen, and then until every page is
// counted; peak memory of the process with the log alone and with the
// preview open. Each size runs in a process of its own.
// Usage: bench_event_log_preview [rounds]

#include "support/BenchSpread.h"
#include "support/BenchSupport.h"
#include "support/EventLogText.h"
#include "support/ProcessBench.h"
#include "support/ScriptedDialogs.h"

#include "editor/pages/EventLogPage.h"
#include "editor/pages/EventLogPreview.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace olvec;
using namespace olvec::bench;

namespace {

double peakMiB()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;
}

// One size in this process: prints first-page ms, its CPU ms, counted ms,
// peak MiB before and with the preview, pages.
int one(int lines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(eventLogOf(lines)) < 0)
            return 1;
    }
    Configuration c(8, Language::UA);
    fillDefaults(c);
    test::ScriptedDialogs d;
    EventLogPage page(c, d);
    page.resize(1000, 600);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return 1;
    d.answers = {true};
    d.openNames = {path};
    page.readButton()->click();
    if (c.mtEventsLog.size() != lines)
        return 1;
    QCoreApplication::processEvents();
    const double before = peakMiB();

    d.answers = {true};
    QElapsedTimer wall;
    CpuTimer cpu;
    wall.start();
    cpu.start();
    page.printButton()->click();
    EventLogPreview *preview = page.printPreview();
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return 1;
    const double firstMs = double(wall.nsecsElapsed()) / 1e6;
    const double firstCpu = cpu.micros() / 1000;
    while (!preview->counted())
        QCoreApplication::processEvents();
    const double countedMs = double(wall.nsecsElapsed()) / 1e6;
    std::printf("%.2f %.2f %.2f %.1f %.1f %d\n", firstMs, firstCpu, countedMs, before, peakMiB(),
                preview->pageCount());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::string(argv[1]) == "--lines") {
        QApplication app(argc, argv);
        return one(atoi(argv[2]));
    }
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.txt")).toStdString();
    std::printf("event log print preview, %d rounds each, min / median / max (goal: first page under 1 s, "
                "peak under 512 MiB)\n",
                rounds);
    for (int lines : {10'000, 100'000, 1'000'000}) {
        std::vector<double> first, firstCpu, counted, before, peak;
        int pages = 0;
        for (int r = 0; r < rounds; ++r) {
            if (!runProcess({argv[0], "--lines", std::to_string(lines)}, out.c_str()).ok)
                return 1;
            std::ifstream in(out);
            double f = 0, fc = 0, cnt = 0, b = 0, p = 0;
            in >> f >> fc >> cnt >> b >> p >> pages;
            first.push_back(f);
            firstCpu.push_back(fc);
            counted.push_back(cnt);
            before.push_back(b);
            peak.push_back(p);
        }
        const auto row = [](const char *what, const std::vector<double> &v, const char *unit) {
            const Spread s = spread(v);
            std::printf("    %-36s %9.1f / %9.1f / %9.1f %s\n", what, s.min, s.median, s.max, unit);
        };
        std::printf("  %d lines of 66 characters, %d pages:\n", lines, pages);
        row("first page on the screen, wall", first, "ms");
        row("first page, main-thread CPU", firstCpu, "ms");
        row("every page counted, wall", counted, "ms");
        row("peak with the log alone (reference)", before, "MiB");
        row("peak with the preview open", peak, "MiB");
    }
    return 0;
}
