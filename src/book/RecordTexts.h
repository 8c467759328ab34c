#pragma once

#include "model/Language.h"

// Texts of the modification records. %1, %2... are filled in by the caller.
namespace olvec::recordTexts {

inline constexpr Tr resultNotTested{"не перевірено", "не проверено", "not tested"};
inline constexpr Tr resultPassed{"пройдено", "пройдено", "passed"};
inline constexpr Tr resultFailed{"не пройдено", "не пройдено", "failed"};

inline constexpr Tr noSuchRecord{"Запису про зміну %1 немає.", "Записи об изменении %1 нет.",
                                 "There is no modification record %1."};
inline constexpr Tr noSuchItem{"У записі %1 немає пункту %2.", "В записи %1 нет пункта %2.",
                               "Record %1 has no item %2."};
inline constexpr Tr fieldNote{"Примітка", "Примечание", "Note"};
inline constexpr Tr fieldEngineer{"Інженер", "Инженер", "Engineer"};
inline constexpr Tr fieldReason{"Причина", "Причина", "Reason", "record"};

} // namespace olvec::recordTexts
