/*
 * Fills a new configuration with its starting records, most texts in the configuration's language.
 * fillDefaults runs a series of append steps, which build the records and then place the table's
 * cursor or filter, and ends with the lookup rows. No step reads the records of another. Actions
 * are not among the defaults: newAction builds them singly and leaves storing to the caller.
 */
#include "Defaults.h"

#include "Configuration.h"
#include "FactoryCodes.h"
#include "ModelTexts.h"
#include "Summary.h"

namespace olvec {

namespace {

// Built during static initialisation, so fillDefaults() must not be called from a static
// initialiser of another source file.
const QString crlf = QStringLiteral("\r\n");

QString num(int n)
{
    return QString::number(n);
}

void appendMenu(Configuration &c, Language l)
{
    for (const auto &e : texts::menu)
        c.mtMenu.append({e.ID, e.name(l), e.IDCOLOR, e.IDREC});
    c.mtMenu.setRecNo(3); // the zones entry
}

void appendZones(Configuration &c, Language l)
{
    for (int n = 1; n <= c.modelSize(); ++n) {
        Zone z;
        z.ID = n;
        z.NAME = texts::zoneLabel(l) + num(n);
        z.NAMEZONE = texts::zoneLabel(l) + num(n) + QLatin1Char(' ');
        z.CHECK = true;
        // Zone 8 alone is for call points; a 4-zone model ends before it and has detectors only.
        z.IDTYPEZONE = n == 8 ? zoneType::manualCallPoints : zoneType::automaticDetectors;
        z.TIMEVER = 5;
        z.CONZONE = n - 1;
        z.ZNEINFO = z.NAME.str() + crlf +
                    (n == 8 ? texts::zoneDefaultManual : texts::zoneDefaultAutomatic)(l);
        z.NAMEDEV = texts::panelDevice(l);
        z.BUSYOUT = n <= 4 ? 5 : n <= 8 ? 10 : 0;
        c.mtZone.append(z);
    }
    c.mtZone.first();
}

// Scenario records share an ID: each of the 32 scenarios has 12 in a row, one per start condition,
// 384 in all. In a table that began empty, scenario 2 with condition 3 is at raw index 12 + 3 =
// 15. One loop serves the modules too, since there are also 32.
void appendScenariosAndModules(Configuration &c, Language l)
{
    for (int k = 1; k <= 32; ++k) {
        for (int a = 0; a < capacity::startConditions; ++a) {
            Scenario s;
            s.ID = k;
            s.NAME = texts::startMethodLabel(l) + num(a + 1);
            s.SNAME = texts::scenarioLabel(l) + num(k);
            s.IDACTION = a;
            s.SCENARINFO = summary::scenarioDefault(l, s.SNAME, a);
            c.mtScenario.append(s);
        }
        Device d;
        d.ID = k;
        d.NAME = QStringLiteral("KAVEN8 ") + num(k);
        d.DEVICENAME = d.NAME.str();
        d.IDDEVTYPE = moduleType::eightRelays;
        d.DEVADDR = QStringLiteral("000-000-000");
        d.DEVINFO = QStringLiteral("KAVEN8 ") + num(k) + crlf + QStringLiteral("KAVEN8 (REL1-REL8) UID ");
        c.mtDevice.append(d);
    }
    c.mtScenario.filterBy(filters::visible<Scenario>);
    c.mtDevice.filterBy(filters::visible<Device>);
}

void appendChannels(Configuration &c, Language l)
{
    for (int k = 1; k <= 4; ++k) {
        Channel ch;
        ch.ID = k;
        ch.NAMECAN = texts::channelLabel(l) + num(k);
        ch.GSMIPADDR = QStringLiteral("000.000.000.000");
        ch.CANINFO = QStringLiteral("GPRS");
        c.mtComm.append(ch);
    }
    c.mtComm.filterBy(filters::visible<Channel>);
}

void appendOutputs(Configuration &c, Language l)
{
    int id = 0;
    // IDs follow the order of the list, from 1, so moving an entry renumbers the outputs.
    for (const auto &d : texts::outputs) {
        Output o;
        o.ID = ++id;
        o.NAME = QString::fromLatin1(d.NAME);
        o.CHECK = d.CHECK;
        o.IDTYPEOUTS = d.IDTYPEOUTS;
        o.ADDEDZONE = d.ADDEDZONE;
        o.NAMEDEV = d.onPanel ? texts::panelDevice(l) : QStringLiteral("KAVEN4");
        o.NAMEOUTS = d.NAMEOUTS(l);
        o.OUTSINFO = d.NAMEOUTS(l) + crlf + d.detail(l);
        c.mtOuts.append(o);
    }
    c.mtOuts.first();
}

void appendGeneralSettings(Configuration &c, Language l)
{
    // The array order ties a text to its ID, 1 to 3; a further text needs the loop bound raised
    // with it.
    const Tr *infos[] = {&texts::genRunDelays, &texts::genRunDayNightDefault, &texts::genRunLanguageDefault};
    for (int id = 1; id <= 3; ++id) {
        GenRun g;
        g.ID = id;
        g.GENRUNINFO = (*infos[id - 1])(l);
        c.mtGenRun.append(g);
    }
    c.mtGenRun.first();
}

void appendUsers(Configuration &c, Language l)
{
    const FactoryCodes &codes = FactoryCodes::current();
    // User 1 is the administrator and user 2 an enabled user, both with a factory code; users 3 to
    // 8 start unchecked, with VISIBLE off and no code. In Russian, user 3 is labelled 3 but named
    // 2.
    for (int n = 1; n <= 8; ++n) {
        User u;
        u.ID = n;
        u.IDLEVELINF = 7;
        if (n == 1) {
            u.NAME = texts::adminLabel(l);
            u.NAMEUSER = texts::adminLabel(l);
            u.CHECK = true;
            u.IDSECUR = privilege::administrator;
            u.PASSW = codes.admin;
            u.VISIBLE = true;
            u.USERINFO = texts::adminLabel(l) + crlf + texts::adminType(l);
        } else {
            u.NAME = texts::userLabel(l) + num(n);
            // The Russian defaults number the user name one below the label.
            u.NAMEUSER = texts::userLabel(l) + num(l == Language::RU && n > 2 ? n - 1 : n);
            u.CHECK = n == 2;
            u.IDSECUR = privilege::user;
            u.PASSW = n == 2 ? codes.user : QString();
            u.VISIBLE = n == 2;
            u.USERINFO = u.NAME.str() + crlf + texts::userType(l);
        }
        c.mtUsers.append(u);
    }
    c.mtUsers.filterBy(filters::visible<User>);
}

void appendCidCodes(Configuration &c)
{
    for (const auto &code : texts::cidCodes)
        c.mtCIDCodes.append({QString::fromLatin1(code.code), QString::fromLatin1(code.name)});
    c.mtCIDCodes.first();
}

} // namespace

// Only appends to the record tables, so it expects the empty ones of a new Configuration: a second
// call would double the records.
void fillDefaults(Configuration &c)
{
    const Language l = c.language();
    for (auto &s : c.rememberedSerials)
        s = QStringLiteral("000-000-000");
    c.startMethodCount = 0;
    appendMenu(c, l);
    appendZones(c, l);
    appendScenariosAndModules(c, l);
    appendChannels(c, l);
    appendOutputs(c, l);
    appendGeneralSettings(c, l);
    appendUsers(c, l);
    appendCidCodes(c);
    fillLookups(c, l);
}

// n serves both as the ID and as the number in the texts. The action starts as a delay of 1 with
// VISIBLE off, which the caller changes once the action is to be shown.
Stage newAction(Language lang, int n, int scenario)
{
    Stage st;
    st.ID = n;
    st.NAME = texts::actionLabel(lang) + QString::number(n);
    st.IDPARAM = actionKind::delay;
    st.TIMEDELAY = 1;
    st.VISIBLE = false;
    st.STAGEINFO = summary::stageDefault(lang, n);
    st.IDSCENARIO = scenario;
    return st;
}

} // namespace olvec
