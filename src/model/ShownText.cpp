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
    // Whole code points: a character outside the BMP is neither blanked nor
    // split by the cut.
    for (const char32_t ch : value.toUcs4()) {
        if (taken == maxLength)
            return out + QStringLiteral("...");
        if (QChar::isPrint(ch))
            out += QString::fromUcs4(&ch, 1);
        else
            out += u' ';
        ++taken;
    }
    return out;
}

} // namespace olvec
