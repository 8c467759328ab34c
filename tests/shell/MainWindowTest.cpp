/*
 * Drives the application's main frame as a user would, through real widgets, menu actions and
 * mouse events, and checks what the window, its editors and its status line then report. Each run
 * builds a new frame over a settings path inside its own temporary directory and hands it one
 * scripted dialog object, so nothing carries over and a dialog shown leaves a trace the test can
 * check. The selection window exists only after the frame has been shown, so tests that need it
 * call show() first. Tests not concerned with the choosing step open editors directly through
 * OlvecVorne. Warnings are collected all along, and one left over at the end fails the run.
 */
#include "MainWindow.h"
#include "ProgressWindow.h"
#include "SelectionWindow.h"
#include "support/WarningGuard.h"

#include "support/ScriptedDialogs.h"
#include "support/WatchedPipe.h"

#include "editor/EditorWindow.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/widgets/RecordGrid.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace olvec;

// Lets Language travel through the test data tables, which need a metatype for each column type.
// The macro has to stand in the global namespace, hence the qualified name.
Q_DECLARE_METATYPE(olvec::Language)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and, for a table-driven one, around
    // each of its rows, so every row starts with an empty directory.
    void init();
    void cleanup();

    void frameAndMenu();
    // A slot ending in _data is not run as a test of its own. It fills the rows for the slot of
    // the same name without the suffix.
    void languageMarkFromSettings_data();
    void languageMarkFromSettings();
    void languageItemsCallSwitchAndKeepMark();
    void firstShowTranslatesThenOpensSelection();
    void selectionCaptionFollowsLanguage_data();
    void selectionCaptionFollowsLanguage();
    void selectionWindowLayout();
    void pictureReleaseOpensItsMenu_data();
    void pictureReleaseOpensItsMenu();
    void choosingModelsOpensEditorsSideBySide();
    void newEditorComesToTheFrontOnceTheFrameIsActive();
    void closingAnEditorClearsNewest();
    void newEditorNeedsNoTemplateFile();
    void statusLineEchoesHints_data();
    void statusLineEchoesHints();
    void hoveredHintsReachTheStatusLine_data();
    void hoveredHintsReachTheStatusLine();
    void exitClosesWithoutAsking();
    void startUpWithPipeAsSettingsFile();

private:
    std::unique_ptr<MainWindow> makeWindow(const QByteArray &settings = {});
    // Needs a frame that has already been shown, as the selection window is missing before that.
    void choose(MainWindow &w, int picture);

    test::WarningGuard m_guard;
    // Held by pointer so that init can replace the directory for every run.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Each window gets this object's address, so it must outlive them. The windows are locals of
    // the test functions and are gone before cleanup runs.
    test::ScriptedDialogs m_dialogs;
};

void MainWindowTest::init()
{
    // Drops what was collected before this run, so that cleanup judges only the warnings of the
    // test in between.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    // Resets the object in place, so its address stays the same from run to run.
    m_dialogs = {};
}

void MainWindowTest::cleanup()
{
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    // The directory is removed before the warnings are read, so a complaint about removing it is
    // counted too.
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Passing nothing gives a null array and no settings file at all, while an empty but non-null
// array would create an empty file. The two are different starting conditions for the window.
// QVERIFY cannot be used here, because it expands to a plain return and this method returns a
// value.
std::unique_ptr<MainWindow> MainWindowTest::makeWindow(const QByteArray &settings)
{
    const QString path = m_dir->filePath(QStringLiteral("OlvecVORNE.ini"));
    if (!settings.isNull()) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(settings);
    }
    return std::make_unique<MainWindow>(path, &m_dialogs);
}

// Releases the mouse on the picture and takes the one variant of its menu.
void MainWindowTest::choose(MainWindow &w, int picture)
{
    SelectionWindow *s = w.selectionWindow();
    // A failed check returns from choose only. The test is marked as failed, but the calling
    // function carries on with its next line.
    QVERIFY(s);
    // Only a release is sent, with no press before it, since the picture answers to the release.
    // The menu must open without blocking: a menu run with its own event loop would stop the test
    // on this line.
    QTest::mouseRelease(s->picture(picture), Qt::LeftButton, {}, QPoint(20, 30));
    QMenu *menu = s->popupMenu(picture);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    // Triggering the action from code does not close the menu as a click would, so it is closed by
    // hand afterwards.
    menu->actions().first()->trigger();
    menu->close();
}

