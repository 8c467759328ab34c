#pragma once

#include "Language.h"
#include "Records.h"

#include <memory>

namespace olvec {

class Configuration;

// Fills empty tables with the default configuration of the model in the
// configuration's language: menu, zones, scenario and module slots,
// channels, outputs, general settings, users, Contact-ID codes and lookup
// rows. The factory template is applied afterwards by the document layer.
void fillDefaults(Configuration &c);

// Action `n` of a scenario's block as a new scenario or a document's
// `stages` makes it: a hidden one-second delay.
Stage newAction(Language lang, int n, int scenario);

// Common view filters.
namespace filters {
template <class R>
bool visible(const R &r)
{
    return r.VISIBLE;
}
} // namespace filters

} // namespace olvec
