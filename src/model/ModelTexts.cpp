/*
 * Turns the text tables into lists for choice controls, rows for the configuration's lookups and
 * titles for grid columns. Wordings are resolved for the requested language at the moment of the
 * call, so a catalog installed later shows up only when the function is called again. Array order
 * carries meaning, since a text's position becomes its list index or its row ID. The Contact-ID
 * table is defined here too, with a name index over it that is built once.
 */
#include "ModelTexts.h"

#include "Configuration.h"

#include <QHash>

namespace olvec {

namespace texts {

// Order matters, because cidEventIndex() hands out positions: ZONE_NO_AL is 0 and ACESS_DEN is 65,
// and a row inserted between them shifts those after it. Codes repeat, as "1110" does for ZONE_AL
// and MANUAL_AL, so a code alone does not identify an event.
const std::array<CidDefault, 66> cidCodes{{
    {"ZONE_NO_AL", "3110"},    {"ZONE_NRM", "3373"},     {"ZONE_OFF", "1571"},
    {"ZONE_ON", "3571"},       {"ZONE_VERIFY", "1118"},  {"ZONE_NO_VERIFY", "3118"},
    {"ZONE_SHORT", "1372"},    {"ZONE_OPEN", "1371"},    {"ZONE_AL", "1110"},
    {"MANUAL_AL", "1110"},     {"INPUT_ACT", "1140"},    {"INPUT_NRM", "3140"},
    {"INPUT_OPEN", "1141"},    {"INPUT_SHORT", "1142"},  {"INPUT_POW_CON", "1140"},
    {"EX_ACT_CON", "1140"},    {"EX_FT_CON", "1140"},    {"EX_DONE_CON", "1140"},
    {"VALVE_ACT", "1140"},     {"VALVE_FT", "1140"},     {"DEFAULTS", "1313"},
    {"DEV_ON", "3308"},        {"OUT_OFF", "1525"},      {"OUT_ON", "3525"},
    {"SIREN_OFF", "1520"},     {"SIREN_ON", "3520"},     {"CONN_OFF", "1354"},
    {"CONN_ON", "3354"},       {"SYST_FT", "1303"},      {"TAMPER_OPEN", "1341"},
    {"TAMPER_CLOSE", "3341"},  {"BAT_NRM", "3311"},      {"BAT_PRESENT", "1311"},
    {"BAT_LOW", "1309"},       {"BAT_TST_FAIL", "1309"}, {"BAT_DISABLE", "1308"},
    {"BAT_DISCH", "1302"},     {"BAT_FAULT", "1311"},    {"CHARG_FT", "1307"},
    {"CHARG_NRM", "3307"},     {"LINE_FT", "1351"},      {"LINE_NRM", "3351"},
    {"RESET", "1305"},         {"COMM_TEST", "1602"},    {"AL_FT", "1323"},
    {"AL_NRM", "3323"},        {"FT_FT", "1324"},        {"FT_NRM", "3324"},
    {"EXTING_FT", "1333"},     {"EXTING_NRM", "3333"},   {"COMM_FT", "1350"},
    {"COMM_NRM", "3350"},      {"AL_OFF", "1524"},       {"AL_ON", "3524"},
    {"FT_OFF", "1523"},        {"FT_ON", "3523"},        {"SIREN_NRM", "3320"},
    {"SIREN_FT", "1320"},      {"O24V_FT", "1300"},      {"O24V_NRM", "3300"},
    {"EXT_SPLY_FT", "1337"},   {"EXT_SPLY_NRM", "3337"}, {"SYS_TROUBLE", "1300"},
    {"MAIN_FT", "1301"},       {"MAIN_NRM", "3301"},     {"ACESS_DEN", "1421"}}};

// The match is exact and case-sensitive: "ZONE_OFF" gives 2, "zone_off" gives -1.
int cidEventIndex(const QString &name)
{
    // Built by the first call and kept. Names must stay unique: insert() replaces, so a repeated
    // name would answer with its last row.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (size_t i = 0; i < cidCodes.size(); ++i)
            h.insert(QString::fromLatin1(cidCodes[i].name), int(i));
        return h;
    }();
    return index.value(name, -1);
}

namespace {

// A title is found by grid and column together, since a column name such as NAME occurs in many
// grids with different titles.
struct GridTitle {
    Grid grid;
    // Compared byte for byte in gridTitle(), so spelling and case must equal what the caller
    // passes.
    const char *column;
    // Columns of one group repeat the same text before the "|"; a title without a "|", such as
    // deviceTitle, has no group part.
    Tr title;
};

// The device column's title, in the outputs' grid and an action's.
constexpr Tr deviceTitle{"ПРИСТРІЙ", "УСТРОЙСТВО", "DEVICE"};

// Titles of hidden columns (IDDEV, ID of scenarios) head the row groups.
const GridTitle gridTitles[] = {
    {Grid::Menu, "NAME", {"Налаштування системи", "Настройка системы", "System Settings"}},
    {Grid::Zones, "NAMEDEV", {"Налаштування зон|Пристрій", "Настройка зон|Устройство", "Setting zone|Device"}},
    {Grid::Zones, "NAME", {"Налаштування зон|Зона", "Настройка зон|Зона", "Setting zone|Zone"}},
    {Grid::Zones, "ZNEINFO",
     {"Налаштування зон|Параметри зони", "Настройка зон|Параметри зони", "Setting zone|Parameters zone"}},
    {Grid::Zones, "CHECK", {"Налаштування зон|On", "Настройка зон|On", "Setting zone|On"}},
    {Grid::Outputs, "NAMEDEV",
     {"Налаштування виходів|Пристрій", "Настройка выходов|Устройство", "Setting outputs|Device"}},
    {Grid::Outputs, "NAME", {"Налаштування виходів|Вихід", "Настройка выходов|Выход", "Setting outputs|Output"}},
    {Grid::Outputs, "OUTSINFO",
     {"Налаштування виходів|Параметри  виходу", "Настройка выходов|Параметры выхода",
      "Setting outputs|Parameters output"}},
    {Grid::Outputs, "CHECK", {"Налаштування виходів|On", "Настройка выходов|On", "Setting outputs|On"}},
    {Grid::Outputs, "IDDEV", deviceTitle},
    {Grid::ActionOutputs, "NAMEDEV", {"Виходи|Пристрій", "Выходы|Устройство", "Outputs|Device"}},
    {Grid::ActionOutputs, "NAME", {"Виходи|Вихід", "Выходы|Выход", "Outputs|Output"}},
    {Grid::ActionOutputs, "OUTSINFO", {"Виходи|Параметри", "Выходы|Параметры", "Outputs|Parameters"}},
    {Grid::ActionOutputs, "CHECKOUTS", {"Виходи|On", "Выходы|On", "Outputs|On"}},
    {Grid::ActionOutputs, "IDDEV", deviceTitle},
    {Grid::GeneralSettings, "GENRUNINFO", {"Налаштування|Параметри", "Настройки|Параметры", "Setting|Parameters"}},
    {Grid::Channels, "NAMECAN",
     {"Налаштування каналів зв'язку|Канал", "Настройка каналов связи|Канал", "Setting channels|Channel"}},
    {Grid::Channels, "CANINFO",
     {"Налаштування каналів зв'язку|Параметри каналу", "Настройка каналов связи|Параметры канала",
      "Setting channels|Parameters сhannel"}},
    {Grid::Channels, "CHECK",
     {"Налаштування каналів зв'язку|On", "Настройка каналов связи|On", "Setting channels|On"}},
    {Grid::EventLog, "ID", {"Журнал подій|№", "Журнал событий|№", "Journal of events|№"}},
    {Grid::EventLog, "LOGDATE",
     {"Журнал подій|Час і дата", "Журнал событий|Время и дата", "Journal of events|Time and date"}},
    {Grid::EventLog, "LOGNAME", {"Журнал подій|Назва", "Журнал событий|Название", "Journal of events|Name"}},
    {Grid::EventLog, "LOGEVENT", {"Журнал подій|Подія", "Журнал событий|Событие", "Journal of events|Eevent"}},
    {Grid::Modules, "NAME",
     {"Приписування пристроів|Пристрій", "Приписывание устройств|Устройство", "Assign device|Device"}},
    {Grid::Modules, "DEVINFO",
     {"Приписування пристроів|Параметри пристрою", "Приписывание устройств|Параметры устройства",
      "Assign device|Parameters вevice"}},
    {Grid::Modules, "CHECK", {"Приписування пристроів|On", "Приписывание устройств|On", "Assign device|On"}},
    {Grid::Users, "NAME",
     {"Налаштування користувачів|Користувач", "Настройка пользователей|Пользователь", "Setting up users|User"}},
    {Grid::Users, "USERINFO",
     {"Налаштування користувачів|Параметри користувача", "Настройка пользователей|Параметры пользователя",
      "Setting up users|Parameters user"}},
    {Grid::Users, "CHECK", {"Налаштування користувачів|On", "Настройка пользователей|On", "Setting up users|On"}},
    {Grid::Scenarios, "ID", {"СЦЕНАРІЙ", "СЦЕНАРИЙ", "SCENARIO"}},
    {Grid::Scenarios, "NAME",
     {"Налаштування сценаріїв|Сценарій", "Настройка сценариев|Сценарий", "Setting scenarios|Scenario"}},
    {Grid::Scenarios, "SCENARINFO",
     {"Налаштування сценаріїв|Параметри сценарію", "Настройка сценариев|Параметры cценария",
      "Setting scenarios|Parameters scenario"}},
    {Grid::Scenarios, "CHECK", {"Налаштування сценаріїв|On", "Настройка сценариев|On", "Setting scenarios|On"}},
    {Grid::Actions, "NAME",
     {"Налаштування дії сценарію|Дія", "Настройка действия сценария|Действие",
      "Setting the action scenarios|Action"}},
    {Grid::Actions, "STAGEINFO",
     {"Налаштування дії сценарію|Параметри дії", "Настройка действия сценария|Параметры действия",
      "Setting the action scenarios|Parameters action"}},
    {Grid::EventCodes, "ID", {"Коди подій|Код", "Коды событий|Код", "Event codes|Code"}},
    {Grid::EventCodes, "NAME", {"Коди подій|Назва", "Коды событий|Название", "Event codes|Name"}},
};

// Keeps the array's order, so an item's position in the list equals its index in the array.
template <size_t N>
QStringList itemsOf(const std::array<Tr, N> &items, Language lang)
{
    QStringList out;
    for (const Tr &t : items)
        out << t(lang);
    return out;
}

// Row IDs are the array indexes, from 0. append() cuts each name to the width the Lookup was made
// with, so a long translation may be stored shortened.
template <size_t N>
void refill(Lookup &l, const std::array<Tr, N> &rows, Language lang)
{
    // Without this a second fill would add rows with IDs already present, and Lookup::name(),
    // which takes the first match, would go on returning the old wording.
    l.clear();
    for (size_t i = 0; i < N; ++i)
        l.append(int(i), rows[i](lang));
}

} // namespace
} // namespace texts

