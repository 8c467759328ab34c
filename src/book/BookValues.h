#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// How the book's tables hold times and texts, shared by its storage classes.
namespace olvec::bookValues {

inline QString stamp(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

inline QDateTime fromStamp(const QString &s)
{
    return QDateTime::fromString(s, Qt::ISODateWithMs);
}

// Qt binds a null text as SQL's NULL: an empty field is an empty text.
inline QVariant text(const QString &s)
{
    return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s);
}

inline bool hasControls(const QString &text, bool lineBreaks)
{
    for (const QChar c : text) {
        if (lineBreaks && (c == u'\n' || c == u'\t'))
            continue;
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

} // namespace olvec::bookValues
