#pragma once

#include "model/Language.h"

// Words that several sections of the editor say alike.
namespace olvec::editorTexts {

// The title of the question before a record is deleted.
inline constexpr Tr remove{"Видалити", "Удалить", "Remove"};
// Printing the event log: the question's title and the preview's button.
inline constexpr Tr print{"Друкувати", "Печатать", "Print"};

} // namespace olvec::editorTexts
