#pragma once

#include <QString>

namespace olvec {

// Interface language of the program (not the panel's event-log language).
enum class Language { UA = 0, RU = 1, EN = 2 };

// "UA", "RU", "EN": the words stored in the settings file.
QString languageCode(Language lang);
// Exact match of the stored word; anything else is not a language.
bool parseLanguageCode(const QString &code, Language *out);

// A text that exists in the three interface languages. The literals are UTF-8
// and the fallback: the wording shown is the shipped catalog's when it has
// one (MessageCatalog). The catalogs key a text by its Ukrainian wording;
// where one Ukrainian wording stands for texts translated differently, all
// but one of them name a context, and their key is "context::wording".
struct Tr {
    const char *ua;
    const char *ru;
    const char *en;
    const char *context = nullptr;

    QString operator()(Language lang) const;
    // The wording in the code, catalogs aside.
    QString literal(Language lang) const;
    // The key of the text in the catalogs.
    QString key() const;
};

} // namespace olvec
