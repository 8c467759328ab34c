/*
 * Turns a section's records into CSV rows and brings edited rows back. Both directions work on a
 * scratch copy, through the SectionTable that knows the section's columns and records. For an
 * import, file bytes or pasted text become a Source, run() applies its rows to the copy one after
 * another, and preview() compares the copy with the original and keeps a snapshot of it in
 * TableImport. The real configuration changes in applyTableImport alone, which restores that
 * snapshot; an edit made between preview and apply would be overwritten.
 */
#include "TableTransfer.h"

#include "SectionTable.h"
#include "TableTexts.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/CsvTable.h"
#include "model/FieldLimits.h"

#include <QRegularExpression>

namespace olvec {

namespace tt = texts::table;

namespace {

// A cell named in a message: one line, and no longer than a message
// can hold, whatever the file held.
QString shownCell(const QString &cell)
{
    // Line breaks and runs of spaces are folded before the length is taken. A folded cell of 50
    // characters comes out as 40 and an ellipsis.
    constexpr int most = 40;
    const QString line = cell.simplified();
    return line.size() > most ? line.left(most) + QChar(0x2026) : line;
}

bool sameWord(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Tries all three languages whatever the configuration's own, so a table can be written under one
// language and read under another.
bool isWordOf(const QString &cell, const Tr &t)
{
    return sameWord(cell, t(Language::UA)) || sameWord(cell, t(Language::RU)) || sameWord(cell, t(Language::EN));
}

std::unique_ptr<SectionTable> sectionTable(TableSection s, Configuration &c, Dialogs &d)
{
    switch (s) {
    case TableSection::Zones: return zoneTable(c, d);
    case TableSection::Outputs: return outputTable(c, d);
    case TableSection::Users: return userTable(c, d);
    case TableSection::Scenarios: return scenarioTable(c, d);
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new section lacks its case.
    return zoneTable(c, d);
}

// The column a header cell names: its key or its title in any language.
int columnNamed(const std::vector<TableColumn> &cols, const QString &cell)
{
    // Case and outer spaces do not matter, but inner spacing must match. If two columns fit, the
    // first one wins.
    const QString name = cell.trimmed();
    for (size_t i = 0; i < cols.size(); ++i)
        if (sameWord(name, QString::fromLatin1(cols[i].key)) || isWordOf(name, cols[i].title))
            return int(i);
    return -1;
}

// A copy of `c` as a new editor of its model holds it, with c's contents.
std::unique_ptr<Configuration> scratchCopy(const Configuration &c)
{
    // The copy is made with the model size and language of `c` before the contents are restored
    // into it.
    auto copy = newConfiguration(c.modelSize(), c.language());
    ConfigurationSnapshot::take(c).restoreTo(*copy);
    return copy;
}

// The parsed input of one import. With fromRow at -1 a row may find its record by its identity
// cells; from 0 up those cells are ignored for the search and rows are matched by position.
struct Source {
    QStringList header;        // empty: the exported columns without the identity
    QList<QStringList> rows;
    // The header counts as row 1, so refusals name the row the person sees in the spreadsheet.
    int firstNumber = 2;       // the first data row's number in the spreadsheet
    int fromRow = -1;          // >= 0: rows fill the records from here down
};

// Applies the rows to `c` in order, each one seeing what the rows before it changed. It changes
// `c` directly, so the caller passes a scratch copy. A header without a known column ends it
// before any row is applied; a refused row does not stop the rows after it.
void run(Configuration &c, TableSection section, const Source &src, TableImport &out)
{
    // Collects what the section would have said in message boxes, so that a refusal can quote it.
    // The table and the rows refer to it, so it has to outlive them.
    CollectingDialogs dialogs;
    auto table = sectionTable(section, c, dialogs);
    const auto &cols = table->columns();
    const int ids = table->identityColumns();

    std::vector<int> map; // source cell -> column, -1 ignored
    bool identityGiven = false;
    if (src.header.isEmpty()) {
        // Without a header the cells start after the identity columns and pass over secret ones,
        // as in an export without access codes. With one identity column, the first cell belongs
        // to column 1.
        for (int i = ids; i < int(cols.size()); ++i)
            if (!cols[size_t(i)].secret)
                map.push_back(i);
    } else {
        bool any = false;
        for (const QString &h : src.header) {
            const int col = columnNamed(cols, h);
            map.push_back(col);
            if (col < 0 && !h.trimmed().isEmpty())
                out.notes << tt::unknownColumn(c.language()).arg(shownCell(h));
            any = any || col >= 0;
            // The identity columns are the first `ids` ones. Naming one of them is enough to have
            // rows looked up by find().
            identityGiven = identityGiven || (col >= 0 && col < ids);
        }
        // An error stands alone, so the notes on unknown columns gathered above are dropped.
        if (!any) {
            out.error = tt::noColumns(c.language());
            out.notes.clear();
            return;
        }
    }

    // Listed once, before the first row is applied, so positions keep their meaning even if a row
    // switches a record on or off.
    const std::vector<int> records = table->records();
    // Holds the state after the last accepted row. A refusal goes back to this point, so the
    // accepted rows before it survive.
    ConfigurationSnapshot before = ConfigurationSnapshot::take(c);
    for (qsizetype k = 0; k < src.rows.size(); ++k) {
        const QStringList &cells = src.rows[k];
        TableRow row(src.firstNumber + int(k), c.language(), cols, dialogs, out.notes);
        // Cells beyond the mapped columns are ignored, and so are cells for read-only columns. An
        // empty cell counts as not given, except in a text column, where it stands for an empty
        // text.
        for (qsizetype i = 0; i < cells.size() && i < qsizetype(map.size()); ++i)
            if (const int col = map[size_t(i)]; col >= 0 && !cols[size_t(col)].readOnly
                && (cols[size_t(col)].text || !cells[i].trimmed().isEmpty()))
                row.cells[size_t(col)] = csvCellValue(cells[i]);
        int raw = -1;
        // A file that names an identity column looks its record up. All other rows go by position:
        // a file's row k takes record k, and with fromRow 3 the pasted row k = 2 takes records[5].
        if (identityGiven && src.fromRow < 0) {
            raw = table->find(row);
            if (raw < 0) {
                QStringList named;
                for (int i = 0; i < ids; ++i)
                    named << row.text(i);
                row.refuse(tt::noSuchRecord(c.language()).arg(shownCell(named.join(QLatin1Char(' ')))));
            }
        } else {
            const qsizetype at = std::max(src.fromRow, 0) + k;
            if (at < qsizetype(records.size()))
                raw = records[size_t(at)];
            else
                row.refuse(tt::beyondRecords(c.language()));
        }
        if (raw >= 0 && table->apply(raw, row)) {
            // The accepted row becomes part of the state that later refusals return to.
            before = ConfigurationSnapshot::take(c, &before);
            continue;
        }
        // A refused row leaves nothing behind, as Cancel after a refused OK;
        // one that reached no record changed nothing.
        if (raw >= 0)
            before.restoreTo(c);
        out.refused << tt::rowRefused(c.language()).arg(row.number()).arg(row.refusal());
    }
}

// Leaves `c` untouched. On an error it returns before the comparison, so there are no changes to
// show and applyTableImport does nothing with the result.
TableImport preview(const Configuration &c, TableSection section, const Source &src)
{
    TableImport out;
    auto copy = scratchCopy(c);
    {
        run(*copy, section, src, out);
    }
    if (!out.error.isEmpty())
        return out;
    out.changes = compareConfigurations(c, *copy, c.language());
    out.after = ConfigurationSnapshot::take(*copy);
    return out;
}

} // namespace

// ---------------------------------------------------------------- rows

TableRow::TableRow(int number, Language lang, const std::vector<TableColumn> &columns, CollectingDialogs &dialogs,
                   QStringList &notes)
    : cells(columns.size()), m_number(number), m_lang(lang), m_columns(columns), m_dialogs(dialogs), m_notes(notes)
{
}

// The first reason stays, as later ones may just follow from it. The result is false in every
// case, so a caller can refuse and return in one statement.
bool TableRow::refuse(const QString &why)
{
    if (m_refusal.isEmpty())
        m_refusal = why;
    return false;
}

// `mark` is the number of messages said before the step that failed. With mark 2 and four
// messages, the third and fourth are joined into one line; with none added, the fallback is the
// reason.
bool TableRow::refuseSaid(qsizetype mark, const QString &fallback)
{
    const QStringList &said = m_dialogs.said;
    return refuse(said.size() > mark ? said.mid(mark).join(QLatin1Char(' ')).simplified() : fallback);
}

bool TableRow::refuseValue(int column)
{
    return refuse(tt::valueRefused(m_lang).arg(title(column), shownCell(text(column))));
}

bool TableRow::refuseSaidValue(qsizetype mark, int column)
{
    return refuseSaid(mark, tt::valueRefused(m_lang).arg(title(column), shownCell(text(column))));
}

// Uses the section's own switch and then looks whether it took, since the section may refuse with
// a message. apply() calls it just when the wanted state differs from the present one.
bool SectionTable::switchTo(bool on, TableRow &row)
{
    const qsizetype mark = row.mark();
    clickOn();
    return isOn() == on || row.refuseSaidValue(mark, onColumn());
}

// A record is switched on before its panel is filled and switched off after it, because the fields
// of a switched-off record cannot be changed. On false the record may be half changed; run() then
// restores the state before the row.
bool SectionTable::apply(int raw, TableRow &row)
{
    if (!reach(raw, row))
        return false;
    // Without a cell in the switch column the record keeps the state it had.
    const bool was = isOn();
    bool on = was;
    if (row.has(onColumn()) && !row.flag(onColumn(), &on))
        return false;
    if (on && !was && !switchTo(true, row))
        return false;
    if (!panel(row))
        return false;
    // A panel's OK may switch the record off itself (an output left
    // without zones).
    return on || !isOn() || switchTo(false, row);
}

// Reads both forms that flagCell writes, and on/off and true/false besides. Empty text means off.
// An unknown word refuses the row and leaves *value as it was.
bool TableRow::flag(int column, bool *value)
{
    const QString t = text(column);
    if (t == u"1" || isWordOf(t, tt::yes) || sameWord(t, QStringLiteral("on")) || sameWord(t, QStringLiteral("true"))) {
        *value = true;
        return true;
    }
    if (t == u"0" || t.isEmpty() || isWordOf(t, tt::no) || sameWord(t, QStringLiteral("off"))
        || sameWord(t, QStringLiteral("false"))) {
        *value = false;
        return true;
    }
    return refuseValue(column);
}

bool TableRow::number(int column, int *value)
{
    bool ok = false;
    const qint64 n = text(column).toLongLong(&ok);
    // Both bounds are accepted, and they keep the value well within int before the cast. Empty
    // text and "1.5" fail to parse and are refused the same way.
    if (!ok || n < -1'000'000 || n > 1'000'000)
        return refuseValue(column);
    *value = int(n);
    return true;
}

// Tries the names first and then a position counted from 0, which covers both forms of itemCell.
// With the items "A" and "B", the cell "b" gives 1 and the cell "0" gives 0.
bool TableRow::item(int column, const QStringList &items, int *value)
{
    const QString t = text(column).simplified();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (sameWord(t, items[i].simplified())) {
            *value = int(i);
            return true;
        }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n >= 0 && n < items.size()) {
        *value = n;
        return true;
    }
    return refuseValue(column);
}

// Reads zone numbers counted from 1 into flags counted from 0: "1, 3;4" sets 0, 2 and 3. Repeats
// do no harm and empty text clears all zones. After a refusal the list may be partly filled and
// must not be used.
bool TableRow::zoneList(int column, int zones, std::vector<bool> *checked)
{
    checked->assign(size_t(zones), false);
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString &part : text(column).split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int z = part.toInt(&ok);
        if (!ok || z < 1 || z > zones)
            return refuseValue(column);
        (*checked)[size_t(z - 1)] = true;
    }
    return true;
}

// Cuts the text to what the field takes and notes the cut, but lets the row go on. A cell that was
// not given reads as empty.
QString TableRow::fieldText(int column, int width)
{
    const QString given = cells[size_t(column)].value_or(QString());
    const QString taken = limits::textWithin(given, limits::TextKind::Plain, width);
    if (taken != given)
        noteTaken(column, taken);
    return taken;
}

void TableRow::noteTaken(int column, const QString &taken)
{
    m_notes << tt::cellCut(m_lang).arg(m_number).arg(title(column), shownCell(taken));
}

// The keys form does not depend on the language, which keeps it stable for scripts.
QString flagCell(bool on, TableHeader form, Language lang)
{
    if (form == TableHeader::Keys)
        return on ? QStringLiteral("1") : QStringLiteral("0");
    return on ? tt::yes(lang) : tt::no(lang);
}

QString itemCell(int index, const QStringList &items, TableHeader form)
{
    // An index outside the list is written as its number, so the value still shows in the table.
    if (form == TableHeader::Keys || index < 0 || index >= items.size())
        return QString::number(index);
    return items[index];
}

// Bit 0 is zone 1, so mask 5 gives "1,3". Stopping before bit 31 keeps the shift within the
// positive range of int.
QString zoneListCell(int mask, int zones)
{
    QStringList out;
    for (int z = 0; z < zones && z < 31; ++z)
        if (mask & (1 << z))
            out << QString::number(z + 1);
    return out.join(QStringLiteral(","));
}

// Places each name at the index of its ID, not in row order. IDs 1 and 3 give four items, with 0
// and 2 left empty. IDs outside 0 to 64 are passed over, which bounds the list at 65 items.
QStringList lookupItems(const Lookup &lookup)
{
    QStringList items;
    for (const auto &r : lookup.rows()) {
        if (r.ID < 0 || r.ID > 64)
            continue;
        while (items.size() <= r.ID)
            items << QString();
        items[r.ID] = r.NAME;
    }
    return items;
}

// ---------------------------------------------------------------- out

std::optional<TableSection> tableSectionNamed(const QString &word)
{
    // The words must match exactly, capitals included.
    if (word == u"zones")
        return TableSection::Zones;
    if (word == u"outputs")
        return TableSection::Outputs;
    if (word == u"users")
        return TableSection::Users;
    if (word == u"scenarios")
        return TableSection::Scenarios;
    return std::nullopt;
}

QList<QStringList> tableRows(const Configuration &c, TableSection section, const TableExportOptions &options)
{
    // The tables are read through the sections' logic, which binds to a
    // configuration it may change: a copy keeps `c` as it is.
    auto copy = scratchCopy(c);
    CollectingDialogs dialogs;
    auto table = sectionTable(section, *copy, dialogs);
    const auto &cols = table->columns();
    QList<QStringList> rows;
    QStringList header;
    for (const auto &col : cols)
        if (!col.secret || options.accessCodes)
            header << (options.header == TableHeader::Keys ? QString::fromLatin1(col.key) : col.title(c.language()));
    rows << header;
    for (int raw : table->records()) {
        const QStringList all = table->cells(raw, options.header);
        QStringList row;
        // cells() gives one cell for each column, secret ones included. The test is the same as
        // for the header, which keeps titles and cells in line.
        for (size_t i = 0; i < cols.size(); ++i)
            if (!cols[i].secret || options.accessCodes)
                row << all[qsizetype(i)];
        rows << row;
    }
    return rows;
}

QByteArray exportTable(const Configuration &c, TableSection section, const TableExportOptions &options)
{
    QString text;
    for (const QStringList &row : tableRows(c, section, options))
        text += csvLine(row);
    // Excel takes a CSV file for UTF-8 when it begins with this mark; without it Cyrillic text may
    // come out garbled.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// ---------------------------------------------------------------- in

TableImport previewTableFile(const Configuration &c, TableSection section, const QByteArray &bytes)
{
    QString text;
    // The two failures return with an error set and nothing else; decoded text goes on to the
    // parser.
    switch (decodeCsvText(bytes, &text)) {
    case CsvDecoding::TooLarge: {
        TableImport out;
        out.error = tt::tooLarge(c.language()).arg(csvByteLimit / (1024 * 1024));
        return out;
    }
    case CsvDecoding::NotText: {
        TableImport out;
        out.error = tt::notText(c.language());
        return out;
    }
    case CsvDecoding::Text: break;
    }
    Source src;
    src.rows = parseCsv(text, csvSeparatorOf(text));
    if (!src.rows.isEmpty())
        src.header = src.rows.takeFirst();
    // Has to be caught here: run() takes an empty header to mean cells in the exported order,
    // which holds for pasted rows and not for a file.
    if (src.header.isEmpty()) {
        TableImport out;
        out.error = tt::noColumns(c.language());
        return out;
    }
    return preview(c, section, src);
}

TableImport previewTablePaste(const Configuration &c, TableSection section, const QString &text, int fromRow)
{
    Source src;
    src.rows = parseCsv(text, u'\t');
    src.firstNumber = 1;
    // A position of 0 or more makes run() go by position even when the pasted header names an
    // identity column.
    src.fromRow = std::max(fromRow, 0);
    // A copied header row names the columns of the rows under it.
    if (!src.rows.isEmpty()) {
        // Made just to learn the section's column names; preview() works on a copy of its own.
        CollectingDialogs dialogs;
        auto copy = scratchCopy(c);
        const auto table = sectionTable(section, *copy, dialogs);
        const QStringList &first = src.rows.first();
        // One filled cell that names no column makes the first row data.
        const bool header = std::all_of(first.begin(), first.end(), [&](const QString &h) {
            return h.trimmed().isEmpty() || columnNamed(table->columns(), h) >= 0;
        });
        if (header) {
            src.header = src.rows.takeFirst();
            // The header keeps number 1, so the first row under it is row 2.
            src.firstNumber = 2;
        }
    }
    return preview(c, section, src);
}

// The result is a position in records(), not the record's own index. With the records 0, 2 and 5
// and the current index 5 it is 2; an index that is not listed gives 0.
int tableRowOfCurrent(const Configuration &c, TableSection section)
{
    int current = -1;
    switch (section) {
    case TableSection::Zones: current = c.mtZone.currentIndex(); break;
    case TableSection::Outputs: current = c.mtOuts.currentIndex(); break;
    case TableSection::Users: current = c.mtUsers.currentIndex(); break;
    case TableSection::Scenarios: current = c.mtScenario.currentIndex(); break;
    }
    auto copy = scratchCopy(c);
    CollectingDialogs dialogs;
    const std::vector<int> records = sectionTable(section, *copy, dialogs)->records();
    const auto at = std::find(records.begin(), records.end(), current);
    return at == records.end() ? 0 : int(at - records.begin());
}

void applyTableImport(Configuration &c, const TableImport &import)
{
    // A refused import or one that never reached its snapshot leaves the configuration alone.
    if (!import.error.isEmpty() || import.after.isEmpty())
        return;
    import.after.restoreTo(c);
}

// An error replaces the whole text. Otherwise the change list comes first, and a heading appears
// just when there are lines to go under it.
QString tableImportText(const TableImport &import, Language lang)
{
    if (!import.error.isEmpty())
        return import.error;
    ConfigurationComparison cmp;
    cmp.changes = import.changes;
    QString text = changeListText(cmp, lang);
    if (!import.refused.isEmpty())
        text += QStringLiteral("\n\n") + tt::refusedHeading(lang) + u'\n' + import.refused.join(u'\n');
    if (!import.notes.isEmpty())
        text += QStringLiteral("\n\n") + tt::notesHeading(lang) + u'\n' + import.notes.join(u'\n');
    return text;
}

} // namespace olvec
