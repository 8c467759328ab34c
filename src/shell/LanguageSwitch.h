#pragma once

#include "QtTranslations.h"

#include "model/Language.h"

#include <QObject>
#include <QString>

class QWidget;

namespace olvec {

class MainWindow;

// The interface language of the running program: translates the main
// window on first show and every editor on its first show, and switches
// the language from the menu items "Українська", "Русский", "English".
// Lives as long as the main window it serves.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    // Installs itself on `window`; the catalogs are read from `catalogFolder`
    // ("language" beside the executable by default).
    explicit LanguageSwitch(MainWindow &window, const QString &catalogFolder = {});

    QString catalogFolder() const { return m_folder; }

    // N8Click, N9Click, N10Click: nothing when `lang` is current; with an
    // editor open warns first (No keeps everything), then asks whether to
    // save the modified editors (Cancel keeps everything); then stores the
    // language, moves the check mark, translates the main window and closes
    // every other window, editors discarded.
    void switchTo(Language lang);
    void N8Click() { switchTo(Language::UA); }
    void N9Click() { switchTo(Language::RU); }
    void N10Click() { switchTo(Language::EN); }

    // Translates `w` from the catalog of `lang`.
    void translate(QWidget *w, Language lang);

    static QString warningText(Language current);

private:
    MainWindow &m_window;
    QString m_folder;
    QtTranslations m_qtTexts;
};

} // namespace olvec
