#include "MainWindow.h"

#include "ModificationRecordWindow.h"
#include "SiteBookDialog.h"
#include "SitesWindow.h"
#include "analysis/ConfigurationFingerprint.h"
#include "book/ModificationRecords.h"
#include "bookkeeping/BookRecording.h"
#include "bookkeeping/ModificationRecordTexts.h"
#include "bookkeeping/ModificationRecording.h"
#include "book/BookServer.h"
#include "book/BookTexts.h"

#include "AppSettings.h"
#include "ProgressWindow.h"
#include "QtDialogs.h"
#include "SelectionWindow.h"

#include "device/SystemVolumeSource.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "editor/EditorWindow.h"
#include "editor/logic/BookChoiceTexts.h"
#include "editor/logic/BookLogin.h"
#include "editor/HandoverStep.h"
#include "editor/logic/SiteBookStep.h"
#include "editor/logic/SiteChoice.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/UnsavedChanges.h"
#include "model/Configuration.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <exception>

namespace olvec {

namespace {
constexpr Tr recentFileGone{"Файл %1 не знайдено. Його прибрано зі списку останніх файлів.",
                            "Файл %1 не найден. Он убран из списка последних файлов.",
                            "The file %1 was not found. It has been removed from the list of recent files."};
} // namespace

MainWindow::MainWindow(const QString &settingsPath, Dialogs *dialogs, VolumeSource *volumes, QWidget *parent)
    : QMainWindow(parent), m_settings(std::make_unique<AppSettings>(settingsPath))
{
    setObjectName(QStringLiteral("FormQuelmarVORNE"));
    setWindowTitle(caption());
    // Restored from maximised, the frame sits in the middle of the screen.
    resize(1145, 693);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    if (!dialogs) {
        m_ownDialogs = std::make_unique<QtDialogs>(this);
        dialogs = m_ownDialogs.get();
    }
    if (!volumes) {
        m_ownVolumes = std::make_unique<SystemVolumeSource>();
        volumes = m_ownVolumes.get();
    }
    m_dialogs = dialogs;
    m_volumes = volumes;
    m_login = std::make_unique<BookLogin>(*m_dialogs);

    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::enableEditorItems);

    // One panel; it takes the width so that long hints stay readable.
    m_statusPanel = new QLabel(QStringLiteral(" "), this);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1Panel0"));
    // Hints come from the catalogs beside the program, which may say anything.
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_statusPanel->setMinimumWidth(100);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_statusPanel, 1);

    buildMenu();
    enableEditorItems();

    // The stored language; whatever goes wrong reading it, start-up goes on.
    try {
        setLanguage(m_settings->readLanguage());
    } catch (const std::exception &) {
    }

    m_progress = new ProgressWindow(this);

    m_recentFiles = m_settings->readRecentFiles();
    rebuildRecentFiles();

    markAccelerators();
    // F10 reaches the menu bar, as on the platform the program comes from.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        for (QAction *a : menuBar()->actions())
            if (a->isVisible()) {
                menuBar()->setActiveAction(a);
                return;
            }
    });
}

void MainWindow::markAccelerators()
{
    const auto markMenu = [](const QList<QAction *> &actions) {
        QString used;
        for (QAction *a : actions) {
            // The recent files are numbered instead.
            if (a->isSeparator() || a->objectName().startsWith(QLatin1String("RecentFile")))
                continue;
            QString text = a->text().remove(QLatin1Char('&'));
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i).toLower();
                if (c.isLetter() && !used.contains(c)) {
                    used += c;
                    text.insert(i, QLatin1Char('&'));
                    break;
                }
            }
            a->setText(text);
        }
    };
    markMenu(menuBar()->actions());
    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        markMenu(m->actions());
}

MainWindow::~MainWindow()
{
    // Editors hold the dialogs and volumes: let them go first.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        delete sub;
    delete m_selection;
    delete m_progress;
    // The Sites window holds the book.
    delete m_sites;
}

QString MainWindow::caption()
{
    return QStringLiteral("QUELMAR Програмування пожежного обладнання");
}

void MainWindow::setEditorTranslation(std::function<void(QWidget *)> handler)
{
    m_editorTranslation = std::move(handler);
    // The program's own report windows are translated as editors are.
    if (auto *own = dynamic_cast<QtDialogs *>(m_ownDialogs.get()))
        own->translate = m_editorTranslation;
}

