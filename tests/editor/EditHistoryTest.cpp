/*
 * Drives a whole editor window through its page logics, toolbar, keys and buttons, and checks that
 * a change becomes one undo step, that undo and redo bring back the exact configuration, and that
 * showing a section records nothing. Each test builds its own Editor, acts on it, and lets the
 * event loop run before it reads the history, since a step is recorded only once the queued
 * handlers have run. Configurations are compared as lists of text lines, so a stray change in an
 * unrelated table fails a test too. The table of undo cases carries callables, which run later
 * against the Editor of the row being tested.
 */
#include "editor/logic/EditHistory.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/CommLogic.h"
#include "editor/logic/GeneralSettingsLogic.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/UserLogic.h"
#include "editor/logic/ZoneLogic.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "analysis/ReportFixtures.h"
#include "support/FileBytes.h"
#include "support/ConfigurationDump.h"
#include "support/ContactIdDocuments.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTreeView>
#include <QFile>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace olvec;

namespace {

// One editor of the 8-zone model as the program creates it, with every
// question answered Yes and a panel drive holding a document.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    QTemporaryDir drive;
    QTemporaryDir files;
    QPointer<EditorWindow> window;

    explicit Editor(int model = 8)
    {
        QString error;
        std::unique_ptr<Configuration> c = newConfiguration(model, Language::UA, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        window->VersionFirmware(model);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        for (int i = 0; i < 50; ++i)
            dialogs.answers.push_back(true);
        volumes.add(drive.path());
        // This document is of the 8-zone model whatever model the editor has; readInto replaces it
        // with one of the matching model before a panel read.
        writeDocument(drive.filePath(QStringLiteral("CONFIG.XML")), QStringLiteral("FROM PANEL"));
    }
    // Runs before the members are destroyed, so the window goes while the dialogs, progress and
    // volumes it was given still exist. The QPointer is null if the window was never created or is
    // already gone, and deleting null does nothing.
    ~Editor() { delete window.data(); }

    Configuration &c() { return window->configuration(); }
    // The handlers have run to their end: the history has seen the change.
    static void settle() { QCoreApplication::processEvents(); }
    // Moves the current record of the menu table, then lets the queued handlers run, so the page
    // belonging to the section is in place when the caller goes on.
    void section(int id)
    {
        c().mtMenu.locateId(id);
        settle();
    }
    // A document of this model whose zone 1 is called `name`.
    static void writeDocument(const QString &path, const QString &name)
    {
        std::unique_ptr<Configuration> other = newConfiguration(8, Language::UA);
        other->mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = name; });
        // The file is closed when f goes out of scope on return, so a caller may open the path
        // straight afterwards.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(exportDocument(*other));
    }
};

using Step = std::function<void(Editor &)>;

// OwnFile is an export of an untouched configuration of the same model. RichFile and Panel both
// carry richDocument, one through the toolbar's file opening and the other through the drive.
enum class Origin { New, OwnFile, RichFile, Panel };

// A configuration with a module whose relay an action switches, and output
// 4 of type scenario: its file carries no zones for output 4, so that a
// read merges it over the factory zones of the larger models.
QByteArray richDocument(int model)
{
    auto c = test::richConfiguration(model, Language::UA);
    // The output is found by its id because editAt takes a position in the table, and the two need
    // not agree.
    const int i = c->mtOuts.indexOfId(4);
    c->mtOuts.editAt(i, [](Output &o) {
        o.IDTYPEOUTS = 3;
        o.ADDEDZONE = 0;
        o.CHECKZONEC = 0;
    });
    return exportDocument(*c);
}

