#pragma once

#include "model/Configuration.h"

namespace olvec {

// Holds the grids' refresh of every configuration table for its lifetime;
// each table that changed meanwhile reports one change at the end.
class DisplaySuspension {
public:
    explicit DisplaySuspension(Configuration &c) : m_c(c) { each([](auto &t) { t.disableControls(); }); }
    ~DisplaySuspension() { each([](auto &t) { t.enableControls(); }); }
    DisplaySuspension(const DisplaySuspension &) = delete;
    DisplaySuspension &operator=(const DisplaySuspension &) = delete;

private:
    template <class F>
    void each(F f)
    {
        f(m_c.mtZone), f(m_c.mtOuts), f(m_c.mtDevice), f(m_c.mtUsers), f(m_c.mtScenario);
        f(m_c.mtStage), f(m_c.mtComm), f(m_c.mtGenRun), f(m_c.mtCIDCodes);
    }
    Configuration &m_c;
};

} // namespace olvec
