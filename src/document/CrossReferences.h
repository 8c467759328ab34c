#pragma once

#include "model/Summary.h"

namespace olvec {

class Configuration;

// Outputs' zones as the panel takes them: zones of the model only, and none
// for an output of type "scenario"; outputs' CHECKZONEC (assigned automatic
// zones with type C verification) and zones' BUSYOUT follow them. An output
// whose zones this changes gets its summary anew, worded for `src`. Changes
// nothing when they are already in line, as every edit leaves them.
void alignOutputZones(Configuration &c, SummarySource src);

// alignOutputZones(), then the other reverse references that the zone checks
// rely on: zones' BUSYSCENARIO (NUMZONES of the start methods in use of
// visible scenarios) and BUSYZONE (automatic type B zones naming another
// zone as adjacent).
void alignCrossReferences(Configuration &c, SummarySource src);

// Module relays that a visible switching action of a visible scenario
// names are in use: the document does not carry the relays' on/off state,
// and the panel switches them all the same.
void markSwitchedRelaysInUse(Configuration &c);

// Remembered serial of slot n := DEVADDR of module n for the visible modules
// 1 to 16; a slot without a visible module gets the unset serial.
void rememberModuleSerials(Configuration &c);

} // namespace olvec