void MainWindowTest::frameAndMenu()
{
    auto w = makeWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("QUELMAR Програмування пожежного обладнання"));
    QVERIFY(qobject_cast<QMdiArea *>(w->centralWidget()));

    struct Item {
        const char *name;
        const char *text;
        const char *hint;
    };
    const Item items[] = {
        {"N1", "Файл", "Файл"},         {"N2", "Прилади", "Прилади"},
        {"N4", "Вихід", "Вихід"},       {"N5", "Опції", "Опції"},
        {"N7", "Мова інтерфейсу", "Мова інтерфейсу"}, {"N8", "Українська", ""},
        {"N9", "Русский", ""},          {"N10", "English", ""},
        {"N6", "Допомога", "Допомога"},
    };
    for (const Item &i : items) {
        // Actions are looked up by object name, so renaming one breaks this test and the others
        // that trigger N2 or N4.
        auto *a = w->findChild<QAction *>(QString::fromLatin1(i.name));
        QVERIFY2(a, i.name);
        // Shown with an accelerator mark.
        QCOMPARE(QString(a->text()).remove(QLatin1Char('&')), QString::fromUtf8(i.text));
        // N6 alone may lack an accelerator mark.
        QVERIFY2(a->text().contains(QLatin1Char('&')) || a->objectName() == QLatin1String("N6"), i.name);
        QCOMPARE(a->statusTip(), QString::fromUtf8(i.hint));
    }
    QVERIFY(w->findChild<QAction *>(QStringLiteral("N3"))->isSeparator());
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("N6"))->isVisible());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("N1"))->isVisible());

    // Menu order: Файл, Опції on the bar; under Файл: Прилади, the site
    // book, the transfers of the editor in front with their keys, Вихід.
    const QList<QAction *> bar = w->menuBar()->actions();
    // The list of actions includes hidden ones, so a count of three does not mean three entries
    // are visible on the bar.
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->objectName(), QStringLiteral("N1"));
    QCOMPARE(bar[1]->objectName(), QStringLiteral("N5"));
    // Flattens each entry to name, text without the accelerator mark, and shortcut, joined by
    // blanks, so one comparison covers order, wording and keys. An entry without a shortcut
    // therefore ends in a blank, as in "N2 Прилади ".
    QStringList file;
    for (QAction *a : bar[0]->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-")
                                  : a->objectName() + u' ' + QString(a->text()).remove(u'&') + u' '
                                        + a->shortcut().toString());
    QCOMPARE(file, (QStringList{"N2 Прилади ", "NSites Об'єкти... Ctrl+Shift+B", "NSiteBook Книга об'єктів... ", "-",
                                "actOpenFile Відкрити файл… Ctrl+O",
                                "actSaveFile Зберегти у файл Ctrl+S",
                                "actSaveFileAs Зберегти в новий файл… Ctrl+Shift+S", "-",
                                "actReadPanel Прочитати з приладу Ctrl+Alt+R",
                                "actWritePanel Записати в прилад… Ctrl+Alt+W",
                                "actModificationRecord Запис про зміну… ", "-", "N4 Вихід "}));
}

void MainWindowTest::languageMarkFromSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Language>("expected");

    // The null array means makeWindow writes no file, so this row covers the very first start.
    QTest::newRow("no settings file") << QByteArray() << Language::UA;
    QTest::newRow("RU") << QByteArray("[Main]\nLanguage=RU\n") << Language::RU;
    QTest::newRow("EN") << QByteArray("[Main]\nLanguage=EN\n") << Language::EN;
    QTest::newRow("UA") << QByteArray("[Main]\nLanguage=UA\n") << Language::UA;
    // The language code is matched with regard to case: "ru" is not taken as RU and falls back to
    // Ukrainian, as unreadable content does.
    QTest::newRow("lower case ru") << QByteArray("[Main]\nLanguage=ru\n") << Language::UA;
    QTest::newRow("junk") << QByteArray("\x01\x02 not an ini") << Language::UA;
}

