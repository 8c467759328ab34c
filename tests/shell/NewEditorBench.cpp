// Times a new editor of each model as a person gets one: from the choice of
// the model to the end of the editor's first frame, with the shell started
// as the program starts it; beside it, the editor's configuration alone.
// Wall time and main-thread CPU time, 50 editors of each model in turn.
// Usage: bench_new_editor [rounds]

#include "MainWindow.h"
#include "Startup.h"

#include "support/BenchSupport.h"
#include "support/FrameTiming.h"

#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace olvec;
using namespace olvec::bench;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 50;
    auto window = startShell();
    // As a person picks a model: well after the windows came up.
    QTest::qWait(500);

    std::map<int, std::vector<double>> wall, cpu, configuration;
    for (int r = 0; r < rounds; ++r)
        for (int fw : {4, 8, 16}) {
            const FrameTime t = timeToFirstFrame([](QObject *o) { return qobject_cast<EditorWindow *>(o) != nullptr; },
                                                 [&] { window->OlvecVorne(fw); });
            wall[fw].push_back(t.wallMs);
            cpu[fw].push_back(t.cpuMs);
            CpuTimer c;
            c.start();
            newConfiguration(fw, window->language());
            configuration[fw].push_back(c.micros() / 1000);
            // Closed again, so that each editor is made beside the same few.
            delete window->newestEditor();
            QCoreApplication::processEvents();
        }
    std::printf("new editor, choice to first frame, %d of each model, min / median / max (goal: under 20 ms)\n",
                rounds);
    for (int fw : {4, 8, 16}) {
        const Spread w = spread(wall[fw]), c = spread(cpu[fw]), k = spread(configuration[fw]);
        std::printf("  %2d zones: wall %6.2f / %6.2f / %6.2f ms   main-thread CPU %6.2f / %6.2f / %6.2f ms   "
                    "configuration alone %5.2f / %5.2f / %5.2f ms\n",
                    fw, w.min, w.median, w.max, c.min, c.median, c.max, k.min, k.median, k.max);
    }
    return 0;
}
