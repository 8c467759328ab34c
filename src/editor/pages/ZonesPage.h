#pragma once

#include <QWidget>

#include <memory>

namespace olvec {

class Configuration;
class Dialogs;
class RecordGrid;
class ZoneDetailPanel;
class ZoneLogic;

// Zones: one row per zone of the model, switched on and off in the "On"
// column and edited in the row detail panel.
class ZonesPage : public QWidget {
    Q_OBJECT
public:
    ZonesPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~ZonesPage() override;

    RecordGrid *grid() const { return m_grid; }
    ZoneDetailPanel *detailPanel() const { return m_panel; }
    ZoneLogic &logic() { return *m_logic; }

    // After a document was read.
    void reload();

private:
    void render();

    Configuration &m_c;
    std::unique_ptr<ZoneLogic> m_logic;
    RecordGrid *m_grid = nullptr;
    ZoneDetailPanel *m_panel = nullptr;
    int m_scrollListener = 0;
};

} // namespace olvec
