#include "LanguageSwitch.h"

#include "AppSettings.h"
#include "MainWindow.h"
#include "ProgressWindow.h"
#include "SelectionWindow.h"
#include "Translator.h"

#include "device/CatalogFile.h"
#include "editor/EditorWindow.h"
#include "editor/logic/Dialogs.h"
#include "model/Configuration.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace olvec {

LanguageSwitch::LanguageSwitch(MainWindow &window, const QString &catalogFolder)
    : QObject(&window), m_window(window),
      m_folder(catalogFolder.isEmpty() ? Translator::defaultCatalogFolder() : catalogFolder)
{
    m_qtTexts.use(m_window.language());
    m_window.setLanguageSwitch([this](Language l) { switchTo(l); });
    // The built-in texts are Ukrainian: only the other two are translated at
    // first display.
    m_window.setFirstShowTranslation([this] {
        if (m_window.language() != Language::UA)
            translate(&m_window, m_window.language());
    });
    // An editor is built in the language current at its creation and the
    // editor runs this only for Russian and English.
    m_window.setEditorTranslation([this](QWidget *w) {
        auto *editor = qobject_cast<EditorWindow *>(w);
        translate(w, editor ? editor->configuration().language() : m_window.language());
    });
}

QString LanguageSwitch::warningText(Language current)
{
    static constexpr Tr text{"Зміни мови інтерфейсу не зберігають налаштування приладу!",
                             "Изменение языка интерфейса не сохраняет настройки прибора !",
                             "Changing the interface language does not store the device configuration !"};
    return text(current);
}

void LanguageSwitch::translate(QWidget *w, Language lang)
{
    Translator::TranslateForm(w, CatalogFile::sectionName(lang), Translator::catalogPath(m_folder, lang),
                              m_window.dialogs());
    // The translated captions get accelerators of their own language.
    if (w == &m_window)
        m_window.markAccelerators();
}

void LanguageSwitch::switchTo(Language lang)
{
    const Language current = m_window.language();
    if (lang == current)
        return;
    // With editors open the warning is the switch's question; modified
    // editors are then asked about once more, whether to save them first.
    if (!m_window.editors().isEmpty()
        && (!m_window.dialogs().warningQuestion(warningText(current)) || !m_window.confirmDiscardEditors()))
        return;

    m_window.appSettings().writeLanguage(lang);
    m_window.setLanguage(lang);
    m_qtTexts.use(lang);

    // Every window but the main one goes: editors with their configurations,
    // nothing saved; the selection and progress windows are only hidden.
    // The editors go before the main window is translated: a maximised
    // editor lends its title to the frame's caption and gives the frame's
    // own caption back when it closes.
    for (QMdiSubWindow *sub : m_window.mdiArea()->subWindowList())
        sub->close();
    if (SelectionWindow *s = m_window.selectionWindow())
        s->close();
    m_window.progressWindow().hide();

    translate(&m_window, lang);
}

} // namespace olvec
