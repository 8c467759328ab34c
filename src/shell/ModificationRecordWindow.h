#pragma once

#include "book/ModificationRecords.h"
#include "model/Records.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace olvec {

class Dialogs;
class SiteBook;
struct ConfigurationReport;

// One modification record to fill in: each item with the change it comes
// from, the events of the visit's event log that name it, its result and
// a note; saved into the book, printed or saved as PDF.
class ModificationRecordWindow : public QWidget {
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnTest, ColumnChanges, ColumnEvidence, ColumnResult, ColumnNote, Columns };

    ModificationRecordWindow(SiteBook &book, Dialogs &dialogs, Language lang, qint64 recordId,
                             std::vector<EventLogRecord> log = {}, QWidget *parent = nullptr);

    // Prints the record; the program's print dialog by default.
    std::function<void(const ConfigurationReport &)> print;

    qint64 recordId() const { return m_id; }
    QTableWidget *items() const { return m_items; }
    QLabel *heading() const { return m_heading; }

    // Reads the record from the book again; false when it is gone.
    bool reload();
    // Hands the results that differ from the book's to it.
    bool save();
    void printRecord();
    // Asks for a file and writes the record there as PDF.
    void savePdf();
    // The record as it is printed, with the results as the window shows them.
    ConfigurationReport report() const;

private:
    ModificationRecord shown() const;

    SiteBook &m_book;
    Dialogs &m_dialogs;
    Language m_lang;
    qint64 m_id;
    std::vector<EventLogRecord> m_log;
    ModificationRecord m_record;
    QString m_site;
    QLabel *m_heading = nullptr;
    QTableWidget *m_items = nullptr;
};

} // namespace olvec
