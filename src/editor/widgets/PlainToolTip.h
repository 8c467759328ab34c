#pragma once

#include <QString>
#include <QTextDocument>

namespace olvec {

// A tooltip that shows `text` as it is: Qt renders a tooltip that merely
// looks like markup (a scenario named "<h1>BIG</h1>") as rich text, so such
// a text is escaped and its line breaks kept; any other stays as it is.
inline QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace olvec