void MainWindowTest::languageMarkFromSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(Language, expected);

    auto w = makeWindow(settings);
    QCOMPARE(w->language(), expected);
    // Goes through all three items, so it also proves that exactly one carries the mark.
    for (Language l : {Language::UA, Language::RU, Language::EN})
        QCOMPARE(w->languageItem(l)->isChecked(), l == expected);
    QVERIFY(w->languageItem(expected)->isCheckable());
}

void MainWindowTest::languageItemsCallSwitchAndKeepMark()
{
    // Starts from Russian rather than the Ukrainian fallback, so a mark that was kept can be told
    // from one that was reset to the default.
    auto w = makeWindow(QByteArray("[Main]\nLanguage=RU\n"));

    // No switch yet: the mark stays where it was, nothing is stored.
    w->languageItem(Language::EN)->trigger();
    // Triggering a checkable action flips its own mark first. These checks therefore show that the
    // window puts the marks back in line with its language when nobody accepts the change.
    QCOMPARE(w->language(), Language::RU);
    QVERIFY(w->languageItem(Language::RU)->isChecked());
    QVERIFY(!w->languageItem(Language::EN)->isChecked());

    QList<Language> asked;
    // This switch only records the request and never calls setLanguage, which amounts to a
    // refusal: both requests arrive in order and the mark stays on Russian.
    w->setLanguageSwitch([&](Language l) { asked << l; });
    w->languageItem(Language::UA)->trigger();
    w->languageItem(Language::EN)->trigger();
    QCOMPARE(asked, (QList<Language>{Language::UA, Language::EN}));
    QVERIFY(w->languageItem(Language::RU)->isChecked());

    // A switch that accepts moves the mark.
    w->setLanguageSwitch([&](Language l) { w->setLanguage(l); });
    w->languageItem(Language::EN)->trigger();
    QCOMPARE(w->language(), Language::EN);
    QVERIFY(w->languageItem(Language::EN)->isChecked());
    QVERIFY(!w->languageItem(Language::RU)->isChecked());

    // The file must still hold exactly the bytes written at the start, so even an accepted change,
    // made through setLanguage, is not stored by the window itself.
    QFile f(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Main]\nLanguage=RU\n"));
    QVERIFY(m_dialogs.shown.empty());
}

void MainWindowTest::firstShowTranslatesThenOpensSelection()
{
    auto w = makeWindow();
    QVERIFY(!w->selectionWindow());
    int translations = 0;
    bool selectionOpenBeforeTranslation = false;
    // Notes whether the selection window already exists at the moment of the call, because the
    // order of the two steps could not be seen afterwards.
    w->setFirstShowTranslation([&] {
        ++translations;
        selectionOpenBeforeTranslation = w->selectionWindow() != nullptr;
    });
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->isMaximized());
    QCOMPARE(translations, 1);
    QVERIFY(!selectionOpenBeforeTranslation);

    SelectionWindow *s = w->selectionWindow();
    QVERIFY(s);
    QVERIFY(s->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(s));
    QVERIFY(!w->progressWindow().isVisible());

    // Showing the main window again neither translates nor reopens.
    s->close();
    w->hide();
    w->show();
    QCOMPARE(translations, 1);
    QVERIFY(!s->isVisible());
}

void MainWindowTest::selectionCaptionFollowsLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Language>("later");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("UA then EN") << QByteArray() << Language::EN << "Вибір приладу" << "Device selection";
    QTest::newRow("RU then UA") << QByteArray("[Main]\nLanguage=RU\n") << Language::UA << "Выбор прибора"
                                << "Вибір приладу";
    QTest::newRow("EN then RU") << QByteArray("[Main]\nLanguage=EN\n") << Language::RU << "Device selection"
                                << "Выбор прибора";
}

void MainWindowTest::selectionCaptionFollowsLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(Language, later);
    QFETCH(QString, first);
    QFETCH(QString, second);

    auto w = makeWindow(settings);
    w->show();
    QCOMPARE(w->selectionWindow()->windowTitle(), first);
    // The window is closed before the language changes and then reopened through N2Click, so the
    // second caption is the one seen on reopening.
    w->selectionWindow()->close();
    w->setLanguage(later);
    w->N2Click();
    QCOMPARE(w->selectionWindow()->windowTitle(), second);
}

