// Event log text: fixed columns per line, then the CSV export of the records;
// the same bytes read from a file under a size limit, a folder and a missing
// file in its place.
#include "device/EventLogReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace olvec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const EventLogReadResult r = parseEventLog(bytes);
    if (!r.ok)
        __builtin_trap();
    int expected = 0;
    for (const EventLogRecord &rec : r.records) {
        // Numbered from 1 without gaps; no field wider than its column.
        if (rec.ID != ++expected || rec.LOGDATE.str().size() > 20 || rec.LOGNAME.str().size() > 34
            || rec.LOGEVENT.str().size() > 100)
            __builtin_trap();
    }
    // At most one record per line.
    if (r.records.size() > size_t(bytes.count('\n') + bytes.count('\r') + 1))
        __builtin_trap();
    const QByteArray csv = eventLogCsv(r.records);
    if (!csv.startsWith("ID,LOGDATE,LOGNAME,LOGEVENT\r\n"))
        __builtin_trap();
    // One line per record: no control character of the log reaches the CSV.
    for (const char ch : csv)
        if (uchar(ch) < 0x20 && ch != '\r' && ch != '\n')
            __builtin_trap();
    if (csv.count('\n') != qsizetype(r.records.size()) + 1)
        __builtin_trap();
    // Under a small record limit: the same records, or a refusal.
    const int limit = int(size % 8);
    const EventLogReadResult few = parseEventLog(bytes, limit);
    if (few.ok != (r.records.size() <= size_t(limit)) || few.tooManyRecords == few.ok
        || (few.ok && few.records.size() != r.records.size()) || (!few.ok && !few.records.empty()))
        __builtin_trap();

    // From a file: the same records within the size limit, a refusal above
    // it; never a folder or a file that is not there.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        __builtin_trap();
    f.close();
    // One byte above the limit, or exactly at it.
    const qint64 maxSize = size % 3 == 0 ? qint64(size) - 1 : qint64(size);
    const EventLogReadResult file = readEventLogFile(path, maxSize);
    if (qint64(size) > maxSize ? file.ok || file.error.isEmpty()
                               : !file.ok || file.records.size() != r.records.size())
        __builtin_trap();
    if (readEventLogFile(dir.path()).ok || readEventLogFile(dir.filePath(QStringLiteral("missing.txt"))).ok)
        __builtin_trap();
    return 0;
}
