#pragma once

#include "Dialogs.h"
#include "TableTransfer.h"
#include "model/Language.h"
#include "model/Table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace olvec {

class Configuration;
class Lookup;

struct TableColumn {
    const char *key;
    Tr title;
    bool readOnly = false; // given out for reading, never taken in
    bool secret = false;   // the access code: only when asked for
    bool text = false;     // an empty cell is an empty text; elsewhere it keeps the value
};

// What a section says while a row is applied, kept instead of shown; the
// rows are applied without anyone to answer, so a question is answered No.
class CollectingDialogs : public Dialogs {
public:
    QStringList said;

    void message(const QString &text, const QString & = {}) override { said << text; }
    void information(const QString &text, const QString & = {}) override { said << text; }
    void warning(const QString &text, const QString & = {}) override { said << text; }
    void error(const QString &text, const QString & = {}) override { said << text; }
    bool question(const QString &text, const QString & = {}) override { return no(text); }
    bool warningQuestion(const QString &text, const QString & = {}) override { return no(text); }
    bool questionWithDetails(const QString &text, const QString &, const QString & = {},
                             const QString & = {}) override
    {
        return no(text);
    }
    void report(const QString &, const QString &) override {}
    int choice(const QString &text, const QStringList &, const QString & = {}) override
    {
        said << text;
        return -1;
    }
    QString openFileName(const QString &) override { return {}; }
    QString openFileNameIn(const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &) override { return {}; }

private:
    bool no(const QString &text)
    {
        said << text;
        return false;
    }
};

// One row being applied: its cells by column (nullopt: not given) and what
// it tells the person.
class TableRow {
public:
    TableRow(int number, Language lang, const std::vector<TableColumn> &columns, CollectingDialogs &dialogs,
             QStringList &notes);

    std::vector<std::optional<QString>> cells;

    int number() const { return m_number; }
    bool has(int column) const { return cells[size_t(column)].has_value(); }
    QString text(int column) const { return cells[size_t(column)].value_or(QString()).trimmed(); }
    QString title(int column) const { return m_columns[size_t(column)].title(m_lang); }

    // Readers of a given cell; false (with the row refused) when the cell
    // holds no such value.
    bool flag(int column, bool *value);
    bool number(int column, int *value);
    // One of `items` by its text (any case) or by its index.
    bool item(int column, const QStringList &items, int *value);
    // Zone numbers "1, 3, 5" of a model of `zones` zones; empty for none.
    bool zoneList(int column, int zones, std::vector<bool> *checked);

    // The text as a field of `width` characters takes it; a cut or changed
    // text is noted.
    QString fieldText(int column, int width);
    // A note that the field took `taken` for the cell's value.
    void noteTaken(int column, const QString &taken);

    // The row is refused: the section's last word since `mark`, or `why`.
    bool refuse(const QString &why);
    bool refuseSaid(qsizetype mark, const QString &fallback);
    bool refuseValue(int column);
    // Refused with what the section said since `mark`, or as a value of
    // `column` the control would not take.
    bool refuseSaidValue(qsizetype mark, int column);
    qsizetype mark() const { return m_dialogs.said.size(); }
    const QString &refusal() const { return m_refusal; }

private:
    int m_number;
    Language m_lang;
    const std::vector<TableColumn> &m_columns;
    CollectingDialogs &m_dialogs;
    QStringList &m_notes;
    QString m_refusal;
};

// A section's table: its columns, its records in the exported order and how
// a row reaches a record through the section's logic.
class SectionTable {
public:
    virtual ~SectionTable() = default;
    virtual const std::vector<TableColumn> &columns() const = 0;
    // The leading columns that name the record.
    virtual int identityColumns() const { return 1; }
    // Raw indexes of the records given out, in order.
    virtual std::vector<int> records() const = 0;
    virtual QStringList cells(int raw, TableHeader form) const = 0;
    // The record a row's identity cells name, or -1.
    virtual int find(const TableRow &row) const = 0;

    // Applies the row to the record as the person would: a record to be
    // switched on is switched first, then its panel filled and confirmed,
    // then a record to be switched off is switched. False when the section
    // refused the row.
    bool apply(int raw, TableRow &row);

protected:
    // Makes the record current (adding it to the list where the section
    // adds records); false, with the row refused, when it cannot.
    virtual bool reach(int raw, TableRow &row) = 0;
    virtual int onColumn() const = 0;
    // The current record's "On".
    virtual bool isOn() const = 0;
    // A click on the current record's "On" cell.
    virtual void clickOn() = 0;
    // The record's detail panel, filled from the row and confirmed.
    virtual bool panel(TableRow &row) = 0;

private:
    bool switchTo(bool on, TableRow &row);
};

// The raw index of the record numbered `id` (its ID as text), or -1.
template <class R>
int indexOfNumber(const Table<R> &t, const QString &id)
{
    return t.indexWhere([&](const R &r) { return QString::number(r.ID) == id; });
}

// Makes record `raw` current; false when the view does not hold it.
template <class R>
bool locateRaw(Table<R> &t, int raw)
{
    const R *wanted = &t.at(raw);
    return t.locate([wanted](const R &r) { return &r == wanted; });
}

std::unique_ptr<SectionTable> zoneTable(Configuration &c, Dialogs &dialogs);
std::unique_ptr<SectionTable> outputTable(Configuration &c, Dialogs &dialogs);
std::unique_ptr<SectionTable> userTable(Configuration &c, Dialogs &dialogs);
std::unique_ptr<SectionTable> scenarioTable(Configuration &c, Dialogs &dialogs);

// Cell texts as exported.
QString flagCell(bool on, TableHeader form, Language lang);
QString itemCell(int index, const QStringList &items, TableHeader form);
QString zoneListCell(int mask, int zones);
// The names of a lookup list by their number.
QStringList lookupItems(const Lookup &lookup);

} // namespace olvec
