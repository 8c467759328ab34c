#pragma once

// What every comparison must hold, whatever the documents: shared by the
// import fuzz target and the replay of its corpus.
#include "analysis/ConfigurationComparison.h"

namespace olvec::fuzzcheck {

inline bool comparisonHolds(const ConfigurationComparison &cmp, Language lang)
{
    const QStringList lines = changeLines(cmp, lang);
    // No list: one line saying why.
    if (!cmp.ok)
        return cmp.changes.empty() && lines.size() == 1 && !cmp.error.isEmpty() && !cmp.error.contains(u'\n');
    for (const ConfigurationChange &c : cmp.changes) {
        if (c.section.isEmpty() || c.record.isEmpty())
            return false;
        const bool changed = c.kind == ConfigurationChange::Kind::Changed;
        if (changed && (c.field.isEmpty() || (!c.secret && c.before == c.after)))
            return false;
        // A secret's values are never carried.
        if ((c.secret || !changed) && (!c.before.isEmpty() || !c.after.isEmpty()))
            return false;
    }
    // A line per change, one per section, and the count; or "No changes".
    return cmp.changes.empty() ? lines.size() == 1 : lines.size() > qsizetype(cmp.changes.size()) + 1;
}

} // namespace olvec::fuzzcheck
