// Times the hand-over pack of the largest configuration a panel can hold,
// with the codes sheet and a site history, written into a new folder each
// round (wall clock: the files are made durable one by one).
// Usage: bench_handover_pack [rounds]

#include "support/BenchSupport.h"
#include "support/BenchSpread.h"

#include "report/HandoverPack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace olvec;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 7;
    QTextStream out(stdout);

    auto c = bench::largest();
    bench::addEveryModuleRelay(*c);
    QTemporaryDir dir;
    std::vector<double> wall;
    qint64 bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        HandoverPack pack(*c, QStringLiteral("bench"));
        pack.setCodesSheet(true);
        pack.setSiteHistory(R"({"site": {"name": "bench"}, "versions": []})");
        const QString folder = dir.filePath(QStringLiteral("pack-%1").arg(i));
        QElapsedTimer t;
        t.start();
        const HandoverPackResult r = pack.write(folder);
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            out << "failed: " << r.error << '\n';
            return 1;
        }
        if (i == 0)
            for (const QString &f : r.files)
                bytes += QFileInfo(QDir(folder).filePath(f)).size();
    }
    const bench::Spread s = bench::spread(wall);
    out << rounds << " rounds, wall clock in ms, min / median / max:\n"
        << QStringLiteral("  %1 %2 / %3 / %4\n")
               .arg(QStringLiteral("the whole pack written (goal: under 3000)"), -58)
               .arg(s.min, 0, 'f', 1)
               .arg(s.median, 0, 'f', 1)
               .arg(s.max, 0, 'f', 1)
        << "  " << bytes << " bytes in the pack\n";
    return 0;
}
