#pragma once

#include "analysis/ConfigurationComparison.h"
#include "model/ConfigurationSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace olvec {

class Configuration;

// The sections that go out to and come in from spreadsheets: one row per
// zone, output, user or scenario start method.
enum class TableSection { Zones, Outputs, Users, Scenarios };
// The header row: the editor's column titles in the configuration's
// language, or stable English keys for scripts.
enum class TableHeader { Titles, Keys };

// "zones", "outputs", "users", "scenarios"; nullopt for another word.
std::optional<TableSection> tableSectionNamed(const QString &word);

struct TableExportOptions {
    TableHeader header = TableHeader::Titles;
    // Access codes go out only when the person asks for them.
    bool accessCodes = false;
};

// The section as rows of cells, the header first.
QList<QStringList> tableRows(const Configuration &c, TableSection section, const TableExportOptions &options);
// The same as a CSV file for spreadsheets: UTF-8 with a byte order mark,
// cells guarded against formulas and control characters.
QByteArray exportTable(const Configuration &c, TableSection section, const TableExportOptions &options);

// What an import would do, worked out on a copy of the configuration:
// each row applied as the section's panel applies it when the person
// enters its values and presses OK. Nothing of the configuration changes.
struct TableImport {
    QString error;        // the whole file refused, in one line; nothing else then
    QStringList refused;  // "Row 3: ..." with the section's own message
    QStringList notes;    // unknown columns, cells the field cut
    std::vector<ConfigurationChange> changes;
    ConfigurationSnapshot after;

    bool changesAnything() const { return error.isEmpty() && !changes.empty(); }
};

// A table file's bytes (header row first).
TableImport previewTableFile(const Configuration &c, TableSection section, const QByteArray &bytes);
// Rows pasted from a spreadsheet (tab-separated text), filling the
// section's rows from position `fromRow` (0 = the first row as exported)
// down. Without a header row the cells stand in the exported order with
// the record's number left out, so a single column fills the names.
TableImport previewTablePaste(const Configuration &c, TableSection section, const QString &text, int fromRow);

// The position, among the rows the section gives out, of its current
// record; 0 without one.
int tableRowOfCurrent(const Configuration &c, TableSection section);

// Puts what the import would do into the configuration.
void applyTableImport(Configuration &c, const TableImport &import);

// The preview in one text: the change list, then the refused rows and the
// notes, each under its heading.
QString tableImportText(const TableImport &import, Language lang);

} // namespace olvec
