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
};

EventLogReadResult parseEventLog(const QByteArray &bytes);
EventLogReadResult readEventLogFile(const QString &path);

// The records as CSV (header ID,LOGDATE,LOGNAME,LOGEVENT; UTF-8).
QByteArray eventLogCsv(const std::vector<EventLogRecord> &records);

} // namespace olvec
