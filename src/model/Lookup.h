#pragma once

#include "FixedText.h"

#include <QString>

#include <utility>
#include <vector>

namespace olvec {

// A lookup table: ID -> display NAME, in the configuration's language.
class Lookup {
public:
    struct Row {
        int ID;
        QString NAME;
    };

    explicit Lookup(int width = 30) : m_width(width) {}

    void clear() { m_rows.clear(); }
    void append(int id, const QString &name) { m_rows.push_back({id, cutToWidth(name, m_width)}); }

    // NAME of the row with this ID, or empty text when there is none.
    QString name(int id) const
    {
        for (const auto &r : m_rows)
            if (r.ID == id)
                return r.NAME;
        return {};
    }
    const std::vector<Row> &rows() const { return m_rows; }
    int width() const { return m_width; }

private:
    int m_width;
    std::vector<Row> m_rows;
};

} // namespace olvec
