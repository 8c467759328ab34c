/*
 * Checks, without any widget, what the key filters and address helpers make of plain values: a
 * text, a selection and a key or limit go in, and the new text, selection, verdict or reason comes
 * out. Each check is a pair of slots, the one ending in _data filling a table and the other
 * running once for every row of it. A row carries its whole input and expected outcome, so rows
 * share no state and their order does not matter. To cover a new case, add a row; the checking
 * slots change only when a column does.
 */
#include "editor/logic/KeyFilters.h"

#include <QTest>

using namespace olvec;
using namespace olvec::keys;

// Registers the type with Qt's meta-type system, since a test table stores its cells type-erased
// and QFETCH gets them back by type.
Q_DECLARE_METATYPE(olvec::keys::Refusal)

namespace {
// Picks which of the three check functions a row of keys() goes through, so one table can hold the
// cases of them all.
enum class Filter { PhonePause, Phone, Digit };
}
// Stands after the closed namespace because the macro specialises a Qt template and has to be used
// at global scope.
Q_DECLARE_METATYPE(Filter)

class KeyFiltersTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: keys_data() feeds keys(), and likewise below. Renaming one
    // slot of a pair without the other cuts the test off from its rows.
    void keys_data();
    void keys();
    void formatIP_data();
    void formatIP();
    void checkIP_data();
    void checkIP();
    void addressDot_data();
    void addressDot();
    void bounds_data();
    void bounds();
};

