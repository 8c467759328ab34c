#pragma once

#include "Language.h"

#include <QString>

namespace olvec {

// The system's error number `error` in words of `lang`: the common ones
// from the program's own table, any other as the system words it.
QString systemErrorText(int error, Language lang);

// A text the system gave for one of those errors (as Qt's file classes
// pass it on, `strerror` in the running locale) in words of `lang`; any
// other text as it is.
QString systemText(const QString &text, Language lang);

} // namespace olvec
