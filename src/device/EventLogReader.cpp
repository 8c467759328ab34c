#include "EventLogReader.h"

// Replaced by the fixed-column reader.
namespace olvec {
EventLogReadResult parseEventLog(const QByteArray &)
{
    return {};
}
EventLogReadResult readEventLogFile(const QString &)
{
    return {false, QStringLiteral("not built yet"), {}};
}
QByteArray eventLogCsv(const std::vector<EventLogRecord> &)
{
    return {};
}
} // namespace olvec
