#pragma once

#include <QString>

namespace olvec {

// Appends one cell to a CSV line: quoted when it holds a separator or a
// quotation mark, with quotation marks doubled. Cells come from files from
// outside: control characters become blanks (they would reach a terminal
// as escape sequences), and a cell that a spreadsheet would run as a
// formula starts with an apostrophe.
void appendCsvField(QString &out, const QString &text);

} // namespace olvec
