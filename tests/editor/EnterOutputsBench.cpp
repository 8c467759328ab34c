// Times entering the outputs section of the largest configuration (16
// modules, 136 outputs) from the zones section in a shown editor, through
// the menu as a click does, until the page is drawn; beside it, the zones'
// and marks' alignment alone on the same tables.
// Usage: bench_enter_outputs [rounds]

#include "support/BenchSupport.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include "document/CrossReferences.h"
#include "editor/EditorWindow.h"
#include "model/Configuration.h"

#include <QApplication>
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
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 51;
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    // Every relay on, every other one switched by zones, as a document
    // brings them: the alignment has all of them to walk.
    auto config = largest();
    addEveryModuleRelay(*config);
    for (int i = 8; i < config->mtOuts.size(); i += 2)
        config->mtOuts.editAt(i, [](Output &o) {
            o.IDTYPEOUTS = 0;
            o.ADDEDZONE = 0xF0F0;
        });
    EditorWindow editor(std::move(config), dialogs, progress, volumes);
    editor.resize(1000, 700);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    Configuration &c = editor.configuration();
    const auto select = [&](int id) {
        c.mtMenu.locateId(id);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    std::vector<double> enter, align;
    CpuTimer cpu;
    for (int r = 0; r < rounds; ++r) {
        select(1);
        settleHeap();
        cpu.start();
        select(2);
        enter.push_back(cpu.micros() / 1000);
        settleHeap();
        cpu.start();
        alignOutputZones(c, SummarySource::Editor);
        align.push_back(cpu.micros() / 1000);
    }
    const auto row = [](const char *what, const std::vector<double> &v) {
        const Spread s = spread(v);
        std::printf("  %-52s %7.2f / %7.2f / %7.2f ms\n", what, s.min, s.median, s.max);
    };
    std::printf("entering the outputs section, %d outputs, %d rounds, CPU of the main thread, "
                "min / median / max\n",
                c.mtOuts.size(), rounds);
    row("zones to outputs, drawn (goal: under 16)", enter);
    row("the alignment alone (reference)", align);
    return 0;
}
