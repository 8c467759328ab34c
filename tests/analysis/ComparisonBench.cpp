// Times the comparison of the two largest configurations a panel can hold
// (every value of the second one changed) against one import of the
// largest document, in the same run.
// Usage: bench_comparison [rounds]

#include "analysis/ConfigurationComparison.h"
#include "document/Exporter.h"
#include "document/Importer.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace olvec;
using namespace olvec::bench;

// Builds and exports two configurations first, then runs rounds that each time four things in
// turn: an import, a comparison of already read views, a comparison from the raw documents, and
// the making of an empty configuration. Taking turns lets a slow spell of the machine touch all
// four series, so the ratios of their medians stay meaningful.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 in atoi and is raised to 3, so the medians always have
    // samples.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 51;
    QTextStream out(stdout);

    auto a = largest();
    auto b = largestChanged();
    const QByteArray docA = exportDocument(*a);
    const QByteArray docB = exportDocument(*b);
    const auto viewA = panelView(docA, 16, Language::UA);
    const auto viewB = panelView(docB, 16, Language::UA);

    // Each round imports into a configuration of its own, made before timing starts, so the import
    // figure holds neither its construction nor leftovers of an earlier import.
    std::vector<std::unique_ptr<Configuration>> targets;
    for (int r = 0; r < rounds; ++r)
        targets.push_back(newConfiguration(16, Language::UA));
    std::vector<double> importT, compareT, wholeT, freshT;
    size_t changes = 0;
    size_t wholeChanges = 0;
    SettlingTimer timer;
    settleHeap();
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        importDocument(*targets[size_t(r)], docA, ImportCaller::Device);
        importT.push_back(timer.micros());
        timer.start();
        changes = compareConfigurations(*viewA, *viewB, Language::UA).size();
        compareT.push_back(timer.micros());
        timer.start();
        wholeChanges = compareDocuments(docA, docB, Language::UA).changes.size();
        wholeT.push_back(timer.micros());
        timer.start();
        // The unnamed result is destroyed at the end of the statement, so this figure covers both
        // making and freeing a configuration.
        newConfiguration(16, Language::UA);
        freshT.push_back(timer.micros());
    }
    const double importUs = median(importT);
    const double compareUs = median(compareT);
    const double wholeUs = median(wholeT);
    out << "documents: " << docA.size() << " and " << docB.size() << " bytes, " << changes << " changes, "
        << rounds << " rounds, medians of thread CPU time\n";
    out << QStringLiteral("one import                          %1 us\n").arg(importUs, 0, 'f', 1);
    out << QStringLiteral("comparison of the read configurations %1 us   ratio to import %2 (aim <= 1)\n")
               .arg(compareUs, 0, 'f', 1)
               .arg(compareUs / importUs, 0, 'f', 2);
    out << QStringLiteral("whole comparison of the documents   %1 us   ratio to import %2\n")
               .arg(wholeUs, 0, 'f', 1)
               .arg(wholeUs / importUs, 0, 'f', 2);
    out << QStringLiteral("  of which: a new editor's configuration, made for each side, %1 us\n")
               .arg(median(freshT), 0, 'f', 1);
    // Success means that both ways of comparing found the same nonzero number of changes; a ratio
    // above the aim does not fail the run.
    return changes > 0 && changes == wholeChanges ? 0 : 1;
}
