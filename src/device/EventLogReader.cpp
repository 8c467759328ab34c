#include "EventLogReader.h"

#include "model/CsvField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace olvec {

namespace {

// Columns of a log line, counted from its first character that is not a
// blank or control character.
constexpr qsizetype dateStart = 0, dateLength = 20;
constexpr qsizetype nameStart = 21, nameLength = 34;
constexpr qsizetype eventStart = 56;
// The event text is cut to its field's width; taking no more than that
// keeps long lines from being copied whole.
constexpr qsizetype eventLength = decltype(EventLogRecord::LOGEVENT)::width;

// Windows-1251 is a single-byte code: one character per byte, so the
// columns of the file are those of the text, and a table of the 256
// characters decodes a column without decoding the whole file first.
const std::array<char16_t, 256> &windows1251()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QStringDecoder decode("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString ch = decode.isValid() ? decode(QByteArrayView(&byte, 1)) : QString();
            t[size_t(b)] = ch.size() == 1 ? ch[0].unicode() : (b < 128 ? char16_t(b) : char16_t(0xFFFD));
            decode.resetState();
        }
        return t;
    }();
    return table;
}

QString column(const char *line, qsizetype size, qsizetype start, qsizetype length)
{
    if (start >= size)
        return {};
    const qsizetype n = std::min(length, size - start);
    const auto &table = windows1251();
    QString s(n, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(table[uchar(line[start + i])]);
    return s;
}

bool isBlankOrControl(char b)
{
    return uchar(b) <= 32;
}

// Splits a log into the lines of its records, piece by piece. Each record
// starts at the first character that is not a blank or control character
// after a line end (or at the start of the file); a line ends at a line
// feed, with or without a carriage return before it, and a carriage return
// anywhere else belongs to the line. Of a line that crosses a piece's end
// only the bytes the columns read are kept, so neither the pieces' size nor
// a line's length weighs on the memory.
class EventLogLines {
public:
    static constexpr qsizetype kept = eventStart + eventLength;

    // Calls take(line, size) for each line that ends in the piece, in
    // order; take returns false to stop, and so does feed.
    template <class Take>
    bool feed(const char *data, qsizetype n, Take &&take)
    {
        qsizetype pos = 0;
        if (m_inLine) {
            const char *lf = static_cast<const char *>(std::memchr(data, '\n', size_t(n)));
            const qsizetype end = lf ? qsizetype(lf - data) : n;
            keep(data, end);
            if (!lf)
                return true;
            pos = end;
            if (!takeKept(take))
                return false;
        }
        while (true) {
            while (pos < n && isBlankOrControl(data[pos]))
                ++pos;
            if (pos >= n)
                return true;
            const char *lf = static_cast<const char *>(std::memchr(data + pos, '\n', size_t(n - pos)));
            if (!lf) {
                m_inLine = true;
                m_length = 0;
                keep(data + pos, n - pos);
                return true;
            }
            const qsizetype end = qsizetype(lf - data);
            if (!take(data + pos, withoutCarriageReturn(data + pos, end - pos)))
                return false;
            pos = end;
        }
    }

    // The last line, when the log does not end in a line feed.
    template <class Take>
    bool finish(Take &&take)
    {
        return !m_inLine || takeKept(take);
    }

private:
    static qsizetype withoutCarriageReturn(const char *line, qsizetype size)
    {
        return size > 0 && line[size - 1] == '\r' ? size - 1 : size;
    }

    void keep(const char *data, qsizetype n)
    {
        const qsizetype room = std::min(n, std::max<qsizetype>(0, kept - m_length));
        std::memcpy(m_line.data() + m_length, data, size_t(room));
        m_length += room;
        m_longer = m_longer || room < n;
    }

    template <class Take>
    bool takeKept(Take &&take)
    {
        // Beyond the kept bytes a carriage return changes no column.
        const qsizetype size = m_longer ? m_length : withoutCarriageReturn(m_line.data(), m_length);
        m_inLine = false;
        m_length = 0;
        m_longer = false;
        return take(m_line.data(), size);
    }

    std::array<char, kept> m_line{};
    qsizetype m_length = 0;
    bool m_inLine = false;
    bool m_longer = false;
};

EventLogRecord recordOf(int id, const char *line, qsizetype size)
{
    EventLogRecord r;
    r.ID = id;
    r.LOGDATE = column(line, size, dateStart, dateLength);
    r.LOGNAME = column(line, size, nameStart, nameLength);
    r.LOGEVENT = column(line, size, eventStart, eventLength);
    return r;
}

EventLogReadResult tooMany(int maxRecords)
{
    EventLogReadResult result;
    result.ok = false;
    result.tooManyRecords = true;
    result.error = QStringLiteral("Too many records: more than %1").arg(maxRecords);
    return result;
}

} // namespace

