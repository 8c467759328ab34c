// Times the tables of the largest configuration: export of each section,
// the import preview of its own export (every row applied through the
// section's logic, none changing anything), and the preview of a table file
// at the size bound whose rows all name a record.
// Usage: bench_table_transfer [rounds]

#include "support/BenchSupport.h"

#include "editor/logic/TableTransfer.h"
#include "model/Configuration.h"
#include "model/CsvTable.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace olvec;
using namespace olvec::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    auto c = largest();
    bool ok = true;
    std::printf("largest configuration, %d rounds, thread CPU time, min / median / max\n", rounds);
    const std::pair<const char *, TableSection> sections[] = {{"zones", TableSection::Zones},
                                                              {"outputs", TableSection::Outputs},
                                                              {"users", TableSection::Users},
                                                              {"scenarios", TableSection::Scenarios}};
    for (const auto &[name, section] : sections) {
        std::vector<double> out, in;
        QByteArray csv;
        for (int r = 0; r < rounds; ++r) {
            settleHeap();
            SettlingTimer t;
            t.start();
            csv = exportTable(*c, section, {TableHeader::Titles, true});
            out.push_back(t.micros() / 1000);
            t.start();
            const TableImport import = previewTableFile(*c, section, csv);
            in.push_back(t.micros() / 1000);
            ok = ok && import.error.isEmpty() && import.refused.isEmpty() && import.changes.empty();
        }
        const Spread o = spread(out), i = spread(in);
        std::printf("  %-9s %4lld rows  export %7.2f / %7.2f / %7.2f ms  import %7.2f / %7.2f / %7.2f ms\n", name,
                    qint64(csv.count('\n') - 1), o.min, o.median, o.max, i.min, i.median, i.max);
    }
    // A file at the bound: every row renames zone 1.
    QByteArray big = "zone,name\n";
    for (int n = 0; big.size() + 32 < csvByteLimit; ++n)
        big += "1,Name " + QByteArray::number(n) + '\n';
    std::vector<double> times;
    for (int r = 0; r < std::max(3, rounds / 7); ++r) {
        settleHeap();
        SettlingTimer t;
        t.start();
        const TableImport import = previewTableFile(*c, TableSection::Zones, big);
        times.push_back(t.micros() / 1000);
        ok = ok && import.refused.isEmpty() && import.changes.size() == 1;
    }
    const Spread b = spread(times);
    std::printf("  %lld bytes, %lld rows on zone 1: %7.1f / %7.1f / %7.1f ms\n", qint64(big.size()),
                qint64(big.count('\n') - 1), b.min, b.median, b.max);
    std::printf("every export read back without a change: %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
