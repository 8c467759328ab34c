#include "ShownText.h"

#include <QList>

namespace olvec {

namespace {

bool breaksTheLine(char32_t ch)
{
    switch (QChar::category(ch)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

} // namespace

QString withoutControls(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (breaksTheLine(ch.unicode()))
            ch = u' ';
    return out;
}

QString shownValue(const QString &value, int maxLength)
{
    QString out;
    int taken = 0;
    // Whole code points: a character outside the BMP is neither marked nor
    // split by the cut. Enough code units for the characters shown and the
    // sign of more.
    for (const char32_t ch : value.left(2 * maxLength + 2).toUcs4()) {
        if (taken == maxLength)
            return out + QStringLiteral("...");
        // Marks, not blanks, so that "A\nB" does not look like the "A B" it became.
        const bool lineBreak = ch == U'\n' || ch == U'\r' || ch == U'\v' || ch == U'\f' || ch == 0x85
                               || ch == 0x2028 || ch == 0x2029;
        const char32_t shown = QChar::isPrint(ch) ? ch : lineBreak ? U'¶' : U'·';
        out += QString::fromUcs4(&shown, 1);
        ++taken;
    }
    return out;
}

} // namespace olvec