void MainWindowTest::selectionWindowLayout()
{
    auto w = makeWindow();
    w->show();
    SelectionWindow *s = w->selectionWindow();
    QCOMPARE(s->size(), QSize(430, 172));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(s->minimumSize(), s->maximumSize());
    const Qt::WindowFlags f = s->windowFlags();
    QVERIFY(f & Qt::WindowStaysOnTopHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));

    const QStringList names{QStringLiteral("Olvec VORNE 4"), QStringLiteral("Olvec VORNE 8"),
                            QStringLiteral("Olvec VORNE 16")};
    // Starts below zero so that a first picture placed at the very left edge, at 0, still passes
    // the strict comparison.
    int previousRight = -1;
    for (int i = 0; i < 3; ++i) {
        QLabel *picture = s->picture(i);
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->geometry().left() > previousRight); // side by side
        QVERIFY(s->rect().contains(picture->geometry()));
        // QRect::right() is the last column inside the rectangle. A picture at 0 with a width of
        // 100 gives 99, so a neighbour starting at 100 passes, while one starting at 99 would
        // overlap and fail.
        previousRight = picture->geometry().right();

        QLabel *title = nullptr;
        for (QLabel *l : s->findChildren<QLabel *>())
            if (l->text() == names[i])
                title = l;
        QVERIFY2(title, qPrintable(names[i]));
        QVERIFY(title->font().bold());
        QVERIFY(title->geometry().bottom() <= picture->geometry().top());
    }
}

void MainWindowTest::pictureReleaseOpensItsMenu_data()
{
    // The rows mix pictures and mouse buttons because any of the three buttons is expected to open
    // the menu, not just the right one.
    QTest::addColumn<int>("picture");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("variant");

    QTest::newRow("VORNE 4, left") << 0 << Qt::LeftButton << "VORNE4_1";
    QTest::newRow("VORNE 8, right") << 1 << Qt::RightButton << "VORNE8_1";
    QTest::newRow("VORNE 16, middle") << 2 << Qt::MiddleButton << "VORNE16_1";
    QTest::newRow("VORNE 16, right") << 2 << Qt::RightButton << "VORNE16_1";
}

void MainWindowTest::pictureReleaseOpensItsMenu()
{
    QFETCH(int, picture);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, variant);

    auto w = makeWindow();
    w->show();
    SelectionWindow *s = w->selectionWindow();
    const QPoint at(17, 23);
    QTest::mouseRelease(s->picture(picture), button, {}, at);

    QMenu *menu = s->popupMenu(picture);
    QVERIFY(menu->isVisible());
    // The menu must appear where the pointer was let go, so the point inside the picture is
    // converted to screen coordinates before comparing.
    QCOMPARE(menu->pos(), s->picture(picture)->mapToGlobal(at));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), variant);
    for (int other = 0; other < 3; ++other)
        if (other != picture)
            QVERIFY(!s->popupMenu(other)->isVisible());
    menu->close();
    QVERIFY(w->editors().isEmpty()); // opening the menu chooses nothing
}

