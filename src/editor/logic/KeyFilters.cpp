/*
 * Works out what an edit field holds after a key and brings addresses and numbers into form. The
 * key checks first force the selection into the text, then end in refused(), which keeps the text
 * and gives the reason, or in applied(), which gives the new text and caret. Nothing is kept
 * between calls: each result depends on the arguments alone, and the caller puts it into the
 * field.
 */
#include "KeyFilters.h"

#include <QStringList>

#include <algorithm>

namespace olvec::keys {

namespace {

bool isDigit(QChar c)
{
    // Only the ASCII digits count; QChar::isDigit() would also admit digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isControl(QChar key)
{
    return key == Backspace || key == CtrlC || key == CtrlV || key == CtrlX;
}

bool allDigits(const QString &s)
{
    // all_of() is true for an empty range, so empty text has to be ruled out separately.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isDigit);
}

// Selection bounds inside the text, whatever the caller passed.
EditText clamped(const EditText &f)
{
    EditText c = f;
    c.selStart = std::clamp(f.selStart, 0, int(f.text.size()));
    // The length is bounded by what is left after the bounded start, so the start must come first:
    // in 5 characters, start 3 with length 10 becomes length 2.
    c.selLength = std::clamp(f.selLength, 0, int(f.text.size()) - c.selStart);
    return c;
}

// The field without its selection: what the typed key will stand beside.
QString withoutSelection(const EditText &f)
{
    QString t = f.text;
    t.remove(f.selStart, f.selLength);
    return t;
}

KeyResult refused(const EditText &f, Refusal why)
{
    return {false, why, f.text, f.selStart};
}

// What the edit shows once an admitted key has acted.
KeyResult applied(const EditText &f, QChar key, int maxLength)
{
    // Clipboard keys are admitted with text and caret as they were; the result does not include
    // what the clipboard action does.
    if (key == CtrlC || key == CtrlV || key == CtrlX)
        return {true, Refusal::None, f.text, f.selStart};
    if (key == Backspace) {
        if (f.selLength > 0)
            return {true, Refusal::None, withoutSelection(f), f.selStart};
        if (f.selStart == 0)
            return {true, Refusal::None, f.text, 0};
        // With no selection the character before the caret goes: "123" with the caret at 2 becomes
        // "13" with the caret at 1.
        QString t = f.text;
        t.remove(f.selStart - 1, 1);
        return {true, Refusal::None, t, f.selStart - 1};
    }
    QString t = withoutSelection(f);
    // Measured without the selection, so a full field still takes a key that replaces something:
    // with a limit of 3, typing 9 over the 2 of "123" gives "193". A limit of 0 or less means
    // none.
    if (maxLength > 0 && t.size() >= maxLength)
        return {true, Refusal::None, f.text, f.selStart}; // a full field takes no more
    t.insert(f.selStart, key);
    return {true, Refusal::None, t, f.selStart + 1};
}

KeyResult phoneRule(const EditText &field, QChar key, bool pauseMark, int maxLength)
{
    const EditText f = clamped(field);
    const bool digit = isDigit(key);
    const bool plus = key == QLatin1Char('+');
    const bool pause = pauseMark && (key == QLatin1Char('D') || key == QLatin1Char('d'));
    if (!digit && !plus && !pause && !isControl(key))
        return refused(f, Refusal::PhoneKey);

    // Nothing may stand in front of a leading "+", and a "+" only at the
    // start. The typed key replaces the selection, so judge without it.
    const bool typed = digit || plus || pause;
    // A digit typed at the start of "+380" is refused, but with the whole text selected it is
    // admitted, as the "+" goes with the selection.
    if (typed && f.selStart == 0 && withoutSelection(f).contains(QLatin1Char('+')))
        return refused(f, Refusal::PlusPosition);
    if (plus && f.selStart > 0)
        return refused(f, Refusal::PlusPosition);

    // A small "d" enters the field as "D", so the pause mark has one form.
    return applied(f, pause ? QChar(QLatin1Char('D')) : key, maxLength);
}

} // namespace

KeyResult CheckPhonePause(const EditText &field, QChar key, int maxLength)
{
    return phoneRule(field, key, true, maxLength);
}

KeyResult CheckPhone(const EditText &field, QChar key, int maxLength)
{
    return phoneRule(field, key, false, maxLength);
}

bool CheckDigit(QChar key)
{
    return isDigit(key) || isControl(key);
}

KeyResult CheckDigit(const EditText &field, QChar key, int maxLength)
{
    const EditText f = clamped(field);
    if (!CheckDigit(key))
        return refused(f, Refusal::DigitOnly);
    return applied(f, key, maxLength);
}

QString FormatIP(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    QStringList groups;
    for (int k = 0; k < 3; ++k) {
        const int dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            groups << s;
            s.clear();
        } else {
            groups << s.left(dot);
            s = s.mid(dot + 1);
        }
    }
    groups << s;
    for (QString &g : groups)
        g = g.rightJustified(3, QLatin1Char('0'));
    return groups.join(QLatin1Char('.'));
}

bool CheckIP(const QString &text)
{
    // split() keeps empty parts, so "1..2.3" has four parts and fails at the empty one.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        if (!allDigits(p))
            return false;
        bool ok = false;
        const int v = p.toInt(&ok);
        // No lower bound is needed, as a part of digits alone cannot be negative; one too long for
        // an int clears ok.
        if (!ok || v > 255)
            return false;
    }
    return true;
}

EditText endAddressGroup(const EditText &field)
{
    constexpr int places = 3;
    constexpr int stride = places + 1; // the places and their dot
    constexpr int groups = 4;
    const EditText f = clamped(field);
    // Four groups of three places and three dots make 15 characters; text of another length comes
    // back with only its selection bounded.
    if (f.text.size() != groups * stride - 1)
        return f;
    const int group = std::min(f.selStart / stride, groups - 1);
    const int start = group * stride;
    // Only what stands left of the caret in its group counts. In "192.1  .   .   " with the caret
    // at 5, group 1 starts at 4 and "1" becomes "001"; the next group, from 8, is then selected.
    QString typed = f.text.mid(start, f.selStart - start);
    typed.remove(QLatin1Char(' '));
    if (typed.isEmpty())
        return f;
    EditText r;
    r.text = f.text;
    r.text.replace(start, places, typed.rightJustified(places, QLatin1Char('0')));
    if (group + 1 < groups) {
        r.selStart = start + stride;
        r.selLength = places;
    } else {
        r.selStart = int(r.text.size());
    }
    return r;
}

QString boundAbove(const QString &text, int max)
{
    const QString t = text.trimmed();
    // Empty text and text with other characters come back untouched, so a field can be bounded
    // while it is still being filled.
    if (!allDigits(t))
        return text;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok);
    if (!ok || v > qulonglong(max)) // too many digits for any number counts as above
        return QString::number(max);
    return text;
}

QString boundBelow(const QString &text, int min)
{
    bool ok = false;
    qlonglong v = text.trimmed().toLongLong(&ok);
    // Text that is no number counts as 0: with a minimum of 1, an empty field becomes "1"; with a
    // minimum of 0 it stays empty.
    if (!ok)
        v = 0;
    return v < min ? QString::number(min) : text;
}

} // namespace olvec::keys
