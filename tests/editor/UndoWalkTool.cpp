// undo-walk [--seed N] [--steps N] [--model 4|8|16] [--walks N] [--mark-rules]
// Runs seeded random walks over a real editor offscreen and prints the
// shortest failing walk found, step by step. Exit status 1 when a walk fails.
#include "UndoWalk.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>

using namespace olvec::test;

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is being constructed, so the variable has to
    // be set before that line. Later it would have no effect and the walk would open real windows
    // or need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("first seed"), QStringLiteral("N"),
                                  QStringLiteral("1"));
    const QCommandLineOption steps(QStringLiteral("steps"), QStringLiteral("steps per walk"), QStringLiteral("N"),
                                   QStringLiteral("1000"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("4, 8 or 16; all when not given"),
                                   QStringLiteral("N"));
    const QCommandLineOption walks(QStringLiteral("walks"), QStringLiteral("walks per model, seeds counting up"),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption marks(QStringLiteral("mark-rules"),
                                   QStringLiteral("also check the modified mark and that looks change nothing"));
    p.addOptions({seed, steps, model, walks, marks});
    p.process(app);

    walk::Options options;
    options.markRules = p.isSet(marks);
    const std::vector<int> models =
        p.isSet(model) ? std::vector<int>{p.value(model).toInt()} : std::vector<int>{4, 8, 16};
    const quint64 first = p.value(seed).toULongLong();
    const int length = p.value(steps).toInt();
    int failed = 0;
    for (int m : models) {
        for (int k = 0; k < p.value(walks).toInt(); ++k) {
            // Seeds count up from the first for each model: --seed 5 --walks 3 runs 5, 6 and 7. To
            // repeat one walk, pass its printed seed together with the same --steps and
            // --mark-rules, because generate takes all three.
            const quint64 s = first + quint64(k);
            QElapsedTimer t;
            t.start();
            const std::vector<walk::Op> ops = walk::generate(s, length, options.markRules);
            const walk::Failure f = walk::run(m, ops, options);
            if (!f.failed) {
                std::printf("model %d seed %llu: %d steps hold (%.1f s)\n", m, static_cast<unsigned long long>(s),
                            length, double(t.elapsed()) / 1000);
                std::fflush(stdout);
                continue;
            }
            ++failed;
            // The first failure is handed in because a shorter walk counts only if it fails the
            // same check.
            const std::vector<walk::Op> shortest = walk::shrink(m, ops, options, f);
            QStringList log;
            // The shortened walk is run again to get its own message. The report therefore mixes
            // two runs: the check and step come from the full walk, the message from the shortest
            // one. Step indexes start at 0, so an f.step of 11 prints as step 12.
            const walk::Failure again = walk::run(m, shortest, options, &log);
            std::printf("model %d seed %llu: %s after step %d of %d\n  %s\nshortest walk (%d steps):\n%s\n", m,
                        static_cast<unsigned long long>(s), qPrintable(f.check), f.step + 1, length,
                        qPrintable(again.message), int(shortest.size()), qPrintable(walk::describeWalk(shortest)));
            std::fflush(stdout);
        }
    }
    // A failure does not end the loops, so the status covers every model and seed that was asked
    // for.
    return failed ? 1 : 0;
}
