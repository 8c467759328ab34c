#pragma once

#include "model/Language.h"

// Texts of the cause-and-effect matrix. %1, %2... are filled in by the caller.
namespace olvec::causeEffectTexts {

inline constexpr Tr title{"Причина і наслідок", "Причина и следствие", "Cause and effect"};
inline constexpr Tr causeHeading{"Причина", "Причина", "Cause"};
// A zone's fire as the outputs' own zone assignment answers it.
inline constexpr Tr fireThroughOutputs{"Пожежа (приписані виходи)", "Пожар (приписанные выходы)",
                                       "Fire (assigned outputs)"};
inline constexpr Tr seconds{"%1 с", "%1 с", "%1 s"};
inline constexpr Tr minutes{"%1 хв", "%1 мин", "%1 min"};

// What lies behind a cell, one line per entry.
inline constexpr Tr bindingSource{"%1: приписані зони %2 (%3)", "%1: приписанные зоны %2 (%3)",
                                  "%1: assigned zones %2 (%3)"};
inline constexpr Tr typeCDelaySource{", затримка %1 для зони %2 з верифікацією типу С",
                                     ", задержка %1 для зоны %2 с верификацией типа С",
                                     ", delay %1 for zone %2 with Type C verification"};
// A scenario's start method, then one of its actions.
inline constexpr Tr startMethodSource{"%1, %2 (%3), ", "%1, %2 (%3), ", "%1, %2 (%3), "};
inline constexpr Tr actionSource{"%1: %2 %3, через %4", "%1: %2 %3, через %4", "%1: %2 %3, after %4"};
inline constexpr Tr afterUntimedStep{" (після кроку «%1»)", " (после шага «%1»)", " (after a \"%1\" step)"};

// The legend printed under the matrix.
inline constexpr Tr legendMarks{
    "● вмикає, ○ вимикає; число — затримка від причини; * — після кроку «Повтор» або «Пауза».",
    "● включает, ○ выключает; число — задержка от причины; * — после шага «Повтор» или «Пауза».",
    "● switches on, ○ switches off; the number is the delay from the cause; * follows a \"Repeat\" or \"Pause\" step."};
inline constexpr Tr legendBindings{
    "Виходи типів «Загальний», «Оповіщення» і «Пожежогасіння» вмикаються пожежею у своїх приписаних зонах; "
    "коли вони вимикаються і що робить вихід пожежогасіння далі, конфігурація не визначає.",
    "Выходы типов «Общий», «Оповещение» и «Пожаротушение» включаются пожаром в своих приписанных зонах; "
    "когда они выключаются и что делает выход пожаротушения дальше, конфигурация не определяет.",
    "Outputs of the types general, notification and fire extinguishing switch on at a fire in their assigned "
    "zones; when they switch off and what an extinguishing output does next the configuration does not state."};
inline constexpr Tr legendTypeC{
    "Затримка виходу діє для приписаних зон з верифікацією типу С, коли в загальних налаштуваннях увімкнено "
    "використання затримок.",
    "Задержка выхода действует для приписанных зон с верификацией типа С, когда в общих настройках включено "
    "использование задержек.",
    "An output's delay applies to its assigned zones with Type C verification while the use of delays is on in "
    "the general settings."};
inline constexpr Tr legendScenarios{
    "Сценарії: дії кожного увімкненого способу запуску по порядку, затримки додаються від початку; що прилад "
    "робить на кроках «Повтор» і «Пауза», конфігурація не визначає, тож наступні дії показано без них.",
    "Сценарии: действия каждого включённого способа запуска по порядку, задержки складываются от начала; что "
    "прибор делает на шагах «Повтор» и «Пауза», конфигурация не определяет, поэтому следующие действия показаны "
    "без них.",
    "Scenarios: the actions of every start method that is on, in order, with the delays added up from the start; "
    "what the panel does at \"Repeat\" and \"Pause\" steps the configuration does not state, so the actions after "
    "them are shown without them."};
inline constexpr Tr legendShown{
    "Показано лише зони й виходи, що використовуються, і лише рядки та стовпці, в яких щось є.",
    "Показаны только используемые зоны и выходы и только строки и столбцы, в которых что-то есть.",
    "Only zones and outputs in use are shown, and only rows and columns that hold something."};

} // namespace olvec::causeEffectTexts
