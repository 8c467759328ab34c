#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace olvec {

// The largest table file read: a section has at most a few hundred records,
// so a bigger file is no table of this program.
inline constexpr qsizetype csvByteLimit = 1024 * 1024;

enum class CsvDecoding { Text, TooLarge, NotText };

// A table file's bytes as text, as spreadsheets write them: UTF-8 with or
// without a byte order mark, UTF-16 with one, otherwise Windows-1251 (with
// or without the UTF-8 mark). Bytes
// that no text file holds (NUL, control characters other than tab and line
// ends) make it no text.
CsvDecoding decodeCsvText(const QByteArray &bytes, QString *text);

// The separator of a table's text: of semicolon, tab and comma the one its
// first line holds most often outside quotes; a comma when it holds none.
QChar csvSeparatorOf(QStringView text);

// Rows of cells: quoted cells may hold separators, line breaks and doubled
// quotation marks; lines without any text are skipped.
QList<QStringList> parseCsv(QStringView text, QChar separator);

// A cell as a spreadsheet shows it: the apostrophe that kept a formula from
// being run on export is taken off again.
QString csvCellValue(const QString &cell);

// One line of cells, guarded as appendCsvField guards them, ended with CRLF.
QString csvLine(const QStringList &cells);

} // namespace olvec
