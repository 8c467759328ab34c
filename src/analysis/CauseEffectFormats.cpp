/*
 * Turns a finished CauseEffectMatrix into four output forms, following its row and column numbers.
 * JSON starts from the list of filled cells and carries raw numbers, while the other three visit
 * the whole grid through cellAt() and take their wording from cellText() and legend(), so a change
 * to the marks reaches all three alike. Labels pass through the treatment of their own format on
 * the way out: QJsonObject, appendCsvField(), shown() or html().
 */
#include "CauseEffectFormats.h"

#include "CauseEffectMatrix.h"
#include "CauseEffectTexts.h"
#include "model/CsvField.h"
#include "model/ShownText.h"

#include <QJsonObject>

namespace olvec::causeEffect {

namespace {

// Names come from documents: one line of printable text in the outputs.
QString shown(const QString &s)
{
    return withoutControls(s);
}

// Used for element content: a label such as A<B shows as written instead of opening a tag.
QString html(const QString &s)
{
    return withoutControls(s).toHtmlEscaped();
}

} // namespace

QJsonArray toJson(const CauseEffectMatrix &m)
{
    // One array per row, filled in the order of cells(). As that runs by row and then column, the
    // effects of a row come out by column, and within an output by delay. An output switched twice
    // gives two objects with the same "output".
    std::vector<QJsonArray> effects(m.causes().size());
    for (const auto &cell : m.cells()) {
        for (const auto &e : cell.entries) {
            QJsonObject o;
            o.insert(QStringLiteral("output"), m.effects()[size_t(cell.column)].output);
            o.insert(QStringLiteral("on"), e.on);
            o.insert(QStringLiteral("delay"), e.delay);
            effects[size_t(cell.row)].append(o);
        }
    }
    QJsonArray rows;
    for (size_t i = 0; i < m.causes().size(); ++i) {
        const auto &c = m.causes()[i];
        QJsonObject row;
        // Zone 0 means a panel-wide condition in the matrix; it becomes null so that readers don't
        // take it for a zone number.
        row.insert(QStringLiteral("zone"), c.zone > 0 ? QJsonValue(c.zone) : QJsonValue(QJsonValue::Null));
        row.insert(QStringLiteral("condition"), c.condition);
        row.insert(QStringLiteral("label"), c.label);
        row.insert(QStringLiteral("effects"), effects[i]);
        rows.append(row);
    }
    return rows;
}

QByteArray toCsv(const CauseEffectMatrix &m)
{
    QString out;
    appendCsvField(out, causeEffectTexts::causeHeading(m.language()));
    for (const auto &e : m.effects()) {
        out += u',';
        appendCsvField(out, e.label);
    }
    out += QLatin1String("\r\n");
    for (size_t r = 0; r < m.causes().size(); ++r) {
        appendCsvField(out, m.causes()[r].label);
        for (size_t c = 0; c < m.effects().size(); ++c) {
            out += u',';
            // An empty cell still gets its comma, so a row has as many fields as the header line
            // and the columns stay aligned.
            if (const auto *cell = m.cellAt(int(r), int(c)))
                appendCsvField(out, m.cellText(*cell));
        }
        out += QLatin1String("\r\n");
    }
    out += QLatin1String("\r\n");
    for (const QString &line : m.legend()) {
        appendCsvField(out, line);
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

QString toText(const CauseEffectMatrix &m)
{
    QString out;
    for (size_t r = 0; r < m.causes().size(); ++r) {
        QStringList parts;
        // Empty cells are left out here, unlike in the grids. A comma parts the outputs, since
        // cellText() already uses "; " between the switchings of one output.
        for (size_t c = 0; c < m.effects().size(); ++c)
            if (const auto *cell = m.cellAt(int(r), int(c)))
                parts << shown(m.effects()[c].label) + u' ' + m.cellText(*cell);
        out += shown(m.causes()[r].label) + QStringLiteral(": ") + parts.join(QStringLiteral(", ")) + u'\n';
    }
    out += u'\n';
    for (const QString &line : m.legend())
        out += line + u'\n';
    return out;
}

QString toHtml(const CauseEffectMatrix &m, const QString &heading)
{
    // A single arg() call fills both places of %1, the title and the h2. Each template here takes
    // one value only, so a "%1" inside a name is not replaced in turn.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                 "<style>table{border-collapse:collapse}th,td{border:1px solid #888;padding:2px 6px}"
                                 "td.cell{text-align:center;white-space:nowrap}th.cause{text-align:left}"
                                 "p.legend{font-size:small;margin:2px 0}</style></head><body>\n<h2>%1</h2>\n")
                      .arg(html(heading));
    out += QStringLiteral("<table>\n<tr><th>%1</th>").arg(html(causeEffectTexts::causeHeading(m.language())));
    for (const auto &e : m.effects())
        out += QStringLiteral("<th>%1</th>").arg(html(e.label));
    out += QStringLiteral("</tr>\n");
    for (size_t r = 0; r < m.causes().size(); ++r) {
        out += QStringLiteral("<tr><th class=\"cause\">%1</th>").arg(html(m.causes()[r].label));
        for (size_t c = 0; c < m.effects().size(); ++c) {
            const auto *cell = m.cellAt(int(r), int(c));
            // An empty cell still needs its td, or the later cells of the row would move left
            // under the wrong output.
            out += QStringLiteral("<td class=\"cell\">%1</td>").arg(cell ? html(m.cellText(*cell)) : QString());
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n");
    for (const QString &line : m.legend())
        out += QStringLiteral("<p class=\"legend\">%1</p>\n").arg(html(line));
    out += QStringLiteral("</body></html>\n");
    return out;
}

} // namespace olvec::causeEffect
