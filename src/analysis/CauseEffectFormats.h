#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace olvec {

class CauseEffectMatrix;

// The matrix written out: for programs (JSON), spreadsheets (CSV), people
// (text, HTML; the HTML is also what is printed).
namespace causeEffect {

// A list of rows: {"zone": number or null, "condition": -1 to 11, "label",
// "effects": [{"output", "on", "delay"}]}.
QJsonArray toJson(const CauseEffectMatrix &m);
// A header line of the effects, then one line per cause; the legend after
// an empty line. Cells guarded as the event log's are.
QByteArray toCsv(const CauseEffectMatrix &m);
// One line per cause listing its effects; the legend after an empty line.
QString toText(const CauseEffectMatrix &m);
// A whole page: `heading`, the grid, the legend.
QString toHtml(const CauseEffectMatrix &m, const QString &heading);

} // namespace causeEffect
} // namespace olvec
