#pragma once

#include "model/ConfigurationSnapshot.h"

#include <deque>
#include <functional>

namespace olvec {

class Configuration;

// Undo and redo for one editor, and whether its configuration differs from
// what it last loaded, saved or wrote. Every confirmed change reaches the
// history the same way: once the handler that made it has finished, the
// window calls checkpoint(), which compares the configuration with the
// last step and, when they differ, makes the difference one step. Steps
// are whole snapshots sharing their unchanged tables.
class EditHistory {
public:
    static constexpr int defaultLimit = 100;

    // The configuration as it is now is the first state, unmodified.
    explicit EditHistory(Configuration &c, int limit = defaultLimit);

    // Makes the changes since the last step one step; nothing while a
    // document is being read or written. True when a step was made.
    bool checkpoint();

    // Changes to the settings without a table made one after another in
    // the same field are one step; the window ends the group whenever the
    // focus moves. What leaving a field puts right (a value brought within
    // its range) still belongs to the group: it ends after the next
    // checkpoint.
    void endGroup() { m_groupEnding = true; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    int limit() const { return m_limit; }

    // Brings back the state before the last step (after it, for redo);
    // changes not yet made a step become one first. False when there is
    // nothing to go back (or forward) to.
    bool undo();
    bool redo();

    // The configuration as it is now is what was loaded, saved or written.
    void markUnmodified();
    bool isModified() const;

    // After undo or redo has put a state into the tables: the sections
    // show it.
    std::function<void()> restored;
    // After anything that can change isModified(), canUndo() or canRedo().
    std::function<void()> stateChanged;

private:
    // checkpoint() without regard to the loading flag or the group.
    bool commit();
    void restore(const ConfigurationSnapshot &s);
    void notify();

    Configuration &m_c;
    int m_limit;
    ConfigurationSnapshot m_current;
    ConfigurationSnapshot m_unmodified;
    std::deque<ConfigurationSnapshot> m_undo;
    std::deque<ConfigurationSnapshot> m_redo;
    int m_group = 0;
    bool m_groupEnding = false;
    int m_settingsStepGroup = -1; // group of the last step when it changed settings only
};

} // namespace olvec
