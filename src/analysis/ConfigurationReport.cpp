/*
 * Turns a configuration into a printable report in two stages. Builder first reads the records and
 * settings and fills a ConfigurationReport with finished text: header pairs, sections, and tables
 * whose cells are plain strings. The HTML writer then walks that structure alone and never looks
 * at the configuration. The two halves meet in the tables: cells are matched to columns by
 * position, adjacent columns with an equal group share one heading, and a table without rows is
 * shown as its empty text. Access codes and PINs are masked while the tables are filled, so the
 * writer has no such choice to make.
 */
#include "ConfigurationReport.h"

#include "CauseEffectMatrix.h"
#include "CauseEffectTexts.h"
#include "ReportTexts.h"

#include "model/Configuration.h"
#include "model/ModelTexts.h"
#include "model/ShownText.h"
#include "model/ZoneList.h"

#include <algorithm>
#include <map>
#include <set>

namespace olvec {

namespace rt = reportTexts;

namespace {

// The part of an editor title after the group ("Налаштування зон|Зона").
QString columnTitle(texts::Grid grid, const char *field, Language lang)
{
    const QString t = gridTitle(grid, field, lang);
    // A title without a bar comes back whole: lastIndexOf gives -1, and adding 1 makes mid start
    // at 0. For the title above, the result is "Зона".
    return t.mid(t.lastIndexOf(QLatin1Char('|')) + 1);
}

QString yesNo(bool on, Language lang)
{
    return (on ? rt::yes : rt::no)(lang);
}

QString number(int n)
{
    return QString::number(n);
}

// An index outside the list gives an empty cell instead of reading past the array, since the index
// comes straight from a configuration value.
template <size_t N>
QString item(const std::array<Tr, N> &items, int i, Language lang)
{
    return i >= 0 && i < int(N) ? items[size_t(i)](lang) : QString();
}

// An empty code stays empty even when codes are hidden, so the reader can tell "none set" from
// "set but not shown".
QString code(const QString &text, bool show)
{
    return show || text.isEmpty() ? text : QString::fromUtf8(maskedCode);
}

// Both parts are padded to two digits, so 7 and 5 give "07:05".
QString clock(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// A table of setting/value rows.
ReportTable settingsTable(Language lang, const QString &caption = {})
{
    ReportTable t;
    t.caption = caption;
    t.columns = {{{}, rt::setting(lang)}, {{}, rt::value(lang)}};
    return t;
}

// The row holds exactly two cells because settingsTable declares two columns.
void addSetting(ReportTable &t, const Tr &label, const QString &value, Language lang)
{
    t.rows.push_back({label(lang), value});
}

// Collects the report's contents from one configuration. It keeps references to the configuration
// and the options, so both must outlive the builder; buildConfigurationReport uses it as a
// temporary within one call.
class Builder {
public:
    // The report's language is the configuration's own; the constructor takes no other.
    Builder(const Configuration &c, const ReportOptions &o) : m_c(c), m_o(o), m_lang(c.language()) {}

    ConfigurationReport build()
    {
        ConfigurationReport r;
        r.language = m_lang;
        r.title = rt::title(m_lang);
        r.model = QStringLiteral("Olvec VORNE %1").arg(m_c.modelSize());
        r.header = {{rt::model(m_lang), r.model},
                    {rt::variant(m_lang),
                     QStringLiteral("VORNE%1_1, %2").arg(m_c.modelSize()).arg(m_c.panelIdentifier())},
                    {rt::source(m_lang), m_o.source},
                    {rt::printed(m_lang), m_o.printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                    {rt::program(m_lang), m_o.programVersion},
                    {rt::accessCode(m_lang), (m_o.showCodes ? rt::codesShown : rt::codesHidden)(m_lang)}};
        r.pageFormat = rt::page(m_lang);
        r.fingerprint = m_o.fingerprint;
        r.fingerprintFormat = rt::fingerprintFoot(m_lang);
        // The fingerprint row goes in at index 2, after the model and variant and before the
        // source. Moving or removing either of the first two header rows means changing this
        // offset as well.
        if (!r.fingerprint.isEmpty())
            r.header.insert(r.header.begin() + 2, {rt::fingerprint(m_lang), r.fingerprint});
        r.signatures = {rt::signedBy(m_lang), rt::acceptedBy(m_lang), rt::date(m_lang)};
        // The sections in the order of the editor's menu.
        for (const auto &entry : texts::menu) {
            // Menu entries with ID 0 get no section. The cases below match on the entry's ID,
            // while the order of the sections comes from the menu array, so the case order has no
            // effect.
            if (entry.ID == 0)
                continue;
            ReportSection s;
            s.title = entry.name(m_lang).trimmed();
            switch (entry.ID) {
            case 1: zones(s); break;
            case 2: outputs(s); break;
            case 7: modules(s); break;
            case 6: users(s); break;
            case 5: scenarios(s); break;
            case 4: communicator(s); break;
            case 3: general(s); break;
            default: continue; // the event log is not part of the configuration
            }
            // An empty section says so in one line.
            const bool empty = std::all_of(s.tables.begin(), s.tables.end(),
                                           [](const ReportTable &t) { return t.rows.empty(); });
            // This is also true when a section added no table at all, as with outputs when none is
            // in use. All its tables are replaced by one without columns, so their captions and
            // own empty texts are dropped. A single row in one table is enough to keep the whole
            // section as built.
            if (empty) {
                s.tables.clear();
                ReportTable none;
                none.emptyText = rt::nothingInUse(m_lang);
                s.tables.push_back(none);
            }
            r.sections.push_back(std::move(s));
        }
        // Added after the loop because the matrix has no case in the switch; it therefore skips
        // the emptiness check and brings its own empty text.
        r.sections.push_back(causeAndEffect());
        return r;
    }

    // The cause-and-effect matrix as a list that fits a portrait page: one
    // row per cause, its effects in one cell, an output's many switchings
    // summed up in a few words (the window and the matrix's own print list
    // them all); the legend after it.
    ReportSection causeAndEffect() const
    {
        // The limit handed to cellSummary for the switchings it spells out in one cell.
        constexpr int listedSwitchings = 8;
        const CauseEffectMatrix m(m_c);
        ReportSection s;
        s.title = causeEffectTexts::title(m_lang);
        ReportTable t;
        t.columns = {{{}, causeEffectTexts::causeHeading(m_lang)}, {{}, rt::effects(m_lang)}};
        t.emptyText = rt::noCauses(m_lang);
        // One list per cause, addressed by the cell's row. Cells may come in any order: each
        // effect lands with its cause, and effects of one cause keep the order of cells().
        std::vector<QStringList> effects(m.causes().size());
        for (const CauseEffectMatrix::Cell &cell : m.cells())
            effects[size_t(cell.row)] << m.effects()[size_t(cell.column)].label + QStringLiteral(": ")
                                             + m.cellSummary(cell, listedSwitchings);
        // Causes without any effect get no row. If that leaves none, the table's empty text is
        // printed instead.
        for (size_t i = 0; i < m.causes().size(); ++i)
            if (!effects[i].isEmpty())
                t.rows.push_back({m.causes()[i].label, effects[i].join(QStringLiteral("; "))});
        s.tables.push_back(std::move(t));
        // The table has been moved into the section, so its rows must be checked there and not
        // through t. Without rows there is nothing for the legend to explain, and it is left out.
        if (!s.tables.front().rows.empty()) {
            ReportTable legend;
            legend.columns = {{{}, rt::notes(m_lang)}};
            for (const QString &line : m.legend())
                legend.rows.push_back({line});
            s.tables.push_back(std::move(legend));
        }
        return s;
    }

private:
    // The empty group marks a column that stands alone; appendHead lets it span both heading rows
    // when the table has groups.
    ReportColumn editorColumn(texts::Grid grid, const char *field) const
    {
        return {{}, columnTitle(grid, field, m_lang)};
    }
    // Columns that split the editor's summary column `field`.
    void splitColumns(ReportTable &t, texts::Grid grid, const char *field, std::initializer_list<Tr> parts) const
    {
        // Each part gets the same group text, which is what lets appendHead draw them under one
        // heading. The parts must be added one after another, and every row needs its cells in the
        // same order.
        const QString group = columnTitle(grid, field, m_lang);
        for (const Tr &p : parts)
            t.columns.push_back({group, p(m_lang)});
    }
    QString zoneList(int mask) const { return zoneListText(mask, m_c.modelSize()); }

    void zones(ReportSection &s) const
    {
        // Eight columns result, two from the editor and six split ones, and each row below
        // supplies eight cells. A column added here needs a cell at the same place in the row.
        ReportTable t;
        t.columns = {editorColumn(texts::Grid::Zones, "NAMEDEV"), editorColumn(texts::Grid::Zones, "NAME")};
        splitColumns(t, texts::Grid::Zones, "ZNEINFO",
                     {rt::name, rt::zoneType, rt::verification, rt::verificationTime, rt::adjacentZone,
                      rt::inputType});
        for (const Zone &z : m_c.mtZone) {
            if (!z.CHECK)
                continue;
            // These stay empty unless the zone's type uses them, so values still stored for
            // another type are not printed.
            QString ver, time, adjacent, input;
            if (z.IDTYPEZONE == zoneType::automaticDetectors) {
                ver = m_c.NAMEVER(z);
                // Types A and B take a time; A, B and C an adjacent zone, as
                // the document carries it.
                if (verificationIsTimed(z.IDVER))
                    time = number(z.TIMEVER);
                // The stored neighbour is printed one higher: a CONZONE of 4 appears as 5.
                if (z.IDVER >= verification::typeA && z.IDVER <= verification::typeC)
                    adjacent = number(z.CONZONE + 1);
            } else if (z.IDTYPEZONE == zoneType::technicalInput) {
                input = item(texts::inputKinds, z.IDINPUT, m_lang);
            }
            t.rows.push_back({z.NAMEDEV.str(), z.NAME.str(), z.NAMEZONE.str(), m_c.NAMETYPEZONE(z), ver, time,
                              adjacent, input});
        }
        s.tables.push_back(t);
    }

    // One table per carrying device: the panel, then each module.
    void outputs(ReportSection &s) const
    {
        // Keyed by device number, so tables come out in ascending IDDEV whatever the order of the
        // outputs. Device 0, which deviceName treats as the panel, therefore precedes the modules.
        // Within a table the outputs keep the configuration's order.
        std::map<int, ReportTable> byDevice;
        for (const Output &o : m_c.mtOuts) {
            if (!o.CHECK)
                continue;
            // Caption and columns are made only when a device's first used output turns up; a
            // device without one gets no table.
            auto it = byDevice.find(o.IDDEV);
            if (it == byDevice.end()) {
                ReportTable t;
                t.caption = columnTitle(texts::Grid::Outputs, "IDDEV", m_lang) + QStringLiteral(": ") +
                            deviceName(o.IDDEV);
                t.columns = {editorColumn(texts::Grid::Outputs, "NAMEDEV"),
                             editorColumn(texts::Grid::Outputs, "NAME")};
                splitColumns(t, texts::Grid::Outputs, "OUTSINFO",
                             {rt::outputName, rt::outputType, rt::delayMinutes, rt::assignedZones});
                it = byDevice.emplace(o.IDDEV, t).first;
            }
            // The editor shows the delay only for outputs of Type C zones.
            const int zones = takesZones(o) ? o.ADDEDZONE : 0;
            // For an output that takes no zones the mask was already set to 0, so a leftover
            // ADDEDZONE brings out neither a delay nor a zone list.
            const QString delay = zones != 0 && o.CHECKZONEC != 0 ? number(o.TIMEOUTS) : QString();
            it->second.rows.push_back({o.NAMEDEV.str(), o.NAME.str(), o.NAMEOUTS.str(), m_c.NAMETYPEOUTS(o), delay,
                                       zoneList(zones)});
        }
        for (auto &[id, t] : byDevice)
            s.tables.push_back(std::move(t));
    }

    // Gives the module's name followed by its own device name, unless that is empty or merely
    // repeats the first. An ID that matches no device falls back to the bare number, so the table
    // still has a usable caption.
    QString deviceName(int id) const
    {
        if (id == 0)
            return texts::panelDevice(m_lang);
        for (const Device &d : m_c.mtDevice)
            if (d.ID == id)
                return d.DEVICENAME.isEmpty() || d.DEVICENAME.str() == d.NAME.str()
                           ? d.NAME.str()
                           : d.NAME.str() + QStringLiteral(" ") + d.DEVICENAME.str();
        return number(id);
    }

    // Here VISIBLE decides whether a module is listed and CHECK is only a yes/no column, unlike
    // zones and outputs, where an unchecked record is left out.
    void modules(ReportSection &s) const
    {
        ReportTable t;
        t.columns = {editorColumn(texts::Grid::Modules, "NAME")};
        splitColumns(t, texts::Grid::Modules, "DEVINFO", {rt::deviceName, rt::deviceType, rt::serialNumber});
        t.columns.push_back(editorColumn(texts::Grid::Modules, "CHECK"));
        // The slots the editor lists are the ones added.
        for (const Device &d : m_c.mtDevice)
            if (d.VISIBLE)
                t.rows.push_back({d.NAME.str(), d.DEVICENAME.str(), m_c.NAMEDEVTYPE(d), d.DEVADDR.str(),
                                  yesNo(d.CHECK, m_lang)});
        s.tables.push_back(t);
    }

    // Each of the three low bits is one level: a mask of 5 (1 + 4) gives the high and low words,
    // and 0 gives an empty string.
    QString levels(int mask) const
    {
        QStringList words;
        if (mask & 1)
            words << rt::levelHigh(m_lang);
        if (mask & 2)
            words << rt::levelMiddle(m_lang);
        if (mask & 4)
            words << rt::levelLow(m_lang);
        return words.join(QStringLiteral(", "));
    }

    // As with modules, VISIBLE selects the row and CHECK is printed. Phone number and levels
    // appear only when CHECKSMS is set, so stored values that are switched off do not look active.
    void users(ReportSection &s) const
    {
        ReportTable t;
        t.columns = {editorColumn(texts::Grid::Users, "NAME")};
        splitColumns(t, texts::Grid::Users, "USERINFO",
                     {rt::name, rt::privileges, rt::accessCode, rt::phoneNumber, rt::notificationLevel});
        t.columns.push_back(editorColumn(texts::Grid::Users, "CHECK"));
        for (const User &u : m_c.mtUsers) {
            if (!u.VISIBLE)
                continue;
            t.rows.push_back({u.NAME.str(), u.NAMEUSER.str(), m_c.NAMESECUR(u), code(u.PASSW.str(), m_o.showCodes),
                              u.CHECKSMS ? u.NUMPHONE.str() : QString(), u.CHECKSMS ? levels(u.IDLEVELINF) : QString(),
                              yesNo(u.CHECK, m_lang)});
        }
        s.tables.push_back(t);
    }

    // Bit number equals output ID: a mask of 10 (2 + 8) names outputs 1 and 3. The ID is limited
    // to 1 to 30 so that the shift stays within a positive int; bit 0 names no output.
    QString outputNamed(int mask) const
    {
        QStringList names;
        for (const Output &o : m_c.mtOuts)
            if (o.ID > 0 && o.ID < 31 && (mask & (1 << o.ID)))
                names << (o.NAMEOUTS.isEmpty() ? o.NAME.str() : o.NAME.str() + QStringLiteral(" ") + o.NAMEOUTS.str());
        return names.join(QStringLiteral(", "));
    }

    // Several records can share one scenario ID, each being a start method. The IDs are gathered
    // first, without repeats and in order of first appearance; then each gets a table of start
    // methods and a table of actions.
    void scenarios(ReportSection &s) const
    {
        std::vector<int> ids;
        for (const Scenario &sc : m_c.mtScenario)
            if (sc.VISIBLE && std::find(ids.begin(), ids.end(), sc.ID) == ids.end())
                ids.push_back(sc.ID);
        for (const int id : ids) {
            QString name;
            ReportTable methods;
            methods.columns = {editorColumn(texts::Grid::Scenarios, "NAME")};
            splitColumns(methods, texts::Grid::Scenarios, "SCENARINFO", {rt::startCondition, rt::zones});
            for (const Scenario &sc : m_c.mtScenario) {
                if (sc.ID != id || !sc.VISIBLE)
                    continue;
                // Taken before the CHECK test, so a scenario whose methods are all unchecked still
                // has its name in the heading. If visible records disagree on the name, the last
                // one wins.
                name = sc.SNAME.str();
                if (!sc.CHECK)
                    continue;
                // The zone mask is shown only for a condition that uses zones; otherwise the cell
                // is blank even if NUMZONES holds a value.
                const bool zoned = conditionTakesZones(sc.IDACTION);
                methods.rows.push_back({sc.NAME.str(), m_c.NAMEACT(sc), zoned ? zoneList(sc.NUMZONES) : QString()});
            }
            const QString heading = texts::scenarioLabel(m_lang) + number(id) + QStringLiteral(": ") + name;
            methods.caption = heading + QStringLiteral(" \u2014 ") + rt::startMethods(m_lang);
            // Rows always carry data: a scenario without any is still listed.
            if (methods.rows.empty())
                methods.rows.push_back({rt::noStartMethods(m_lang), QString(), QString()});
            s.tables.push_back(methods);

            std::vector<const Stage *> stages;
            for (const Stage &st : m_c.mtStage)
                if (st.VISIBLE && st.IDSCENARIO == id)
                    stages.push_back(&st);
            // Actions are listed by ascending ID, not by their place in mtStage, and equal IDs
            // keep their stored order. The pointers refer to the configuration's own records,
            // which must not change meanwhile.
            std::stable_sort(stages.begin(), stages.end(), [](const Stage *a, const Stage *b) { return a->ID < b->ID; });
            ReportTable acts;
            acts.caption = heading + QStringLiteral(" \u2014 ") + rt::actions(m_lang);
            acts.columns = {editorColumn(texts::Grid::Actions, "NAME")};
            splitColumns(acts, texts::Grid::Actions, "STAGEINFO", {rt::actionKind, rt::actionParameter});
            // The parameter is a delay in seconds or the names of the switched outputs, depending
            // on the kind of action. Other kinds leave it empty.
            for (const Stage *st : stages) {
                QString parameter;
                if (st->IDPARAM == actionKind::delay)
                    parameter = rt::seconds(m_lang).arg(st->TIMEDELAY);
                else if (actionSwitchesOutput(st->IDPARAM))
                    parameter = outputNamed(st->NUMOUTS);
                acts.rows.push_back({st->NAME.str(), m_c.NAMEPAR(*st), parameter});
            }
            // This text survives the empty-section check in build(), because the methods table
            // always has at least one row.
            if (acts.rows.empty())
                acts.emptyText = rt::noActions(m_lang);
            s.tables.push_back(acts);
        }
    }

    // The first row is written whatever the setting, so this section is never replaced by the
    // "nothing in use" line. Without a communicator it is the only row, and the channel and event
    // code tables are skipped.
    void communicator(ReportSection &s) const
    {
        const Settings &g = m_c.settings;
        ReportTable t = settingsTable(m_lang);
        addSetting(t, rt::communicator, item(texts::communicators, g.cbTypeCommunicator, m_lang), m_lang);
        if (g.cbTypeCommunicator != communicator::none) {
            addSetting(t, rt::testInterval, g.edTestInterval.str(), m_lang);
            const QString mode = g.rgModeWork >= 0 && g.rgModeWork < int(texts::protocolModes.size())
                                     ? QString::fromLatin1(texts::protocolModes[size_t(g.rgModeWork)])
                                     : QString();
            addSetting(t, rt::protocol, mode, m_lang);
            addSetting(t, rt::objectNumber, g.edObjectNum.str(), m_lang);
            addSetting(t, rt::hiddenNumber, g.edHiddenNum.str(), m_lang);
            addSetting(t, rt::webServer, yesNo(g.cbWorkWebServer, m_lang), m_lang);
        }
        // Access points and PINs are printed only for a GSM communicator; the PINs follow the same
        // show or hide option as user codes.
        if (g.cbTypeCommunicator == communicator::gsm) {
            addSetting(t, rt::accessPoint1, g.edAccessPointSIM1.str(), m_lang);
            addSetting(t, rt::pin1, code(g.edPINSIM1.str(), m_o.showCodes), m_lang);
            addSetting(t, rt::accessPoint2, g.edAccessPointSIM2.str(), m_lang);
            addSetting(t, rt::pin2, code(g.edPINSIM2.str(), m_o.showCodes), m_lang);
        }
        s.tables.push_back(t);
        if (g.cbTypeCommunicator == communicator::none)
            return;

        ReportTable ch;
        ch.caption = rt::channels(m_lang);
        ch.columns = {editorColumn(texts::Grid::Channels, "NAMECAN")};
        splitColumns(ch, texts::Grid::Channels, "CANINFO",
                     {rt::channelType, rt::serverAddress, rt::serverPort, rt::channelPhone, rt::dialling,
                      rt::lineSearch});
        ch.columns.push_back(editorColumn(texts::Grid::Channels, "CHECK"));
        for (const Channel &c : m_c.mtComm) {
            if (!c.VISIBLE)
                continue;
            // Each branch below must add exactly five cells, blank where the channel type has no
            // such value. With the two here and the final yes/no that makes eight, matching the
            // columns; a missing cell would shift the rest to the left.
            QStringList row{c.NAMECAN.str(), m_c.NAMETYPECAN(c)};
            if (c.IDTYPECAN == channelType::gprs)
                row << c.GSMIPADDR.str() << c.GSMPORT.str() << QString() << QString() << QString();
            else if (c.IDTYPECAN == channelType::pstn)
                row << QString() << QString() << c.PSTNPHONENUM.str()
                    << (c.PSTNTONESET == 0 ? rt::tone : rt::pulse)(m_lang) << yesNo(c.PSTNSENDLINE, m_lang);
            else
                row << QString() << QString() << QString() << QString() << QString();
            row << yesNo(c.CHECK, m_lang);
            ch.rows.push_back(row);
        }
        // The settings table above already has rows, so build() will not fill in for an empty
        // channel table; it needs its own text.
        if (ch.rows.empty())
            ch.emptyText = rt::nothingInUse(m_lang);
        s.tables.push_back(ch);

        ReportTable cid;
        cid.caption = rt::cidCodes(m_lang);
        cid.columns = {editorColumn(texts::Grid::EventCodes, "ID"), editorColumn(texts::Grid::EventCodes, "NAME"),
                       {{}, rt::factoryCode(m_lang)}};
        // Only codes that differ from the factory ones are listed. An event whose name is not in
        // the factory list compares against an empty string, so it appears with a blank factory
        // code as long as it has a code itself.
        for (int i = 0; i < m_c.mtCIDCodes.size(); ++i) {
            const CidCode &code = m_c.mtCIDCodes.at(i);
            const QString factory = factoryCode(i, code.NAME.str());
            if (code.ID.str() != factory)
                cid.rows.push_back({code.ID.str(), code.NAME.str(), factory});
        }
        if (cid.rows.empty())
            cid.emptyText = rt::cidAllFactory(m_lang);
        s.tables.push_back(cid);
    }

    // The factory code of the event at row i, named `name`.
    static QString factoryCode(int i, const QString &name)
    {
        // The row's own position is tried first, and counts only if the name there agrees; this
        // settles which entry applies should a name occur twice. The search by name then covers
        // rows that have moved, taking the first match.
        if (i < int(texts::cidCodes.size()) && name == QString::fromUtf8(texts::cidCodes[size_t(i)].name))
            return QString::fromLatin1(texts::cidCodes[size_t(i)].code);
        for (const auto &d : texts::cidCodes)
            if (name == QString::fromUtf8(d.name))
                return QString::fromLatin1(d.code);
        return {};
    }

    // Returns null when no record has the ID; general() then leaves out the settings that depend
    // on it.
    const GenRun *genRun(int id) const
    {
        for (const GenRun &g : m_c.mtGenRun)
            if (g.ID == id)
                return &g;
        return nullptr;
    }

    // Plain values come from the settings, while the switches for delays, day/night and log
    // language sit in the GenRun records 1, 2 and 3. The dependent times are printed only when
    // their switch is on.
    void general(ReportSection &s) const
    {
        const Settings &g = m_c.settings;
        ReportTable t = settingsTable(m_lang);
        addSetting(t, rt::faultDelay, number(g.upTimeDisrep), m_lang);
        addSetting(t, rt::mainsFailure, number(g.upTiomeNetwork), m_lang);
        addSetting(t, rt::notifyNewFires, yesNo(g.cbNotifNewFires, m_lang), m_lang);
        addSetting(t, rt::groundControl, yesNo(g.cbGroundControl, m_lang), m_lang);
        if (const GenRun *d = genRun(1)) {
            addSetting(t, rt::useDelays, yesNo(d->TIMEACTION, m_lang), m_lang);
            if (d->TIMEACTION) {
                addSetting(t, rt::fireDelay, number(g.upTimeFire), m_lang);
                addSetting(t, rt::alarmCommDelay, number(g.upTimeAlarmComm), m_lang);
            }
        }
        if (const GenRun *d = genRun(2)) {
            addSetting(t, rt::dayNight, yesNo(d->DEYNIGHT, m_lang), m_lang);
            if (d->DEYNIGHT) {
                addSetting(t, rt::dayTime, clock(g.upTimeDayhour, g.upTimeDayMinute), m_lang);
                addSetting(t, rt::nightTime, clock(g.upTimeNightHour, g.upTimeNightMinute), m_lang);
            }
        }
        if (const GenRun *d = genRun(3)) {
            // An index outside the language list prints an empty value; the row itself remains.
            const int l = d->LANGUAGE;
            addSetting(t, rt::logLanguage,
                       l >= 0 && l < int(texts::logLanguages.size()) ? QString::fromUtf8(texts::logLanguages[size_t(l)])
                                                                     : QString(),
                       m_lang);
        }
        s.tables.push_back(t);
    }

    const Configuration &m_c;
    const ReportOptions &m_o;
    const Language m_lang;
};

// Text from the configuration as markup shows it: no control characters,
// nothing read as a tag or an entity.
QString esc(const QString &text)
{
    // Removing control characters comes on top of escaping, since toHtmlEscaped replaces only the
    // markup characters <, >, & and the double quote.
    return withoutControls(text).toHtmlEscaped();
}

const QString tableStart =
    QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
// The leading space matters: the text is appended directly after a tag name or an attribute.
const QString shade = QStringLiteral(" bgcolor=\"#e6e6e6\"");

// Writes one heading row, or two when at least one column has a group. In the zones table the
// first two columns span both rows, the group heading spans six columns, and the second row holds
// the six part titles.
void appendHead(QString &h, const ReportTable &t)
{
    const bool grouped =
        std::any_of(t.columns.begin(), t.columns.end(), [](const ReportColumn &c) { return !c.group.isEmpty(); });
    h += QStringLiteral("<thead><tr>");
    const int n = int(t.columns.size());
    for (int i = 0; i < n;) {
        const ReportColumn &c = t.columns[size_t(i)];
        if (c.group.isEmpty()) {
            h += (grouped ? QStringLiteral("<th rowspan=\"2\"") : QStringLiteral("<th")) + shade + QLatin1Char('>');
            h += esc(c.title) + QStringLiteral("</th>");
            ++i;
            continue;
        }
        // Finds the end of the run of columns with the same group. In the zones table i is 2 and
        // end stops at 8, giving a colspan of 6. Equal groups that are not adjacent would get
        // separate headings.
        int end = i + 1;
        while (end < n && t.columns[size_t(end)].group == c.group)
            ++end;
        h += QStringLiteral("<th colspan=\"%1\"").arg(end - i) + shade + QLatin1Char('>') + esc(c.group) +
             QStringLiteral("</th>");
        i = end;
    }
    h += QStringLiteral("</tr>");
    // Columns without a group are skipped here because their rowspan already fills this row; a
    // cell for them would push the part titles out of line.
    if (grouped) {
        h += QStringLiteral("<tr>");
        for (const ReportColumn &c : t.columns)
            if (!c.group.isEmpty())
                h += QStringLiteral("<th") + shade + QLatin1Char('>') + esc(c.title) + QStringLiteral("</th>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</thead>");
}

// A table without rows becomes a paragraph with its empty text, and its columns are not drawn. The
// caption is printed either way, so the reader still sees what is empty.
void appendTable(QString &h, const ReportTable &t)
{
    if (!t.caption.isEmpty())
        h += QStringLiteral("<h3>") + esc(t.caption) + QStringLiteral("</h3>\n");
    if (t.rows.empty()) {
        h += QStringLiteral("<p>") + esc(t.emptyText) + QStringLiteral("</p>\n");
        return;
    }
    h += tableStart;
    appendHead(h, t);
    h += QStringLiteral("<tbody>");
    // Cells are written as they come, with no padding or check against the number of columns;
    // Builder has to supply full rows.
    for (const QStringList &row : t.rows) {
        h += QStringLiteral("<tr>");
        for (const QString &cell : row)
            h += QStringLiteral("<td>") + esc(cell) + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table>\n");
}

const char *htmlLang(Language lang)
{
    switch (lang) {
    case Language::RU: return "ru";
    case Language::EN: return "en";
    case Language::UA: break;
    }
    // Ukrainian's language code is "uk", not the enum's "UA". Any value that matches no case ends
    // here too.
    return "uk";
}

} // namespace

// Joins model, fingerprint and page count with middle dots. Without a fingerprint its separator
// goes too, leaving just model and pages. The chained arg calls fill the lowest-numbered
// placeholder first, so the page takes %1 and the total %2.
QString ConfigurationReport::pageFooter(int page, int pages) const
{
    const QString dot = QStringLiteral(" \u00b7 ");
    const QString print = fingerprint.isEmpty() ? QString() : fingerprintFormat.arg(fingerprint) + dot;
    return model + dot + print + pageFormat.arg(page).arg(pages);
}

// The language is the caller's choice. If the result is to be the report's source line, pass the
// configuration's language, since the rest of the report is in that one.
QString reportSourceFile(Language lang, const QString &fileName)
{
    return rt::sourceFile(lang).arg(fileName);
}

QString reportSourcePanel(Language lang, const QString &place)
{
    return rt::sourcePanel(lang).arg(place);
}

QString reportSourceNew(Language lang)
{
    return rt::sourceNew(lang);
}

QString reportSourceFactory(Language lang)
{
    return rt::sourceFactory(lang);
}

ConfigurationReport buildConfigurationReport(const Configuration &c, const ReportOptions &options)
{
    return Builder(c, options).build();
}

// Builds the whole page as one string. Titles, labels and cells pass through esc() on their way
// in, so text added here should do the same; the literals around them are already markup.
QString configurationReportHtml(const ConfigurationReport &r)
{
    QString h;
    // Only a starting capacity to spare repeated reallocation; the string grows beyond it when
    // needed.
    h.reserve(64 * 1024);
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">").arg(
        QLatin1String(htmlLang(r.language)));
    h += QStringLiteral("<title>") + esc(r.title + QStringLiteral(" \u2014 ") + r.model) + QStringLiteral("</title>");
    // Table borders, padding and shading as attributes and a style sheet
    // of a few element rules: the print layout pays for every style rule
    // that matches a cell.
    h += QStringLiteral("<style>"
                        "body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:9pt;color:#000}"
                        "h1{font-size:15pt}h2{font-size:12pt}h3{font-size:10pt}"
                        "th{text-align:left;vertical-align:top}td{vertical-align:top}"
                        "p{font-style:italic}"
                        "</style></head><body>\n");
    h += QStringLiteral("<h1>") + esc(r.title) + QStringLiteral("</h1>\n");
    h += tableStart;
    for (const auto &[label, value] : r.header)
        h += QStringLiteral("<tr><th width=\"30%\"") + shade + QLatin1Char('>') + esc(label) +
             QStringLiteral("</th><td>") + esc(value) + QStringLiteral("</td></tr>");
    h += QStringLiteral("</table>\n");
    for (const ReportSection &s : r.sections) {
        h += QStringLiteral("<h2>") + esc(s.title) + QStringLiteral("</h2>\n");
        for (const ReportTable &t : s.tables)
            appendTable(h, t);
    }
    // An empty list of signatures leaves out the signing table altogether; otherwise each label
    // gets a line of 40 underscores.
    if (!r.signatures.isEmpty()) {
        // Lines to sign on, under the last section.
        h += QStringLiteral("<br><table border=\"0\" cellspacing=\"0\" cellpadding=\"8\" width=\"100%\">");
        for (const QString &line : r.signatures)
            h += QStringLiteral("<tr><th width=\"40%\">") + esc(line) + QStringLiteral("</th><td>") +
                 QString(40, QLatin1Char('_')) + QStringLiteral("</td></tr>");
        h += QStringLiteral("</table>\n");
    }
    h += QStringLiteral("</body></html>\n");
    return h;
}

} // namespace olvec
