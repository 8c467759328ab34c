#pragma once

#include <QWidget>

class QStackedWidget;

namespace olvec {

class Configuration;
class RecordGrid;

// General settings: the three entries of mtGenRun on the left, the page of
// the selected entry (delays, day/night, log language) on the right.
class GeneralSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit GeneralSettingsPage(Configuration &c, QWidget *parent = nullptr);
    ~GeneralSettingsPage() override;

    RecordGrid *grid() const { return m_grid; }
    QStackedWidget *innerPages() const { return m_pages; }
    // Shows the inner page of entry `id` (1 delays, 2 day/night, 3 language).
    void showEntryPage(int id);

private:
    Configuration &m_c;
    int m_listener = 0;
    RecordGrid *m_grid = nullptr;
    QStackedWidget *m_pages = nullptr;
};

} // namespace olvec
