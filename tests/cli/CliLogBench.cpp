// Times `olvec-vorne-cli log` on logs of 100 000 and 1 000 000 lines of 66
// characters against iconv turning the same file into UTF-8, the two in
// turn, in the same run: wall and processor time, peak memory.
// Usage: bench_cli_log [rounds]

#include "support/BenchSpread.h"
#include "support/EventLogText.h"
#include "support/ProcessBench.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace olvec::bench;

namespace {

void print(const char *what, const std::vector<double> &a, const std::vector<double> &b, const char *unit)
{
    const Spread x = spread(a), y = spread(b);
    std::vector<double> ratio;
    for (size_t i = 0; i < a.size(); ++i)
        ratio.push_back(a[i] / b[i]);
    const Spread r = spread(ratio);
    std::printf("  %-5s log %8.1f / %8.1f / %8.1f %s   iconv %8.1f / %8.1f / %8.1f %s   ratio %.2f / %.2f / %.2f\n",
                what, x.min, x.median, x.max, unit, y.min, y.median, y.max, unit, r.min, r.median, r.max);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    bool ok = true;
    for (int lines : {100'000, 1'000'000}) {
        const QString path = dir.filePath(QStringLiteral("events-%1.txt").arg(lines));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(eventLogOf(lines)) < 0)
            return 1;
        f.close();
        const std::string file = path.toStdString();
        std::vector<double> wall[2], cpu[2], peak[2];
        for (int r = 0; r < rounds; ++r) {
            const ProcessRun runs[2] = {runProcess({OLVEC_CLI_PATH, "log", file}),
                                        runProcess({"iconv", "-f", "WINDOWS-1251", "-t", "UTF-8", file})};
            for (int k = 0; k < 2; ++k) {
                ok = ok && runs[k].ok;
                wall[k].push_back(runs[k].wallMs);
                cpu[k].push_back(runs[k].cpuMs);
                peak[k].push_back(runs[k].peakMiB);
            }
        }
        std::printf("%d lines of 66 characters (%lld bytes), %d rounds, min / median / max:\n", lines,
                    qint64(f.size()), rounds);
        print("wall", wall[0], wall[1], "ms ");
        print("cpu", cpu[0], cpu[1], "ms ");
        print("peak", peak[0], peak[1], "MiB");
    }
    if (!ok)
        std::printf("a run failed\n");
    return ok ? 0 : 1;
}