EventLogReadResult parseEventLog(const QByteArray &bytes, int maxRecords)
{
    // Counted first, so that the records take exactly the room they need
    // and a log of too many is refused before any is made.
    qint64 count = 0;
    const auto counted = [&](const char *, qsizetype) { return ++count <= maxRecords; };
    EventLogLines counter;
    if (counter.feed(bytes.constData(), bytes.size(), counted))
        counter.finish(counted);
    if (count > maxRecords)
        return tooMany(maxRecords);

    EventLogReadResult result;
    result.records.reserve(size_t(count));
    const auto take = [&](const char *line, qsizetype size) {
        result.records.push_back(recordOf(int(result.records.size()) + 1, line, size));
        return true;
    };
    EventLogLines lines;
    lines.feed(bytes.constData(), bytes.size(), take);
    lines.finish(take);
    return result;
}

EventLogFile::EventLogFile(const QString &path, qint64 maxSize, int maxRecords) : m_file(path)
{
    // A pipe would block the open for ever and a device never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        m_result = {false, QStringLiteral("Not a regular file: %1").arg(QDir::toNativeSeparators(path)), {}};
        return;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_result = {false, m_file.errorString(), {}};
        return;
    }
    const auto tooLarge = [&](qint64 size) {
        m_result = {false, QStringLiteral("The file is too large: %1 bytes, at most %2").arg(size).arg(maxSize), {}};
    };
    if (m_file.size() > maxSize) {
        tooLarge(m_file.size());
        return;
    }

    // The first pass counts, so that a log of too many records is refused
    // before any is made or written. One byte beyond the limit tells a
    // file that grew meanwhile.
    qint64 count = 0;
    const auto counted = [&](const char *, qsizetype) { return ++count <= maxRecords; };
    EventLogLines lines;
    bool more = true;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    while (more && m_size <= maxSize) {
        const qint64 got = m_file.read(piece.data(), std::min<qint64>(pieceSize, maxSize + 1 - m_size));
        if (got < 0) {
            m_result = {false, m_file.errorString(), {}};
            return;
        }
        if (got == 0)
            break;
        m_size += got;
        more = lines.feed(piece.constData(), got, counted);
    }
    if (m_size > maxSize) {
        tooLarge(m_size);
        return;
    }
    if (more)
        lines.finish(counted);
    if (count > maxRecords) {
        m_result = tooMany(maxRecords);
        return;
    }
    m_count = int(count);
}

bool EventLogFile::read(const std::function<void(const EventLogRecord &)> &take)
{
    if (!m_result.ok)
        return false;
    // The second pass reads what the first counted, and no more, however
    // the file changed meanwhile.
    if (!m_file.seek(0)) {
        m_result = {false, m_file.errorString(), {}};
        return false;
    }
    int id = 0;
    const auto each = [&](const char *line, qsizetype size) {
        if (id == m_count)
            return false;
        take(recordOf(++id, line, size));
        return true;
    };
    EventLogLines lines;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    qint64 done = 0;
    bool more = true;
    while (more && done < m_size) {
        const qint64 got = m_file.read(piece.data(), std::min<qint64>(pieceSize, m_size - done));
        if (got < 0) {
            m_result = {false, m_file.errorString(), {}};
            return false;
        }
        if (got == 0)
            break;
        done += got;
        more = lines.feed(piece.constData(), got, each);
    }
    if (more)
        lines.finish(each);
    return true;
}

EventLogReadResult readEventLogFile(const QString &path, qint64 maxSize)
{
    EventLogFile file(path, maxSize);
    EventLogReadResult result = file.result();
    if (!result.ok)
        return result;
    result.records.reserve(size_t(file.recordCount()));
    if (!file.read([&](const EventLogRecord &r) { result.records.push_back(r); }))
        result.ok = false, result.error = file.result().error;
    return result;
}

void appendCsvRecord(QString &out, const EventLogRecord &r)
{
    out += QString::number(r.ID);
    out += u',';
    appendCsvField(out, r.LOGDATE);
    out += u',';
    appendCsvField(out, r.LOGNAME);
    out += u',';
    appendCsvField(out, r.LOGEVENT);
    out += QLatin1String("\r\n");
}

QByteArray eventLogCsv(const std::vector<EventLogRecord> &records)
{
    QString out = QString::fromLatin1(eventLogCsvHeader);
    for (const EventLogRecord &r : records)
        appendCsvRecord(out, r);
    return out.toUtf8();
}

} // namespace olvec
