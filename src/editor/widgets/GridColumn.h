#pragma once

#include <QString>

namespace olvec {

// A shown column of a record grid. The title may carry a group title
// before a "|" ("Налаштування зон|Зона"); columns next to each other with
// the same group share one heading above their titles.
struct GridColumn {
    QString field;        // record field, e.g. "ZNEINFO"
    QString title;        // "group|column" or just "column"
    int width = 0;        // pixels; 0 stretches
    bool editable = false; // typed into in the cell (Contact-ID codes only)
};

} // namespace olvec
