// Compares the program's start-up with a minimal Qt Widgets program: runs
// startup-minimal-window and startup-shell-probe alternately, measures from
// just before each process starts to the end of its window's first frame,
// and prints the medians, their ratio, the median ratio of each pair of
// back-to-back runs and the editor creation times. The paired ratio holds
// still when the machine's speed drifts during a batch, which moves both
// medians by several milliseconds on a shared machine.
// Usage: startup-compare [runs]. Exit status 1 when the paired ratio
// exceeds 1.3.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Keeps this process and the programs it starts on the processor it runs
// on now. Virtual machines' processors can differ in speed by a third:
// left to the scheduler, the two programs of a pair land on different ones
// for seconds at a time and the ratio swings from 0.9 to 1.5. Returns the
// processor, or -1 where this is not supported.
int pinToCurrentProcessor()
{
#ifdef __linux__
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
#else
    return -1;
#endif
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs one program; the start-to-paint time in ms, or a negative value.
double runOnce(const QString &program, std::map<int, std::vector<double>> *editors,
               std::map<int, std::vector<double>> *configurations)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = nowNs();
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    double ms = -1;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() == 2 && w[0] == "painted")
            ms = double(w[1].toLongLong() - started) / 1e6;
        else if (w.size() == 4 && w[0] == "editor" && editors && configurations) {
            (*editors)[w[1].toInt()].push_back(w[2].toDouble());
            (*configurations)[w[1].toInt()].push_back(w[3].toDouble());
        }
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int cpu = pinToCurrentProcessor();
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString minimal = dir.filePath(QStringLiteral("startup-minimal-window"));
    const QString shell = dir.filePath(QStringLiteral("startup-shell-probe"));

    // One warm-up run each, so that both start from a warm file cache.
    runOnce(minimal, nullptr, nullptr);
    runOnce(shell, nullptr, nullptr);

    std::vector<double> minimalMs, shellMs, pairRatios;
    std::map<int, std::vector<double>> editors, configurations;
    for (int i = 0; i < runs; ++i) {
        const double a = runOnce(minimal, nullptr, nullptr);
        const double b = runOnce(shell, &editors, &configurations);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 2;
        }
        minimalMs.push_back(a);
        shellMs.push_back(b);
        pairRatios.push_back(b / a);
    }
    const double m = median(minimalMs), s = median(shellMs), paired = median(pairRatios);
    if (cpu >= 0)
        std::printf("processor: %d (both programs)\n", cpu);
    std::printf("runs: %d\nminimal window, median ms: %.1f\nselection window, median ms: %.1f\nratio of the medians: %.2f\n"
                "median ratio of back-to-back runs: %.2f\n",
                runs, m, s, s / m, paired);
    for (const auto &[zones, times] : editors)
        std::printf("editor for %d zones, median ms: %.2f (its configuration alone: %.2f)\n", zones, median(times),
                    median(configurations[zones]));
    return paired <= 1.3 ? 0 : 1;
}