// Takes the first entry that fits both grid and column. Grid::Outputs with "IDDEV" in English
// gives "DEVICE", unless the catalog words it otherwise.
QString gridTitle(texts::Grid grid, const char *column, Language lang)
{
    for (const auto &t : texts::gridTitles)
        if (t.grid == grid && qstrcmp(t.column, column) == 0)
            return t.title(lang);
    return {};
}

// Uses the choice-list wording; mtAction is filled from actionLookup, where the same indexes stand
// for the same conditions.
QStringList startConditionItems(Language lang)
{
    return texts::itemsOf(texts::startConditions, lang);
}

QStringList inputKindItems(Language lang)
{
    return texts::itemsOf(texts::inputKinds, lang);
}

// The same array fills mtTypeZone, so an index in this list is also a row ID there.
QStringList zoneTypeItems(Language lang)
{
    return texts::itemsOf(texts::typeZone, lang);
}

// Shares its array with mtTypeVer, so list index and row ID agree.
QStringList verificationItems(Language lang)
{
    return texts::itemsOf(texts::typeVer, lang);
}

QStringList communicatorItems(Language lang)
{
    return texts::itemsOf(texts::communicators, lang);
}

// Decoded as UTF-8 because two of the names are Cyrillic.
QStringList logLanguageItems()
{
    QStringList out;
    for (const char *s : texts::logLanguages)
        out << QString::fromUtf8(s);
    return out;
}

