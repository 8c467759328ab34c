#pragma once

#include "model/Language.h"

#include <QHash>
#include <QString>

namespace olvec {

// The wordings of the program's texts as the shipped catalogs give them,
// one table per language, keyed by a text's Ukrainian wording (see
// Tr::key()). Process-wide: installed once at start-up, read by every Tr.
// Without a table, or without the key in it, a text keeps its wording in
// the code.
class MessageCatalog {
public:
    // Replaces the table of `lang`. An entry is dropped when its value is
    // empty or its placeholders (%1 to %99) are not those of its key: a
    // translation that loses or invents an argument would show the wrong
    // value or a bare "%2".
    static void install(Language lang, const QHash<QString, QString> &entries);
    // Forgets every table.
    static void clear();
    // The catalog's wording of `key` in `lang`, or a null string.
    static QString find(Language lang, const QString &key);
    // Whether `translation` carries exactly the placeholders of `source`.
    static bool samePlaceholders(const QString &source, const QString &translation);
};

} // namespace olvec
