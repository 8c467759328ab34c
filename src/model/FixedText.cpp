/*
 * Cuts by code points, not UTF-16 units, so a surrogate pair counts as one character and is not
 * split.
 */
#include "FixedText.h"

namespace olvec {

QString cutToWidth(const QString &s, int width)
{
    if (s.size() <= width) // UTF-16 units never undercount code points
        return s;
    int chars = 0;
    int i = 0;
    while (i < s.size() && chars < width) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            i += 2;
        else
            ++i;
        ++chars;
    }
    return s.left(i);
}

} // namespace olvec
