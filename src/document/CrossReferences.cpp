/*
 * Derives the masks by which zones, outputs and scenarios refer back to one another from the
 * records that hold the assignment itself. alignCrossReferences() starts with alignOutputZones(),
 * which trims the outputs' zones and fills BUSYOUT from the trimmed masks. Reverse masks are first
 * collected in vectors indexed by zone number minus one and written to the zone table afterwards.
 * The relay and serial functions at the end work on their own and use none of these masks.
 */
#include "CrossReferences.h"

#include "model/Configuration.h"
#include "model/ZoneList.h"

#include <vector>

namespace olvec {

namespace {
constexpr int automaticZone = 1;
constexpr int verificationB = 2;
constexpr int verificationC = 3;

// Bit n-1 for n in 1..32; 0 for any other n.
int bitOf(int n)
{
    // Zone 3 gives 4. The shift is unsigned because n = 32 reaches the sign bit of the int.
    return n >= 1 && n <= 32 ? int(1u << (n - 1)) : 0;
}

// Automatic zones with type C verification among the model's zones.
int typeCZones(const Configuration &c)
{
    int typeC = 0;
    for (const Zone &z : c.mtZone)
        if (z.ID >= 1 && z.ID <= c.modelSize() && z.IDTYPEZONE == automaticZone && z.IDVER == verificationC)
            typeC |= bitOf(z.ID);
    return typeC;
}
} // namespace

void alignOutputZones(Configuration &c, SummarySource src)
{
    const int n = c.modelSize();
    const int typeC = typeCZones(c);
    std::vector<int> busyOut(size_t(n), 0); // per zone number (index z-1)
    for (int i = 0; i < c.mtOuts.size(); ++i) {
        const Output &o = c.mtOuts.at(i);
        const int zones = takesZones(o) ? o.ADDEDZONE & c.zoneMask() : 0;
        const int marks = zones & typeC;
        if (zones != o.ADDEDZONE || marks != o.CHECKZONEC) {
            // Decided before the edit, because the edit overwrites ADDEDZONE before the summary is
            // due.
            const bool zonesChange = zones != o.ADDEDZONE;
            c.mtOuts.editAt(i, [&](Output &r) {
                r.ADDEDZONE = zones;
                r.CHECKZONEC = marks;
                if (zonesChange)
                    r.OUTSINFO = summary::output(c, r, zoneListText(zones, n), src);
            });
        }
        // The trimmed mask counts here: output 3 with mask 5 adds 4 to the entries of zones 1 and
        // 3.
        for (int z = 1; z <= n; ++z)
            if (zones & bitOf(z))
                busyOut[size_t(z - 1)] |= bitOf(o.ID);
    }
    for (int i = 0; i < c.mtZone.size(); ++i) {
        const Zone &z = c.mtZone.at(i);
        if (z.ID >= 1 && z.ID <= n && z.BUSYOUT != busyOut[size_t(z.ID - 1)])
            c.mtZone.editAt(i, [&](Zone &r) { r.BUSYOUT = busyOut[size_t(r.ID - 1)]; });
    }
}

void alignCrossReferences(Configuration &c, SummarySource src)
{
    alignOutputZones(c, src);
    const int n = c.modelSize();
    // Masks per zone number (index z-1), for the zones the model has.
    std::vector<int> busyScenario(size_t(n), 0), busyZone(size_t(n), 0);

    for (const Zone &z : c.mtZone) {
        if (z.ID < 1 || z.ID > n || z.IDTYPEZONE != automaticZone)
            continue;
        // CONZONE counts from 0: zone 2 with CONZONE 3 names zone 4, whose mask gains the value 2.
        const int adjacent = z.CONZONE + 1;
        if (z.IDVER == verificationB && adjacent != z.ID && adjacent >= 1 && adjacent <= n)
            busyZone[size_t(adjacent - 1)] |= bitOf(z.ID);
    }
    // Several records may carry the same scenario ID; they set the same bit, so repeats change
    // nothing.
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
        // Assigned, not merged, so bits of references that are gone disappear.
        z.BUSYSCENARIO = busyScenario[size_t(z.ID - 1)];
        z.BUSYZONE = busyZone[size_t(z.ID - 1)];
    });
}

void markSwitchedRelaysInUse(Configuration &c)
{
    quint64 visible = 0; // bit n: scenario n
    for (const Scenario &s : c.mtScenario)
        if (s.VISIBLE && s.ID >= 1 && s.ID < 64)
            visible |= quint64(1) << s.ID;
    quint32 switched = 0; // bit k: output k, as actions name them
    for (const Stage &st : c.mtStage)
        if (st.VISIBLE && actionSwitchesOutput(st.IDPARAM) && st.IDSCENARIO >= 1 && st.IDSCENARIO < 64
            && (visible >> st.IDSCENARIO & 1))
            switched |= quint32(st.NUMOUTS);
    if (switched == 0)
        return;
    for (int i = 0; i < c.mtOuts.size(); ++i) {
        const Output &o = c.mtOuts.at(i);
        // Bit k is output k here, unlike in bitOf(): NUMOUTS 512 marks output 9. CHECK is only
        // turned on, never off.
        if (o.IDDEV != 0 && !o.CHECK && o.ID >= 1 && o.ID < 32 && (switched >> o.ID & 1))
            c.mtOuts.editAt(i, [](Output &r) { r.CHECK = true; });
    }
}

void rememberModuleSerials(Configuration &c)
{
    // Slots count from 1 and the array from 0, so slot 3 is kept at index 2.
    for (int slot = 1; slot <= int(c.rememberedSerials.size()); ++slot) {
        const int i = c.mtDevice.indexOfId(slot);
        if (i < 0 || !c.mtDevice.at(i).VISIBLE)
            continue;
        // As the module section compares it: blanks are zeros.
        const QString serial = QString(c.mtDevice.at(i).DEVADDR.str()).replace(QLatin1Char(' '), QLatin1Char('0'));
        if (serial != QLatin1String("000-000-000"))
            c.rememberedSerials[size_t(slot - 1)] = serial;
    }
}

} // namespace olvec
