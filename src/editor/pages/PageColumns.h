#pragma once

#include "editor/widgets/GridColumn.h"
#include "model/ModelTexts.h"

#include <initializer_list>
#include <vector>

namespace olvec {

struct ColumnPlan {
    const char *field;
    int width = 0; // 0 stretches
    bool editable = false;
};

// Grid columns titled from the model's title table in `lang`.
inline std::vector<GridColumn> gridColumns(texts::Grid grid, Language lang, std::initializer_list<ColumnPlan> plan)
{
    std::vector<GridColumn> cols;
    for (const auto &p : plan)
        cols.push_back({QString::fromLatin1(p.field), gridTitle(grid, p.field, lang), p.width, p.editable});
    return cols;
}

// Width of the "On" column.
inline constexpr int checkColumnWidth = 40;

} // namespace olvec
