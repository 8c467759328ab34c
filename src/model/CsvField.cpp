#include "CsvField.h"

#include "ShownText.h"

namespace olvec {

namespace {

// A cell that a spreadsheet would take for a formula: its first character
// that is not a blank starts one.
bool looksLikeFormula(QStringView cell)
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
    // Mended where it lands: a log has a million cells.
    const qsizetype start = out.size();
    out += text;
    const bool quote = replaceControls(out.data() + start, out.size() - start, u',', u'"');
    const bool formula = looksLikeFormula(QStringView(out).sliced(start));
    if (!quote && !formula)
        return;
    QString field = out.sliced(start);
    out.truncate(start);
    if (formula)
        field.prepend(u'\'');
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
