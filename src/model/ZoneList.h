#pragma once

#include <QString>

namespace olvec {

// "1,2,3,4": the zones whose bit is set (bit z-1 = zone z), ascending,
// for zones 1 to modelSize.
QString zoneListText(int mask, int modelSize);

// Mask of the zones a zone list names. Items between commas are read as
// integers (not a number: 0); numbers outside 1 to modelSize are ignored,
// and so is a trailing comma.
int parseZoneList(const QString &text, int modelSize);

} // namespace olvec
