#pragma once

#include <QWidget>

#include <memory>

namespace olvec {

class Configuration;
class Dialogs;
class OutputDetailPanel;
class OutputLogic;
class RecordGrid;

// Outputs of the panel and of its modules, switched on and off in the "On"
// column and edited in the row detail panel; grouped by carrying module once
// modules come into play.
class OutputsPage : public QWidget {
    Q_OBJECT
public:
    OutputsPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~OutputsPage() override;

    RecordGrid *grid() const { return m_grid; }
    OutputDetailPanel *detailPanel() const { return m_panel; }
    OutputLogic &logic() { return *m_logic; }

    // Grouping by module, once on, stays on.
    void setGroupedByModule(bool on);
    bool groupedByModule() const { return m_grouped; }

    // After a document was read.
    void reload();

private:
    void render();
    void applyGrouping(bool on);

    Configuration &m_c;
    std::unique_ptr<OutputLogic> m_logic;
    RecordGrid *m_grid = nullptr;
    OutputDetailPanel *m_panel = nullptr;
    bool m_grouped = false;
    int m_scrollListener = 0;
};

} // namespace olvec
