#pragma once

#include "model/Language.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace olvec {

class Dialogs;

// Before modified editors are discarded (an editor closed, the program
// ended, the interface language switched): one question, Save, Discard or
// Cancel, that lists the editors. Nothing is asked when none is modified.
class UnsavedChanges {
public:
    struct Editor {
        QString name;                // the editor's caption, without the mark
        std::function<bool()> save;  // the save-to-a-file transfer; false when nothing was saved
    };

    // True when the editors may go: none modified, Discard, or Save with
    // every one saved. Cancel, or a save dialog cancelled, keeps them.
    static bool confirmDiscard(Dialogs &dialogs, Language lang, const std::vector<Editor> &modified);

    static QString questionText(Language lang, const QStringList &names);
    static QStringList buttonTexts(Language lang);
};

} // namespace olvec
