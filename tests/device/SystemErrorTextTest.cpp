// The system's errors in the interface language: the common ones from the
// table, in English as the system says them; any other as the system does.
#include "device/SystemErrorText.h"
#include "device/SystemErrorTexts.h"

#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class SystemErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { std::setlocale(LC_ALL, "C"); }

    void common_data()
    {
        QTest::addColumn<int>("error");
        for (const int e : {EROFS, ENOSPC, EDQUOT, EACCES, EPERM, ENOENT, EIO, EBUSY, ENODEV, ENXIO, ENOTDIR, EISDIR,
                            ELOOP, EFBIG, EXDEV, ETXTBSY, EMFILE, ENFILE, ENOMEM})
            QTest::addRow("%s", strerrorname_np(e)) << e;
    }
    // Each is in the table; English is the system's own wording, the two
    // others are words of their own.
    void common()
    {
        QFETCH(int, error);
        QCOMPARE(systemErrorText(error, Language::EN), systemWords(error));
        const QString ua = systemErrorText(error, Language::UA);
        const QString ru = systemErrorText(error, Language::RU);
        QVERIFY2(ua != systemWords(error) && !ua.isEmpty(), qPrintable(ua));
        QVERIFY2(ru != systemWords(error) && !ru.isEmpty(), qPrintable(ru));
        QVERIFY2(ua != ru, qPrintable(ua));
    }

    // Each error number stands once in the table.
    void tableHasNoTwins()
    {
        QList<int> seen;
        for (const auto &e : systemErrorTexts::table) {
            QVERIFY2(!seen.contains(e.error), strerrorname_np(e.error));
            seen << e.error;
        }
    }

    void others_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<Language>("lang");
        QTest::newRow("ENAMETOOLONG, Ukrainian") << ENAMETOOLONG << Language::UA;
        QTest::newRow("ESTALE, Russian") << ESTALE << Language::RU;
        QTest::newRow("an unknown number") << 100000 << Language::UA;
    }
    void others()
    {
        QFETCH(int, error);
        QFETCH(Language, lang);
        QCOMPARE(systemErrorText(error, lang), systemWords(error));
    }
};

QTEST_GUILESS_MAIN(SystemErrorTextTest)
#include "SystemErrorTextTest.moc"
