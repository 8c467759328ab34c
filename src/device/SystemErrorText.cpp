/*
 * Scans the table from its start for the number, else takes Qt's text, which ignores `lang`.
 */
#include "SystemErrorText.h"

#include "SystemErrorTexts.h"

namespace olvec {

QString systemErrorText(int error, Language lang)
{
    for (const systemErrorTexts::Entry &e : systemErrorTexts::table)
        if (e.error == error)
            return e.text(lang);
    return qt_error_string(error);
}

} // namespace olvec
