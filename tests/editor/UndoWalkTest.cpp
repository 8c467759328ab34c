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
    for (int model : {4, 8, 16})
        for (quint64 seed : {1u, 3u})
            QTest::addRow("%d zones, seed %llu", model, static_cast<unsigned long long>(seed)) << model << seed;
}

void UndoWalkTest::walkHoldsEveryCheck()
{
    QFETCH(int, model);
    QFETCH(quint64, seed);
    const std::vector<walk::Op> ops = walk::generate(seed, 80);
    const walk::Failure f = walk::run(model, ops, {});
    if (f.failed) {
        const std::vector<walk::Op> shortest = walk::shrink(model, ops, {}, f);
        const walk::Failure again = walk::run(model, shortest, {});
        QFAIL(qPrintable(QStringLiteral("%1 after step %2: %3\nshortest walk:\n%4")
                             .arg(again.check)
                             .arg(again.step + 1)
                             .arg(again.message, walk::describeWalk(shortest))));
    }
}

QTEST_MAIN(UndoWalkTest)
#include "UndoWalkTest.moc"
