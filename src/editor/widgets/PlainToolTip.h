#pragma once

#include <QString>

namespace olvec {

// A tooltip that shows `text` as it is: Qt renders a tooltip that merely
// looks like markup (a scenario named "<h1>BIG</h1>") as rich text, so the
// text is escaped and its line breaks kept.
inline QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace olvec