// The rows shared by both phone filters come from a loop; those where the filters differ, and the
// digit rows, follow singly. Accepted means that the key is admitted, not that the text changes: a
// digit typed into a full field is accepted, with no refusal, and the text stays.
void KeyFiltersTest::keys_data()
{
    // Cells are streamed in the order of these columns and must match their types, so a column
    // added here needs a value at the same place in every row below and a QFETCH in keys().
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("result");

    const QChar plus('+');
    // Phone numbers, with and without the pause mark.
    for (Filter f : {Filter::PhonePause, Filter::Phone}) {
        // The prefix keeps row names distinct between the two passes of the loop, as in "phone:
        // letter" and "station: letter".
        const char *n = f == Filter::Phone ? "phone" : "station";
        // Returns a pointer because a lambda with a deduced return type would drop the reference
        // addRow gives and try to copy the row. Each use dereferences it to stream the cells.
        auto row = [&](const char *name) { return &QTest::addRow("%s: %s", n, name); };
        *row("digit appended") << f << "380" << 3 << 0 << QChar('4') << 0 << true << Refusal::None << "3804";
        *row("leading plus into empty field") << f << "" << 0 << 0 << plus << 0 << true << Refusal::None << "+";
        *row("plus in front of digits") << f << "380" << 0 << 0 << plus << 0 << true << Refusal::None << "+380";
        *row("second plus at the end") << f << "+380" << 4 << 0 << plus << 0 << false << Refusal::PlusPosition
                                       << "+380";
        *row("plus inside the number") << f << "380" << 2 << 0 << plus << 0 << false << Refusal::PlusPosition
                                       << "380";
        *row("digit in front of leading plus") << f << "+380" << 0 << 0 << QChar('5') << 0 << false
                                               << Refusal::PlusPosition << "+380";
        *row("selected leading plus replaced by plus") << f << "+380" << 0 << 1 << plus << 0 << true
                                                       << Refusal::None << "+380";
        *row("selected leading plus replaced by digit") << f << "+380" << 0 << 1 << QChar('0') << 0 << true
                                                        << Refusal::None << "0380";
        *row("selection not covering the plus") << f << "+380" << 0 << 0 << plus << 0 << false
                                                << Refusal::PlusPosition << "+380";
        *row("letter") << f << "380" << 3 << 0 << QChar('a') << 0 << false << Refusal::PhoneKey << "380";
        *row("blank") << f << "380" << 3 << 0 << QChar(' ') << 0 << false << Refusal::PhoneKey << "380";
        *row("minus") << f << "380" << 3 << 0 << QChar('-') << 0 << false << Refusal::PhoneKey << "380";
        *row("backspace") << f << "380" << 3 << 0 << Backspace << 0 << true << Refusal::None << "38";
        *row("backspace at the start") << f << "380" << 0 << 0 << Backspace << 0 << true << Refusal::None << "380";
        *row("backspace on a selection") << f << "38044" << 1 << 2 << Backspace << 0 << true << Refusal::None
                                         << "344";
        *row("paste admitted, edit does it") << f << "+380" << 4 << 0 << CtrlV << 0 << true << Refusal::None
                                             << "+380";
        *row("copy admitted at the start") << f << "+380" << 0 << 0 << CtrlC << 0 << true << Refusal::None
                                           << "+380";
        *row("full field takes no more") << f << "1234567890123" << 13 << 0 << QChar('4') << 13 << true
                                         << Refusal::None << "1234567890123";
        *row("digit replaces selection at the limit") << f << "1234567890123" << 0 << 1 << QChar('9') << 13
                                                      << true << Refusal::None << "9234567890123";
        *row("selection beyond the text is clamped") << f << "12" << 5 << 9 << QChar('3') << 0 << true
                                                     << Refusal::None << "123";
    }
    // The pause mark belongs to the station number only.
    QTest::newRow("station: pause mark D") << Filter::PhonePause << "044" << 3 << 0 << QChar('D') << 0 << true
                                           << Refusal::None << "044D";
    QTest::newRow("station: pause mark d shown as capital")
        << Filter::PhonePause << "044" << 3 << 0 << QChar('d') << 0 << true << Refusal::None << "044D";
    // The refusal is PlusPosition and not PhoneKey: the mark itself is allowed in this field, but
    // nothing may come before a leading plus.
    QTest::newRow("station: pause mark in front of plus")
        << Filter::PhonePause << "+380" << 0 << 0 << QChar('D') << 0 << false << Refusal::PlusPosition << "+380";
    // The same text, caret and key as the first station row above, which accepts them; only the
    // filter differs.
    QTest::newRow("phone: D refused") << Filter::Phone << "044" << 3 << 0 << QChar('D') << 0 << false
                                      << Refusal::PhoneKey << "044";
    QTest::newRow("phone: d refused") << Filter::Phone << "044" << 3 << 0 << QChar('d') << 0 << false
                                      << Refusal::PhoneKey << "044";

    // Digits-only fields.
    QTest::newRow("digit: digit") << Filter::Digit << "12" << 2 << 0 << QChar('9') << 4 << true << Refusal::None
                                  << "129";
    // A plus at the end of digits is refused here as DigitOnly, whereas the phone filters name its
    // position as the reason.
    QTest::newRow("digit: plus") << Filter::Digit << "12" << 2 << 0 << plus << 4 << false << Refusal::DigitOnly
                                 << "12";
    QTest::newRow("digit: letter") << Filter::Digit << "12" << 2 << 0 << QChar('D') << 4 << false
                                   << Refusal::DigitOnly << "12";
    QTest::newRow("digit: Cyrillic letter") << Filter::Digit << "" << 0 << 0 << QChar(0x0436) << 4 << false
                                            << Refusal::DigitOnly << "";
    QTest::newRow("digit: backspace") << Filter::Digit << "12" << 2 << 0 << Backspace << 4 << true
                                      << Refusal::None << "1";
    // Both characters are selected, yet the expected text is still "12": the filter only lets the
    // key through and does not carry out the cut itself.
    QTest::newRow("digit: cut") << Filter::Digit << "12" << 0 << 2 << CtrlX << 4 << true << Refusal::None << "12";
    // Four characters at a limit of 4: the digit is admitted but not added.
    QTest::newRow("digit: full") << Filter::Digit << "1440" << 4 << 0 << QChar('1') << 4 << true
                                 << Refusal::None << "1440";
}

