#pragma once

// The document of a new configuration of `size` zones with zone 3
// switched on or off: the smallest pair of panel files that differ.
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

namespace olvec::test {

inline QByteArray zone3Document(bool on, int size = 8, Language lang = Language::EN)
{
    auto c = newConfiguration(size, lang);
    c->mtZone.editAt(2, [on](Zone &z) { z.CHECK = on; });
    return exportDocument(*c);
}

} // namespace olvec::test