// The editor's configuration as the program creates it, or read from a
// file or the panel.
void readInto(Editor &e, Origin origin, int model)
{
    switch (origin) {
    case Origin::New:
        break;
    case Origin::OwnFile:
    case Origin::RichFile: {
        const QString path = e.files.filePath(QStringLiteral("site.xml"));
        test::put(path, origin == Origin::OwnFile ? exportDocument(*newConfiguration(model, Language::UA))
                                                  : richDocument(model));
        e.window->toolbar().openUserFile(path);
        break;
    }
    case Origin::Panel:
        // Overwrites the 8-zone document the Editor constructor put on the drive, so that the 4-
        // and 16-zone editors read one of their own model.
        test::put(e.drive.filePath(QStringLiteral("CONFIG.XML")), richDocument(model));
        e.window->toolbar().readFromDevice();
        break;
    }
    // Callers take their baseline right after this, so whatever the read records must be in the
    // history by now.
    e.settle();
}

} // namespace

// Lets QVariant hold these types, which addColumn and QFETCH need. The macro has to stand at
// global scope, hence after the unnamed namespace that defines them.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Origin)

class EditHistoryTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    // Qt Test runs each private slot as a test, and calls the slot of the same name with _data
    // first to get its rows; renaming one of a pair without the other breaks the link.
    void enteringSectionsChangesNothing_data();
    void enteringSectionsChangesNothing();
    void undoAndRedoOneStep_data();
    void undoAndRedoOneStep();
    void captionMarksModifiedAndUndoToTheSavedStateClearsIt();
    void panelEditsNotConfirmedAreNoStep();
    void keysAndButtonsUndoAndRedo();
    void aChangeAfterUndoEndsTheRedo();
    void historyHoldsAHundredSteps();
    void contactIdDocumentHistory_data();
    void contactIdDocumentHistory();
};

// Entering a section only shows it: the configuration, its modified mark,
// its undo steps and what a save or a write would produce stay as they were,
// for every section of every model, new or read from a file or the panel.
void EditHistoryTest::enteringSectionsChangesNothing_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Origin>("origin");
    // Three models by four origins give twelve rows, each run with an editor of its own.
    for (int model : {4, 8, 16}) {
        QTest::addRow("%d zones, new", model) << model << Origin::New;
        QTest::addRow("%d zones, own file", model) << model << Origin::OwnFile;
        QTest::addRow("%d zones, file with relay and scenario output", model) << model << Origin::RichFile;
        QTest::addRow("%d zones, panel", model) << model << Origin::Panel;
    }
}

void EditHistoryTest::enteringSectionsChangesNothing()
{
    QFETCH(int, model);
    QFETCH(Origin, origin);
    Editor e(model);
    readInto(e, origin, model);
    // Reading from the panel may mark the editor; entering must not change that.
    const bool modified = e.window->isModified();
    // A file that was just opened counts as the saved state, so the editor must be unmodified even
    // though opening it is an undo step.
    if (origin != Origin::Panel)
        QVERIFY(!modified);
    if (origin == Origin::RichFile || origin == Origin::Panel) {
        // The read took place: the action's relay is on.
        const int relay = e.c().mtOuts.indexOfId(9);
        // Stops before at() is called with a negative position should the output with id 9 be
        // absent.
        QVERIFY(relay >= 0);
        QVERIFY(e.c().mtOuts.at(relay).CHECK);
    }
    // The baseline is taken after the read, so steps made by the read itself are part of the
    // expected count.
    const int steps = e.window->history().undoCount();
    const QStringList state = test::dumpConfiguration(e.c());
    const QByteArray written = exportDocument(e.c());
    // Ends with 2 and 1 again, so that pages already shown once are entered a second time as well,
    // when their controls hold values from the earlier visit.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 2, 1}) {
        e.section(id);
        const QByteArray where = "after entering section " + QByteArray::number(id);
        QVERIFY2(e.window->isModified() == modified, where.constData());
        QVERIFY2(e.window->windowTitle().endsWith(QLatin1Char('*')) == modified, where.constData());
        QVERIFY2(e.window->history().undoCount() == steps, where.constData());
        // Compares the exported bytes as well as the dump, since these are what a save would put
        // in the file.
        QVERIFY2(exportDocument(e.c()) == written, where.constData());
        const QStringList now = test::dumpConfiguration(e.c());
        // Runs to the shorter length so that a failure names the first line that differs; the size
        // check after it catches lines added or lost at the end. With 300 lines before and 301
        // now, all 300 pairs may match and only that check fails.
        for (qsizetype k = 0; k < std::min(now.size(), state.size()); ++k)
            QVERIFY2(now.at(k) == state.at(k), qPrintable(where + ": " + now.at(k) + " was " + state.at(k)));
        QCOMPARE(now.size(), state.size());
    }
}

