/*
 * Builds one table per record kind that lets generic code read and write the members of a struct
 * by name through QVariant. The three macros turn a member into a FieldDef with its name, kind,
 * width and two accessors, and each fieldsOf() specialization lists them in the order the struct
 * declares them. Callers walk such a table or pick one entry with fieldNamed(), then pass a record
 * to get or set. A member left out of its table still compiles but stays invisible to them.
 * keepDayNightTimes() stands apart and works on the members directly.
 */
#include "Records.h"

#include "Settings.h"

namespace olvec {

// The lambdas capture nothing, so they convert to the plain function pointers FieldDef holds. #N
// makes the member's spelling the field name, so renaming a member changes what fieldNamed()
// finds. QVariant::toInt() gives 0 for what it cannot convert: setting "abc" stores 0 and does not
// keep the old value.
#define OLVEC_INT(R, N) \
    FieldDef<R>{#N, FieldKind::Int, 0, [](const R &r) { return QVariant(r.N); }, \
                [](R &r, const QVariant &v) { r.N = v.toInt(); }}
// QVariant::toBool() takes an empty text, "0" and "false" as false and other texts as true, so
// even "no" sets the field.
#define OLVEC_BOOL(R, N) \
    FieldDef<R>{#N, FieldKind::Bool, 0, [](const R &r) { return QVariant(r.N); }, \
                [](R &r, const QVariant &v) { r.N = v.toBool(); }}
// The width is read from the member's own type, 8 for Zone::NAME, so it follows a change in the
// struct. Int and Bool entries carry 0 instead.
#define OLVEC_TEXT(R, N) \
    FieldDef<R>{#N, FieldKind::Text, decltype(R::N)::width, \
                [](const R &r) { return QVariant(r.N.str()); }, \
                [](R &r, const QVariant &v) { r.N = v.toString(); }}

// The primary template has no body, so a new record kind needs its own specialization here and a
// declaration in the header.
template <>
const std::vector<FieldDef<Zone>> &fieldsOf<Zone>()
{
    // Built once, on the first call, and const afterwards, so the pointers fieldNamed() returns
    // into it stay valid.
    static const std::vector<FieldDef<Zone>> f = {
        OLVEC_INT(Zone, ID), OLVEC_TEXT(Zone, NAME), OLVEC_TEXT(Zone, NAMEZONE),
        OLVEC_BOOL(Zone, CHECK), OLVEC_INT(Zone, IDTYPEZONE), OLVEC_INT(Zone, IDVER),
        OLVEC_INT(Zone, CONTZONE), OLVEC_INT(Zone, TIMEVER), OLVEC_INT(Zone, IDINPUT),
        OLVEC_INT(Zone, CONZONE), OLVEC_TEXT(Zone, ZNEINFO), OLVEC_TEXT(Zone, NAMEDEV),
        OLVEC_INT(Zone, BUSYOUT), OLVEC_INT(Zone, BUSYSCENARIO), OLVEC_INT(Zone, BUSYZONE)};
    return f;
}

// CHECKOUTS is listed like the stored settings although it only serves the action being edited.
template <>
const std::vector<FieldDef<Output>> &fieldsOf<Output>()
{
    static const std::vector<FieldDef<Output>> f = {
        OLVEC_INT(Output, ID), OLVEC_TEXT(Output, NAME), OLVEC_TEXT(Output, NAMEOUTS),
        OLVEC_BOOL(Output, CHECK), OLVEC_INT(Output, IDTYPEOUTS), OLVEC_INT(Output, ZONEOUTS),
        OLVEC_INT(Output, TIMEOUTS), OLVEC_INT(Output, ADDEDZONE), OLVEC_TEXT(Output, OUTSINFO),
        OLVEC_BOOL(Output, ZONETYPEC), OLVEC_INT(Output, IDDEV), OLVEC_TEXT(Output, NAMEDEV),
        OLVEC_BOOL(Output, CHECKOUTS), OLVEC_INT(Output, CHECKZONEC),
        OLVEC_INT(Output, BUSYSCENARIO)};
    return f;
}

// DEVADDR is text of width 11: nine digits and two dashes.
template <>
const std::vector<FieldDef<Device>> &fieldsOf<Device>()
{
    static const std::vector<FieldDef<Device>> f = {
        OLVEC_INT(Device, ID), OLVEC_BOOL(Device, CHECK), OLVEC_TEXT(Device, NAME),
        OLVEC_TEXT(Device, DEVICENAME), OLVEC_INT(Device, IDDEVTYPE), OLVEC_TEXT(Device, DEVADDR),
        OLVEC_BOOL(Device, VISIBLE), OLVEC_TEXT(Device, DEVINFO)};
    return f;
}

// IDLEVELINF passes through as the raw bit sum: 5 means high (1) and low (4).
template <>
const std::vector<FieldDef<User>> &fieldsOf<User>()
{
    static const std::vector<FieldDef<User>> f = {
        OLVEC_INT(User, ID), OLVEC_TEXT(User, NAME), OLVEC_TEXT(User, NAMEUSER),
        OLVEC_BOOL(User, CHECK), OLVEC_INT(User, IDSECUR), OLVEC_TEXT(User, PASSW),
        OLVEC_TEXT(User, NUMPHONE), OLVEC_BOOL(User, CHECKSMS), OLVEC_BOOL(User, VISIBLE),
        OLVEC_INT(User, IDLEVELINF), OLVEC_TEXT(User, USERINFO)};
    return f;
}

// NUMZONES is a mask, so its Int value is not a count of zones.
template <>
const std::vector<FieldDef<Scenario>> &fieldsOf<Scenario>()
{
    static const std::vector<FieldDef<Scenario>> f = {
        OLVEC_INT(Scenario, ID), OLVEC_BOOL(Scenario, CHECK), OLVEC_TEXT(Scenario, NAME),
        OLVEC_TEXT(Scenario, SNAME), OLVEC_INT(Scenario, IDACTION), OLVEC_INT(Scenario, NUMZONES),
        OLVEC_INT(Scenario, NUMOUTS), OLVEC_BOOL(Scenario, VISIBLE),
        OLVEC_TEXT(Scenario, SCENARINFO)};
    return f;
}

// NUMOUTS uses bit k for output ID k, so output 3 is 8 here, while in Zone's BUSYOUT, which uses
// bit k-1, it is 4.
template <>
const std::vector<FieldDef<Stage>> &fieldsOf<Stage>()
{
    static const std::vector<FieldDef<Stage>> f = {
        OLVEC_INT(Stage, ID), OLVEC_TEXT(Stage, NAME), OLVEC_INT(Stage, IDPARAM),
        OLVEC_INT(Stage, TIMEDELAY), OLVEC_INT(Stage, NUMDEV), OLVEC_INT(Stage, NUMOUTS),
        OLVEC_BOOL(Stage, VISIBLE), OLVEC_TEXT(Stage, STAGEINFO), OLVEC_INT(Stage, IDSCENARIO)};
    return f;
}

// GSMPORT is a text field, so its accessor gives a string and not a number.
template <>
const std::vector<FieldDef<Channel>> &fieldsOf<Channel>()
{
    static const std::vector<FieldDef<Channel>> f = {
        OLVEC_INT(Channel, ID), OLVEC_TEXT(Channel, NAMECAN), OLVEC_BOOL(Channel, CHECK),
        OLVEC_INT(Channel, IDTYPECAN), OLVEC_TEXT(Channel, GSMIPADDR), OLVEC_TEXT(Channel, GSMPORT),
        OLVEC_TEXT(Channel, PSTNPHONENUM), OLVEC_INT(Channel, PSTNTONESET),
        OLVEC_BOOL(Channel, PSTNSENDLINE), OLVEC_BOOL(Channel, VISIBLE),
        OLVEC_TEXT(Channel, CANINFO), OLVEC_INT(Channel, GSMSIMCARD)};
    return f;
}

// Both hours come before both minutes here, whereas Settings keeps each hour next to its minute;
// match these fields by name, not by position.
template <>
const std::vector<FieldDef<GenRun>> &fieldsOf<GenRun>()
{
    static const std::vector<FieldDef<GenRun>> f = {
        OLVEC_INT(GenRun, ID), OLVEC_TEXT(GenRun, GENRUNINFO), OLVEC_BOOL(GenRun, TIMEACTION),
        OLVEC_BOOL(GenRun, FILTOUTS), OLVEC_BOOL(GenRun, DEYNIGHT), OLVEC_INT(GenRun, LANGUAGE),
        OLVEC_INT(GenRun, DAYHOUR), OLVEC_INT(GenRun, NIGHTHOUR), OLVEC_INT(GenRun, DAYMINUTE),
        OLVEC_INT(GenRun, NIGHTMINUTE)};
    return f;
}

// ID is text in this kind, unlike the Int ID of the other tables, so generic code has to look at
// the kind before treating an ID as a number.
template <>
const std::vector<FieldDef<CidCode>> &fieldsOf<CidCode>()
{
    static const std::vector<FieldDef<CidCode>> f = {OLVEC_TEXT(CidCode, ID),
                                                     OLVEC_TEXT(CidCode, NAME)};
    return f;
}

// LOGDATE is handed over as text, so sorting by it compares characters, not dates.
template <>
const std::vector<FieldDef<EventLogRecord>> &fieldsOf<EventLogRecord>()
{
    static const std::vector<FieldDef<EventLogRecord>> f = {
        OLVEC_INT(EventLogRecord, ID), OLVEC_TEXT(EventLogRecord, LOGDATE),
        OLVEC_TEXT(EventLogRecord, LOGNAME), OLVEC_TEXT(EventLogRecord, LOGEVENT)};
    return f;
}

// ID may repeat, since headings and separators all have 0, so it does not identify an entry.
template <>
const std::vector<FieldDef<MenuRecord>> &fieldsOf<MenuRecord>()
{
    static const std::vector<FieldDef<MenuRecord>> f = {
        OLVEC_INT(MenuRecord, ID), OLVEC_TEXT(MenuRecord, NAME), OLVEC_INT(MenuRecord, IDCOLOR),
        OLVEC_INT(MenuRecord, IDREC)};
    return f;
}

// The settings have no ID, being a single record. The names are the members' exact spellings,
// upTiomeNetwork included, and rgModeWork may be -1.
template <>
const std::vector<FieldDef<Settings>> &fieldsOf<Settings>()
{
    static const std::vector<FieldDef<Settings>> f = {
        OLVEC_INT(Settings, upTimeFire), OLVEC_INT(Settings, upTimeAlarmComm), OLVEC_INT(Settings, upTimeDisrep),
        OLVEC_INT(Settings, upTiomeNetwork), OLVEC_BOOL(Settings, cbGroundControl),
        OLVEC_BOOL(Settings, cbNotifNewFires), OLVEC_INT(Settings, upTimeDayhour),
        OLVEC_INT(Settings, upTimeDayMinute), OLVEC_INT(Settings, upTimeNightHour),
        OLVEC_INT(Settings, upTimeNightMinute), OLVEC_INT(Settings, cbTypeCommunicator),
        OLVEC_TEXT(Settings, edTestInterval), OLVEC_BOOL(Settings, cbWorkWebServer),
        OLVEC_INT(Settings, rgModeWork), OLVEC_TEXT(Settings, edHiddenNum), OLVEC_TEXT(Settings, edObjectNum),
        OLVEC_TEXT(Settings, edAccessPointSIM1), OLVEC_TEXT(Settings, edPINSIM1),
        OLVEC_TEXT(Settings, edAccessPointSIM2), OLVEC_TEXT(Settings, edPINSIM2)};
    return f;
}

// The caller must pass the day/night entry, as the ID of `g` is not checked.
bool keepDayNightTimes(GenRun &g, const Settings &s)
{
    // The whole record is copied, but only the four times can differ afterwards. With 7:30 and
    // 22:00 already in both places the result is false, and a second call with unchanged settings
    // gives false too.
    const GenRun before = g;
    g.DAYHOUR = s.upTimeDayhour;
    g.DAYMINUTE = s.upTimeDayMinute;
    g.NIGHTHOUR = s.upTimeNightHour;
    g.NIGHTMINUTE = s.upTimeNightMinute;
    return !(g == before);
}

} // namespace olvec
