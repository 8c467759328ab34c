#pragma once

#include "model/Configuration.h"
#include "model/Defaults.h"

#include <vector>

// Scenarios written straight into the tables, as a document load leaves
// them: for fixtures that need a scenario but do not test its editing.
namespace olvec::test {

// Scenario `n` in use, its start method for `condition` on (or off) with
// the zones of the mask `zones`.
inline void startMethod(Configuration &c, int n, int condition, int zones, bool on = true)
{
    c.mtScenario.editAll([&](Scenario &s) {
        if (s.ID != n)
            return;
        s.VISIBLE = true;
        if (s.IDACTION == condition) {
            s.CHECK = on;
            s.NUMZONES = zones;
        }
    });
}

struct ActionStep {
    int kind;  // 0 delay, 1 on, 2 off, 3 repeat, 4 pause
    int value; // seconds for a delay, the output's ID for on and off
};

// The block of 32 actions of `scenario`, the first ones visible as `steps`.
inline void scenarioActions(Configuration &c, int scenario, const std::vector<ActionStep> &steps)
{
    for (int n = 1; n <= 32; ++n) {
        Stage s = newAction(c.language(), n, scenario);
        if (size_t(n) <= steps.size()) {
            const ActionStep &st = steps[size_t(n - 1)];
            s.VISIBLE = true;
            s.IDPARAM = st.kind;
            if (st.kind == 0)
                s.TIMEDELAY = st.value;
            else if (st.kind == 1 || st.kind == 2)
                s.NUMOUTS = 1 << st.value;
        }
        c.mtStage.append(s);
    }
}

} // namespace olvec::test