// The names are plain ASCII, so Latin-1 decoding is enough.
QStringList protocolItems()
{
    QStringList out;
    for (const char *s : texts::protocolModes)
        out << QString::fromLatin1(s);
    return out;
}

// Zone numbers start at 1 and list positions at 0, so zone 3 is item 2. A modelSize of 0 or less
// gives an empty list.
QStringList adjacentZoneItems(Language lang, int modelSize)
{
    QStringList out;
    for (int z = 1; z <= modelSize; ++z)
        out << texts::adjacentZoneItem(lang) + QString::number(z);
    return out;
}

// May be called again to switch language: each table it touches is emptied first, the row IDs stay
// as they were and only the names change.
void fillLookups(Configuration &c, Language lang)
{
    using namespace texts;
    refill(c.mtTypeZone, typeZone, lang);
    refill(c.mtTypeVer, typeVer, lang);
    refill(c.mtTypeOuts, typeOuts, lang);
    refill(c.mtSecurity, security, lang);
    refill(c.mtLevelInf, levelInf, lang);
    refill(c.mtStageType, stageType, lang);
    refill(c.mtAction, actionLookup, lang);
    // IDs start at 1 here, so they cannot come from refill(), which numbers from 0. There is no
    // row 0, and name(0) returns empty text.
    c.mtTypeComm.clear();
    c.mtTypeComm.append(1, QStringLiteral("GPRS"));
    c.mtTypeComm.append(2, QStringLiteral("PSTN"));
    c.mtDevType.clear();
    c.mtDevType.append(0, QStringLiteral("KAVEN-4"));
    c.mtDevType.append(1, QStringLiteral("KAVEN-8"));
}

} // namespace olvec
