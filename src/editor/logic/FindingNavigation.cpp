/*
 * Turns a finding of the configuration check into two moves of a table's current row. The section
 * number picks the menu row first; the record's kind then picks the table, and its id and sub pick
 * the row. If either step finds nothing the result is false, and rows made current before that
 * stay so.
 */
#include "FindingNavigation.h"

#include "model/Configuration.h"

namespace olvec {

namespace {

bool locateScenarioRow(Configuration &c, int id, int condition)
{
    return c.mtScenario.locate([&](const Scenario &s) { return s.ID == id && s.IDACTION == condition; });
}

} // namespace

bool goToFinding(Configuration &c, const CheckFinding &f)
{
    const int section = int(f.section());
    if (!c.mtMenu.locateId(section))
        return false;
    using K = CheckRecord::Kind;
    const CheckRecord &r = f.record;
    const int id = r.id;
    switch (r.kind) {
    case K::Zone: return c.mtZone.locateId(id);
    case K::Output: return c.mtOuts.locateId(id);
    case K::Module: return c.mtDevice.locateId(id);
    case K::User: return c.mtUsers.locateId(id);
    // The rows of one scenario share their ID and differ in IDACTION, so both are compared; 0 is
    // the row that also leads to its actions.
    case K::Scenario: return locateScenarioRow(c, id, 0);
    case K::StartMethod: return locateScenarioRow(c, id, r.sub);
    case K::Action: {
        // The scenario's reaction shows its actions; then the action.
        if (!locateScenarioRow(c, id, 0))
            return false;
        const int action = r.sub;
        return c.mtStage.locate([&](const Stage &s) { return s.IDSCENARIO == id && s.ID == action; });
    }
    case K::Channel: return c.mtComm.locateId(id);
    case K::CidCode: {
        // Here id is a position in the table, so it is checked against the size before at(). The
        // row is then found by its address, which tells it apart from another row with equal
        // contents.
        if (id < 0 || id >= c.mtCIDCodes.size())
            return false;
        const CidCode *row = &c.mtCIDCodes.at(id);
        return c.mtCIDCodes.locate([row](const CidCode &k) { return &k == row; });
    }
    case K::Delays:
    case K::DayNight: return c.mtGenRun.locateId(id);
    case K::Communicator: return true;
    }
    return false;
}

} // namespace olvec
