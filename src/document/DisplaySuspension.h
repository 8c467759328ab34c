#pragma once

#include "model/Configuration.h"

namespace olvec {

// Holds the grids' refresh of every configuration table for its lifetime;
// each table that changed meanwhile reports one change at the end.
class DisplaySuspension {
public:
    explicit DisplaySuspension(Configuration &c) : m_c(c)
    {
        m_c.forEachDocumentTable([](const char *, auto &t) { t.disableControls(); });
    }
    ~DisplaySuspension()
    {
        m_c.forEachDocumentTable([](const char *, auto &t) { t.enableControls(); });
    }
    DisplaySuspension(const DisplaySuspension &) = delete;
    DisplaySuspension &operator=(const DisplaySuspension &) = delete;

private:
    Configuration &m_c;
};

} // namespace olvec
