#pragma once

#include "EventLogPreview.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPrinter;
class QPushButton;

namespace olvec {

class Configuration;
class Dialogs;
class EventLogLogic;

class RecordGrid;

// The panel's event log: read, print and clear buttons above the list,
// which has a filter row. Printing goes through a landscape print preview
// of the rows the list shows.
class EventLogPage : public QWidget {
    Q_OBJECT
public:
    EventLogPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~EventLogPage() override;

    RecordGrid *grid() const { return m_grid; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *clearButton() const { return m_clear; }
    EventLogLogic &logic() { return *m_logic; }

    // The open print preview, or nullptr.
    EventLogPreview *printPreview() const { return m_preview; }
    // Opens the print preview of the list (the question has been asked).
    void openPrintPreview();

private:
    Configuration &m_c;
    std::unique_ptr<EventLogLogic> m_logic;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<EventLogPreview> m_preview;
    RecordGrid *m_grid = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace olvec