void MainWindowTest::choosingModelsOpensEditorsSideBySide()
{
    auto w = makeWindow();
    w->show();
    SelectionWindow *s = w->selectionWindow();

    // Pictures 0, 1 and 2 stand for the sizes 4, 8 and 16. The size must agree in the model, in
    // the number of zones, in the selected firmware and in the caption.
    choose(*w, 0);
    QVERIFY(!s->isVisible());
    QCOMPARE(w->editors().size(), 1);
    EditorWindow *four = w->editors().at(0);
    QCOMPARE(w->newestEditor(), four);
    QCOMPARE(four->configuration().modelSize(), 4);
    QCOMPARE(four->configuration().mtZone.size(), 4);
    QCOMPARE(four->selectFirmware(), 4);
    QCOMPARE(four->windowTitle(), QStringLiteral(" Olvec VORNE 4  (VORNE4_1)"));

    // "Прилади" shows the same window again.
    w->findChild<QAction *>(QStringLiteral("N2"))->trigger();
    QCOMPARE(w->selectionWindow(), s);
    QVERIFY(s->isVisible());

    choose(*w, 2);
    QVERIFY(!s->isVisible());
    QCOMPARE(w->editors().size(), 2);
    EditorWindow *sixteen = w->editors().at(1);
    QCOMPARE(w->newestEditor(), sixteen);
    QCOMPARE(sixteen->configuration().modelSize(), 16);
    QCOMPARE(sixteen->configuration().mtZone.size(), 16);
    QCOMPARE(sixteen->selectFirmware(), 16);
    QCOMPARE(sixteen->windowTitle(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
    QCOMPARE(sixteen->toolTip(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));

    // The first editor keeps its own model.
    QCOMPARE(four->configuration().modelSize(), 4);
    QCOMPARE(four->configuration().mtZone.size(), 4);
    QCOMPARE(four->windowTitle(), QStringLiteral(" Olvec VORNE 4  (VORNE4_1)"));

    const QList<QMdiSubWindow *> subs = w->mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 2);
    QCOMPARE(w->mdiArea()->activeSubWindow()->widget(), sixteen);
    QVERIFY(w->mdiArea()->activeSubWindow()->isMaximized());
    QCOMPARE(w->mdiArea()->activeSubWindow()->windowTitle(), sixteen->windowTitle());
    QVERIFY(m_dialogs.shown.empty());
}

// The frame becomes active again after the selection window has closed; it
// then gives the keyboard focus back, and that must not bring the older
// editor, where the person was working, back to the front.
void MainWindowTest::newEditorComesToTheFrontOnceTheFrameIsActive()
{
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    choose(*w, 1);
    // Activation comes from the window system with a delay, so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), w.get());
    EditorWindow *eight = w->newestEditor();
    QVERIFY(eight);
    // Working in the first editor: the focus is on one of its controls.
    auto *button = eight->findChild<QToolButton *>(QStringLiteral("SpeedButton2"));
    QVERIFY(button);
    // Gives the older editor a focused control, which is what the frame would restore on becoming
    // active again. Without it the case described above would not arise.
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);

    w->findChild<QAction *>(QStringLiteral("N2"))->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w->selectionWindow()));
    choose(*w, 2);
    EditorWindow *sixteen = w->newestEditor();
    QVERIFY(sixteen && sixteen != eight);
    QTRY_COMPARE(QApplication::activeWindow(), w.get());
    // Lets focus changes still in the queue take effect, so that a late return of the older editor
    // would show in the checks below.
    QCoreApplication::processEvents();

    QMdiSubWindow *active = w->mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget(), sixteen);
    QVERIFY(active->isMaximized());
    // In stacking order the last subwindow is the topmost one.
    QCOMPARE(w->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), active);
    // The keys go to the new editor's section menu, not to a toolbar button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sixteen->menuGrid()->view()));
    QCOMPARE(active->windowTitle(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
    // The maximised editor's caption is the one the frame shows.
    QVERIFY2(w->windowTitle().contains(QStringLiteral(" Olvec VORNE 16  (VORNE16_1)")), qPrintable(w->windowTitle()));
    QVERIFY(!w->windowTitle().contains(QStringLiteral("VORNE8_1")));
    QCOMPARE(eight->windowTitle(), QStringLiteral(" Olvec VORNE 8  (VORNE8_1)"));
    QVERIFY(m_dialogs.shown.empty());
}

void MainWindowTest::closingAnEditorClearsNewest()
{
    auto w = makeWindow();
    w->show();
    // The editor for 8 is opened first and is therefore the older one. The newest at this point is
    // the editor for 4.
    w->OlvecVorne(8);
    w->OlvecVorne(4);
    QCOMPARE(w->editors().size(), 2);
    EditorWindow *older = w->editors().at(0);
    QCOMPARE(older->configuration().modelSize(), 8);

    // Closing the older one still clears the newest-editor reference.
    QPointer<QMdiSubWindow> sub = w->mdiArea()->subWindowList(QMdiArea::CreationOrder).at(0);
    QVERIFY(sub->close());
    QVERIFY(!w->newestEditor());
    // Closing only posts the deletion of the subwindow. The deferred event is delivered by hand
    // here, after which the QPointer turns null and the editor has left the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sub);
    QCOMPARE(w->editors().size(), 1);
    QCOMPARE(w->editors().at(0)->configuration().modelSize(), 4);
    QVERIFY(m_dialogs.shown.empty());

    // Values that are not a model open nothing.
    w->OlvecVorne(5);
    QCOMPARE(w->editors().size(), 1);
    QVERIFY(!w->newestEditor());
}

void MainWindowTest::newEditorNeedsNoTemplateFile()
{
    // A folder where the factory reset writes its copy of the template: a new
    // editor reads the template from memory and never meets it.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("cache"))));
    // Restores the variable on every way out, including a failed check, since it belongs to the
    // whole process. A null old value means it was not set, so it is removed rather than set to
    // empty. The window is declared later and so is destroyed while the redirected path still
    // applies.
    const auto restore = qScopeGuard([&] {
        if (oldCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
    });
    const QString blocked = factoryTemplatePath();
    // Confirms that the redirection took effect before anything is created at that path.
    QVERIFY(blocked.startsWith(m_dir->path()));
    // Puts a directory where the template file would go, with another inside it, so the path can
    // neither be written as a file nor removed as an empty directory.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));

    auto w = makeWindow();
    w->show();
    w->OlvecVorne(8);

    QCOMPARE(m_dialogs.texts(), QStringList{});
    QCOMPARE(w->editors().size(), 1);
    QCOMPARE(w->newestEditor()->configuration().modelSize(), 8);
    QCOMPARE(w->newestEditor()->configuration().mtZone.size(), 8);
    // Index 7 is the last of eight zones, so its name shows that the template was filled in to the
    // end.
    QCOMPARE(w->newestEditor()->configuration().mtZone.at(7).NAMEZONE.str(), QStringLiteral("ZONE 8"));
    QVERIFY(QFileInfo(blocked).isDir());
}

void MainWindowTest::statusLineEchoesHints_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // The status line puts one blank before each hint, so an empty hint leaves a single blank and
    // not an empty text.
    QTest::newRow("menu item") << "menu" << " Прилади";
    QTest::newRow("editor toolbar button") << "button" << " Прочитати налаштування з приладу";
    QTest::newRow("pointer leaves") << "empty" << " ";
}

void MainWindowTest::statusLineEchoesHints()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);

    auto w = makeWindow();
    w->show();
    w->OlvecVorne(8);
    QCOMPARE(w->statusText(), QStringLiteral(" "));

    if (source == QLatin1String("menu")) {
        // What a menu does when the pointer meets one of its items.
        w->findChild<QAction *>(QStringLiteral("N2"))->showStatusText(w->menuBar());
    } else if (source == QLatin1String("button")) {
        auto *button = new QToolButton(w->newestEditor());
        button->setStatusTip(QStringLiteral("Прочитати налаштування з приладу"));
        button->show();
        // Entering a widget that has a status tip makes Qt send a status tip event, which climbs
        // from the button through its parents up to the frame.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(button, &enter);
    } else {
        // Shows a hint first, so that the blank found afterwards proves it was cleared and is not
        // just the starting text.
        w->findChild<QAction *>(QStringLiteral("N4"))->showStatusText(w->menuBar());
        QStatusTipEvent leave{QString()};
        QCoreApplication::sendEvent(w->mdiArea(), &leave);
    }
    QCOMPARE(w->statusText(), expected);
    // The status bar's own temporary message must stay unused: the frame shows hints in its own
    // text instead of leaving them to Qt's default handling.
    QVERIFY(w->statusBar()->currentMessage().isEmpty());
}

