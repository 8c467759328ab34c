#pragma once

#include <QWidget>

namespace olvec {

class Configuration;
class RecordGrid;

// Outputs of the panel and of its modules; grouped by carrying module once
// modules come into play.
class OutputsPage : public QWidget {
    Q_OBJECT
public:
    explicit OutputsPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *grid() const { return m_grid; }
    void setGroupedByModule(bool on);
    bool groupedByModule() const { return m_grouped; }

private:
    Configuration &m_c;
    RecordGrid *m_grid = nullptr;
    bool m_grouped = false;
};

} // namespace olvec
