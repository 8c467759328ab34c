#pragma once

#include "model/Records.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace olvec {

// One file of the panel's event log: 8-bit text, one event per line in
// fixed columns.
struct EventLogReadResult {
    bool ok = true;
    QString error; // the system's message when the file cannot be read
    std::vector<EventLogRecord> records;
    bool tooManyRecords = false; // refused: more lines than the record limit
    bool notRegular = false;     // refused: a folder, pipe or device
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

// The records as CSV (header ID,LOGDATE,LOGNAME,LOGEVENT; UTF-8). Control
// characters in a cell become blanks; a cell that a spreadsheet would run
// as a formula gets a leading apostrophe.
QByteArray eventLogCsv(const std::vector<EventLogRecord> &records);
// Appends one such cell to a CSV line.
void appendCsvField(QString &out, const QString &text);

} // namespace olvec
