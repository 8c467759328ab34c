#pragma once

#include "model/Language.h"

// Refusals of a file the person chose or the panel holds, followed by its
// path.
namespace olvec::fileTexts {

inline constexpr Tr tooLarge{"Файл завеликий: ", "Файл слишком большой: ", "The file is too large: "};
inline constexpr Tr notRegularFile{"Це не звичайний файл: ", "Это не обычный файл: ", "This is not a regular file: "};

} // namespace olvec::fileTexts