void MainWindowTest::hoveredHintsReachTheStatusLine_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    // Hints given as tooltips only.
    QTest::newRow("raise a channel") << "sbHigherPrior" << " Вищий пріоритет каналу";
    QTest::newRow("lower a channel (disabled)") << "sbLowerPrior" << " Нижчий пріоритет каналу";
    // The editor's hint starts with a blank of its own.
    QTest::newRow("editor window") << "TitleText" << "  Olvec VORNE 8  (VORNE8_1)";
    // A hint that is also a status tip.
    QTest::newRow("toolbar button") << "SpeedButton6" << " Завантаження даних в прилад";
}

// The pointer goes from the frame's status line onto a control of the
// communicator page, then onto the channel list, which has no hint.
void MainWindowTest::hoveredHintsReachTheStatusLine()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);

    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The selection window stays on top of others and could otherwise lie over the controls the
    // pointer is about to visit.
    w->selectionWindow()->close();
    w->OlvecVorne(8);
    EditorWindow *editor = w->newestEditor();
    QVERIFY(editor);
    QCoreApplication::processEvents();

    editor->configuration().settings.cbTypeCommunicator = 1; // K-GSM: the channel list is shown
    RecordGrid *menu = editor->menuGrid();
    // Row 9 of the section menu leads to the communicator page, which the comparison after the
    // click confirms.
    const QModelIndex commEntry = menu->model()->index(9, 0);
    // Item views take their mouse input on the viewport, and visualRect gives its rectangle in the
    // viewport's coordinates.
    QTest::mouseClick(menu->view()->viewport(), Qt::LeftButton, {}, menu->view()->visualRect(commEntry).center());
    QCOMPARE(editor->pageArea()->currentWidget(), static_cast<QWidget *>(editor->communicatorPage()));
    auto *add = editor->findChild<QPushButton *>(QStringLiteral("btnAddRecComm"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    // The second channel is current: it can be raised, not lowered.
    QVERIFY(editor->findChild<QToolButton *>(QStringLiteral("sbHigherPrior"))->isEnabled());
    QVERIFY(!editor->findChild<QToolButton *>(QStringLiteral("sbLowerPrior"))->isEnabled());

    // From the editor, whatever the pointer met before, to the status line.
    QTest::mouseMove(editor->titleText(), QPoint(5, 5));
    QTest::mouseMove(w->statusBar(), QPoint(5, 5));
    QCOMPARE(w->statusText(), QStringLiteral(" "));
    auto *target = editor->findChild<QWidget *>(control);
    QVERIFY(target);
    // True only if all parents are shown as well, so this also confirms that the control's page is
    // the current one.
    QVERIFY(target->isVisible());
    QTest::mouseMove(target, target->rect().center());
    QCOMPARE(w->statusText(), expected);

    if (control != QLatin1String("TitleText")) {
        QWidget *list = editor->communicatorPage()->channelGrid()->view()->viewport();
        QTest::mouseMove(list, list->rect().center());
        QCOMPARE(w->statusText(), QStringLiteral(" "));
    }
}

void MainWindowTest::exitClosesWithoutAsking()
{
    auto w = makeWindow();
    w->show();
    w->OlvecVorne(16);
    // Opens the selection window again and starts the progress window, so that exit meets an
    // editor and both helper windows at once and has to take them all down.
    w->N2Click();
    w->progressWindow().start(QStringLiteral("Читання даних "), 100);
    QVERIFY(w->selectionWindow()->isVisible());

    w->findChild<QAction *>(QStringLiteral("N4"))->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->selectionWindow()->isVisible());
    QVERIFY(!w->progressWindow().isVisible());
    // Leaving with an open editor and a running progress display must not raise a single dialog.
    QVERIFY(m_dialogs.shown.empty());
}

// A pipe named like the settings file would block start-up for ever: the
// window opens in Ukrainian without opening the pipe.
void MainWindowTest::startUpWithPipeAsSettingsFile()
{
    const QString path = m_dir->filePath(QStringLiteral("OlvecVORNE.ini"));
    // The pipe must be in place before the window is built, because the settings path is examined
    // during construction. It bears the file name that makeWindow uses.
    test::WatchedPipe pipe(path);
    QVERIFY(pipe.ok());
    MainWindow w(path, &m_dialogs);
    QCOMPARE(w.language(), Language::UA);
    QVERIFY(w.languageItem(Language::UA)->isChecked());
    QVERIFY(!pipe.opened());
}

// Supplies main with a QApplication, which widgets need. The class is declared in a source file,
// so its generated meta-object code has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
