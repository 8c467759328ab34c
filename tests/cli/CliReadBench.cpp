// Times the commands that read the largest document a panel can hold
// (check, convert, matrix, report, diff, panel write --dry-run), the tool's
// start alone (--version) and a bare libxml2 parse of the same bytes, in
// the same run: what a read costs beyond its one parse.
// Usage: bench_cli_read [rounds] [other tool]   (another build's tool, timed in
// turn with this one in the same rounds: a before and after)

#include "support/BenchSpread.h"
#include "support/BenchSupport.h"
#include "support/ProcessBench.h"

#include "document/Exporter.h"
#include "model/Configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>

using namespace olvec;
using namespace olvec::bench;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void print(const char *what, const std::vector<double> &wall, const std::vector<double> &cpu)
{
    const Spread w = spread(wall), c = spread(cpu);
    std::printf("  %-26s wall %7.1f / %7.1f / %7.1f ms   cpu %7.1f / %7.1f / %7.1f ms\n", what, w.min, w.median,
                w.max, c.min, c.median, c.max);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    std::vector<std::string> tools{OLVEC_CLI_PATH};
    if (argc > 2)
        tools.push_back(argv[2]);
    const QByteArray doc = exportDocument(*largest());
    QTemporaryDir dir;
    const std::string site = dir.filePath(QStringLiteral("site.xml")).toStdString();
    const std::string drive = dir.filePath(QStringLiteral("panel")).toStdString();
    const std::string out = dir.filePath(QStringLiteral("out")).toStdString();
    if (!writeFile(QString::fromStdString(site), doc) || !QDir(dir.path()).mkdir(QStringLiteral("panel"))
        || !writeFile(QString::fromStdString(drive) + QStringLiteral("/CONFIG.XML"), doc))
        return 1;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());

    const struct {
        const char *name;
        std::vector<std::string> args;
    } commands[] = {
        {"--version (start alone)", {"--version"}},
        {"check", {"check", site}},
        {"convert", {"convert", site, "-o", out + ".xml"}},
        {"matrix", {"matrix", site}},
        {"report (HTML)", {"report", site, "-o", out + ".html"}},
        {"diff", {"diff", site, site}},
        {"panel write --dry-run", {"panel", "write", site, "--drive", drive, "--dry-run"}},
    };
    constexpr int count = int(std::size(commands));
    std::vector<std::vector<double>> wall(tools.size() * count), cpu(tools.size() * count);
    std::vector<double> parse;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < count; ++k)
            for (size_t t = 0; t < tools.size(); ++t) {
                std::vector<std::string> argv{tools[t]};
                argv.insert(argv.end(), commands[k].args.begin(), commands[k].args.end());
                const ProcessRun run = runProcess(argv);
                // check exits 1 for the errors it finds; the others 0.
                ok = ok && (run.ok || k == 1);
                wall[t * count + k].push_back(run.wallMs);
                cpu[t * count + k].push_back(run.cpuMs);
            }
        settleHeap();
        CpuTimer t;
        t.start();
        xmlFreeDoc(xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET));
        parse.push_back(t.micros() / 1000);
    }
    std::printf("largest document, %lld bytes, %d rounds, min / median / max\n", qint64(doc.size()), rounds);
    for (size_t t = 0; t < tools.size(); ++t) {
        std::printf("tool %s\n", tools[t].c_str());
        for (int k = 0; k < count; ++k)
            print(commands[k].name, wall[t * count + k], cpu[t * count + k]);
    }
    const Spread p = spread(parse);
    std::printf("  %-26s                                     cpu %7.1f / %7.1f / %7.1f ms\n", "bare libxml2 parse",
                p.min, p.median, p.max);
    std::printf("every command ran: %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
