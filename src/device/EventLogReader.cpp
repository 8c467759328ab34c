#include "EventLogReader.h"

#include "model/ShownText.h"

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

} // namespace

EventLogReadResult parseEventLog(const QByteArray &bytes, int maxRecords)
{
    EventLogReadResult result;
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();

    // Each record starts at the first character that is not a blank or
    // control character after a line end (or at the start of the file).
    // Counted first, so that the records take exactly the room they need
    // and a log of too many is refused before any is made.
    const auto forEachLine = [&](auto &&take) {
        qsizetype pos = 0;
        while (true) {
            while (pos < n && isBlankOrControl(data[pos]))
                ++pos;
            if (pos >= n)
                return;
            const char *lf = static_cast<const char *>(std::memchr(data + pos, '\n', size_t(n - pos)));
            const qsizetype end = lf ? qsizetype(lf - data) : n;
            if (!take(pos, end))
                return;
            pos = end;
        }
    };
    qint64 count = 0;
    forEachLine([&](qsizetype, qsizetype) { return ++count <= maxRecords; });
    if (count > maxRecords) {
        result.ok = false;
        result.tooManyRecords = true;
        result.error = QStringLiteral("Too many records: more than %1").arg(maxRecords);
        return result;
    }

    result.records.reserve(size_t(count));
    int id = 0;
    forEachLine([&](qsizetype pos, qsizetype end) {
        // A line ends at a line feed, with or without a carriage return
        // before it; a carriage return anywhere else belongs to the line.
        const char *line = data + pos;
        qsizetype size = end - pos;
        if (size > 0 && line[size - 1] == '\r')
            --size;
        EventLogRecord &r = result.records.emplace_back();
        r.ID = ++id;
        r.LOGDATE = column(line, size, dateStart, dateLength);
        r.LOGNAME = column(line, size, nameStart, nameLength);
        r.LOGEVENT = column(line, size, eventStart, eventLength);
        return true;
    });
    return result;
}

EventLogReadResult readEventLogFile(const QString &path, qint64 maxSize)
{
    // A pipe would block the open for ever and a device never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {false, QStringLiteral("Not a regular file: %1").arg(QDir::toNativeSeparators(path)), {}, false, true};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, f.errorString(), {}};
    const auto tooLarge = [&](qint64 size) {
        return EventLogReadResult{
            false, QStringLiteral("The file is too large: %1 bytes, at most %2").arg(size).arg(maxSize), {}};
    };
    if (f.size() > maxSize)
        return tooLarge(f.size());
    // One byte beyond the limit tells a file that grew meanwhile.
    const QByteArray bytes = f.read(maxSize + 1);
    if (f.error() != QFileDevice::NoError)
        return {false, f.errorString(), {}};
    if (bytes.size() > maxSize)
        return tooLarge(bytes.size());
    return parseEventLog(bytes);
}

namespace {

// A cell that a spreadsheet would take for a formula: its first character
// that is not a blank starts one.
bool looksLikeFormula(const QString &cell)
{
    for (QChar ch : cell) {
        if (ch == u' ')
            continue;
        return ch == u'=' || ch == u'+' || ch == u'-' || ch == u'@';
    }
    return false;
}

} // namespace

// A field as CSV requires: quoted when it holds a separator or a quotation
// mark, with quotation marks doubled. The log is a file from
// outside: its control characters would reach a terminal as escape
// sequences, so they become blanks, and a cell that would run as a formula
// starts with an apostrophe.
void appendCsvField(QString &out, const QString &text)
{
    QString field = withoutControls(text);
    if (looksLikeFormula(field))
        field.prepend(u'\'');
    // Line breaks are blanks by now: a separator or a quotation mark is left.
    const bool quote = field.contains(u',') || field.contains(u'"');
    if (!quote) {
        out += field;
        return;
    }
    out += u'"';
    for (QChar ch : field) {
        if (ch == u'"')
            out += u'"';
        out += ch;
    }
    out += u'"';
}

QByteArray eventLogCsv(const std::vector<EventLogRecord> &records)
{
    QString out = QStringLiteral("ID,LOGDATE,LOGNAME,LOGEVENT\r\n");
    for (const EventLogRecord &r : records) {
        out += QString::number(r.ID);
        out += u',';
        appendCsvField(out, r.LOGDATE);
        out += u',';
        appendCsvField(out, r.LOGNAME);
        out += u',';
        appendCsvField(out, r.LOGEVENT);
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

} // namespace olvec
