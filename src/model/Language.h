#pragma once

#include <QString>

namespace olvec {

// Interface language of the program (not the panel's event-log language).
enum class Language { UA = 0, RU = 1, EN = 2 };

// "UA", "RU", "EN": the words stored in the settings file.
QString languageCode(Language lang);
// Exact match of the stored word; anything else is not a language.
bool parseLanguageCode(const QString &code, Language *out);

// A text that exists in the three interface languages. The literals are UTF-8.
struct Tr {
    const char *ua;
    const char *ru;
    const char *en;

    QString operator()(Language lang) const
    {
        switch (lang) {
        case Language::RU: return QString::fromUtf8(ru);
        case Language::EN: return QString::fromUtf8(en);
        case Language::UA: break;
        }
        return QString::fromUtf8(ua);
    }
};

} // namespace olvec
