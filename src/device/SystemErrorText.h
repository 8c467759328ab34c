#pragma once

#include "model/Language.h"

#include <QString>

namespace olvec {

// The system's error number `error` in words of `lang`: the common ones
// from the program's own table, any other as the system words it.
QString systemErrorText(int error, Language lang);

} // namespace olvec
