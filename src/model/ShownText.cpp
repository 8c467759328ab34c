#include "ShownText.h"

#include <QList>

namespace olvec {

namespace {

bool breaksTheLine(char32_t ch)
{
    if (ch < 0x80) // the common case, without the table
        return ch < 0x20 || ch == 0x7F;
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
    replaceControls(out.data(), out.size(), u' ', u' ');
    return out;
}

bool replaceControls(QChar *text, qsizetype n, QChar mark, QChar other)
{
    bool found = false;
    for (qsizetype i = 0; i < n; ++i) {
        QChar &ch = text[i];
        if (breaksTheLine(ch.unicode()))
            ch = u' ';
        else if (ch == mark || ch == other)
            found = true;
    }
    return found;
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
