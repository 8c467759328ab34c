#pragma once

#include <QString>

namespace olvec {

// Text read from a file that is shown to the person (message boxes, the
// terminal, cells of an exported table) could carry terminal escape
// sequences or line breaks that forge further lines.

// `text` with every control character (C0, DEL, C1) and every line or
// paragraph separator replaced by a blank.
QString withoutControls(const QString &text);
// The same, in place, over `n` characters; whether any of them is `mark`
// or `other` (what a CSV cell must be quoted for).
bool replaceControls(QChar *text, qsizetype n, QChar mark, QChar other);

// Longest value from a document quoted in a message.
inline constexpr int maxShownValue = 40;

// A value from a document as a message quotes it: one line of printable
// characters (a line break shows as "¶", any other character that cannot
// be printed as "·"), cut after `maxLength` characters
// with "..." appended, so that a damaged file cannot flood the message.
QString shownValue(const QString &value, int maxLength = maxShownValue);

} // namespace olvec
