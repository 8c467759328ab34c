// Times the cause-and-effect window of the largest configuration: opening
// it from the editor to its first frame, and one edit with it open (an
// output's zones changed, as its panel writes them, until the grid shows
// it); beside each, the matrix alone built from the same tables.
// Usage: bench_cause_effect_window [rounds]

#include "support/BenchSupport.h"
#include "support/FrameTiming.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include "analysis/CauseEffectMatrix.h"
#include "editor/EditorWindow.h"
#include "editor/pages/CauseEffectWindow.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace olvec;
using namespace olvec::bench;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    EditorWindow editor(largest(), dialogs, progress, volumes);
    editor.resize(1000, 700);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    Configuration &c = editor.configuration();

    std::vector<double> openWall, openCpu, editCpu, matrix;
    int rows = 0, columns = 0;
    for (int r = 0; r < rounds; ++r) {
        const FrameTime t = timeToFirstFrame(
            [](QObject *o) { return qobject_cast<CauseEffectWindow *>(o) != nullptr; }, [&] { editor.openCauseEffect(); });
        openWall.push_back(t.wallMs);
        openCpu.push_back(t.cpuMs);
        CpuTimer cpu;
        CauseEffectWindow *window = editor.causeEffectWindow();

        // Edits with the window open: zone 2 off and on again at output 5.
        for (int k = 0; k < 2; ++k) {
            settleHeap();
            cpu.start();
            c.mtOuts.editAt(4, [](Output &o) { o.ADDEDZONE ^= 0x2; });
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            editCpu.push_back(cpu.micros() / 1000);
        }
        rows = window->grid()->rowCount();
        columns = window->grid()->columnCount();
        cpu.start();
        CauseEffectMatrix alone(c);
        matrix.push_back(cpu.micros() / 1000);
        window->close();
        delete window;
        QCoreApplication::processEvents();
    }
    const auto row = [](const char *what, const std::vector<double> &v) {
        const Spread s = spread(v);
        std::printf("  %-46s %7.2f / %7.2f / %7.2f ms\n", what, s.min, s.median, s.max);
    };
    std::printf("cause-and-effect window of the largest configuration (%d rows, %d columns), %d rounds, "
                "min / median / max\n",
                rows, columns, rounds);
    row("open to first frame, wall (goal: under 100)", openWall);
    row("open to first frame, main-thread CPU", openCpu);
    row("one edit with the window open, CPU (goal: under 16)", editCpu);
    row("the matrix alone (reference)", matrix);
    return 0;
}
