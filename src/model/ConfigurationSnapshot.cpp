#include "ConfigurationSnapshot.h"

#include "Configuration.h"

namespace olvec {

namespace {

// The summary text of a record is built from its other fields by the
// section that shows it (a visit to the outputs rebuilds every one), and an
// output's CHECKOUTS marks it in the open action panel only: neither is a
// change of the configuration. Nor are the values derived from others: an
// output's Type C marks (its zones of Type C, ticked in an open panel too),
// whether any output has one (FILTOUTS), and the day/night entry's copy of
// the times the settings hold.
void clearShown(Zone &r) { r.ZNEINFO = QString(); }
void clearShown(Output &r)
{
    r.OUTSINFO = QString();
    r.CHECKOUTS = false;
    r.CHECKZONEC = 0;
}
void clearShown(Device &r) { r.DEVINFO = QString(); }
void clearShown(User &r) { r.USERINFO = QString(); }
void clearShown(Scenario &r) { r.SCENARINFO = QString(); }
void clearShown(Stage &r) { r.STAGEINFO = QString(); }
void clearShown(Channel &r) { r.CANINFO = QString(); }
void clearShown(GenRun &r)
{
    r.GENRUNINFO = QString();
    r.FILTOUTS = false;
    r.DAYHOUR = r.DAYMINUTE = r.NIGHTHOUR = r.NIGHTMINUTE = 0;
}
void clearShown(CidCode &) {}

template <class R>
bool sameRecords(const std::vector<R> &a, const std::vector<R> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        R x = a[i];
        R y = b[i];
        clearShown(x);
        clearShown(y);
        if (!(x == y))
            return false;
    }
    return true;
}

template <class R>
std::shared_ptr<const std::vector<R>> shareOrCopy(const Table<R> &t,
                                                  const std::shared_ptr<const std::vector<R>> &before)
{
    if (before && *before == t.records())
        return before;
    return std::make_shared<const std::vector<R>>(t.records());
}

template <class T>
std::shared_ptr<const T> shareOrCopy(const T &now, const std::shared_ptr<const T> &before)
{
    if (before && *before == now)
        return before;
    return std::make_shared<const T>(now);
}

std::array<QString, 16> serialsOf(const Configuration &c)
{
    std::array<QString, 16> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = c.rememberedSerials[i].str();
    return out;
}

} // namespace

ConfigurationSnapshot ConfigurationSnapshot::take(const Configuration &c, const ConfigurationSnapshot *previous)
{
    static const ConfigurationSnapshot none;
    const ConfigurationSnapshot &p = previous ? *previous : none;
    ConfigurationSnapshot s;
    s.m_zones = shareOrCopy(c.mtZone, p.m_zones);
    s.m_outputs = shareOrCopy(c.mtOuts, p.m_outputs);
    s.m_devices = shareOrCopy(c.mtDevice, p.m_devices);
    s.m_users = shareOrCopy(c.mtUsers, p.m_users);
    s.m_scenarios = shareOrCopy(c.mtScenario, p.m_scenarios);
    s.m_stages = shareOrCopy(c.mtStage, p.m_stages);
    s.m_channels = shareOrCopy(c.mtComm, p.m_channels);
    s.m_genRun = shareOrCopy(c.mtGenRun, p.m_genRun);
    s.m_cidCodes = shareOrCopy(c.mtCIDCodes, p.m_cidCodes);
    s.m_settings = shareOrCopy(c.settings, p.m_settings);
    s.m_serials = shareOrCopy(serialsOf(c), p.m_serials);
    s.m_startMethodCount = c.startMethodCount;
    return s;
}

bool ConfigurationSnapshot::matches(const Configuration &c) const
{
    return !isEmpty() && m_startMethodCount == c.startMethodCount && sameRecords(*m_zones, c.mtZone.records())
           && sameRecords(*m_outputs, c.mtOuts.records()) && sameRecords(*m_devices, c.mtDevice.records())
           && sameRecords(*m_users, c.mtUsers.records()) && sameRecords(*m_scenarios, c.mtScenario.records())
           && sameRecords(*m_stages, c.mtStage.records()) && sameRecords(*m_channels, c.mtComm.records())
           && sameRecords(*m_genRun, c.mtGenRun.records()) && sameRecords(*m_cidCodes, c.mtCIDCodes.records())
           && *m_settings == c.settings && *m_serials == serialsOf(c);
}

bool ConfigurationSnapshot::sameTablesAs(const ConfigurationSnapshot &o) const
{
    const auto same = [](const auto &a, const auto &b) { return a == b || (a && b && sameRecords(*a, *b)); };
    return same(m_zones, o.m_zones) && same(m_outputs, o.m_outputs) && same(m_devices, o.m_devices)
           && same(m_users, o.m_users) && same(m_scenarios, o.m_scenarios) && same(m_stages, o.m_stages)
           && same(m_channels, o.m_channels) && same(m_genRun, o.m_genRun) && same(m_cidCodes, o.m_cidCodes)
           && m_serials == o.m_serials && m_startMethodCount == o.m_startMethodCount;
}

void ConfigurationSnapshot::restoreTo(Configuration &c) const
{
    if (isEmpty())
        return;
    c.mtZone.replaceRecords(*m_zones);
    c.mtOuts.replaceRecords(*m_outputs);
    c.mtDevice.replaceRecords(*m_devices);
    c.mtUsers.replaceRecords(*m_users);
    c.mtScenario.replaceRecords(*m_scenarios);
    c.mtStage.replaceRecords(*m_stages);
    c.mtComm.replaceRecords(*m_channels);
    c.mtGenRun.replaceRecords(*m_genRun);
    c.mtCIDCodes.replaceRecords(*m_cidCodes);
    c.settings = *m_settings;
    for (size_t i = 0; i < m_serials->size(); ++i)
        c.rememberedSerials[i] = (*m_serials)[i];
    c.startMethodCount = m_startMethodCount;
}

} // namespace olvec
