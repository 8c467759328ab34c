/*
 * Supplies the section titles, record labels and summary heading of the configuration check as
 * compile-time constants, each worded in Ukrainian, Russian and English in that order. Texts with
 * %1 or %2 are patterns with places for values.
 */
#pragma once

#include "model/Language.h"

// Words of the configuration check around the rules' own messages.
namespace olvec::checkTexts {

inline constexpr Tr error{"Помилка", "Ошибка", "Error"};
inline constexpr Tr warning{"Попередження", "Предупреждение", "Warning"};

// Plural titles name whole groups; singular patterns further down, such as the one for a zone,
// name one record by its number.
inline constexpr Tr zones{"Зони", "Зоны", "Zones"};
inline constexpr Tr outputs{"Виходи", "Выходы", "Outputs"};
inline constexpr Tr generalSettings{"Загальні налаштування", "Общие настройки", "General settings"};
inline constexpr Tr communicator{"Комунікатор", "Коммуникатор", "Communicator"};
inline constexpr Tr scenarios{"Сценарії", "Сценарии", "Scenarios"};
inline constexpr Tr users{"Користувачі", "Пользователи", "Users"};
inline constexpr Tr modules{"Модулі", "Модули", "Modules"};

inline constexpr Tr zone{"Зона %1", "Зона %1", "Zone %1"};
// Has two places, so both values must be supplied: 3 and "Siren" give "Output 3 (Siren)".
inline constexpr Tr output{"Вихід %1 (%2)", "Выход %1 (%2)", "Output %1 (%2)"};
inline constexpr Tr module{"Модуль %1", "Модуль %1", "Module %1"};
inline constexpr Tr user{"Користувач %1", "Пользователь %1", "User %1"};
inline constexpr Tr scenario{"Сценарій %1", "Сценарий %1", "Scenario %1"};
// The scenario stays %1 and the start method %2 in all three languages, so one order of arguments
// serves them; 3 and 2 give "Scenario 3, start method 2".
inline constexpr Tr startMethod{"Сценарій %1, спосіб запуску %2", "Сценарий %1, способ запуска %2",
                                "Scenario %1, start method %2"};
inline constexpr Tr action{"Сценарій %1, дія %2", "Сценарий %1, действие %2", "Scenario %1, action %2"};
inline constexpr Tr channel{"Канал %1", "Канал %1", "Channel %1"};
inline constexpr Tr cidCode{"Код події %1", "Код события %1", "Event code %1"};
inline constexpr Tr delays{"Затримки", "Задержки", "Delays"};
inline constexpr Tr dayNight{"День/Ніч", "День/Ночь", "Day/Night"};

// Heading of the findings shown with a transfer: %1 errors, %2 warnings.
inline constexpr Tr reportHeading{"Перевірка конфігурації: помилок %1, попереджень %2.",
                                  "Проверка конфигурации: ошибок %1, предупреждений %2.",
                                  "Configuration check: %1 errors, %2 warnings."};

} // namespace olvec::checkTexts
