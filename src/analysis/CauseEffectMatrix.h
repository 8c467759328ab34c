#pragma once

#include "model/Language.h"

#include <QString>
#include <QStringList>

#include <span>
#include <unordered_map>
#include <vector>

namespace olvec {

class Configuration;

// What a configuration makes the panel do: one row per cause (a zone's fire
// or pre-fire, an input's condition, a panel-wide start condition), one
// column per output that is on, and in each cell the switchings with their
// delays. Only rows and columns that hold something are kept. Cells of
// causes started by the same start methods share one list of switchings:
// with scenarios started from every zone, a copy per zone was most of it.
class CauseEffectMatrix {
public:
    // The zone's own fire alarm through the outputs' zone assignment; the
    // other causes carry the scenarios' start condition, 0 to 11.
    static constexpr int zoneFire = -1;

    struct Cause {
        int zone = 0;      // zone number; 0 for a panel-wide condition
        int condition = 0; // zoneFire or a start condition
        QString label;
    };
    struct Effect {
        int output = 0;    // output ID
        QString label;
    };
    // One switching of an output.
    struct Entry {
        bool on = true;
        int delay = 0;       // seconds from the cause
        bool afterUntimedStep = false; // follows a repeat or pause step
        // What lies behind it, as two parts of text (cellSource() joins
        // them): the matrix's texts at these places; -1 for none.
        int source = -1;
        int sourceDetail = -1;
    };
    struct Cell {
        int row = 0;
        int column = 0;
        std::span<const Entry> entries; // in the order the panel would meet them
        int list = 0; // cells of one matrix with the same list hold the same entries
    };

    // Builds the matrix of `c` with labels in the configuration's language.
    explicit CauseEffectMatrix(const Configuration &c);
    // The cells look into the matrix's own lists: moved, never copied.
    CauseEffectMatrix(CauseEffectMatrix &&) = default;
    CauseEffectMatrix &operator=(CauseEffectMatrix &&) = default;
    CauseEffectMatrix(const CauseEffectMatrix &) = delete;
    CauseEffectMatrix &operator=(const CauseEffectMatrix &) = delete;

    Language language() const { return m_lang; }
    const std::vector<Cause> &causes() const { return m_causes; }
    const std::vector<Effect> &effects() const { return m_effects; }
    // Cells that hold something, by row and then column.
    const std::vector<Cell> &cells() const { return m_cells; }
    // The cell at (row, column), or nullptr when it is empty.
    const Cell *cellAt(int row, int column) const;

    // How many lists the cells share among them.
    size_t listCount() const { return m_lists.size(); }

    // "● 10 с" and the like, entries joined by "; ".
    QString cellText(const Cell &cell) const;
    // The same for a cell of at most `maxEntries` switchings; for a longer
    // one their count and the span of their delays, "64 ● / 64 ○, 0 с – 2 хв"
    // (with "*" when some follow a repeat or pause step).
    QString cellSummary(const Cell &cell, int maxEntries) const;
    // One line per entry: what in the configuration makes it.
    QString cellSource(const Cell &cell) const;
    // Seconds as the cells show them: whole minutes in minutes.
    QString delayText(int seconds) const;
    // The lines printed under the matrix.
    QStringList legend() const;

private:
    Language m_lang;
    std::vector<Cause> m_causes;
    std::vector<Effect> m_effects;
    std::vector<Cell> m_cells;
    std::vector<std::vector<Entry>> m_lists; // the cells' entries
    // By list, made when first asked: cellText(), and cellSummary() past
    // its limit (the summary does not depend on the limit).
    mutable std::vector<QString> m_listTexts;
    mutable std::vector<QString> m_listSummaries;
    // Whether the cell is one of this matrix's (the caches are by list).
    bool ownsList(const Cell &cell) const;
    std::vector<int> m_cellIndex; // row * columns + column -> index into m_cells, or -1
    // Made once per output, start method and action, not per cell entry:
    // the largest configuration has tens of thousands of entries. An
    // action's line for one of its outputs is worded when first shown.
    mutable std::vector<QString> m_texts;
    struct ActionWords {
        QString name, kind, delay, after;
    };
    struct Deferred {
        int action = -1; // into m_actionWords; -1 when the text is made
        int column = -1; // into m_outputNames
    };
    std::vector<Deferred> m_deferred; // by text
    std::vector<ActionWords> m_actionWords;
    std::vector<QString> m_outputNames; // by candidate column
    mutable std::unordered_map<int, QString> m_delayTexts; // by seconds
    int addText(const QString &t)
    {
        m_texts.push_back(t);
        m_deferred.emplace_back();
        return int(m_texts.size()) - 1;
    }
    int addActionText(int action, int column)
    {
        m_texts.emplace_back();
        m_deferred.push_back({action, column});
        return int(m_texts.size()) - 1;
    }
    const QString &text(int i) const;
};

} // namespace olvec
