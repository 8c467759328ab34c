// The matrix of the largest configuration a panel holds: 16 zones, every
// output on and bound to every zone, two modules, 32 scenarios with all 12
// start methods on for every zone and 32 actions each. Prints the median
// of the runs.
#include "analysis/CauseEffectMatrix.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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
    c->mtScenario.editAll([](Scenario &s) {
        s.VISIBLE = true;
        s.CHECK = true;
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
    std::vector<qint64> ns;
    size_t cells = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const CauseEffectMatrix m(*c);
        ns.push_back(t.nsecsElapsed());
        cells = m.cells().size();
    }
    std::sort(ns.begin(), ns.end());
    const CauseEffectMatrix m(*c);
    std::printf("%zu causes, %zu effects, %zu cells; median %.2f ms, fastest %.2f ms over %d runs\n",
                m.causes().size(), m.effects().size(), cells, ns[ns.size() / 2] / 1e6, ns.front() / 1e6, runs);
    return 0;
}
