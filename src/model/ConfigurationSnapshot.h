#pragma once

#include "Records.h"
#include "Settings.h"

#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace olvec {

class Configuration;

// A copy of everything a configuration document carries: every table of
// the configuration with its in-use masks, the settings without a table,
// the remembered serial numbers and the start-method count. The navigation
// menu, the event log and the lookup lists are no part of it.
//
// Tables are held shared and read-only: a snapshot taken after another
// shares every table that did not change, so a long history of small edits
// costs little more than one copy.
class ConfigurationSnapshot {
public:
    ConfigurationSnapshot() = default;

    // The configuration as it is now, sharing the unchanged tables with
    // `previous` when given.
    static ConfigurationSnapshot take(const Configuration &c, const ConfigurationSnapshot *previous = nullptr);

    // Whether the configuration holds what this snapshot holds. Summary
    // texts, which the sections rebuild from the other fields, the outputs
    // ticked in an open action panel (CHECKOUTS) and the values derived
    // from others (Type C marks, FILTOUTS, the day/night entry's times) do
    // not count.
    bool matches(const Configuration &c) const;

    // Puts the snapshot's contents into the configuration's tables and
    // values; the tables' views and cursors stay where they can.
    void restoreTo(Configuration &c) const;

    // Whether both hold the same tables, as matches() compares them, serial
    // numbers and start-method count: they differ in the settings without a
    // table at most.
    bool sameTablesAs(const ConfigurationSnapshot &other) const;

    bool isEmpty() const { return !records<Zone>(); }

private:
    template <class R>
    using Shared = std::shared_ptr<const std::vector<R>>;

    // The records of each document table, by record kind.
    template <class R>
    Shared<R> &records() { return std::get<Shared<R>>(m_tables); }
    template <class R>
    const Shared<R> &records() const { return std::get<Shared<R>>(m_tables); }

    std::tuple<Shared<Zone>, Shared<Output>, Shared<Device>, Shared<User>, Shared<Scenario>, Shared<Stage>,
               Shared<Channel>, Shared<GenRun>, Shared<CidCode>>
        m_tables;
    std::shared_ptr<const Settings> m_settings;
    std::shared_ptr<const std::array<QString, 16>> m_serials;
    int m_startMethodCount = 0;
};

} // namespace olvec
