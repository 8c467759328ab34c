#pragma once

#include "model/Language.h"

// Texts of a modification record as it is shown and printed.
namespace olvec::modificationRecordTexts {

inline constexpr Tr title{"Запис про зміну", "Запись об изменении", "Modification record"};
inline constexpr Tr recordLine{"Запис %1, %2", "Запись %1, %2", "Record %1, %2"};
inline constexpr Tr site{"Об'єкт: %1", "Объект: %1", "Site: %1"};
inline constexpr Tr engineer{"Інженер: %1", "Инженер: %1", "Engineer: %1"};
inline constexpr Tr reason{"Причина: %1", "Причина: %1", "Reason: %1"};
inline constexpr Tr fingerprints{"Відбиток до: %1; після: %2", "Отпечаток до: %1; после: %2",
                                 "Fingerprint before: %1; after: %2"};
inline constexpr Tr versionWritten{"Записана версія: %1", "Записанная версия: %1", "Version written: %1"};
inline constexpr Tr changesHeading{"Зміни:", "Изменения:", "Changes:"};
inline constexpr Tr itemsHeading{"Перевірки:", "Проверки:", "Tests:"};
inline constexpr Tr result{"результат: %1", "результат: %1", "result: %1"};
inline constexpr Tr resultAt{"результат: %1 (%2)", "результат: %1 (%2)", "result: %1 (%2)"};
inline constexpr Tr note{"примітка: %1", "примечание: %1", "note: %1"};
inline constexpr Tr evidence{"у журналі подій: %1", "в журнале событий: %1", "in the event log: %1"};
inline constexpr Tr counts{"Пройдено %1, не пройдено %2, не перевірено %3.",
                           "Пройдено %1, не пройдено %2, не проверено %3.",
                           "Passed %1, failed %2, not tested %3."};
inline constexpr Tr none{"—", "—", "—"};

} // namespace olvec::modificationRecordTexts