void EditHistoryTest::undoAndRedoOneStep_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<Step>("setup");
    // setup brings the editor to the state the baseline is taken from and may make several
    // changes; step must make exactly one undo step.
    QTest::addColumn<Step>("step");

    const Step none = [](Editor &) {};
    const Step addScenario = [](Editor &e) { e.window->scenariosPage()->logic().btnAddRecScenarioClick(); };
    const Step addChannel = [](Editor &e) { e.window->communicatorPage()->logic().btnAddRecCommClick(); };
    const Step gsm = [](Editor &e) { e.window->communicatorPage()->logic().cbTypeCommunicatorChange(1); };

    // Name and type are changed together but confirmed once, so they must come out as a single
    // step. The same edits ended by Cancel must leave none, which panelEditsNotConfirmedAreNoStep
    // checks.
    QTest::newRow("zone panel OK") << 1 << none << Step([](Editor &e) {
        ZoneLogic &z = e.window->zonesPage()->logic();
        e.c().mtZone.setRecNo(1);
        z.DBGridEh2RowDetailPanelShow();
        z.edNameZoneChange(QStringLiteral("Склад"));
        z.cbTypeZoneChange(1);
        z.btnZoneWriteOKClick();
    });
    QTest::newRow("output On click") << 2 << none
                                     << Step([](Editor &e) { e.window->outputsPage()->logic().outsCheckColumnClick(5); });
    QTest::newRow("user add") << 6 << none
                              << Step([](Editor &e) { e.window->usersPage()->logic().btnAddRecUserClick(); });
    // The user is added in setup, so there is a record to delete and undo has to bring that very
    // record back.
    QTest::newRow("user delete") << 6 << Step([](Editor &e) { e.window->usersPage()->logic().btnAddRecUserClick(); })
                                 << Step([](Editor &e) { e.window->usersPage()->logic().BitBtn3Click(); });
    QTest::newRow("scenario add") << 5 << none << addScenario;
    QTest::newRow("scenario delete") << 5 << addScenario << Step([](Editor &e) {
        e.window->scenariosPage()->logic().btnDelRecScenarioClick();
    });
    QTest::newRow("action add") << 5 << addScenario
                                << Step([](Editor &e) { e.window->scenariosPage()->logic().btnAddRecStageClick(); });
    QTest::newRow("action delete") << 5 << Step([addScenario](Editor &e) {
        addScenario(e);
        e.window->scenariosPage()->logic().btnAddRecStageClick();
    }) << Step([](Editor &e) { e.window->scenariosPage()->logic().btnDelRecStageClick(); });
    QTest::newRow("communicator type") << 4 << none << gsm;
    QTest::newRow("channel add") << 4 << gsm << addChannel;
    // The shared steps are captured by value because the row runs after this function has returned
    // and its locals are gone.
    QTest::newRow("channel delete") << 4 << Step([=](Editor &e) {
        gsm(e);
        addChannel(e);
    }) << Step([](Editor &e) { e.window->communicatorPage()->logic().btnDelRecCommClick(); });
    // Two channels are added because a move needs a neighbour to change places with; the step
    // selects the first record before lowering its priority.
    QTest::newRow("priority move") << 4 << Step([=](Editor &e) {
        gsm(e);
        addChannel(e);
        addChannel(e);
    }) << Step([](Editor &e) {
        e.c().mtComm.first();
        e.window->communicatorPage()->logic().sbLowerPriorClick();
    });
    QTest::newRow("module add") << 7 << none
                                << Step([](Editor &e) { e.window->modulesPage()->logic().btnAddRecDeviceClick(); });
    QTest::newRow("module delete") << 7
                                   << Step([](Editor &e) { e.window->modulesPage()->logic().btnAddRecDeviceClick(); })
                                   << Step([](Editor &e) { e.window->modulesPage()->logic().btnDelRecDeviceClick(); });
    QTest::newRow("general setting") << 3 << none << Step([](Editor &e) {
        auto *box = e.window->generalSettingsPage()->findChild<QCheckBox *>(QStringLiteral("cbGroundControl"));
        // Clicks near the left edge, where the indicator is. A check box reacts only on its
        // indicator and label, so the centre of a box stretched across the page could miss both.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    });
    // Resetting an untouched configuration would change nothing and fail the test's own guard, so
    // setup changes an output and adds a user. One undo must then restore both tables.
    QTest::newRow("factory reset") << 1 << Step([](Editor &e) {
        e.window->outputsPage()->logic().outsCheckColumnClick(7);
        e.window->usersPage()->logic().btnAddRecUserClick();
    }) << Step([](Editor &e) { e.window->toolbar().factoryReset(); });
    // The path is built inside the step because the directory belongs to the Editor, which does
    // not exist yet while the rows are made. The zone name differs from the factory one, so the
    // dump is sure to change.
    QTest::newRow("document from a file") << 1 << none << Step([](Editor &e) {
        const QString path = e.files.filePath(QStringLiteral("site.xml"));
        Editor::writeDocument(path, QStringLiteral("FROM FILE"));
        e.window->toolbar().openUserFile(path);
    });
    QTest::newRow("document from the panel") << 1 << none
                                             << Step([](Editor &e) { e.window->toolbar().readFromDevice(); });
}

void EditHistoryTest::undoAndRedoOneStep()
{
    QFETCH(int, section);
    QFETCH(Step, setup);
    QFETCH(Step, step);

    Editor e;
    e.section(section);
    setup(e);
    Editor::settle();
    // The count is remembered rather than assumed to be zero, since many setups leave steps of
    // their own in the history.
    const int stepsBefore = e.window->history().undoCount();
    const QStringList before = test::dumpConfiguration(e.c());
    // Undo and redo must leave the user on this page, even when the step changes tables shown on
    // other pages.
    QWidget *page = e.window->pageArea()->currentWidget();

    step(e);
    Editor::settle();
    const QStringList after = test::dumpConfiguration(e.c());
    // Without this guard a step that does nothing would pass the later comparisons, as before and
    // after would be the same.
    QVERIFY2(after != before, "the step changed nothing");
    QCOMPARE(e.window->history().undoCount(), stepsBefore + 1);
    // Open one detail panel: undo closes it.
    if (RecordGrid *g = page->findChild<RecordGrid *>())
        g->openDetail();

    QVERIFY(e.window->undoButton()->isEnabled());
    e.window->undo();
    QCOMPARE(test::dumpConfiguration(e.c()), before);
    QCOMPARE(e.window->pageArea()->currentWidget(), page);
    // Looks through the grids of the whole window, not only those of the page shown.
    for (RecordGrid *g : e.window->findChildren<RecordGrid *>())
        QVERIFY2(!g->isDetailOpen(), qPrintable(g->objectName()));
    QVERIFY(e.window->redoButton()->isEnabled());

    e.window->redo();
    QCOMPARE(test::dumpConfiguration(e.c()), after);
    QCOMPARE(e.window->pageArea()->currentWidget(), page);
    // Gives handlers still queued by the undo or redo their chance to record a step; counting
    // sooner could miss one.
    Editor::settle();
    // Undo and redo are no steps themselves.
    QCOMPARE(e.window->history().undoCount(), stepsBefore + 1);
    QVERIFY(!e.window->history().canRedo());
}

void EditHistoryTest::captionMarksModifiedAndUndoToTheSavedStateClearsIt()
{
    Editor e;
    // The leading space and the double space are part of the expected text, as the comparisons are
    // exact.
    const QString caption = QStringLiteral(" Olvec VORNE 8  (VORNE8_1)");
    QCOMPARE(e.window->windowTitle(), caption);
    e.window->outputsPage()->logic().outsCheckColumnClick(5);
    Editor::settle();
    QVERIFY(e.window->isModified());
    QCOMPARE(e.window->windowTitle(), caption + QLatin1Char('*'));
    // The title strip and the hint keep their words.
    QCOMPARE(e.window->titleText()->text(), caption);
    QCOMPARE(e.window->toolTip(), caption);
    QCOMPARE(e.window->caption(), caption);

    e.window->undo();
    // The mark follows the distance from the saved state, not whether the history is empty. Here
    // the saved state is first at 0 steps: the click leads to 1 and marks, undo to 0 clears, redo
    // to 1 marks again. Saving moves the saved state to 1, so the next undo, back to 0, marks the
    // editor.
    QVERIFY(!e.window->isModified());
    QCOMPARE(e.window->windowTitle(), caption);
    e.window->redo();
    QCOMPARE(e.window->windowTitle(), caption + QLatin1Char('*'));

    // Saved: unmodified; undo now leads away from the saved state.
    e.dialogs.saveNames.push_back(e.files.filePath(QStringLiteral("saved.xml")));
    QVERIFY(e.window->saveToFile());
    // The caption names the file now.
    const QString saved = caption + QStringLiteral(" \u2014 saved.xml");
    QCOMPARE(e.window->windowTitle(), saved);
    e.window->undo();
    QVERIFY(e.window->isModified());
    QCOMPARE(e.window->windowTitle(), saved + QLatin1Char('*'));
}

void EditHistoryTest::panelEditsNotConfirmedAreNoStep()
{
    Editor e;
    // The same way into the panel as the "zone panel OK" row, ended by Cancel: the typed name must
    // not reach the history or the modified mark.
    ZoneLogic &z = e.window->zonesPage()->logic();
    e.c().mtZone.setRecNo(1);
    z.DBGridEh2RowDetailPanelShow();
    z.edNameZoneChange(QStringLiteral("Не збережено"));
    z.btnZoneWriteCancelClick();
    Editor::settle();
    QVERIFY(!e.window->history().canUndo());
    QVERIFY(!e.window->isModified());
}

void EditHistoryTest::keysAndButtonsUndoAndRedo()
{
    Editor e;
    const QStringList before = test::dumpConfiguration(e.c());
    e.window->outputsPage()->logic().outsCheckColumnClick(5);
    Editor::settle();
    const QStringList after = test::dumpConfiguration(e.c());
    QVERIFY(after != before);

    e.window->activateWindow();
    // Qt delivers shortcuts only in the active window, so the keys sent before activation would
    // have no effect.
    QVERIFY(QTest::qWaitForWindowActive(e.window.data()));
    e.window->menuGrid()->view()->setFocus();
    QTest::keyClick(e.window->menuGrid()->view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::dumpConfiguration(e.c()), before);
    // Redo has two shortcuts, Ctrl+Shift+Z here and Ctrl+Y below; the undo between them gives the
    // second something to redo.
    QTest::keyClick(e.window->menuGrid()->view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(test::dumpConfiguration(e.c()), after);
    QTest::keyClick(e.window->menuGrid()->view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::dumpConfiguration(e.c()), before);
    QTest::keyClick(e.window->menuGrid()->view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(test::dumpConfiguration(e.c()), after);

    QTest::mouseClick(e.window->undoButton(), Qt::LeftButton);
    QCOMPARE(test::dumpConfiguration(e.c()), before);
    // The single step is used up, so the undo button must go grey, and after the redo the redo
    // button likewise.
    QVERIFY(!e.window->undoButton()->isEnabled());
    QTest::mouseClick(e.window->redoButton(), Qt::LeftButton);
    QCOMPARE(test::dumpConfiguration(e.c()), after);
    QVERIFY(!e.window->redoButton()->isEnabled());
    QVERIFY(!e.window->undoButton()->toolTip().isEmpty());
    QVERIFY(!e.window->redoButton()->toolTip().isEmpty());
}

void EditHistoryTest::aChangeAfterUndoEndsTheRedo()
{
    Editor e;
    e.window->outputsPage()->logic().outsCheckColumnClick(5);
    Editor::settle();
    e.window->undo();
    QVERIFY(e.window->history().canRedo());
    // A different column from the undone click, so the new change is not a repeat of it. The count
    // goes 1, 0, 1: the undone step is dropped rather than kept beneath the new one.
    e.window->outputsPage()->logic().outsCheckColumnClick(6);
    Editor::settle();
    QVERIFY(!e.window->history().canRedo());
    QCOMPARE(e.window->history().undoCount(), 1);
}

void EditHistoryTest::historyHoldsAHundredSteps()
{
    Editor e;
    const QStringList first = test::dumpConfiguration(e.c());
    OutputLogic &z = e.window->outputsPage()->logic();
    for (int i = 0; i < 100; ++i) {
        // Alternates between 5 and 6, fifty clicks each. Settling after each click keeps them
        // separate steps, as the history records a change when the handlers run.
        z.outsCheckColumnClick(5 + i % 2);
        Editor::settle();
    }
    QCOMPARE(e.window->history().undoCount(), 100);
    // Reaching the first state shows that none of the hundred steps was pushed out by the limit.
    while (e.window->history().canUndo())
        e.window->undo();
    QCOMPARE(test::dumpConfiguration(e.c()), first);
    QVERIFY(!e.window->isModified());
}

void EditHistoryTest::contactIdDocumentHistory_data()
{
    QTest::addColumn<int>("entries");
    // The table keeps 66 codes, so the rows are a document that just fits, one with a single entry
    // too many, and one far larger; the test expects 66 after each.
    QTest::newRow("66") << 66;
    QTest::newRow("67") << 67;
    QTest::newRow("130,000") << 130000;
}

// A step copies the tables it changes: after opening a document of many
// Contact-ID entries the table holds the panel's events only, so a hundred
// edits of one code cost a hundred copies of those; undo gives back what
// was read.
void EditHistoryTest::contactIdDocumentHistory()
{
    QFETCH(int, entries);
    Editor e;
    const QString file = e.files.filePath(QStringLiteral("codes.xml"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(test::contactIdDocument(entries));
    // f lives until the end of the test, so it is closed by hand to get its buffered bytes to disk
    // before the toolbar opens the file.
    f.close();
    e.window->toolbar().openUserFile(file);
    Editor::settle();
    QCOMPARE(e.c().mtCIDCodes.size(), 66);
    const QStringList read = test::dumpConfiguration(e.c());

    CommLogic &comm = e.window->communicatorPage()->logic();
    for (int i = 0; i < EditHistory::defaultLimit; ++i) {
        // Each id differs from the one before, 1000 up to 1099, so every edit is a real change and
        // makes a step.
        comm.cidCellEdited(1, QString::number(1000 + i));
        Editor::settle();
    }
    // Opening the document was a step too, so 101 were made and the oldest has been dropped. The
    // hundred undos below therefore end at the document as read, not at the factory configuration.
    QCOMPARE(e.window->history().undoCount(), EditHistory::defaultLimit);
    QCOMPARE(e.c().mtCIDCodes.at(0).ID.str(), QStringLiteral("1099"));
    for (int i = 0; i < EditHistory::defaultLimit; ++i)
        e.window->undo();
    QCOMPARE(test::dumpConfiguration(e.c()), read);
}

QTEST_MAIN(EditHistoryTest)
#include "EditHistoryTest.moc"
