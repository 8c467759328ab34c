/*
 * Maps a language to its stored word and back, and resolves a Tr: operator() asks MessageCatalog
 * under key() and falls back to the literal in the code.
 */
#include "Language.h"

#include "MessageCatalog.h"

namespace olvec {

QString languageCode(Language lang)
{
    switch (lang) {
    case Language::RU: return QStringLiteral("RU");
    case Language::EN: return QStringLiteral("EN");
    // Leaves the switch for the final return, which also serves a value outside the enum.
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

QString Tr::literal(Language lang) const
{
    switch (lang) {
    case Language::RU: return QString::fromUtf8(ru);
    case Language::EN: return QString::fromUtf8(en);
    case Language::UA: break;
    }
    return QString::fromUtf8(ua);
}

QString Tr::key() const
{
    const QString text = QString::fromUtf8(ua);
    return context ? QString::fromUtf8(context) + QLatin1String("::") + text : text;
}

QString Tr::operator()(Language lang) const
{
    const QString shipped = MessageCatalog::find(lang, key());
    // Null alone means a miss: install() drops empty values, so a found wording has text.
    return shipped.isNull() ? literal(lang) : shipped;
}

} // namespace olvec
