#include "UndoWalk.h"

#include "support/WarningGuard.h"

#include <QTest>

using namespace olvec;
using namespace olvec::test;

// A few fixed walks of each model; `undo-walk` runs longer ones.
class UndoWalkTest : public QObject {
    Q_OBJECT
    WarningGuard m_warnings;

private slots:
    void walkHoldsEveryCheck_data();
    void walkHoldsEveryCheck();
};

void UndoWalkTest::walkHoldsEveryCheck_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<bool>("markRules");
    for (int model : {4, 8, 16})
        for (quint64 seed : {1u, 3u})
            for (bool marks : {false, true})
                QTest::addRow("%d zones, seed %llu%s", model, static_cast<unsigned long long>(seed),
                              marks ? ", mark rules" : "")
                    << model << seed << marks;
}

void UndoWalkTest::walkHoldsEveryCheck()
{
    QFETCH(int, model);
    QFETCH(quint64, seed);
    QFETCH(bool, markRules);
    // With the mark rules: looking, reads, resets and saves leave the
    // editor unmodified and make no step; cancelled ticks leave none.
    walk::Options options;
    options.markRules = markRules;
    const std::vector<walk::Op> ops = walk::generate(seed, 80, markRules);
    const walk::Failure f = walk::run(model, ops, options);
    if (f.failed) {
        const std::vector<walk::Op> shortest = walk::shrink(model, ops, options, f);
        const walk::Failure again = walk::run(model, shortest, options);
        QFAIL(qPrintable(QStringLiteral("%1 after step %2: %3\nshortest walk:\n%4")
                             .arg(again.check)
                             .arg(again.step + 1)
                             .arg(again.message, walk::describeWalk(shortest))));
    }
}

QTEST_MAIN(UndoWalkTest)
#include "UndoWalkTest.moc"
