#include "CrossReferences.h"

#include "model/Configuration.h"

#include <vector>

namespace olvec {

namespace {
constexpr int automaticZone = 1;
constexpr int verificationB = 2;
constexpr int verificationC = 3;

// Bit n-1 for n in 1..32; 0 for any other n.
int bitOf(int n)
{
    return n >= 1 && n <= 32 ? int(1u << (n - 1)) : 0;
}
} // namespace

void alignCrossReferences(Configuration &c)
{
    const int n = c.modelSize();
    // Masks per zone number (index z-1), for the zones the model has.
    std::vector<int> busyOut(size_t(n), 0), busyScenario(size_t(n), 0), busyZone(size_t(n), 0);
    int typeC = 0;

    for (const Zone &z : c.mtZone) {
        if (z.ID < 1 || z.ID > n || z.IDTYPEZONE != automaticZone)
            continue;
        if (z.IDVER == verificationC)
            typeC |= bitOf(z.ID);
        const int adjacent = z.CONZONE + 1;
        if (z.IDVER == verificationB && adjacent != z.ID && adjacent >= 1 && adjacent <= n)
            busyZone[size_t(adjacent - 1)] |= bitOf(z.ID);
    }
    for (const Output &o : c.mtOuts)
        for (int z = 1; z <= n; ++z)
            if (o.ADDEDZONE & bitOf(z))
                busyOut[size_t(z - 1)] |= bitOf(o.ID);
    for (const Scenario &s : c.mtScenario) {
        if (!s.VISIBLE || !s.CHECK)
            continue;
        for (int z = 1; z <= n; ++z)
            if (s.NUMZONES & bitOf(z))
                busyScenario[size_t(z - 1)] |= bitOf(s.ID);
    }

    c.mtZone.editAll([&](Zone &z) {
        if (z.ID < 1 || z.ID > n)
            return;
        z.BUSYOUT = busyOut[size_t(z.ID - 1)];
        z.BUSYSCENARIO = busyScenario[size_t(z.ID - 1)];
        z.BUSYZONE = busyZone[size_t(z.ID - 1)];
    });
    c.mtOuts.editAll([&](Output &o) { o.CHECKZONEC = o.ADDEDZONE & typeC; });
}

void rememberModuleSerials(Configuration &c)
{
    for (int slot = 1; slot <= int(c.rememberedSerials.size()); ++slot) {
        const int i = c.mtDevice.indexWhere([slot](const Device &d) { return d.ID == slot; });
        if (i < 0 || !c.mtDevice.at(i).VISIBLE)
            continue;
        // As the module section compares it: blanks are zeros.
        const QString serial = QString(c.mtDevice.at(i).DEVADDR.str()).replace(QLatin1Char(' '), QLatin1Char('0'));
        if (serial != QLatin1String("000-000-000"))
            c.rememberedSerials[size_t(slot - 1)] = serial;
    }
}

} // namespace olvec
