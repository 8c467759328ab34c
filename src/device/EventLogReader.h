#pragma once

#include "model/Records.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace olvec {

// One file of the panel's event log: 8-bit text, one event per line in
// fixed columns.
struct EventLogReadResult {
    bool ok = true;
    QString error; // the system's message when the file cannot be read
    std::vector<EventLogRecord> records;
    bool tooManyRecords = false; // refused: more lines than the record limit
};

// Largest log file read. Real logs are far smaller.
inline constexpr qint64 maxEventLogSize = 64 * 1024 * 1024;
// Most records read from one log. A record takes some 100 to 500 bytes
// however short its line, so the number of lines, not the file's size,
// bounds the memory: a log of more is refused before any record is made.
inline constexpr int maxEventLogRecords = 1'000'000;

EventLogReadResult parseEventLog(const QByteArray &bytes, int maxRecords = maxEventLogRecords);
// Refuses what is not a plain file and anything above `maxSize` bytes,
// also when the file grows while it is read.
EventLogReadResult readEventLogFile(const QString &path, qint64 maxSize = maxEventLogSize);

// A log file read piece by piece, so that what is done with its records
// costs no memory in the size of the file: opening checks the file and
// counts its records, refusing as readEventLogFile does (result() then says
// why); read() hands the records over in order.
class EventLogFile {
public:
    explicit EventLogFile(const QString &path, qint64 maxSize = maxEventLogSize,
                          int maxRecords = maxEventLogRecords);
    // Bytes read at a time.
    static constexpr qint64 pieceSize = 256 * 1024;

    // ok, or the refusal with its message; never holds records.
    const EventLogReadResult &result() const { return m_result; }
    int recordCount() const { return m_count; }
    // The records counted, each handed to `take`; false when the file
    // cannot be read (result() says why).
    bool read(const std::function<void(const EventLogRecord &)> &take);

private:
    QFile m_file;
    EventLogReadResult m_result;
    qint64 m_size = 0;
    int m_count = 0;
};

// The records as CSV (header ID,LOGDATE,LOGNAME,LOGEVENT; UTF-8). Control
// characters in a cell become blanks; a cell that a spreadsheet would run
// as a formula gets a leading apostrophe.
QByteArray eventLogCsv(const std::vector<EventLogRecord> &records);
inline constexpr char eventLogCsvHeader[] = "ID,LOGDATE,LOGNAME,LOGEVENT\r\n";
// Appends one record's CSV line, line end included.
void appendCsvRecord(QString &out, const EventLogRecord &r);

} // namespace olvec
