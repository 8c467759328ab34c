/*
 * Keeps the messages of two editor sections as constants, each with its Ukrainian, Russian and
 * English wording in that order. The caller passes the current Language to the constant and gets
 * the matching text.
 */
#pragma once

#include "EditorTexts.h"
#include "model/Language.h"

// Messages and box captions of the scenario and general-settings sections.
// Spellings are the program's own; keep them as they are.
namespace olvec::texts {

namespace scenario {
// The 32 is written into the three strings and is not taken from maxStartMethods, which
// ScenarioLogic tests, so the limit and the texts must change together.
inline constexpr Tr startMethodLimit{"Способів запуску сценаріїв не більше 32 !",
                                     "Способов запуска сценариев не больше 32 !",
                                     "Methods of start of scenarios no more 32 !"};
inline constexpr Tr zoneRequired{"Для коректної роботи сценарію, необхідно вибрати зону",
                                 "Для корректной работы сценария, необходимо выбрать зону",
                                 "This shop scenario, you must select the area"};
inline constexpr Tr oneOutputOnly{"Можливо вибрати лише один вихід !", "Можно выбрать только один выход !",
                                  "You may choose only one option !"};
inline constexpr Tr deleteScenario{"Видалити сценарій?", "Удалить сценарий?", "Remove scenario?"};
inline constexpr Tr deleteAction{"Видалити дію сценарію?", "Удалить действие сценария?",
                                 "Remove action scenario?"};
// A reference, not a copy: both delete questions share the editor's common caption and follow a
// change made to it.
inline constexpr const Tr &deleteCaption = editorTexts::remove;
} // namespace scenario

namespace general {
inline constexpr Tr sameDayNightTime{"Час режиму \"ДЕНЬ\" не може співпадати з часом режиму \"НІЧ\" !",
                                     "Время режима \"ДЕНЬ\" не может совпадать со временем режима \"НОЧЬ\" !",
                                     "Time mode \"DAY\" can not match the time mode \"NIGHT\" !"};
} // namespace general

} // namespace olvec::texts
