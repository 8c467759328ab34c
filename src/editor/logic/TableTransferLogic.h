#pragma once

#include "TableTransfer.h"

#include <QString>

namespace olvec {

class Configuration;
class Dialogs;

// "Export to CSV…", "Import from CSV…" and rows pasted into a grid, for the
// zones, outputs, users and scenarios sections. An import shows what it
// would change and the rows refused before anything changes; Yes puts it
// into the configuration at once, so that the window's next checkpoint
// makes it one step.
class TableTransferLogic {
public:
    TableTransferLogic(Configuration &c, Dialogs &dialogs);

    // False when cancelled or the file could not be written.
    bool exportSection(TableSection section);
    // True when the configuration changed.
    bool importSection(TableSection section);
    // Tab-separated rows from the clipboard, filling from the current row
    // of the section's grid down. True when the configuration changed.
    bool paste(TableSection section, const QString &text);

private:
    bool confirm(const TableImport &import);

    Configuration &m_c;
    Dialogs &m_dialogs;
};

} // namespace olvec
