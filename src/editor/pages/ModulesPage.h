#pragma once

#include <QWidget>

#include <memory>

class QPushButton;

namespace olvec {

class Configuration;
class Dialogs;
class ModuleDetailPanel;
class ModuleLogic;
class RecordGrid;

// Extension modules assigned to the panel (the visible slots), with the
// buttons that assign and remove a module and the row detail panel for its
// name and serial number.
class ModulesPage : public QWidget {
    Q_OBJECT
public:
    ModulesPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~ModulesPage() override;

    RecordGrid *grid() const { return m_grid; }
    ModuleDetailPanel *detailPanel() const { return m_panel; }
    ModuleLogic &logic() { return *m_logic; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }

    // Shows the section's state again.
    void refresh();
    // After a document was read.
    void reload();

private:
    Configuration &m_c;
    std::unique_ptr<ModuleLogic> m_logic;
    RecordGrid *m_grid = nullptr;
    ModuleDetailPanel *m_panel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    int m_scrollListener = 0;
};

} // namespace olvec
