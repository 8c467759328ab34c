#pragma once

#include "model/Language.h"

// Messages of the document reader. %1, %2... are filled in by the caller.
namespace olvec::importTexts {

inline constexpr Tr parseError{"Помилка в документі, рядок %1: %2", "Ошибка в документе, строка %1: %2",
                               "Error in the document, line %1: %2"};
inline constexpr Tr encodingError{
    "Документ містить байти, неприпустимі в його кодуванні %1 (рядок %2): %3",
    "Документ содержит байты, недопустимые в его кодировке %1 (строка %2): %3",
    "The document contains bytes that are not valid in its encoding %1 (line %2): %3"};
inline constexpr Tr entitiesRefused{
    "Документ оголошує сутності (рядок %1). Документи конфігурації їх не містять, тому документ не прочитано.",
    "Документ объявляет сущности (строка %1). Документы конфигурации их не содержат, поэтому документ не прочитан.",
    "The document declares entities (line %1). Configuration documents contain none, so it was not read."};
inline constexpr Tr tooLarge{"Документ завеликий: %1 байт, допустимо не більше %2 байт.",
                             "Документ слишком большой: %1 байт, допустимо не более %2 байт.",
                             "The document is too large: %1 bytes, at most %2 bytes are accepted."};
inline constexpr Tr unreadable{"Документ не вдалося прочитати.", "Документ не удалось прочитать.",
                               "The document could not be read."};
inline constexpr Tr notAnInteger{"'%1' не є допустимим цілим числом (рядок %2).",
                                 "'%1' не является допустимым целым числом (строка %2).",
                                 "'%1' is not a valid integer value (line %2)."};
inline constexpr Tr missingId{"Елемент <%1> не має атрибута id (рядок %2).",
                              "Элемент <%1> не имеет атрибута id (строка %2).",
                              "Element <%1> has no id attribute (line %2)."};
inline constexpr Tr notRegularFile{"це не звичайний файл", "это не обычный файл", "it is not a regular file"};
inline constexpr Tr notAConfiguration{"Файл %1 не є конфігурацією приладу.",
                                      "Файл %1 не является конфигурацией прибора.",
                                      "The file %1 is not a panel configuration."};
inline constexpr Tr notAConfigurationDocument{"Документ не є конфігурацією приладу.",
                                              "Документ не является конфигурацией прибора.",
                                              "The document is not a panel configuration."};
inline constexpr Tr cannotOpen{"Не вдалося відкрити файл %1: %2", "Не удалось открыть файл %1: %2",
                               "Cannot open the file %1: %2"};

} // namespace olvec::importTexts