void MainWindow::buildMenu()
{
    auto item = [](QAction *a, const char *name, const QString &hint) {
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(hint);
        return a;
    };
    auto menu = [&](QMenu *m, const char *name, const QString &hint) {
        m->setObjectName(QString::fromLatin1(name));
        item(m->menuAction(), name, hint);
        return m;
    };

    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = menu(bar->addMenu(QStringLiteral("Файл")), "N1", QStringLiteral("Файл"));
    item(file->addAction(QStringLiteral("Прилади"), this, &MainWindow::N2Click), "N2", QStringLiteral("Прилади"));
    QAction *sites = item(file->addAction(QStringLiteral("Об'єкти..."), this, &MainWindow::showSites), "NSites",
                          QStringLiteral("Об'єкти..."));
    sites->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // Also from the model choice in front, before any editor is open.
    sites->setShortcutContext(Qt::ApplicationShortcut);
    item(file->addAction(QStringLiteral("Книга об'єктів..."), this, &MainWindow::chooseSiteBook), "NSiteBook",
         QStringLiteral("Книга об'єктів..."));
    // The toolbar's transfers, on the editor in front. Reading and writing
    // the panel take three keys, out of reach of a slip.
    static const struct {
        const char *name;
        const char *text;
        QKeyCombination keys;
        void (EditorWindow::*run)();
    } transfers[] = {
        {"actOpenFile", "Відкрити файл…", Qt::CTRL | Qt::Key_O, &EditorWindow::openFile},
        {"actSaveFile", "Зберегти у файл", Qt::CTRL | Qt::Key_S, &EditorWindow::saveFile},
        {"actSaveFileAs", "Зберегти в новий файл…", Qt::CTRL | Qt::SHIFT | Qt::Key_S, &EditorWindow::saveFileAs},
        {nullptr, nullptr, {}, nullptr},
        {"actReadPanel", "Прочитати з приладу", Qt::CTRL | Qt::ALT | Qt::Key_R, &EditorWindow::readFromPanel},
        {"actWritePanel", "Записати в прилад…", Qt::CTRL | Qt::ALT | Qt::Key_W, &EditorWindow::writeToPanel},
    };
    file->addSeparator();
    for (const auto &t : transfers) {
        if (!t.name) {
            file->addSeparator();
            continue;
        }
        QAction *a = file->addAction(QString::fromUtf8(t.text));
        item(a, t.name, a->text());
        a->setShortcut(QKeySequence(t.keys));
        const auto run = t.run;
        connect(a, &QAction::triggered, this, [this, run] {
            if (EditorWindow *e = frontEditor())
                (e->*run)();
        });
        m_editorItems << a;
    }
    // After a verified write: what it asks to re-test, to fill in.
    QAction *record = file->addAction(QStringLiteral("Запис про зміну…"), this, &MainWindow::modificationRecord);
    item(record, "actModificationRecord", record->text());
    m_editorItems << record;
    file->addSeparator()->setObjectName(QStringLiteral("N3"));
    m_exitItem = item(file->addAction(QStringLiteral("Вихід"), this, &MainWindow::N4Click), "N4", QStringLiteral("Вихід"));
    m_fileMenu = file;
    connect(file, &QMenu::aboutToShow, this, &MainWindow::enableEditorItems);
    m_recentHolder = new QObject(this);

    QMenu *options = menu(bar->addMenu(QStringLiteral("Опції")), "N5", QStringLiteral("Опції"));
    QMenu *languages =
        menu(options->addMenu(QStringLiteral("Мова інтерфейсу")), "N7", QStringLiteral("Мова інтерфейсу"));
    m_languageGroup = new QActionGroup(this);
    m_languageGroup->setExclusive(true);
    static const struct {
        const char *name;
        const char *text;
        Language lang;
    } languageItems[] = {
        {"N8", "Українська", Language::UA},
        {"N9", "Русский", Language::RU},
        {"N10", "English", Language::EN},
    };
    for (const auto &l : languageItems) {
        QAction *a = languages->addAction(QString::fromUtf8(l.text));
        a->setObjectName(QString::fromLatin1(l.name));
        a->setCheckable(true);
        m_languageGroup->addAction(a);
        const Language lang = l.lang;
        connect(a, &QAction::triggered, this, [this, lang] { languageItemChosen(lang); });
        m_languageItems[int(lang)] = a;
    }
    m_languageItems[int(Language::UA)]->setChecked(true);

    m_helpMenu = menu(bar->addMenu(QStringLiteral("Допомога")), "N6", QStringLiteral("Допомога"));
    m_helpMenu->menuAction()->setVisible(false);
}

