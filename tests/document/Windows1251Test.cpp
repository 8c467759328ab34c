// The documents' code page, converted by the program's own table, gives
// what the system's converter gives: every byte, every character of the
// Basic Multilingual Plane, and the same refusals where there is none.
#include "document/Windows1251.h"

#include <QtTest>

#include <cerrno>
#include <iconv.h>

using namespace olvec;

namespace {

// These tests run windows1251::toUtf8 and windows1251::fromUtf8 beside iconv on the same bytes and
// demand the same outcome. ours() and system() each boil a conversion down to a Converted: an
// outcome code, the count of input bytes consumed and the output made, and the tests compare
// these. Comparing the consumed count as well shows that both converters stop at the same byte
// when they refuse the input. Only the test of a short buffer works without iconv and compares
// with fixed numbers instead.
struct Converted {
    int result = 0; // -2: no character; -3: cut short; else the bytes made
    int taken = 0;
    QByteArray made;
};

using Converter = int (*)(unsigned char *, int *, const unsigned char *, int *);

// Both lengths go in as the sizes available and come back as the bytes written and the bytes
// consumed.
Converted ours(Converter f, const QByteArray &in)
{
    Converted c;
    // A byte of this code page needs at most three bytes of UTF-8, so a comparison never fails for
    // lack of room; the 8 spare bytes keep the buffer from being empty for empty input.
    QByteArray out(in.size() * 3 + 8, '\0');
    int outlen = int(out.size());
    int inlen = int(in.size());
    c.result = f(reinterpret_cast<unsigned char *>(out.data()), &outlen,
                 reinterpret_cast<const unsigned char *>(in.constData()), &inlen);
    c.taken = inlen;
    c.made = out.left(outlen);
    // iconv does not return the number of bytes made, so any success becomes 0 here; the bytes
    // made are still compared through the length of made.
    if (c.result >= 0)
        c.result = 0;
    return c;
}

// The system's converter, read as libxml2 reads it.
Converted system(const char *to, const char *from, const QByteArray &in)
{
    Converted c;
    iconv_t cd = iconv_open(to, from);
    // A pair of encodings iconv does not know ends here with -1 and nothing taken.
    if (cd == iconv_t(-1))
        return {-1, 0, {}};
    QByteArray out(in.size() * 3 + 8, '\0');
    // iconv takes a non-const pointer to its input but only moves the pointer along.
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    // iconv moves the pointers and lowers both counts as it goes, even when it fails, so the part
    // converted before the failure can be read from what is left. EILSEQ is a sequence that is
    // invalid or cannot be converted, EINVAL an incomplete one at the end.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1))
        c.result = errno == EILSEQ ? -2 : errno == EINVAL ? -3 : -1;
    // Closing may change errno, so the outcome is read before this.
    iconv_close(cd);
    c.taken = int(in.size() - qsizetype(srcLeft));
    c.made = out.left(out.size() - qsizetype(dstLeft));
    return c;
}

QByteArray utf8Of(char32_t u)
{
    // Above U+FFFF the QString holds a surrogate pair, which toUtf8 joins into one sequence of
    // four bytes.
    return QString::fromUcs4(&u, 1).toUtf8();
}

} // namespace

