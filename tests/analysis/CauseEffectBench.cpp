// The matrix of the largest configurations: 16 zones of Type C, every
// output on and bound to every zone, two modules, 32 scenarios of 32
// actions each; with 32 start methods on (the editor's limit: one per
// scenario, the zone conditions for all 16 zones) and, beyond anything the
// editor makes, with all 384 on. Prints the median and the fastest run, and
// the heap the matrix holds (glibc's count).
#include "analysis/CauseEffectMatrix.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace olvec;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto c = newConfiguration(16, Language::UA);
    for (int m = 1; m <= 2; ++m)
        for (int i = 1; i <= 8; ++i) {
            Output o;
            o.ID = 8 * m + i;
            o.NAME = QStringLiteral("REL%1").arg(i);
            o.NAMEOUTS = QStringLiteral("ВИХІД %1").arg(o.ID);
            o.IDTYPEOUTS = 3;
            o.IDDEV = m;
            o.NAMEDEV = QStringLiteral("KAVEN8 %1").arg(m);
            c->mtOuts.append(o);
        }
    c->mtOuts.editAll([](Output &o) {
        o.CHECK = true;
        if (o.ID <= 8) {
            o.IDTYPEOUTS = o.ID <= 2 ? 1 : 0;
            o.ADDEDZONE = 0xffff;
            o.TIMEOUTS = 10;
        }
    });
    c->mtZone.editAll([](Zone &z) {
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        z.IDVER = 3;
    });
    c->mtGenRun.editAll([](GenRun &g) { g.TIMEACTION = true; });
    // One start method per scenario, the conditions in turn.
    c->mtScenario.editAll([](Scenario &s) {
        s.VISIBLE = true;
        s.CHECK = s.IDACTION == (s.ID - 1) % 12;
        s.NUMZONES = 0xffff;
    });
    for (int s = 1; s <= 32; ++s)
        for (int n = 1; n <= 32; ++n) {
            Stage a = newAction(Language::UA, n, s);
            a.VISIBLE = true;
            a.IDPARAM = n % 3 == 0 ? 0 : (n % 2 ? 1 : 2);
            a.TIMEDELAY = 999;
            a.NUMOUTS = 1 << (1 + (n + s) % 24);
            c->mtStage.append(a);
        }

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;
    const auto measure = [&](const char *what) {
        std::vector<qint64> ns;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const CauseEffectMatrix m(*c);
            ns.push_back(t.nsecsElapsed());
        }
        std::sort(ns.begin(), ns.end());
        const size_t heapBefore = mallinfo2().uordblks;
        const CauseEffectMatrix m(*c);
        const size_t held = mallinfo2().uordblks - heapBefore;
        size_t entries = 0;
        std::vector<size_t> listSizes(m.listCount());
        for (const auto &cell : m.cells()) {
            entries += cell.entries.size();
            listSizes[size_t(cell.list)] = cell.entries.size();
        }
        size_t stored = 0;
        for (size_t n : listSizes)
            stored += n;
        std::printf("%s: %zu causes, %zu effects, %zu cells, %zu entries (%zu stored in %zu lists), %zu KiB "
                    "held; median %.2f ms, fastest %.2f ms over %d runs\n",
                    what, m.causes().size(), m.effects().size(), m.cells().size(), entries, stored, m.listCount(),
                    held / 1024, ns[ns.size() / 2] / 1e6, ns.front() / 1e6, runs);
    };
    measure("32 start methods");
    c->mtScenario.editAll([](Scenario &s) { s.CHECK = true; });
    measure("384 start methods");
    return 0;
}
