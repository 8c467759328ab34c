#pragma once

#include "EditorTexts.h"
#include "model/Language.h"

// Messages, captions and editor wordings of the zone, output and module
// sections. Spellings are the program's own (the letter C of "Type C" is
// Cyrillic in the Ukrainian and Russian texts, Latin in the English one);
// keep them as they are.
namespace olvec::texts {

namespace zoneSection {
inline constexpr Tr busyOutputs{"Зона задіяна в виходах !", "Зона задействована в выходах !",
                                "Zone involved in the outputs !"};
inline constexpr Tr busyScenarios{"Зона задіяна в сценаріях !", "Зона задействована в сценариях !",
                                  "Zone involved in the scenarios !"};
inline constexpr Tr busyAdjacent{"Зона задіяна в суміжних зонах !", "Зона задействована в смежных зонах !",
                                 "Zone involved in adjacent area !"};
inline constexpr Tr typeCNeedsAdjacent{"Для зони з верифікацією типу С додайте суміжну зону!",
                                       "Для зоны с верификацией типа С добавьте смежную зону!",
                                       "For areas with verification Type C, add an adjacent zone!"};
// Followed by the scenario numbers.
inline constexpr Tr typeChangeRefused{"Неможливо змінити тип зони,поки вона використовується в сценаріях № ",
                                      "Невозможно изменить тип зоны, пока она используется в сценариях № ",
                                      "You can not change the type of zone until it is used in scenario number "};
// typeChangeUsedIn + scenario numbers + "\r\n" + typeChangeQuestion.
inline constexpr Tr typeChangeUsedIn{"Зона використовується:\r\nВ сценаріях № ",
                                     "Зона используется:\r\nВ сценариях № ", "Area used:\r\nIn scenario number "};
inline constexpr Tr typeChangeQuestion{"Ви дійсно бажаєте змінити тип зони?",
                                       "Вы действительно хотите изменить тип зоны?",
                                       "Do you want to change the type of zone?"};
} // namespace zoneSection

// Detail line of a zone or output switched off in the grid.
inline constexpr Tr notUsed{" Не використовується", " Не используется", " Not used"};

namespace outputSection {
inline constexpr Tr usedInScenarios{"Вмхід задіяний в сценаріях !", "Выход задействован в сценариях !",
                                    "Outputs involved in the scenarios !"};
inline constexpr Tr zonesAssigned{"Є приписані зони !", "Есть приписанные зоны !", "There registration zone !"};
// Given to a blank output name, followed by the output number.
inline constexpr Tr defaultName{"ВИХІД ", "ВЫХОД ", "OUT ", "output name"};
} // namespace outputSection

namespace moduleSection {
inline constexpr Tr serialEmpty{"Серійний номер пристроїв не може бути пустим!",
                                "Серийный номер устройств не может быть пустым!",
                                "The serial number can not be empty!"};
inline constexpr Tr serialMatch{"Серійний номер пристроїв не може співпадати!",
                                "Серийный номер устройств не может совпадать!", "Serial devices can not match!"};
inline constexpr Tr deleteQuestion{"Видалити пристрій?", "Удалить устройство?", "Remove device?"};
inline constexpr const Tr &deleteCaption = editorTexts::remove;
// Name a removed module's slot keeps, followed by the slot number.
inline constexpr Tr removedName{"ПРИСТРІЙ ", "УСТРОЙСТВО ", "DEVICE "};
} // namespace moduleSection

} // namespace olvec::texts
