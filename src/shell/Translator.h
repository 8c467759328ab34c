#pragma once

#include "model/Language.h"

#include <QString>

#include <functional>

class QWidget;

namespace olvec {

class CatalogFile;
class Dialogs;

// Translates windows from the language catalogs. What is translated, by
// kind of control:
//   the window: caption; the application: its display name;
//   menu items (actions): text and status tip;
//   buttons, check boxes, radio buttons, labels, group boxes: text and hint;
//   section pages (a widget with a caption of its own): caption and hint;
//   edits and other controls: hint;
//   combo boxes: hint and every item, the chosen item kept;
//   item trees (QTreeWidget): every node.
// Grids, their headers and cells, status bars, page stacks and spin boxes
// are left alone; so are other windows (editors inside the frame, the
// selection and progress windows) and Qt's own inner widgets.
class Translator {
public:
    // The texts of `window` one by one, each replaced by what `f` returns
    // for it; the order is the window's, then its controls' creation order.
    static void forEachText(QWidget *window, const std::function<QString(const QString &)> &f);

    // The translation of `text` from the open catalog; adds missing keys.
    static QString TranslateText(const QString &text, const QString &section, CatalogFile &catalog);

    // Opens the catalog at `path`, translates the window and the
    // application title, writes the keys that were missing and closes the
    // catalog. Without a file at the path the person is told
    // "Отсувствует файл <path>" and the window keeps its texts.
    static void TranslateForm(QWidget *window, const QString &section, const QString &path, Dialogs &dialogs);

    // "<folder>/main.rus" and the like.
    static QString catalogPath(const QString &folder, Language lang);
    // The folder "language" beside the executable when there is one, else
    // the installed data folder's (share/olvec-vorne/language beside bin/).
    static QString defaultCatalogFolder();
    // The same choice between `besideExecutable` and `installed`; with
    // neither folder there, the one beside the executable (so that the
    // message names it).
    static QString catalogFolderFor(const QString &besideExecutable, const QString &installed);
    // The one message with a single wording.
    static QString missingCatalogMessage(const QString &path);
};

} // namespace olvec
