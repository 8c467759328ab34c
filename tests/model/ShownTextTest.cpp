/*
 * Checks two functions that clean text: one turns control characters into spaces, the other marks
 * them and cuts the value to a limit. Each data method fills the rows that QTest hands one by one
 * to the test of the same name. The tests share no state, so a row can be added or run alone.
 */
#include "model/ShownText.h"

#include <QTest>

using namespace olvec;

class ShownTextTest : public QObject {
    Q_OBJECT
private slots:
    void withoutControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "ZONE 1" << "ZONE 1";
        QTest::newRow("escape sequence") << "a\x1b[2Jb" << "a [2Jb";
        // Each control character gives a space of its own, so CR LF becomes two spaces and the
        // length stays.
        QTest::newRow("line break and carriage return") << "a\r\nb" << "a  b";
        QTest::newRow("tab and DEL") << "a\tb\x7f" << "a b ";
        QTest::newRow("C1 control sequence introducer") << QStringLiteral("a\u009b2J") << "a 2J";
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "a b c";
        QTest::newRow("Cyrillic and soft hyphen kept") << QStringLiteral("Зона\u00ad1") << QStringLiteral("Зона\u00ad1");
    }
    void withoutControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The namespace is needed: inside the class the plain name would find this test method
        // instead.
        QCOMPARE(olvec::withoutControls(text), expected);
    }

    void shownValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << "Olvec-8" << 40 << "Olvec-8";
        QTest::newRow("markup kept as characters") << "<h1>OK</h1>" << 40 << "<h1>OK</h1>";
        QTest::newRow("line break") << "Olvec-8\nforged" << 40 << QStringLiteral("Olvec-8¶forged");
        QTest::newRow("direction override") << QStringLiteral("ab\u202Ecd") << 40 << QStringLiteral("ab·cd");
        QTest::newRow("exactly the limit") << QString(40, u'x') << 40 << QString(40, u'x');
        // The limit counts the value without the dots: 41 characters give 40 and then "...", 43 in
        // all.
        QTest::newRow("one beyond the limit") << QString(41, u'x') << 40 << QString(40, u'x') + "...";
        QTest::newRow("other limit") << "abcdef" << 3 << "abc...";
        // Characters outside the BMP count once and are never split.
        QTest::newRow("surrogate pairs") << QStringLiteral("\U0001F525\U0001F525\U0001F525") << 2
                                         << QStringLiteral("\U0001F525\U0001F525...");
    }
    void shownValue()
    {
        QFETCH(QString, value);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        QCOMPARE(olvec::shownValue(value, maxLength), expected);
    }
};

QTEST_GUILESS_MAIN(ShownTextTest)
#include "ShownTextTest.moc"
