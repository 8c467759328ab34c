#pragma once

#include <QWidget>

namespace olvec {

class Configuration;
class RecordGrid;

// Extension modules assigned to the panel (the visible slots).
class ModulesPage : public QWidget {
    Q_OBJECT
public:
    explicit ModulesPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *grid() const { return m_grid; }
    // The "On" column shows check boxes only while a module is assigned.
    void refresh();

private:
    Configuration &m_c;
    RecordGrid *m_grid = nullptr;
};

} // namespace olvec
