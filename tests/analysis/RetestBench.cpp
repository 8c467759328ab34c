// Times the re-test list of the two largest configurations a panel can hold
// (every value of the second one changed) against their comparison alone,
// in the same run; the aim is under 20 ms for the list.
// Usage: bench_retest [rounds]

#include "analysis/CauseEffectMatrix.h"
#include "analysis/ConfigurationComparison.h"
#include "analysis/RetestList.h"
#include "document/Exporter.h"
#include "support/BenchSpread.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace olvec;
using namespace olvec::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 51;
    QTextStream out(stdout);

    auto a = largest();
    auto b = largestChanged();
    const auto viewA = panelView(exportDocument(*a), 16, Language::UA);
    const auto viewB = panelView(exportDocument(*b), 16, Language::UA);
    // Every zone tested once, so that the sample is ordered by its history.
    ZoneTestHistory history;
    for (int z = 1; z <= 16; ++z)
        history[z] = QDateTime::currentDateTimeUtc().addDays(-z);

    std::vector<double> listT, compareT, matrixT;
    size_t items = 0;
    SettlingTimer timer;
    settleHeap();
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        const RetestList list = retestList(*viewA, *viewB, history, Language::UA);
        const QString text = retestListText(list, Language::UA);
        listT.push_back(timer.micros());
        items = list.items.size() + list.sample.size() + size_t(text.isEmpty());
        timer.start();
        compareConfigurations(*viewA, *viewB, Language::UA);
        compareT.push_back(timer.micros());
        timer.start();
        const CauseEffectMatrix ma(*viewA);
        const CauseEffectMatrix mb(*viewB);
        matrixT.push_back(timer.micros());
        items += size_t(ma.cells().empty() || mb.cells().empty());
    }
    const Spread l = spread(listT);
    const Spread c = spread(compareT);
    const Spread m = spread(matrixT);
    out << items << " items, " << rounds << " rounds, thread CPU time min / median / max\n";
    out << QStringLiteral("re-test list and its text  %1 / %2 / %3 ms   aim < 20 ms\n")
               .arg(l.min / 1000, 0, 'f', 2)
               .arg(l.median / 1000, 0, 'f', 2)
               .arg(l.max / 1000, 0, 'f', 2);
    out << QStringLiteral("the comparison alone       %1 / %2 / %3 ms\n")
               .arg(c.min / 1000, 0, 'f', 2)
               .arg(c.median / 1000, 0, 'f', 2)
               .arg(c.max / 1000, 0, 'f', 2);
    out << QStringLiteral("the two matrices alone     %1 / %2 / %3 ms\n")
               .arg(m.min / 1000, 0, 'f', 2)
               .arg(m.median / 1000, 0, 'f', 2)
               .arg(m.max / 1000, 0, 'f', 2);
    return items > 0 ? 0 : 1;
}
