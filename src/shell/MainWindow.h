#pragma once

#include "device/PanelBackup.h"
#include "model/Language.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;

namespace olvec {

class AppSettings;
class Dialogs;
class EditorWindow;
class BookLogin;
class SiteBook;
class SiteBookDialog;
class SitesWindow;
class ProgressWindow;
class SelectionWindow;
class VolumeSource;

// The frame of the program: the multiple-document area holding the editor
// windows, the menu, the status line that echoes hints, and the owner of
// the selection and progress windows and of the settings file.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` and `volumes` may be given by tests; by default the window
    // uses message boxes and the system's mounted volumes.
    explicit MainWindow(const QString &settingsPath, Dialogs *dialogs = nullptr, VolumeSource *volumes = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    static QString caption();

    // Opens a new editor for the model with `fw` zones (4, 8 or 16).
    void OlvecVorne(int fw);
    // "Прилади": shows the selection window, creating it on first use.
    void N2Click();
    // "Вихід".
    void N4Click();
    // The site book's window (Файл > Об'єкти...), the book opened on first use.
    void showSites();
    // Where the site book is (Файл > Книга об'єктів...): the dialog, shown
    // beside the windows; accepted, the choice goes into the settings and
    // the book in use is closed, the next use opening the new one.
    void chooseSiteBook();
    // The dialog while it is shown.
    SiteBookDialog *siteBookDialog() const;
    // The modification record of the front editor's last verified write,
    // made the first time; a record of the book in a window of its own.
    void modificationRecord();
    void showModificationRecord(qint64 id, EditorWindow *editor = nullptr);
    SitesWindow *sitesWindow() const;
    // Where the book is; empty: the program's data folder.
    void setSiteBookPath(const QString &path) { m_bookPath = path; }
    QString siteBookPath() const;
    // The old backup folder, imported when the book is made.
    void setBackupFolder(const QString &folder) { m_backupFolder = folder; }

    // The interface language is the language item carrying the check mark.
    Language language() const { return m_language; }
    // Moves the check mark; neither asks nor stores.
    void setLanguage(Language lang);
    QAction *languageItem(Language lang) const { return m_languageItems.at(int(lang)); }

    // Called with the language item the user picked (N8Click, N9Click,
    // N10Click). Without a handler the mark stays where it was.
    void setLanguageSwitch(std::function<void(Language)> handler) { m_languageSwitch = std::move(handler); }
    // Called once when the window is first shown, before the selection
    // window opens: the place to translate the window's texts.
    void setFirstShowTranslation(std::function<void()> handler) { m_firstShowTranslation = std::move(handler); }
    // Given to every editor created from now on as its `translate` hook.
    void setEditorTranslation(std::function<void(QWidget *)> handler);

    AppSettings &appSettings() { return *m_settings; }
    Dialogs &dialogs() { return *m_dialogs; }
    ProgressWindow &progressWindow() { return *m_progress; }
    // The selection window, or none before its first use.
    SelectionWindow *selectionWindow() const { return m_selection; }
    QMdiArea *mdiArea() const { return m_mdi; }
    // The editor the File menu's transfers act on: the one in front.
    EditorWindow *frontEditor() const;
    // The editor created last; none once any editor window has closed.
    EditorWindow *newestEditor() const;
    // All open editors, oldest first.
    QList<EditorWindow *> editors() const;
    // Editors whose configuration differs from what they last loaded,
    // saved or wrote, oldest first.
    QList<EditorWindow *> modifiedEditors() const;
    // Before every editor is discarded: asks once about the modified ones
    // (Save, Discard, Cancel). True when they may go; they then close
    // without asking again.
    bool confirmDiscardEditors();

    // The File menu's recent user files, newest first.
    QStringList recentFiles() const { return m_recentFiles; }
    // Puts `path` first in the list and the settings file.
    void addRecentFile(const QString &path);
    // Opens a recent file in a new editor of the model its document names;
    // a file that is gone leaves the list with a message.
    void openRecentFile(const QString &path);

    // Gives every menu title and item an accelerator: the first letter of
    // its caption that no other entry of the same menu uses. Run after each
    // translation of the window.
    void markAccelerators();

    // Text of the status line's first panel.
    QString statusText() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void shareLocalCopies();
    void rebuildRecentFiles();
    void setRecentFiles(const QStringList &paths);
    void languageItemChosen(Language lang);
    void enableEditorItems();
    void ShowHint(const QString &hint);

    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<Dialogs> m_ownDialogs;
    std::unique_ptr<VolumeSource> m_ownVolumes;
    Dialogs *m_dialogs;
    VolumeSource *m_volumes;

    QMdiArea *m_mdi;
    QLabel *m_statusPanel;
    ProgressWindow *m_progress;
    SelectionWindow *m_selection = nullptr;
    QPointer<EditorWindow> m_newestEditor;
    std::unique_ptr<SiteBook> m_book;
    QString m_bookPath;
    QString m_backupFolder = PanelBackup::defaultFolder();
    QPointer<SitesWindow> m_sites;
    QPointer<SiteBookDialog> m_bookDialog;
    // The passwords of the book's server typed this session.
    std::unique_ptr<BookLogin> m_login;
    // Opens the site book once; false when it cannot be, which was told.
    bool openBook();
    // Closes the book and the windows that show it.
    void closeBook();
    // The book opened as openBook() does, when there is one; none otherwise.
    SiteBook *existingBook();

    QMenu *m_helpMenu = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_exitItem = nullptr;
    QList<QAction *> m_editorItems;
    // Owns the recent-file items: their captions are paths, which the
    // catalogs never translate.
    QObject *m_recentHolder = nullptr;
    QStringList m_recentFiles;
    QActionGroup *m_languageGroup = nullptr;
    std::array<QAction *, 3> m_languageItems{};
    Language m_language = Language::UA;
    bool m_shown = false;

    std::function<void(Language)> m_languageSwitch;
    std::function<void()> m_firstShowTranslation;
    std::function<void(QWidget *)> m_editorTranslation;
};

} // namespace olvec
