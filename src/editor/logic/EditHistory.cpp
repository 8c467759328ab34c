#include "EditHistory.h"

#include "model/Configuration.h"

namespace olvec {

EditHistory::EditHistory(Configuration &c, int limit)
    : m_c(c), m_limit(limit > 0 ? limit : defaultLimit), m_current(ConfigurationSnapshot::take(c)),
      m_unmodified(m_current)
{
}

bool EditHistory::checkpoint()
{
    if (m_c.isLoading())
        return false;
    const bool made = commit();
    if (m_groupEnding) {
        m_groupEnding = false;
        ++m_group;
    }
    return made;
}

bool EditHistory::commit()
{
    ConfigurationSnapshot next = ConfigurationSnapshot::take(m_c, &m_current);
    if (m_current.matches(m_c)) {
        // Summary texts rebuilt since: the state keeps them, as no step.
        m_current = std::move(next);
        return false;
    }
    const bool settingsOnly = next.sameTablesAs(m_current);
    if (settingsOnly && m_settingsStepGroup == m_group && !m_undo.empty() && m_redo.empty()) {
        // Typed on in the same field: the last step grows, and goes when
        // the field is back at what it held before.
        m_current = std::move(next);
        if (m_undo.back().matches(m_c)) {
            m_current = std::move(m_undo.back());
            m_undo.pop_back();
            m_settingsStepGroup = -1;
        }
        notify();
        return true;
    }
    m_undo.push_back(std::move(m_current));
    if (int(m_undo.size()) > m_limit)
        m_undo.pop_front();
    m_current = std::move(next);
    m_redo.clear();
    m_settingsStepGroup = settingsOnly ? m_group : -1;
    notify();
    return true;
}

bool EditHistory::undo()
{
    if (m_c.isLoading())
        return false;
    checkpoint();
    if (m_undo.empty())
        return false;
    m_redo.push_back(std::move(m_current));
    m_current = std::move(m_undo.back());
    m_undo.pop_back();
    restore(m_current);
    return true;
}

bool EditHistory::redo()
{
    if (m_c.isLoading())
        return false;
    // A change made after an undo is a new step and ends the redo.
    checkpoint();
    if (m_redo.empty())
        return false;
    m_undo.push_back(std::move(m_current));
    m_current = std::move(m_redo.back());
    m_redo.pop_back();
    restore(m_current);
    return true;
}

void EditHistory::restore(const ConfigurationSnapshot &s)
{
    m_settingsStepGroup = -1;
    {
        // The sections' reactions wait, as for a document being read.
        LoadingScope loading(m_c);
        s.restoreTo(m_c);
    }
    if (restored)
        restored();
    // What the sections redo while showing the state belongs to it.
    m_current = ConfigurationSnapshot::take(m_c, &m_current);
    notify();
}

void EditHistory::markUnmodified()
{
    // Also while a document is being written: what was written is what the
    // configuration holds now.
    commit();
    m_unmodified = m_current;
    m_settingsStepGroup = -1;
    notify();
}

bool EditHistory::isModified() const
{
    return !m_unmodified.matches(m_c);
}

void EditHistory::notify()
{
    if (stateChanged)
        stateChanged();
}

} // namespace olvec
