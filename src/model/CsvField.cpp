#include "CsvField.h"

#include "ShownText.h"

namespace olvec {

namespace {

// A cell that a spreadsheet would take for a formula: its first character
// that is not a blank starts one.
bool looksLikeFormula(const QString &cell)
{
    for (QChar ch : cell) {
        if (ch == u' ')
            continue;
        return ch == u'=' || ch == u'+' || ch == u'-' || ch == u'@';
    }
    return false;
}

} // namespace

void appendCsvField(QString &out, const QString &text)
{
    QString field = withoutControls(text);
    if (looksLikeFormula(field))
        field.prepend(u'\'');
    // Line breaks are blanks by now: a separator or a quotation mark is left.
    const bool quote = field.contains(u',') || field.contains(u'"');
    if (!quote) {
        out += field;
        return;
    }
    out += u'"';
    for (QChar ch : field) {
        if (ch == u'"')
            out += u'"';
        out += ch;
    }
    out += u'"';
}

} // namespace olvec