void MainWindow::rebuildRecentFiles()
{
    const QList<QAction *> old = m_recentHolder->findChildren<QAction *>(Qt::FindDirectChildrenOnly);
    for (QAction *a : old)
        delete a;
    if (m_recentFiles.isEmpty())
        return;
    int n = 0;
    for (const QString &path : m_recentFiles) {
        ++n;
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(path)), m_recentHolder);
        a->setObjectName(QStringLiteral("RecentFile%1").arg(n));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        m_fileMenu->insertAction(m_exitItem, a);
    }
    auto *separator = new QAction(m_recentHolder);
    separator->setSeparator(true);
    m_fileMenu->insertAction(m_exitItem, separator);
}

void MainWindow::setRecentFiles(const QStringList &paths)
{
    m_recentFiles = paths;
    m_settings->writeRecentFiles(paths);
    rebuildRecentFiles();
}

void MainWindow::addRecentFile(const QString &path)
{
    setRecentFiles(AppSettings::withRecentFile(m_recentFiles, QFileInfo(path).absoluteFilePath()));
}

void MainWindow::openRecentFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        QStringList rest = m_recentFiles;
        rest.removeAll(path);
        setRecentFiles(rest);
        m_dialogs->message(recentFileGone(m_language).arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The editor is of the model the document names; a document that names
    // none is refused by the editor of the latest model, as it would be
    // when opened there, and a refused file leaves no editor behind.
    const DocumentFile f = readDocumentFile(path, m_language);
    const int fw = f.ok ? peekDocumentIdentity(f.bytes).model() : 0;
    OlvecVorne(fw ? fw : 8);
    EditorWindow *editor = newestEditor();
    if (!editor || editor->toolbar().openUserFile(path))
        return;
    editor->allowDiscard();
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->widget() == editor)
            sub->close();
}

QList<EditorWindow *> MainWindow::modifiedEditors() const
{
    QList<EditorWindow *> out;
    for (EditorWindow *e : editors())
        if (e->isModified())
            out << e;
    return out;
}

bool MainWindow::confirmDiscardEditors()
{
    std::vector<UnsavedChanges::Editor> modified;
    for (EditorWindow *e : modifiedEditors())
        modified.push_back({e->caption(), [e] { return e->saveToFile(); }});
    if (!UnsavedChanges::confirmDiscard(*m_dialogs, m_language, modified))
        return false;
    for (EditorWindow *e : editors())
        e->allowDiscard();
    return true;
}

void MainWindow::setLanguage(Language lang)
{
    m_language = lang;
    m_languageItems[int(lang)]->setChecked(true);
}

void MainWindow::languageItemChosen(Language lang)
{
    // The exclusive group has already moved the mark; it belongs to the
    // current language until the switch says otherwise.
    const Language current = m_language;
    setLanguage(current);
    if (m_languageSwitch)
        m_languageSwitch(lang);
}

void MainWindow::N2Click()
{
    if (!m_selection) {
        m_selection = new SelectionWindow(this);
        connect(m_selection, &SelectionWindow::modelChosen, this, &MainWindow::OlvecVorne);
    }
    m_selection->setLanguage(m_language);
    // Showing a hidden window brings it to the front already.
    if (m_selection->isVisible())
        m_selection->raise();
    else
        m_selection->show();
    m_selection->activateWindow();
}

// A team's book reached: the local copies of writes made while it was
// away go to it now, oldest first, each once.
void MainWindow::shareLocalCopies()
{
    SiteBookStep::sendLocalCopies(*m_book, SiteBook::defaultPath(), *m_dialogs, {});
}

SitesWindow *MainWindow::sitesWindow() const
{
    return m_sites;
}

QString MainWindow::siteBookPath() const
{
    // The one a test set, else the settings', else the local book.
    if (!m_bookPath.isEmpty())
        return m_bookPath;
    const QString address = m_settings->readBookAddress();
    return address.isEmpty() ? SiteBook::defaultPath() : address;
}

