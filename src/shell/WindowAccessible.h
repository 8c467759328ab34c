#pragma once

namespace olvec {

// The program's own windows are plain widgets with a window's flag (the
// Sites window, the modification record, the model choice, progress).
// Screen readers were told each is a filler, not a window: they neither
// announce it on opening nor list it among the windows. Such a widget is
// reported as a window; every other widget keeps its role.
void installWindowAccessible();

} // namespace olvec
