#pragma once

#include "Language.h"

#include <memory>

namespace olvec {

class Configuration;

// Fills empty tables with the default configuration of the model in the
// configuration's language: menu, zones, scenario and module slots,
// channels, outputs, general settings, users, Contact-ID codes and lookup
// rows. The factory template is applied afterwards by the document layer.
void fillDefaults(Configuration &c);

// Common view filters.
namespace filters {
template <class R>
bool visible(const R &r)
{
    return r.VISIBLE;
}
} // namespace filters

} // namespace olvec
