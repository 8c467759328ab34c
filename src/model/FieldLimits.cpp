#include "FieldLimits.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <limits>

namespace olvec::limits {

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Line and paragraph breaks of every kind, tabs and the other C0 and C1 codes.
bool isControl(char32_t c)
{
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

} // namespace

qint64 readNumber(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok)
        return v;
    // Only a run of digits with an optional sign can be a number too large.
    const QString t = text.trimmed();
    const int start = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (t.size() <= start)
        return 0;
    for (int i = start; i < t.size(); ++i)
        if (!isDigit(t.at(i).unicode()))
            return 0;
    return t.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

QString textWithin(const QString &text, TextKind kind, int length)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), qsizetype(length) * 2));
    int kept = 0;
    for (const char32_t c : text.toUcs4()) {
        if (kept >= length)
            break;
        char32_t taken = 0;
        switch (kind) {
        case TextKind::Plain:
            taken = isControl(c) ? U' ' : c;
            break;
        case TextKind::Digits:
            taken = isDigit(c) ? c : 0;
            break;
        case TextKind::Address:
            taken = isDigit(c) || c == U'.' ? c : 0;
            break;
        case TextKind::Phone:
        case TextKind::StationPhone:
            if (isDigit(c) || (c == U'+' && kept == 0))
                taken = c;
            else if (kind == TextKind::StationPhone && (c == U'D' || c == U'd'))
                taken = U'D';
            break;
        }
        if (taken == 0)
            continue;
        const char32_t one[] = {taken};
        out += QString::fromUcs4(one, 1);
        ++kept;
    }
    return out;
}

QString portWithin(const QString &text)
{
    const QString digits = textWithin(text, TextKind::Digits, int(text.size()));
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok);
    // More digits than any number: above the bound as well.
    if (!digits.isEmpty() && (!ok || v > qulonglong(portMax)))
        return QString::number(portMax);
    // Leading zeros beyond the field's width are dropped, not the last digits.
    return digits.size() > portLength ? QString::number(v) : digits;
}

QString testIntervalWithin(const QString &text, int communicator)
{
    const Range r{testIntervalMin(communicator), testIntervalMax};
    const qint64 v = readNumber(text);
    // Within the field's characters, none of them a control character.
    const bool plain = textWithin(text, TextKind::Plain, testIntervalLength) == text;
    if (r.contains(v) && plain)
        return text;
    return QString::number(r.held(v));
}

QString serialWithin(const QString &text)
{
    constexpr int places = 9;
    QString digits;
    for (const QChar ch : text) {
        if (digits.size() == places)
            break;
        if (ch == QLatin1Char('-'))
            continue;
        digits += isDigit(ch.unicode()) ? ch : QChar(QLatin1Char(' '));
    }
    digits = digits.leftJustified(places, QLatin1Char(' '));
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 3) + QLatin1Char('-') + digits.mid(6, 3);
}

} // namespace olvec::limits