void KeyFiltersTest::keys()
{
    QFETCH(Filter, filter);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QChar, key);
    QFETCH(int, maxLength);
    QFETCH(bool, accepted);
    QFETCH(Refusal, refusal);
    QFETCH(QString, result);

    // The selection start doubles as the caret when the selected length is 0.
    const EditText field{text, selStart, selLength};
    KeyResult r;
    switch (filter) {
    case Filter::PhonePause: r = CheckPhonePause(field, key, maxLength); break;
    case Filter::Phone: r = CheckPhone(field, key, maxLength); break;
    case Filter::Digit:
        r = CheckDigit(field, key, maxLength);
        // The overload that sees the key alone must give the same verdict. One expected value
        // serves both because no digit row is refused for its text, caret or length, not even the
        // full field.
        QCOMPARE(CheckDigit(key), accepted);
        break;
    }
    // A failed QCOMPARE leaves the function, so the verdict is compared first, then its reason,
    // then the text.
    QCOMPARE(r.accepted, accepted);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.text, result);
}

// Groups are padded with zeros to three characters and absent ones become 000. Formatting does not
// judge the range; that is left to checkIP().
void KeyFiltersTest::formatIP_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("cleared field") << "" << "000.000.000.000";
    QTest::newRow("empty mask") << "   .   .   .   " << "000.000.000.000";
    QTest::newRow("short groups padded") << "10.1.2.3" << "010.001.002.003";
    // Once the blanks are gone the groups read "10", "1", "" and "7", and the empty one is filled
    // as 000.
    QTest::newRow("blanks of the mask removed") << "10 .1  .   .  7" << "010.001.000.007";
    QTest::newRow("already formatted") << "192.168.001.010" << "192.168.001.010";
    QTest::newRow("missing groups") << "10" << "010.000.000.000";
    // Only the first three dots split the text. The rest, "4.5", is already three characters long
    // and gets no zeros.
    QTest::newRow("fourth takes the rest") << "1.2.3.4.5" << "001.002.003.4.5";
    // Padding only lengthens a group: the four digits are neither cut nor refused.
    QTest::newRow("long group left as is") << "1234.1.1.1" << "1234.001.001.001";
}

void KeyFiltersTest::formatIP()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(FormatIP(text), formatted);
}

// A valid address has exactly four groups of digits, each from 0 to 255, with or without leading
// zeros. Blanks are tolerated around the whole text but not within a group.
void KeyFiltersTest::checkIP_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("formatted") << "010.001.002.003" << true;
    QTest::newRow("zeros") << "000.000.000.000" << true;
    QTest::newRow("top of the range") << "255.255.255.255" << true;
    QTest::newRow("plain") << "8.8.4.4" << true;
    QTest::newRow("blanks at the ends") << " 1.2.3.4 " << true;
    QTest::newRow("256 in a group") << "256.000.000.000" << false;
    QTest::newRow("256 in the last group") << "010.000.000.256" << false;
    QTest::newRow("three groups") << "1.2.3" << false;
    QTest::newRow("five groups") << "1.2.3.4.5" << false;
    // FormatIP fills an empty group with 000, but the check does not read it as 0.
    QTest::newRow("empty group") << "1..3.4" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    // Qt's own number conversion reads "+1" as 1, so this row holds the check to digits alone.
    QTest::newRow("sign") << "+1.2.3.4" << false;
    QTest::newRow("negative") << "-1.2.3.4" << false;
    QTest::newRow("inner blank") << "1 0.2.3.4" << false;
    QTest::newRow("empty") << "" << false;
}

void KeyFiltersTest::checkIP()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(CheckIP(text), valid);
}

