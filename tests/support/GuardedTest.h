#pragma once

#include "WarningGuard.h"

#include <QObject>
#include <QStringList>
#include <QTest>

namespace olvec::test {

// Base of the tests that show windows: a Qt warning, critical or fatal
// message while a test function runs fails it. The guard is installed
// before any test runs and removed after the last.
class GuardedTest : public QObject {
    Q_OBJECT
protected:
    WarningGuard m_warnings;

private slots:
    void init() { m_warnings.take(); }
    void cleanup()
    {
        const QStringList warnings = m_warnings.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

} // namespace olvec::test