class Windows1251Test : public QObject {
    Q_OBJECT
private slots:
    void eachByteAsTheSystemReadsIt_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("ASCII") << 0x00 << 0x7F;
        QTest::newRow("the upper half") << 0x80 << 0xFF;
        // The upper half contains 0x98 already; a row of its own tells a failure there from one at
        // an assigned byte.
        QTest::newRow("the byte of no character") << 0x98 << 0x98;
    }
    void eachByteAsTheSystemReadsIt()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        // The counter is an int because a char could not pass 0xFF and end the loop.
        for (int b = first; b <= last; ++b) {
            const QByteArray in(1, char(b));
            const Converted mine = ours(windows1251::toUtf8, in);
            const Converted theirs = system("UTF-8", "WINDOWS-1251", in);
            QVERIFY2(mine.result == theirs.result && mine.taken == theirs.taken && mine.made == theirs.made,
                     qPrintable(QStringLiteral("byte 0x%1").arg(b, 2, 16, QLatin1Char('0'))));
        }
    }

    void eachCharacterAsTheSystemWritesIt_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("one byte of UTF-8") << 0x0000 << 0x007F;
        QTest::newRow("two bytes of UTF-8") << 0x0080 << 0x07FF;
        // U+D800 to U+DFFF are left out because surrogates are not characters; their encoded form
        // is tried among the malformed inputs.
        QTest::newRow("three bytes, up to the surrogates") << 0x0800 << 0xD7FF;
        QTest::newRow("three bytes, after the surrogates") << 0xE000 << 0xFFFF;
        QTest::newRow("four bytes") << 0x10000 << 0x10100;
        QTest::newRow("the last character") << 0x10FFFF << 0x10FFFF;
    }
    void eachCharacterAsTheSystemWritesIt()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        for (int u = first; u <= last; ++u) {
            // The letters show where the conversion stops. U+0416 gives "a", D0 96, "b" and must
            // become the three bytes 61 C6 62; for a character without a byte, only the "a" may be
            // taken and made.
            const QByteArray in = "a" + utf8Of(char32_t(u)) + "b";
            const Converted mine = ours(windows1251::fromUtf8, in);
            const Converted theirs = system("WINDOWS-1251", "UTF-8", in);
            QVERIFY2(mine.result == theirs.result && mine.taken == theirs.taken && mine.made == theirs.made,
                     qPrintable(QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0'))));
        }
    }

    // Runs of ASCII of every length up to a few words, between letters of
    // the upper half, and the byte of no character after the last run.
    void longTextsAsTheSystemConvertsThem_data()
    {
        QTest::addColumn<bool>("withoutCharacter");
        QTest::newRow("every byte a character") << false;
        QTest::newRow("ending at the byte of no character") << true;
    }
    void longTextsAsTheSystemConvertsThem()
    {
        QFETCH(bool, withoutCharacter);
        QByteArray bytes;
        // Run n starts at offset n(n-1)/2 + 2n, so 0, 2, 5, 9 and on, which also shifts the runs
        // against word boundaries. The 41 runs hold 820 letters and, with two upper-half bytes
        // after each, make 902 bytes.
        for (int run = 0; run <= 40; ++run)
            bytes += QByteArray(run, char('a' + run % 26)) + char(0xC0 + run % 64) + char(0xA8);
        // The literal is split because the "a" and "f" of "after" are hex digits and would join
        // the \x98 escape. The conversion has to stop after 902 + 13 bytes, before 0x98.
        if (withoutCharacter)
            bytes += "tail of ascii\x98" "after";
        const Converted mine = ours(windows1251::toUtf8, bytes);
        const Converted theirs = system("UTF-8", "WINDOWS-1251", bytes);
        QCOMPARE(mine.result, theirs.result);
        QCOMPARE(mine.taken, theirs.taken);
        QCOMPARE(mine.made, theirs.made);
        const Converted back = ours(windows1251::fromUtf8, mine.made);
        const Converted theirsBack = system("WINDOWS-1251", "UTF-8", mine.made);
        QCOMPARE(back.result, theirsBack.result);
        QCOMPARE(back.made, theirsBack.made);
        // Each character taken came from one byte, so the way back must give exactly the bytes
        // consumed on the way there.
        QCOMPARE(back.made, bytes.left(mine.taken));
    }

    // What is not UTF-8 stops the conversion where the system's stops.
    void malformedUtf8AsTheSystemRefusesIt_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::newRow("a continuation byte first") << QByteArray("ab\x80" "c");
        QTest::newRow("a lead byte without its continuation") << QByteArray("ab\xD0" "c");
        // Input that ends inside a character is told apart from input that is wrong: system()
        // gives -3 for the first and -2 for the second, and the results must match.
        QTest::newRow("cut short after a lead byte") << QByteArray("ab\xD0");
        QTest::newRow("cut short inside three bytes") << QByteArray("ab\xE2\x84");
        // C0 B1 would decode to 0x31, the digit 1, which has a form of one byte; the next row
        // spells the same digit in three.
        QTest::newRow("overlong in two bytes") << QByteArray("ab\xC0\xB1");
        QTest::newRow("overlong in three bytes") << QByteArray("ab\xE0\x80\xB1");
        QTest::newRow("a surrogate") << QByteArray("ab\xED\xA0\x80");
        QTest::newRow("a byte that never is UTF-8") << QByteArray("ab\xFF");
    }
    void malformedUtf8AsTheSystemRefusesIt()
    {
        QFETCH(QByteArray, in);
        const Converted mine = ours(windows1251::fromUtf8, in);
        const Converted theirs = system("WINDOWS-1251", "UTF-8", in);
        QCOMPARE(mine.result, theirs.result);
        QCOMPARE(mine.taken, theirs.taken);
        QCOMPARE(mine.made, theirs.made);
    }

    // Too little room converts what fits and says how much was taken.
    void withTooLittleRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("taken");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one byte") << 1 << 1;
        // The "a" fills one byte and the next letter needs two, so with room for 2 only 1 is
        // written: a letter is never split.
        QTest::newRow("half a letter") << 2 << 1;
        QTest::newRow("one letter") << 3 << 2;
        QTest::newRow("all") << 5 << 3;
    }
    void withTooLittleRoom()
    {
        QFETCH(int, room);
        QFETCH(int, taken);
        const QByteArray in("a\xC0\xFF"); // "aАя"
        QByteArray out(8, '\0');
        // The buffer is larger than any room tried; only the length passed in sets the limit.
        int outlen = room;
        int inlen = int(in.size());
        // Called directly, since ours() always gives ample room and flattens the result that is
        // checked here.
        const int r = windows1251::toUtf8(reinterpret_cast<unsigned char *>(out.data()), &outlen,
                                          reinterpret_cast<const unsigned char *>(in.constData()), &inlen);
        QCOMPARE(inlen, taken);
        QCOMPARE(r, outlen);
        QCOMPARE(out.left(outlen), QString::fromUtf8("aАя").toUtf8().left(outlen));
    }
};

// The conversion needs no window system, so the main function made here sets up a QCoreApplication
// only.
QTEST_GUILESS_MAIN(Windows1251Test)
#include "Windows1251Test.moc"
