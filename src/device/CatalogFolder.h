#pragma once

#include <QString>

namespace olvec {

// The folder of the shipped language catalogs, and the texts' wordings the
// program and the command-line tool take from it at start-up.
class CatalogFolder {
public:
    // The folder "language" beside the executable when there is one, else
    // the installed data folder's (share/olvec-vorne/language beside bin/).
    static QString defaultFolder();
    // The same choice between `besideExecutable` and `installed`; with
    // neither folder there, the one beside the executable (so that a
    // message names it).
    static QString folderFor(const QString &besideExecutable, const QString &installed);

    // Installs the catalogs of `folder` (main.ukr, main.rus, main.eng) as the
    // texts' wordings (MessageCatalog). A catalog that is missing, too large
    // or unreadable leaves its language to the wordings in the code; so does
    // an entry whose placeholders differ from its key's.
    static void loadMessages(const QString &folder);
};

} // namespace olvec