bool MainWindow::openBook()
{
    if (!m_book) {
        auto book = std::make_unique<SiteBook>(siteBookPath(), m_language);
        if (!m_login->open(*book)) {
            m_dialogs->error(book->error());
            return false;
        }
        m_book = std::move(book);
        if (m_book->onServer())
            shareLocalCopies();
        // The copies the program kept before there was a book come in
        // once, when the book is made; the folder is left as it is.
        if (m_book->created()) {
            const BackupImport imported = importPanelBackups(*m_book, m_backupFolder);
            if (!imported.errors.isEmpty())
                m_dialogs->warning(imported.errors.join(QLatin1Char('\n')));
        }
    }
    return true;
}

SiteBook *MainWindow::existingBook()
{
    // Made by its window, never on the way to something else.
    const QString path = siteBookPath();
    if (!m_book && !BookServer::isAddress(path) && !QFileInfo::exists(path))
        return nullptr;
    return openBook() ? m_book.get() : nullptr;
}

void MainWindow::showSites()
{
    if (!openBook())
        return;
    if (!m_sites) {
        m_sites = new SitesWindow(*m_book, *m_dialogs, m_language, this);
        m_sites->setEngineer(m_settings->readEngineer());
        m_sites->engineerChanged = [this](const QString &name) { m_settings->writeEngineer(name); };
        m_sites->editorConfiguration = [this]() -> Configuration * {
            EditorWindow *editor = newestEditor();
            return editor ? &editor->configuration() : nullptr;
        };
        m_sites->openVersion = [this](const QByteArray &bytes) {
            const int fw = peekDocumentIdentity(bytes).model();
            OlvecVorne(fw ? fw : 8);
            if (EditorWindow *editor = newestEditor())
                editor->toolbar().openDocument(bytes, m_sites->windowTitle());
        };
        m_sites->openRecord = [this](qint64 id) { showModificationRecord(id, frontEditor()); };
        m_sites->chooseBook = [this] { chooseSiteBook(); };
    }
    m_sites->showSites();
    m_sites->show();
    m_sites->raise();
    m_sites->activateWindow();
}

void MainWindow::closeBook()
{
    // Every window that holds the book goes with it.
    delete m_sites;
    qDeleteAll(findChildren<ModificationRecordWindow *>(Qt::FindDirectChildrenOnly));
    m_book.reset();
}

