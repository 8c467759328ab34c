#pragma once

#include <QWidget>

class QPushButton;

namespace olvec {

class Configuration;
class RecordGrid;

// The panel's event log: read, print and clear buttons above the list,
// which has a filter row.
class EventLogPage : public QWidget {
    Q_OBJECT
public:
    explicit EventLogPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *grid() const { return m_grid; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *clearButton() const { return m_clear; }

private:
    RecordGrid *m_grid = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace olvec
