/*
 * Supplies the fixed texts and default rows as compile-time tables, with functions that resolve
 * them into lists, titles and lookup rows for one language. Most texts are Tr values, whose
 * Ukrainian literal doubles as the catalog key. Changing even a blank or line break in that
 * literal therefore detaches the shipped translation and brings back the wording in the code. In
 * the lookup and choice arrays the position is the stored ID, so rows must not be reordered. Texts
 * that share a Ukrainian wording but differ in translation are kept apart by a context.
 */
#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

#include <array>

// The configuration model's texts in the three interface languages: default
// record names, lookup rows, choice lists, grid titles and the phrases of
// the summary texts. Odd spellings and mixed Latin/Cyrillic letters are the
// panel's own and must stay as they are.
namespace olvec {

// A declaration is enough, as fillLookups() takes the configuration only by reference.
class Configuration;

namespace texts {

// ---- default records ----
inline constexpr Tr zoneLabel{"ЗОНА ", "ЗОНА ", "ZONE "};
inline constexpr Tr panelDevice{"ППКП", "ППКП", "DRCD"};
// Begins with a blank, which belongs to the text and to its catalog key.
inline constexpr Tr zoneDefaultAutomatic{" Автоматичні сповіщувачі,Без верифікації",
                                         " Автоматические извещатели,Без верификации",
                                         " Avtomatic detectors,Withour verification"};
inline constexpr Tr zoneDefaultManual{" Ручні сповіщувачі", " Ручные извещатели", " Hand detectors"};
// Ends in a blank because adjacentZoneItems() appends the number directly: "Zone " and 3 give
// "Zone 3". It is a separate key from zoneLabel, whose Ukrainian wording is in capitals.
inline constexpr Tr adjacentZoneItem{"Зона ", "Зона ", "Zone "};
inline constexpr Tr startMethodLabel{"Спосіб запуску ", "Способ запуска ", "Starting method "};
inline constexpr Tr scenarioLabel{"СЦЕНАРІЙ ", "СЦЕНАРИЙ ", "SCENARIO "};
inline constexpr Tr actionLabel{"ДІЯ ", "ДЕЙСТВИЕ ", "ACTION "};
// Describes the one-second delay that a new action starts with, so this text and the delay set by
// newAction() must change together.
inline constexpr Tr actionDefaultDetail{"Затримка 1 c", "Задержка 1 c", "Delay 1 s"};
inline constexpr Tr channelLabel{"КАНАЛ ", "КАНАЛ ", "CHANNEL "};
inline constexpr Tr moduleOutputLabel{"ВИХІД ", "ВЫХОД ", "OUTPUT "};
inline constexpr Tr moduleOutputType{"Сценарій", "Сценарий", "Scenario"};
inline constexpr Tr userLabel{"КОРИСТУВАЧ ", "ПОЛЬЗОВАТЕЛЬ ", "USER "};
inline constexpr Tr adminLabel{"АДМІНІСТРАТОР", "АДМИНИСТРАТОР", "ADMIN"};
// Also row 0 of the security lookup, so a change here alters that row as well.
inline constexpr Tr adminType{"Адміністратор", "Администратор", "Administrator"};
inline constexpr Tr userType{"Користувач", "Пользователь", "User"};
// The line break at the end is part of the text: whatever is appended starts on a second line.
inline constexpr Tr genRunDelays{"ЗАТРИМКИ\r\n", "ЗАДЕРЖКИ\r\n", "DELAY\r\n"};
// Shares its Ukrainian wording with phDayNightOff but not its Russian one. The context gives it
// the key "default::" plus the wording, so a catalog can translate the two separately.
inline constexpr Tr genRunDayNightDefault{"РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nВимкнений",
                                          "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВиключеный",
                                          "MODE \"DAY/NIGHT\"\r\nOff", "default"};
// Equals phLanguage followed by the first of logLanguages. The language name stays Ukrainian in
// all three wordings because it names the panel's log language, not the interface's.
inline constexpr Tr genRunLanguageDefault{"МОВА\r\nУкраїнська", "ЯЗЫК\r\nУкраїнська",
                                          "LANGUAGE\r\nУкраїнська"};

// ---- summary phrases ----
inline constexpr Tr phVerification{", Час верифікації ", ", Час верификации ", ", Verification Time "};
// Phrases carry their own blanks and commas. With a 5 between phVerification and this one the
// English text reads ", Verification Time 5 min.", so no separators need adding.
inline constexpr Tr phMinutes{" хв.", " мин.", " min."};
inline constexpr Tr phAdjacentZone{", Суміжна зона ", ", Смежная зона ", ", Adjacent zone "};
inline constexpr Tr phInput{", Тип входу: ", ", Тип входа: ", ", Input Type: "};
inline constexpr Tr phOutputDelay{", Затримка ", ", Задержка ", ", Delay "};
inline constexpr Tr phAssignedZones{", Приписані зони ", ", Приписанные зоны ", ", Samples of writing zone "};
// Differs from phAssignedZones only in English; the context keeps the two from sharing one catalog
// key.
inline constexpr Tr phAssignedZonesEditor{", Приписані зони ", ", Приписанные зоны ", ", Assigned zone ", "editor"};
inline constexpr Tr phDayNightOn{"РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений", "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВключен",
                                 "MODE \"DAY/NIGHT\"\r\nOn"};
// One of three texts with this Ukrainian wording, and the one without a context, so its key is the
// bare wording. The others use "default" and "editor".
inline constexpr Tr phDayNightOff{"РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nВимкнений", "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВыключен",
                                  "MODE \"DAY/NIGHT\"\r\nOff"};
// Ukrainian and Russian are the same as in phDayNightOn; English says "Enabled" instead of "On".
inline constexpr Tr phDayNightOnEditor{"РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений", "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВключен",
                                       "MODE \"DAY/NIGHT\"\r\nEnabled", "editor"};
inline constexpr Tr phDayNightOffEditor{"РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nВимкнений", "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВыключен",
                                        "MODE \"DAY/NIGHT\r\nDisabled", "editor"};
// Only the heading line; the name of the language goes after the line break.
inline constexpr Tr phLanguage{"МОВА\r\n", "ЯЗЫК\r\n", "LANGUAGE\r\n"};
inline constexpr Tr phScenarioZones{" Зони ", " Зоны ", " Zone "};
inline constexpr Tr phUserPhone{"  Тел. № ", "  Тел. № ", "  Phone. № "};
inline constexpr Tr phUserPhoneEditor{"  Тел. № ", "  Тел. № ", "  Phone № ", "editor"};
inline constexpr Tr phUserLevel{"  Рівень інф. ", "  Уровень инф. ", "  Level inf. "};
// The blanks around the word and its small first letter make this a different key from the
// "Високий" row of levelInf, so neither needs a context on account of the other.
inline constexpr Tr phLevelHigh{" високий ", " высокий ", " high "};
inline constexpr Tr phLevelMiddle{" середній ", " средний ", " average "};
// The "device" variants here and below differ from their plain counterparts in English alone:
// "middle" for "average", "Tone" for "Ton", "Pulsed" for "Imp".
inline constexpr Tr phLevelMiddleDevice{" середній ", " средний ", " middle ", "device"};
inline constexpr Tr phLevelLow{" низький ", " низкий ", " low "};
inline constexpr Tr phChannelPhone{" Тел. № ", " Тел. № ", " Phone № "};
inline constexpr Tr phTone{" Тоновий ", " Тоновый ", " Ton "};
inline constexpr Tr phToneDevice{" Тоновий ", " Тоновый ", " Tone ", "device"};
inline constexpr Tr phPulse{" Імпульсний ", " Импульсный ", " Imp "};
inline constexpr Tr phPulseDevice{" Імпульсний ", " Импульсный ", " Pulsed ", "device"};
inline constexpr Tr phLine{" Пошук тел. лінії", " Поиск тел. линии", " Search tel. line"};

// ---- lookup rows (ID = index) ----
inline constexpr std::array<Tr, 3> typeZone{{{"Ручні сповіщувачі", "Ручные оповещатели", "Manual detectors"},
                                             {"Автоматичні сповіщувачі", "Автоматические оповещатели", "Automatic detectors"},
                                             {"Вхід", "Вход", "Entrance"}}};
// Rows 1 and 2 are types A and B, the ones that limits::verificationTime applies to.
inline constexpr std::array<Tr, 4> typeVer{{{"Без верифікації", "Без верификации", "Without verification"},
                                            {"Тип А", "Тип А", "Type А"},
                                            {"Тип В", "Тип В", "Type В"},
                                            {"Тип С", "Тип С", "Type С"}}};
// OutputDefault::IDTYPEOUTS refers to these rows: 1 for the sirens S1 and S2, 0 for the other
// default outputs.
inline constexpr std::array<Tr, 4> typeOuts{{{"Загальний", "Общий", "Total"},
                                             {"Оповіщення", "Оповещение", "Alert"},
                                             {"Пожежогасіння", "Пожаротушение", "Fire"},
                                             {"Задіяно в сценарії", "Задействовано в сценарии", "Scenario"}}};
// Copies of the two Tr values above, so the lookup and the default user records share wordings and
// catalog keys. Row 0 is the administrator, row 1 an ordinary user.
inline constexpr std::array<Tr, 2> security{{adminType, userType}};
// Row 0 means no level at all and has no counterpart among the phLevel phrases, which cover low,
// middle and high.
inline constexpr std::array<Tr, 4> levelInf{{{"Відсутній", "Отсутствует", "Absent"},
                                             {"Низький", "Низкий", "Low"},
                                             {"Середній", "Средний", "Average", "level lookup"},
                                             {"Високий", "Высокий", "Рigh", "level lookup"}}};
// Row 0, the delay, is the kind of action that newAction() makes.
inline constexpr std::array<Tr, 5> stageType{{{"Затримка", "Задержка", "Delay"},
                                              {"Активація виходу", "Активация выхода", "Activating output"},
                                              {"Деактивація виходу", "Деактивация выхода", "Deactivating output"},
                                              {"Повтор", "Повтор", "Repeat"},
                                              {"Пауза", "Пауза", "Pause"}}};
// Start conditions as the choice list shows them.
inline constexpr std::array<Tr, 12> startConditions{{
    {"Пожежа", "Пожар", "Fire"},
    {"Передпожежа", "Предпожар", "Previous fire"},
    {"Вихід AL активний", "Выход AL активный", "Output active AL"},
    {"Запуск ППКП", "Запуск ППКП", "Launch DRCD"},
    {"Несправність 220 В", "Неисправность 220 В", "Malfunction 220 V"},
    {"Відновлення 220 В", "Востановление 220 В", "Recovery 220 V"},
    {"Несправність ПЦС", "Неисправность ПЦС", "Malfunction PCC"},
    {"Загальна несправність", "Общая неисправность", "General fault"},
    {"Несправність АКБ", "Неисправность АКБ", "Malfunction АКB"},
    {"Спрацювання входу", "Сработка входа", "Trigger input"},
    {"Обрив входу", "Обрыв входа", "Otput input"},
    {"Коротке замикання входу", "Короткое замыкание входа", "Short-circuit input"}}};
// Start conditions as the mtAction lookup holds them (three English rows differ).
inline constexpr std::array<Tr, 12> actionLookup{{
    startConditions[0], startConditions[1], startConditions[2],
    {"Запуск ППКП", "Запуск ППКП", "Дaunch DRCD", "action lookup"},
    startConditions[4], startConditions[5], startConditions[6], startConditions[7], startConditions[8],
    startConditions[9],
    {"Обрив входу", "Обрыв входа", "Breakage input", "action lookup"},
    {"Коротке замикання входу", "Короткое замыкание входа", "Short zamikannya entry", "action lookup"}}};

// ---- choice lists of the editor ----
// Input kinds of a technical-input zone (index = IDINPUT).
inline constexpr std::array<Tr, 7> inputKinds{{
    {"Підтвердження пожежі", "Подтверждение пожара", "Fire confirmation"},
    {"Контроль зовнішнього живлення", "Контроль внешнего питания", "External power control", "input kind"},
    {"Контроль активації пожежогасіння", "Контроль активации пожаротушения", "Extinguishing activation control", "input kind"},
    {"Контроль гасіння", "Контроль тушения", "Extinguishing control", "input kind"},
    {"Контроль неспр. пожежогасіння", "Контроль неиспр. пожаротушения", "Extinguishing fault control", "input kind"},
    {"Протипожежний клапан", "Противопожарный клапан", "Fire valve", "input kind"},
    {"Задіяно в сценарії", "Задействовано в сценарии", "Used in scenario", "input kind"}}};
// Communicator types (index = cbTypeCommunicator).
inline constexpr std::array<Tr, 3> communicators{{{"немає", "нет", "none"},
                                                  {"K-GSM", "K-GSM", "K-GSM"},
                                                  {"K-PSTN", "K-PSTN", "K-PSTN"}}};
// The panel's event-log languages (the same words in every interface language).
inline constexpr std::array<const char *, 3> logLanguages{{"Українська", "Русский", "English"}};
// Protocol modes (index = rgModeWork).
inline constexpr std::array<const char *, 3> protocolModes{{"BRIX", "KELT", "CID"}};

// ---- navigation menu ----
struct MenuEntry {
    // Nonzero on the rows that stand for a section, each with its own number from 1 to 8; 0 on the
    // separator and the group headings.
    int ID;
    // 1 on the group headings, 0 on the separator and the section rows.
    int IDCOLOR;
    // Equals ID on a section row. On a heading it is the ID of the first section below it:
    // "Management" has 6, the ID of "Users", which follows it. The separator has 1, the first
    // section of all.
    int IDREC;
    Tr name;
};
// Listed in display order, which is not ID order: the sections run 1, 2, 7, 6, 5, 4, 3, 8. The
// leading blanks in the names make the indentation, two for a heading and six for a section. The
// size is spelled out, so adding a row means raising 13; a size too large would compile and leave
// entries with null texts at the end.
inline constexpr std::array<MenuEntry, 13> menu{{
    {0, 0, 1, {"--------------------------------------------------", "--------------------------------------------------",
               "--------------------------------------------------"}},
    {0, 1, 1, {"  Структура системи", "  Структура системы", "  System structure"}},
    {1, 0, 1, {"      Зони", "      Зоны", "      Zone"}},
    {2, 0, 2, {"      Виходи", "      Выходы", "      Outputs"}},
    {7, 0, 7, {"      Приписування пристроїв", "      Приписывание устройств", "      Assign devices"}},
    {0, 1, 6, {"  Управління", "  Управление", "  Management"}},
    {6, 0, 6, {"      Користувачі", "      Пользователи", "      Users"}},
    {5, 0, 5, {"      Сценарії", "      Сценарии", "      Scenarios"}},
    {0, 1, 4, {"  Налаштування зв'язку", "  Настройка связи", "  Setting communication"}},
    {4, 0, 4, {"      Комунікатор", "      Коммуникатор", "      Communicator"}},
    {0, 1, 3, {"  Додаткові налаштування", "  Дополнительные настройки", "  Additional settings"}},
    {3, 0, 3, {"      Загальні налаштування", "      Общие настройки", "      General settings"}},
    {8, 0, 8, {"      Журнал подій", "      Журнал событий", "      Event Log"}}}};

// ---- default outputs 1 to 8 ----
struct OutputDefault {
    // The output's short label, the same in every language, unlike NAMEOUTS.
    const char *NAME;
    // Set for the four outputs on the panel and clear for C1 to C4.
    bool CHECK;
    // Row of typeOuts; it must agree with `detail`, which words the same type for the summary.
    int IDTYPEOUTS;
    int ADDEDZONE;
    bool onPanel; // NAMEDEV "ППКП"/"DRCD"; otherwise "KAVEN4"
    Tr NAMEOUTS;
    Tr detail;    // second line of OUTSINFO
};
// Needs its context because typeOuts has the same Ukrainian word with another English one,
// "Alert". The same holds for detailGeneral, "Overall" here and "Total" there.
inline constexpr Tr detailSiren{"Оповіщення", "Оповещение", "Notification", "output detail"};
inline constexpr Tr detailGeneral{"Загальний", "Общий", "Overall", "output detail"};
// The first four outputs are the panel's own and the last four belong to the KAVEN4 module. Type
// and detail go in pairs: 1 with detailSiren, 0 with detailGeneral.
inline constexpr std::array<OutputDefault, 8> outputs{{
    {"S1", true, 1, 15, true, {"ОПОВІЩЕННЯ 1", "ОПОВЕЩЕНИЕ 1", "SIREN 1"}, detailSiren},
    {"S2", true, 1, 240, true, {"ОПОВІЩЕННЯ 2", "ОПОВЕЩЕНИЕ 2", "SIREN 2"}, detailSiren},
    {"REL1", true, 0, 15, true, {"РЕЛЕ 1", "РЕЛЕ 1", "RELAY 1"}, detailGeneral},
    {"REL2", true, 0, 240, true, {"РЕЛЕ 2", "РЕЛЕ 2", "RELAY 2"}, detailGeneral},
    {"C1", false, 0, 0, false, {"C1", "C1", "C1"}, detailGeneral},
    {"C2", false, 0, 0, false, {"C2", "C2", "C2"}, detailGeneral},
    {"C3", false, 0, 0, false, {"C3", "C3", "C3"}, detailGeneral},
    {"C4", false, 0, 0, false, {"C4", "C4", "C4"}, detailGeneral}}};

// ---- Contact-ID codes: event name and code, in table order ----
struct CidDefault {
    // Plain ASCII and unique within cidCodes, as cidEventIndex() finds the row by it.
    const char *name;
    // Four digits: the Contact-ID qualifier, 1 for a new event or 3 for a restoral, then the
    // three-digit event code. Mains failure MAIN_FT is "1301" and its return MAIN_NRM "3301".
    const char *code;
};
// The size is part of the type, so a new event means changing 66 both here and at the definition.
extern const std::array<CidDefault, 66> cidCodes;
// The place of the event `name` in cidCodes; -1 for a name the panel has
// no event of.
int cidEventIndex(const QString &name);

// ---- grid titles ("group|column") ----
enum class Grid {
    // gridTitle() compares these values and does not index by them, so a new grid also needs its
    // own entries in the title table; without them its titles come back empty.
    Menu, Zones, Outputs, ActionOutputs, GeneralSettings, Channels, EventLog, Modules, Users,
    Scenarios, Actions, EventCodes
};

} // namespace texts

// The title of a column of a grid, or empty text for a column without one.
QString gridTitle(texts::Grid grid, const char *column, Language lang);

// These lists follow the order of their arrays, so the index of a chosen item can be used as the
// stored ID without conversion.
QStringList startConditionItems(Language lang);
QStringList inputKindItems(Language lang);
QStringList zoneTypeItems(Language lang);
QStringList verificationItems(Language lang);
// Index 2 is K-PSTN, the number for which limits::testIntervalMin() demands 10 minutes instead of
// 1.
QStringList communicatorItems(Language lang);
// Takes no language, since each log language is named in itself: "Русский" stays so in an English
// interface.
QStringList logLanguageItems();
QStringList protocolItems();
// "Зона 1" ... / "Zone 1" ...: one item per zone of the model.
QStringList adjacentZoneItems(Language lang, int modelSize);

// Empties and refills the lookup tables with the rows of `lang`
// (mtTypeComm and mtDevType are the same in every language).
void fillLookups(Configuration &c, Language lang);

} // namespace olvec