void MainWindow::chooseSiteBook()
{
    if (m_bookDialog) {
        m_bookDialog->raise();
        m_bookDialog->activateWindow();
        return;
    }
    auto *dialog = new SiteBookDialog(*m_dialogs, *m_login, m_language, m_settings->readBookAddress(),
                                      SiteBook::defaultPath(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (!m_settings->writeBookAddress(dialog->address())) {
            m_dialogs->error(bookChoiceTexts::notStored(m_language).arg(QDir::toNativeSeparators(m_settings->filePath())),
                             bookChoiceTexts::title(m_language));
            return;
        }
        const bool shown = m_sites && m_sites->isVisible();
        closeBook();
        // The Sites window the person came from shows the new book.
        if (shown)
            showSites();
    });
    m_bookDialog = dialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

SiteBookDialog *MainWindow::siteBookDialog() const
{
    return m_bookDialog;
}

void MainWindow::modificationRecord()
{
    namespace txt = modificationRecordTexts;
    EditorWindow *editor = frontEditor();
    EditorWindow::VerifiedWrite *write = editor ? editor->lastVerifiedWrite() : nullptr;
    if (!write)
        return m_dialogs->message(txt::noWrite(m_language), txt::title(m_language));
    if (write->record)
        return showModificationRecord(write->record, editor);
    if (!openBook())
        return;
    // The site whose latest panel version is the one written, or the one
    // the write replaced; else the person says which.
    qint64 site = 0;
    qint64 version = 0;
    for (const QByteArray *document : {&write->written, &write->before})
        if (const auto known = m_book->recognise(documentFingerprint(*m_book, *document)); known && !site) {
            site = known->site.id;
            if (document == &write->written)
                version = known->latest.id;
        }
    if (!site) {
        const auto sites = m_book->sites();
        if (sites.empty())
            return m_dialogs->message(txt::noSites(m_language), txt::title(m_language));
        const auto chosen = chooseSite(*m_dialogs, sites, txt::chooseSite(m_language), txt::title(m_language));
        if (!chosen)
            return;
        site = chosen->id;
    }
    const RetestList list = siteRetestList(*m_book, site, write->before, write->written, m_language);
    ModificationRecord record = modificationRecordOf(site, list, write->before, write->written, m_language);
    record.versionId = version;
    const auto id = ModificationRecords(*m_book).add(record);
    if (!id)
        return m_dialogs->error(m_book->error(), txt::title(m_language));
    write->record = *id;
    showModificationRecord(*id, editor);
}

void MainWindow::showModificationRecord(qint64 id, EditorWindow *editor)
{
    if (!openBook())
        return;
    // The event log the editor read during the visit, beside the items.
    std::vector<EventLogRecord> log;
    if (editor)
        log.assign(editor->configuration().mtEventsLog.begin(), editor->configuration().mtEventsLog.end());
    auto *window = new ModificationRecordWindow(*m_book, *m_dialogs, m_language, id, std::move(log), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("ModificationRecord"));
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::N4Click()
{
    close();
}

void MainWindow::OlvecVorne(int fw)
{
    if (!isModelSize(fw))
        return;
    if (m_selection)
        m_selection->close();

    // Each editor owns a configuration of its own model size.
    QString error;
    std::unique_ptr<Configuration> config = newConfiguration(fw, m_language, &error);
    if (!error.isEmpty())
        m_dialogs->error(error);

    auto *editor = new EditorWindow(std::move(config), *m_dialogs, *m_progress, *m_volumes);
    editor->translate = m_editorTranslation;
    // Its panel transfers go into the site book.
    auto book = std::make_shared<SiteBookStep>(*m_dialogs, editor->configuration(), siteBookPath());
    // The book chosen since the editor opened, not the one of then.
    book->location = [this] { return siteBookPath(); };
    book->opener = [this](SiteBook &b) { return m_login->open(b); };
    book->engineer = [this] { return m_settings->readEngineer(); };
    book->recorded = [this] {
        if (m_sites)
            m_sites->showSites();
    };
    SiteBookStep::attach(editor->toolbar(), book);
    // Its hand-over pack takes the site's history from this book.
    editor->handover().siteBook = [this] { return existingBook(); };
    // Closing clears the newest-editor reference; a close the person
    // cancelled does not.
    connect(editor, &EditorWindow::closing, this, [this] { m_newestEditor = nullptr; });
    connect(editor, &EditorWindow::userFileUsed, this, &MainWindow::addRecentFile);
    QMdiSubWindow *sub = m_mdi->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    editor->installEventFilter(this);
    m_newestEditor = editor;

    // Shown first, so that its translation meets the design-time texts;
    // the variant's texts replace them afterwards and are not translated.
    sub->showMaximized();
    editor->VersionFirmware(fw);
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
    // The frame is not active while the selection window is; when it becomes
    // active again it gives the keyboard focus back to its last focus
    // widget, or to the first one of the oldest editor, and the editor
    // holding that widget comes to the front. Let that be the new editor.
    sub->setFocus();
    // Not every desktop activates the main window when the selection window
    // closes (none does without a window manager); keys must reach the editor.
    activateWindow();
    enableEditorItems();
}

EditorWindow *MainWindow::frontEditor() const
{
    // The area's current window stays current while a box or the menu has
    // the keys.
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<EditorWindow *>(sub->widget()) : nullptr;
}

void MainWindow::enableEditorItems()
{
    const bool any = frontEditor() != nullptr;
    for (QAction *a : m_editorItems)
        a->setEnabled(any);
}

EditorWindow *MainWindow::newestEditor() const
{
    return m_newestEditor.data();
}

QList<EditorWindow *> MainWindow::editors() const
{
    QList<EditorWindow *> out;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto *e = qobject_cast<EditorWindow *>(sub->widget()))
            out << e;
    return out;
}

QString MainWindow::statusText() const
{
    return m_statusPanel->text();
}

void MainWindow::ShowHint(const QString &hint)
{
    m_statusPanel->setText(QLatin1Char(' ') + hint);
}

bool MainWindow::event(QEvent *event)
{
    // Menu hints and the status tips of every control below, editors'
    // toolbars included, end here.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_firstShowTranslation)
        m_firstShowTranslation();
    N2Click();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Open editors are discarded with the program; modified ones only once
    // the person has said so.
    if (!confirmDiscardEditors()) {
        event->ignore();
        return;
    }
    if (m_selection)
        m_selection->hide();
    m_progress->hide();
    event->accept();
}

} // namespace olvec