// In the 15-character mask the groups start at 0, 4, 8 and 12. A dot pads the digits left of the
// caret within their group and selects the next group. In the first row "10" stands before the
// caret, so the group becomes 010, its old third digit is dropped, and three characters are
// selected from 4.
void KeyFiltersTest::addressDot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    // The field of a new channel, "10" typed over its first group.
    QTest::newRow("ends the first group") << "100.000.000.000" << 2 << 0 << "010.000.000.000" << 4 << 3;
    QTest::newRow("one digit") << "1  .   .   .   " << 1 << 0 << "001.   .   .   " << 4 << 3;
    QTest::newRow("second group") << "010.0  .   .   " << 5 << 0 << "010.000.   .   " << 8 << 3;
    // The third group starts at 8, so with the caret at 9 only its "1" counts. The "23" behind it
    // goes, the group becomes 001 and the selection moves to 12.
    QTest::newRow("rest of the group dropped") << "192.168.123.000" << 9 << 0 << "192.168.001.000" << 12 << 3;
    QTest::newRow("full group before its dot") << "192.000.000.000" << 3 << 0 << "192.000.000.000" << 4 << 3;
    // No group follows the last one, so the caret goes to 15, the end of the text, with nothing
    // selected.
    QTest::newRow("last group: caret to the end") << "010.000.000.1  " << 13 << 0 << "010.000.000.001" << 15 << 0;
    // The caret counts as the start of the selection, 2, not its end at 7, so the outcome equals
    // that of the first row.
    QTest::newRow("selection after the typed digits") << "100.000.000.000" << 2 << 5 << "010.000.000.000" << 4 << 3;
    // Nothing typed in the group yet: the dot changes nothing.
    QTest::newRow("after a full group") << "192.000.000.000" << 4 << 0 << "192.000.000.000" << 4 << 0;
    // This is the state a previous dot leaves behind. A second dot must keep it, selection
    // included, or it would skip a group.
    QTest::newRow("group just selected") << "010.000.000.000" << 4 << 3 << "010.000.000.000" << 4 << 3;
    QTest::newRow("start of the field") << "000.000.000.000" << 0 << 0 << "000.000.000.000" << 0 << 0;
    QTest::newRow("only blanks typed") << "   .   .   .   " << 2 << 0 << "   .   .   .   " << 2 << 0;
    // Text without the mask's layout comes back untouched, caret included.
    QTest::newRow("not the mask") << "1.2" << 1 << 0 << "1.2" << 1 << 0;
}

void KeyFiltersTest::addressDot()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, after);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    const EditText r = endAddressGroup({text, caret, selected});
    QCOMPARE(r.text, after);
    QCOMPARE(r.selStart, selStart);
    QCOMPARE(r.selLength, selLength);
}

// The two bounds treat unreadable text differently: the upper one leaves it alone, since the
// person may still be typing, while the lower one takes it as 0 and raises it to the limit.
void KeyFiltersTest::bounds_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("result");

    QTest::newRow("port above") << true << "70000" << 65535 << "65535";
    QTest::newRow("port at the limit") << true << "65535" << 65535 << "65535";
    QTest::newRow("port while typing") << true << "7000" << 65535 << "7000";
    QTest::newRow("interval above") << true << "2000" << 1440 << "1440";
    QTest::newRow("interval just above") << true << "1441" << 1440 << "1440";
    // Too large even for a 64-bit integer, yet it must count as above the limit and not as
    // unreadable text, which would stay as typed.
    QTest::newRow("digits beyond any number") << true << "99999999999999999999999" << 1440 << "1440";
    QTest::newRow("empty stays while typing") << true << "" << 1440 << "";
    QTest::newRow("no number stays while typing") << true << "1a" << 1440 << "1a";
    QTest::newRow("minimum 1 from 0") << false << "0" << 1 << "1";
    QTest::newRow("minimum 10 from 5") << false << "5" << 10 << "10";
    QTest::newRow("at the minimum") << false << "10" << 10 << "10";
    QTest::newRow("above the minimum") << false << "25" << 10 << "25";
    QTest::newRow("empty counts as 0") << false << "" << 10 << "10";
    QTest::newRow("no number counts as 0") << false << "abc" << 1 << "1";
    // The sign is read as part of the number: -5 lies below 1 and is raised to it.
    QTest::newRow("negative") << false << "-5" << 1 << "1";
}

void KeyFiltersTest::bounds()
{
    QFETCH(bool, upper);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, result);
    // Both functions return text rather than a number, so the comparison also covers the exact
    // spelling, such as an empty field staying empty.
    QCOMPARE(upper ? boundAbove(text, limit) : boundBelow(text, limit), result);
}

// The guiless main creates no GUI application, which is enough because the tested functions work
// on values and not on widgets.
QTEST_GUILESS_MAIN(KeyFiltersTest)
#include "KeyFiltersTest.moc"
