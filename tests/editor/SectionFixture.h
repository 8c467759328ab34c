#pragma once

#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QString>

#include <functional>
#include <memory>

// Configurations for the zone, output and module section tests: a new
// editor's configuration, then the records a test relies on put into a
// known state, so that the tests hold whatever the factory template sets.
namespace olvec::test {

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Every zone on, automatic, without verification, adjacent zone itself,
// named "Z<n>", no in-use marks; every panel output without zones and
// Type C marks, not selected in a scenario action.
inline std::unique_ptr<Configuration> plainConfiguration(int modelSize, Language lang)
{
    auto c = newConfiguration(modelSize, lang);
    for (int i = 0; i < c->mtZone.size(); ++i) {
        c->mtZone.editAt(i, [](Zone &z) {
            z.CHECK = true;
            z.NAMEZONE = QStringLiteral("Z") + QString::number(z.ID);
            z.IDTYPEZONE = 1;
            z.IDVER = 0;
            z.TIMEVER = 5;
            z.CONZONE = z.ID - 1;
            z.IDINPUT = 0;
            z.BUSYOUT = z.BUSYSCENARIO = z.BUSYZONE = 0;
        });
    }
    for (int i = 0; i < c->mtOuts.size(); ++i) {
        c->mtOuts.editAt(i, [](Output &o) {
            o.NAMEOUTS = QStringLiteral("O") + QString::number(o.ID);
            o.ADDEDZONE = 0;
            o.CHECKZONEC = 0;
            o.TIMEOUTS = 0;
            o.CHECKOUTS = false;
        });
    }
    c->mtZone.first();
    c->mtOuts.setFiltered(false);
    c->mtOuts.first();
    return c;
}

inline void editZone(Configuration &c, int id, const std::function<void(Zone &)> &f)
{
    c.mtZone.editAt(c.mtZone.indexOfId(id), f);
}

inline const Zone &zoneAt(const Configuration &c, int id)
{
    return c.mtZone.at(c.mtZone.indexOfId(id));
}

inline void editOutput(Configuration &c, int id, const std::function<void(Output &)> &f)
{
    c.mtOuts.editAt(c.mtOuts.indexOfId(id), f);
}

inline const Output &outputAt(const Configuration &c, int id)
{
    return c.mtOuts.at(c.mtOuts.indexOfId(id));
}

inline bool hasOutput(const Configuration &c, int id)
{
    return c.mtOuts.indexOfId(id) >= 0;
}

} // namespace olvec::test
