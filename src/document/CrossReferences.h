#pragma once

namespace olvec {

class Configuration;

// Recomputes the reverse references that the zone checks rely on from what
// the tables hold now: zones' BUSYOUT (outputs' ADDEDZONE), BUSYSCENARIO
// (NUMZONES of the start methods in use of visible scenarios) and BUSYZONE
// (automatic type B zones naming another zone as adjacent), and outputs'
// CHECKZONEC (assigned automatic zones with type C verification).
void alignCrossReferences(Configuration &c);

// Remembered serial of slot n := DEVADDR of module n for the visible modules
// 1 to 16 that have one. The others keep what this editor remembers: a read
// never forgets a serial confirmed here, so a module that comes back in its
// slot still blocks its serial for the other slot.
void rememberModuleSerials(Configuration &c);

} // namespace olvec
