#include "support/WarningGuard.h"

#include <QLoggingCategory>
#include <QTest>

using namespace olvec;

Q_LOGGING_CATEGORY(platformCategory, "qt.qpa.test")

// The guard is made before QTest's run begins, as the window tests make it,
// and must still see what the test functions say.
class WarningGuardTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    void init() { m_warnings.take(); }

    void seesEachKindButDebugAndInfo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("seen");
        QTest::newRow("debug") << int(QtDebugMsg) << false;
        QTest::newRow("info") << int(QtInfoMsg) << false;
        QTest::newRow("warning") << int(QtWarningMsg) << true;
        QTest::newRow("critical") << int(QtCriticalMsg) << true;
    }
    void seesEachKindButDebugAndInfo()
    {
        QFETCH(int, kind);
        QFETCH(bool, seen);
        // QTest would count a warning it sees as its own; this test only asks the guard.
        switch (QtMsgType(kind)) {
        case QtDebugMsg: qDebug("said"); break;
        case QtInfoMsg: qInfo("said"); break;
        case QtWarningMsg: qWarning("said"); break;
        default: qCritical("said"); break;
        }
        QCOMPARE(m_warnings.take(), seen ? QStringList{QStringLiteral("said")} : QStringList{});
    }

    // The test platform's notes about itself are let through.
    void platformNotesPass()
    {
        qCWarning(platformCategory, "a note of the platform");
        qWarning("This plugin does not support raise()");
        QCOMPARE(m_warnings.take(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(WarningGuardTest)
#include "WarningGuardTest.moc"
