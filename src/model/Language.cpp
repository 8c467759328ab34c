#include "Language.h"

namespace olvec {

QString languageCode(Language lang)
{
    switch (lang) {
    case Language::RU: return QStringLiteral("RU");
    case Language::EN: return QStringLiteral("EN");
    case Language::UA: break;
    }
    return QStringLiteral("UA");
}

bool parseLanguageCode(const QString &code, Language *out)
{
    static const struct { const char *word; Language lang; } words[] = {
        {"UA", Language::UA}, {"RU", Language::RU}, {"EN", Language::EN}};
    for (const auto &w : words) {
        if (code == QLatin1String(w.word)) {
            if (out)
                *out = w.lang;
            return true;
        }
    }
    return false;
}

} // namespace olvec
