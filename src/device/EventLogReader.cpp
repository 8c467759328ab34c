#include "EventLogReader.h"

#include <QFile>
#include <QStringDecoder>

namespace olvec {

namespace {

// Columns of a log line, counted from its first character that is not a
// blank or control character.
constexpr qsizetype dateStart = 0, dateLength = 20;
constexpr qsizetype nameStart = 21, nameLength = 34;
constexpr qsizetype eventStart = 56;

bool isBlankOrControl(QChar ch)
{
    return ch.unicode() <= 32;
}

bool isLineEnd(QChar ch)
{
    return ch == u'\n' || ch == u'\r';
}

// The event text is cut to its field's width; taking no more than that
// keeps long lines from being copied whole.
constexpr qsizetype eventLength = decltype(EventLogRecord::LOGEVENT)::width;

QString column(QStringView line, qsizetype start, qsizetype length)
{
    if (start >= line.size())
        return {};
    return line.mid(start, length).toString();
}

} // namespace

EventLogReadResult parseEventLog(const QByteArray &bytes)
{
    EventLogReadResult result;
    // Windows-1251 maps every byte to one character, so the columns of the
    // decoded text are those of the file.
    QStringDecoder decode("windows-1251");
    const QString text = decode(bytes);

    const qsizetype n = text.size();
    qsizetype pos = 0;
    int id = 0;
    while (true) {
        while (pos < n && isBlankOrControl(text[pos]))
            ++pos;
        if (pos >= n)
            break;
        qsizetype end = pos;
        while (end < n && !isLineEnd(text[end]))
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        EventLogRecord r;
        r.ID = ++id;
        r.LOGDATE = column(line, dateStart, dateLength);
        r.LOGNAME = column(line, nameStart, nameLength);
        r.LOGEVENT = column(line, eventStart, eventLength);
        result.records.push_back(std::move(r));
        pos = end;
    }
    return result;
}

EventLogReadResult readEventLogFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, f.errorString(), {}};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {false, f.errorString(), {}};
    return parseEventLog(bytes);
}

namespace {

// A field as CSV requires: quoted when it holds a separator, a quotation
// mark or a line break, with quotation marks doubled.
void appendCsvField(QString &out, const QString &field)
{
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\n')
                       || field.contains(u'\r');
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

} // namespace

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
