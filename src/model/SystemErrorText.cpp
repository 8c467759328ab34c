/*
 * Finds an error in one table, by number or by the system's wording, with the system's text as
 * fallback.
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

QString systemText(const QString &text, Language lang)
{
    // Each entry is worded anew, so the comparison follows the running locale.
    for (const systemErrorTexts::Entry &e : systemErrorTexts::table)
        if (text == qt_error_string(e.error))
            return e.text(lang);
    return text;
}

} // namespace olvec
