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
    c.forEachDocumentTable([&](const char *, const auto &t) {
        using R = typename std::decay_t<decltype(t)>::Record;
        s.records<R>() = shareOrCopy(t, p.records<R>());
    });
    s.m_settings = shareOrCopy(c.settings, p.m_settings);
    s.m_serials = shareOrCopy(serialsOf(c), p.m_serials);
    s.m_startMethodCount = c.startMethodCount;
    return s;
}

bool ConfigurationSnapshot::matches(const Configuration &c) const
{
    if (isEmpty() || m_startMethodCount != c.startMethodCount)
        return false;
    bool same = true;
    c.forEachDocumentTable([&](const char *, const auto &t) {
        using R = typename std::decay_t<decltype(t)>::Record;
        same = same && sameRecords(*records<R>(), t.records());
    });
    return same && *m_settings == c.settings && *m_serials == serialsOf(c);
}

bool ConfigurationSnapshot::sameTablesAs(const ConfigurationSnapshot &o) const
{
    const auto same = [](const auto &a, const auto &b) { return a == b || (a && b && sameRecords(*a, *b)); };
    const bool tables = std::apply(
        [&](const auto &...mine) { return (same(mine, std::get<std::decay_t<decltype(mine)>>(o.m_tables)) && ...); },
        m_tables);
    return tables && m_serials == o.m_serials && m_startMethodCount == o.m_startMethodCount;
}

void ConfigurationSnapshot::restoreTo(Configuration &c) const
{
    if (isEmpty())
        return;
    c.forEachDocumentTable([&](const char *, auto &t) {
        using R = typename std::decay_t<decltype(t)>::Record;
        t.replaceRecords(*records<R>());
    });
    c.settings = *m_settings;
    for (size_t i = 0; i < m_serials->size(); ++i)
        c.rememberedSerials[i] = (*m_serials)[i];
    c.startMethodCount = m_startMethodCount;
}

} // namespace olvec
