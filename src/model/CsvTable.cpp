/*
 * Turns the bytes of a table file into rows of cells, and cells back into lines. Reading takes
 * several steps: decodeCsvText yields text or a reason for refusal, csvSeparatorOf looks at the
 * first line, parseCsv splits the text with that separator, and csvCellValue undoes the apostrophe
 * guard of one cell. Writing goes through csvLine, which puts commas whatever separator was read.
 * The functions share no state, so the caller passes each result on.
 */
#include "CsvTable.h"

#include "CsvField.h"

#include <QStringDecoder>

namespace olvec {

namespace {

bool holdsNonTextBytes(QStringView text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            return true;
    }
    return false;
}

bool startsWith(const QByteArray &bytes, const char *mark, qsizetype n)
{
    return bytes.size() >= n && memcmp(bytes.constData(), mark, size_t(n)) == 0;
}

} // namespace

CsvDecoding decodeCsvText(const QByteArray &bytes, QString *text)
{
    if (bytes.size() > csvByteLimit)
        return CsvDecoding::TooLarge;
    QString decoded;
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        QStringDecoder utf16(bytes.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        decoded = utf16(bytes.sliced(2));
        if (utf16.hasError())
            return CsvDecoding::NotText;
    } else {
        // Some tools put the UTF-8 mark before text they write in
        // Windows-1251: the mark is dropped whichever the text is.
        const QByteArray body = startsWith(bytes, "\xEF\xBB\xBF", 3) ? bytes.sliced(3) : bytes;
        // Stateless makes a sequence cut off at the end count as an error instead of being held
        // for a next call, so such text also falls back to Windows-1251.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        decoded = utf8(body);
        if (utf8.hasError()) {
            QStringDecoder cp1251("windows-1251");
            decoded = cp1251(body);
        }
    }
    // Checked after decoding, because zero bytes are proper in UTF-16; Latin text in UTF-16
    // without its mark decodes to NULs and is refused here.
    if (holdsNonTextBytes(decoded))
        return CsvDecoding::NotText;
    *text = decoded;
    return CsvDecoding::Text;
}

QChar csvSeparatorOf(QStringView text)
{
    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && (ch == u'\n' || ch == u'\r'))
            break;
        else if (!quoted && ch == u';')
            ++semicolons;
        else if (!quoted && ch == u'\t')
            ++tabs;
        else if (!quoted && ch == u',')
            ++commas;
    }
    // Ties go to the semicolon, then the tab: one semicolon and one comma give a semicolon.
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return u';';
    if (tabs >= commas && tabs > 0)
        return u'\t';
    return u',';
}

QList<QStringList> parseCsv(QStringView text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool rowHasText = false;
    const auto endRow = [&] {
        row << cell;
        if (rowHasText)
            rows << row;
        row.clear();
        cell.clear();
        rowHasText = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch != u'"')
                cell += ch;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else
                quoted = false;
            continue;
        }
        // A quotation mark opens quoting only while the cell is empty, so 5" pipe keeps its mark.
        // Opening also counts as text for the row.
        if (ch == u'"' && cell.isEmpty()) {
            quoted = true;
            rowHasText = true;
        } else if (ch == separator) {
            row << cell;
            cell.clear();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            cell += ch;
            if (!ch.isSpace())
                rowHasText = true;
        }
    }
    // Closes a last line that has no line end; after a final line end both are empty and no row is
    // added.
    if (!cell.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

QString csvCellValue(const QString &cell)
{
    if (cell.size() < 2 || cell.front() != u'\'')
        return cell;
    const QString rest = cell.sliced(1);
    const QString bare = rest.trimmed();
    if (bare.isEmpty())
        return cell;
    // Blanks before the sign are passed over, as on export: '=A1 becomes =A1, while 'abc keeps its
    // apostrophe.
    const QChar first = bare.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' ? rest : cell;
}

QString csvLine(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += u',';
        appendCsvField(line, cells[i]);
    }
    line += QStringLiteral("\r\n");
    return line;
}

} // namespace olvec
