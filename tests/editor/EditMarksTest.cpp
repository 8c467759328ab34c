// What the modified mark and the undo steps of a real editor window follow:
// every change the person makes, by key, mouse or wheel, and nothing else;
// a document read is unmodified; a step holds only what the editor accepts;
// looking at a page changes nothing.
#include "document/CrossReferences.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/CommLogic.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/ScenarioGeneralMessages.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/UserLogic.h"
#include "editor/logic/ZoneLogic.h"
#include "editor/pages/ArrowEdit.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "support/ConfigurationDump.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace olvec;

namespace {

using Change = std::function<void(Configuration &)>;

// A document of the model of `zones` as the program writes it, changed by
// `f`.
QByteArray document(const Change &f, int zones = 8)
{
    std::unique_ptr<Configuration> c = newConfiguration(zones, Language::UA);
    f(*c);
    // The outputs' Type C marks follow the zones, as after a read.
    alignCrossReferences(*c, SummarySource::File);
    return exportDocument(*c);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(test::put(path, bytes));
}

// Day/night on, day at 07:05, night at 22:30.
void dayNight0705To2230(Configuration &c)
{
    c.mtGenRun.editAt(c.mtGenRun.indexOfId(2),
                      [](GenRun &g) { g.DEYNIGHT = true; });
    c.settings.upTimeDayhour = 7;
    c.settings.upTimeDayMinute = 5;
    c.settings.upTimeNightHour = 22;
    c.settings.upTimeNightMinute = 30;
}

// One editor as the program creates it (8 zones unless told), shown and
// active, with every question answered Yes and a panel drive.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    QTemporaryDir drive;
    QTemporaryDir files;
    QPointer<EditorWindow> window;

    // The panel's document, unless told: zone 1 named "FROM PANEL".
    explicit Editor(const QByteArray &panelDocument = {}, int zones = 8)
    {
        window = new EditorWindow(newConfiguration(zones, Language::UA), dialogs, progress, volumes);
        window->VersionFirmware(zones);
        window->resize(1100, 800);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.data()));
        for (int i = 0; i < 50; ++i)
            dialogs.answers.push_back(true);
        volumes.add(drive.path());
        writeFile(drive.filePath(QStringLiteral("CONFIG.XML")),
                  !panelDocument.isEmpty() ? panelDocument : document([](Configuration &c) {
                      c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("FROM PANEL"); });
                  }));
    }
    ~Editor() { delete window.data(); }

    Configuration &c() { return window->configuration(); }
    GeneralSettingsPage *general() const { return window->generalSettingsPage(); }
    int steps() const { return window->history().undoCount(); }
    bool marked() const { return window->windowTitle().endsWith(QLatin1Char('*')); }
    // The handlers have run to their end: the history has seen the change.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static void clickRow(RecordGrid *g, int row)
    {
        QTreeView *v = g->view();
        const QModelIndex idx = g->model()->index(row, 0);
        QVERIFY(idx.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
        settle();
    }
    // A click on the menu entry that leads to section `id`.
    void section(int id)
    {
        const int row = c().mtMenu.indexOfId(id);
        QVERIFY(row >= 0);
        clickRow(window->menuGrid(), row);
        QVERIFY(c().mtMenu.current().ID == id);
    }
    // General settings, entry `id` clicked in its list.
    void generalEntry(int id)
    {
        section(3);
        clickRow(general()->grid(), id - 1);
        QCOMPARE(c().mtGenRun.current().ID, id);
    }
    static void click(QAbstractButton *b)
    {
        QVERIFY(b->isVisible());
        QVERIFY(b->isEnabled());
        // Near the left edge: a check box takes clicks on its mark and caption.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
        settle();
    }
    // Zone `zone` made Type C beside zone `adjacent` in its panel.
    void makeTypeC(int zone, int adjacent)
    {
        ZoneLogic &zones = window->zonesPage()->logic();
        c().mtZone.setRecNo(zone);
        zones.DBGridEh2RowDetailPanelShow();
        zones.cbTypeVerZoneChange(3);
        zones.rgConZoneClick(adjacent - 1);
        zones.btnZoneWriteOKClick();
        settle();
        QCOMPARE(c().mtZone.at(zone - 1).IDVER, 3);
    }
    void dayNightOn()
    {
        generalEntry(2);
        click(general()->dayNight());
        QVERIFY(general()->dayNight()->isChecked());
        dialogs.clear();
    }
    // Types `text` over the field's text a key at a time, as a person does.
    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus(Qt::TabFocusReason);
        settle();
        e->selectAll();
        for (QChar ch : text) {
            QTest::keyClick(e, ch.toLatin1());
            settle();
        }
    }
    // Leaves the focused field with Tab.
    void leaveField()
    {
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_Tab);
        settle();
        QVERIFY(QApplication::focusWidget() != f);
    }
    void openFile(const QByteArray &bytes)
    {
        const QString path = files.filePath(QStringLiteral("site.xml"));
        writeFile(path, bytes);
        window->toolbar().openUserFile(path);
        settle();
    }
    QByteArray save()
    {
        const QString path = files.filePath(QStringLiteral("saved.xml"));
        QFile::remove(path);
        dialogs.saveNames.push_back(path);
        if (!window->saveToFile())
            return {};
        settle();
        return test::bytesOf(path);
    }
    bool showedSameTimeMessage() const
    {
        return dialogs.texts().contains(texts::general::sameDayNightTime(Language::UA));
    }
};

using Transfer = std::function<void(Editor &, const QByteArray &)>;

// The configuration as test::dumpConfiguration() has it, without FILTOUTS:
// whether any output serves a Type C zone is worked out whenever the delays
// are shown, whatever else happens.
QStringList withoutFiltOuts(const Configuration &c)
{
    static const QRegularExpression filtOuts(QStringLiteral(" FILTOUTS=\\w+"));
    QStringList out = test::dumpConfiguration(c);
    for (QString &line : out)
        line.remove(filtOuts);
    return out;
}

void wheel(QWidget *w, int notches)
{
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

Q_DECLARE_METATYPE(Transfer)

class EditMarksTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    void dayNightTimesAfterAReadAndShowingThePage_data();
    void dayNightTimesAfterAReadAndShowingThePage();
    void wheelOverASettingsFieldIsMarkedAndOneStep_data();
    void wheelOverASettingsFieldIsMarkedAndOneStep();
    void aReadOrResetIsUnmodifiedAndOneStep_data();
    void aReadOrResetIsUnmodifiedAndOneStep();
    void derivedTypeCMarksMakeNoStep();
    void typingOnInOneFieldIsOneStep_data();
    void typingOnInOneFieldIsOneStep();
    void aStepHoldsOnlyTheTestIntervalTheFieldAccepts_data();
    void aStepHoldsOnlyTheTestIntervalTheFieldAccepts();
    void dayNightSwitchedByUndoOrRedoShowsNoMessage_data();
    void dayNightSwitchedByUndoOrRedoShowsNoMessage();
};

void EditMarksTest::dayNightTimesAfterAReadAndShowingThePage_data()
{
    QTest::addColumn<Transfer>("read");
    QTest::addColumn<bool>("entryShownBefore");

    const Transfer file = [](Editor &e, const QByteArray &doc) { e.openFile(doc); };
    const Transfer panel = [](Editor &e, const QByteArray &) {
        e.window->toolbar().readFromDevice();
        Editor::settle();
    };
    QTest::newRow("user file") << file << false;
    QTest::newRow("user file, day/night shown before") << file << true;
    QTest::newRow("panel") << panel << false;
    QTest::newRow("panel, day/night shown before") << panel << true;
}

// The times a document brings are the ones the page shows and the ones a
// save writes, however often the page is looked at.
void EditMarksTest::dayNightTimesAfterAReadAndShowingThePage()
{
    QFETCH(Transfer, read);
    QFETCH(bool, entryShownBefore);

    const QByteArray doc = document(dayNight0705To2230);
    Editor e(doc);
    if (entryShownBefore)
        e.generalEntry(2);
    read(e, doc);
    QVERIFY(!e.marked());

    for (int look = 0; look < 2; ++look) {
        e.generalEntry(1);
        e.generalEntry(2);
        GeneralSettingsPage *g = e.general();
        QVERIFY(g->dayNight()->isChecked());
        QCOMPARE(g->dayHour()->text(), QStringLiteral("7"));
        QCOMPARE(g->dayMinute()->text(), QStringLiteral("5"));
        QCOMPARE(g->nightHour()->text(), QStringLiteral("22"));
        QCOMPARE(g->nightMinute()->text(), QStringLiteral("30"));
        QVERIFY2(!e.showedSameTimeMessage(), qPrintable(e.dialogs.texts().join(QLatin1Char('|'))));
        QVERIFY(!e.window->isModified());
        QVERIFY(!e.marked());
    }
    QCOMPARE(e.save(), doc);
}

void EditMarksTest::wheelOverASettingsFieldIsMarkedAndOneStep_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("notches");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("fault delay up") << 1 << "upTimeDisrep" << 1 << "0" << "1";
    QTest::newRow("mains failure down, two notches") << 1 << "upTiomeNetwork" << -2 << "5" << "3";
    QTest::newRow("day hour up") << 2 << "upTimeDayhour" << 1 << "0" << "1";
    QTest::newRow("night minute up, three notches") << 2 << "upTimeNightMinute" << 3 << "0" << "3";
}

// A turn of the wheel over a field is a change as a key is: marked, one
// step, saved like any other and undone to a modified state.
void EditMarksTest::wheelOverASettingsFieldIsMarkedAndOneStep()
{
    QFETCH(int, entry);
    QFETCH(QString, field);
    QFETCH(int, notches);
    QFETCH(QString, before);
    QFETCH(QString, after);

    Editor e;
    if (entry == 2)
        e.dayNightOn();
    else
        e.generalEntry(entry);
    // The state so far is what a file holds.
    QVERIFY(!e.save().isEmpty());
    QVERIFY(!e.marked());
    const int steps = e.steps();
    auto *edit = e.general()->findChild<ArrowEdit *>(field);
    QVERIFY(edit);
    QCOMPARE(edit->text(), before);

    const int way = notches > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(notches); ++i) {
        wheel(edit, way);
        Editor::settle();
    }
    QCOMPARE(edit->text(), after);
    QVERIFY(e.marked());
    QCOMPARE(e.steps(), steps + 1);

    const QByteArray saved = e.save();
    QVERIFY(!saved.isEmpty());
    QVERIFY2(!e.marked(), qPrintable(e.window->windowTitle()));
    QVERIFY(!e.window->isModified());

    e.window->undo();
    Editor::settle();
    QCOMPARE(edit->text(), before);
    // The file holds the value turned to.
    QVERIFY(e.marked());
    e.window->redo();
    Editor::settle();
    QCOMPARE(edit->text(), after);
    QVERIFY(!e.marked());

    // Turned and saved at once, before the editor has made the turn a
    // step: the save writes it and counts it.
    wheel(edit, way);
    QVERIFY(!e.save().isEmpty());
    QVERIFY2(!e.marked(), "modified right after the save");
    QCOMPARE(e.steps(), steps + 2);
}

void EditMarksTest::aReadOrResetIsUnmodifiedAndOneStep_data()
{
    QTest::addColumn<int>("zones");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("entry"); // of the general settings, 0 for other sections
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<bool>("reads"); // the document, rather than the factory settings

    const Transfer panel = [](Editor &e, const QByteArray &) { e.window->toolbar().readFromDevice(); };
    const Transfer reset = [](Editor &e, const QByteArray &) { e.window->toolbar().factoryReset(); };
    const Transfer file = [](Editor &e, const QByteArray &doc) { e.openFile(doc); };
    const struct {
        const char *name;
        int section;
        int entry;
    } places[] = {{"zones", 1, 0},        {"outputs", 2, 0},     {"delays", 3, 1},  {"day/night", 3, 2},
                  {"log language", 3, 3}, {"communicator", 4, 0}, {"scenarios", 5, 0}, {"users", 6, 0},
                  {"modules", 7, 0},      {"event log", 8, 0}};
    for (const auto &p : places) {
        QTest::addRow("panel read in %s", p.name) << 8 << p.section << p.entry << panel << true;
        QTest::addRow("factory reset in %s", p.name) << 8 << p.section << p.entry << reset << false;
        QTest::addRow("user file in %s", p.name) << 8 << p.section << p.entry << file << true;
    }
    // The other models in the sections that read or derive what changes.
    for (int zones : {4, 16})
        for (const auto &p : places)
            if (p.section == 1 || p.section == 3 || p.section == 4) {
                QTest::addRow("%d zones, panel read in %s", zones, p.name)
                    << zones << p.section << p.entry << panel << true;
                QTest::addRow("%d zones, factory reset in %s", zones, p.name)
                    << zones << p.section << p.entry << reset << false;
            }
}

// What was just read or reset is what the editor holds unmodified, and the
// read is the one step it made.
void EditMarksTest::aReadOrResetIsUnmodifiedAndOneStep()
{
    QFETCH(int, zones);
    QFETCH(int, section);
    QFETCH(int, entry);
    QFETCH(Transfer, transfer);
    QFETCH(bool, reads);

    // Day/night on at 07:05 and 22:30, zone 1 renamed, zone 3 (of outputs 1
    // and 3) of Type C in the document; day/night switched on, a user added
    // and zone 1 made Type C in the editor.
    const QByteArray doc = document(
        [](Configuration &c) {
            dayNight0705To2230(c);
            c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("FROM PANEL"); });
            c.mtZone.editAt(2, [](Zone &z) {
                z.IDVER = 3;
                z.CONZONE = 3;
            });
        },
        zones);
    Editor e(doc, zones);
    e.dayNightOn();
    e.window->usersPage()->logic().btnAddRecUserClick();
    e.makeTypeC(1, 2);
    QVERIFY(e.c().mtOuts.at(0).CHECKZONEC != 0);
    if (entry)
        e.generalEntry(entry);
    else
        e.section(section);
    const int steps = e.steps();
    const QStringList before = withoutFiltOuts(e.c());

    transfer(e, doc);
    Editor::settle();
    QVERIFY2(!e.window->isModified(), "modified after the transfer");
    QVERIFY(!e.marked());
    QCOMPARE(e.steps(), steps + 1);
    if (entry)
        e.generalEntry(entry);
    else
        e.section(section);
    QVERIFY2(!e.marked(), "modified after showing the section again");
    QCOMPARE(e.steps(), steps + 1);
    // What a save writes is what was read, whichever section was shown.
    const QByteArray saved = e.save();
    QVERIFY(!saved.isEmpty());
    if (reads)
        QCOMPARE(saved, doc);
    QCOMPARE(e.steps(), steps + 1);

    e.window->undo();
    Editor::settle();
    QCOMPARE(withoutFiltOuts(e.c()), before);
    QCOMPARE(e.steps(), steps);
}

// The Type C marks follow the zones: recomputing them on showing the
// general settings, or while a zone box is ticked in an output's panel
// that is then cancelled, is no change.
void EditMarksTest::derivedTypeCMarksMakeNoStep()
{
    // Zone 5 of Type C with zone 6 beside it; output 1 serves zones 1 to 4.
    const QByteArray doc = document([](Configuration &c) {
        c.mtZone.editAt(4, [](Zone &z) {
            z.IDVER = 3;
            z.CONZONE = 5;
        });
    });
    Editor e(doc);
    e.openFile(doc);
    QVERIFY(!e.marked());
    QCOMPARE(e.c().mtZone.at(4).IDVER, 3);

    // Zone 2 made Type C in its panel: one step.
    e.section(1);
    e.makeTypeC(2, 3);
    const int steps = e.steps();
    QVERIFY(steps >= 1);

    e.generalEntry(1);
    QVERIFY(e.general()->timeActive()->isEnabled());
    QCOMPARE(e.steps(), steps);
    e.window->undo();
    Editor::settle();
    QCOMPARE(e.c().mtZone.at(1).IDVER, 0);
    QVERIFY(!e.marked());

    // Output 1's panel: zone 5 ticked, then Cancel.
    e.section(2);
    const int unchanged = e.steps();
    RecordGrid *grid = e.window->outputsPage()->grid();
    Editor::clickRow(grid, 0);
    QCOMPARE(e.c().mtOuts.current().ID, 1);
    grid->openDetail();
    Editor::settle();
    auto *zone5 = grid->detailPanel()->findChild<QCheckBox *>(QStringLiteral("cbAddedZone5"));
    QVERIFY(zone5);
    QVERIFY(!zone5->isChecked());
    Editor::click(zone5);
    QVERIFY(zone5->isChecked());
    QVERIFY2(!e.marked(), "marked while the panel is open");
    QCOMPARE(e.steps(), unchanged);
    Editor::click(grid->detailPanel()->findChild<QPushButton *>(QStringLiteral("btnOutsWriteCancel")));
    QVERIFY(!grid->isDetailOpen());
    QVERIFY(!e.marked());
    QCOMPARE(e.steps(), unchanged);
}

void EditMarksTest::typingOnInOneFieldIsOneStep_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");

    QTest::newRow("day hour") << "upTimeDayhour" << "12";
    QTest::newRow("day minute") << "upTimeDayMinute" << "05";
    QTest::newRow("night hour") << "upTimeNightHour" << "23";
    QTest::newRow("night minute") << "upTimeNightMinute" << "59";
    QTest::newRow("fault delay") << "upTimeDisrep" << "100";
}

void EditMarksTest::typingOnInOneFieldIsOneStep()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);

    Editor e;
    e.dayNightOn();
    if (field == QLatin1String("upTimeDisrep"))
        e.generalEntry(1);
    const int steps = e.steps();
    const QStringList before = test::dumpConfiguration(e.c());
    auto *edit = e.general()->findChild<ArrowEdit *>(field);
    QVERIFY(edit);

    Editor::type(edit->lineEdit(), typed);
    e.leaveField();
    QCOMPARE(edit->text(), typed);
    QVERIFY(e.marked());
    QCOMPARE(e.steps(), steps + 1);
    e.window->undo();
    Editor::settle();
    QCOMPARE(test::dumpConfiguration(e.c()), before);
    QCOMPARE(edit->text(), QStringLiteral("0"));
}

void EditMarksTest::aStepHoldsOnlyTheTestIntervalTheFieldAccepts_data()
{
    QTest::addColumn<int>("communicator");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted");

    QTest::newRow("K-GSM, 0 is 1") << 1 << "5" << "0" << "1";
    QTest::newRow("K-PSTN, 5 is 10") << 2 << "15" << "5" << "10";
    QTest::newRow("K-PSTN, 0 is 10") << 2 << "1440" << "0" << "10";
}

// A value the field puts right on leaving it is never a state of the
// history: undo gives back the value before, redo the one put right.
void EditMarksTest::aStepHoldsOnlyTheTestIntervalTheFieldAccepts()
{
    QFETCH(int, communicator);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QString, accepted);

    Editor e;
    e.section(4);
    e.window->communicatorPage()->logic().cbTypeCommunicatorChange(communicator);
    Editor::settle();
    auto *field = e.window->communicatorPage()->findChild<QLineEdit *>(QStringLiteral("edTestInterval"));
    QVERIFY(field && field->isVisible());
    Editor::type(field, first);
    e.leaveField();
    QCOMPARE(field->text(), first);
    const int steps = e.steps();

    Editor::type(field, typed);
    e.leaveField();
    QCOMPARE(field->text(), accepted);
    QCOMPARE(e.c().settings.edTestInterval, accepted);
    QCOMPARE(e.steps(), steps + 1);

    e.window->undo();
    Editor::settle();
    QCOMPARE(field->text(), first);
    QCOMPARE(e.c().settings.edTestInterval, first);
    e.window->redo();
    Editor::settle();
    QCOMPARE(field->text(), accepted);
    QCOMPARE(e.c().settings.edTestInterval, accepted);

    // Typed and put back to what it was: no change, no step.
    Editor::type(field, typed);
    e.leaveField();
    QCOMPARE(field->text(), accepted);
    QCOMPARE(e.steps(), steps + 1);
    e.window->undo();
    Editor::settle();
    QCOMPARE(field->text(), first);

    // Typed, and the undo button pressed while the field still has it:
    // the field is left first, and redo brings back what it put right.
    Editor::type(field, typed);
    QCOMPARE(field->text(), typed);
    QTest::mouseClick(e.window->undoButton(), Qt::LeftButton);
    Editor::settle();
    QCOMPARE(field->text(), first);
    QCOMPARE(e.c().settings.edTestInterval, first);
    QTest::mouseClick(e.window->redoButton(), Qt::LeftButton);
    Editor::settle();
    QCOMPARE(field->text(), accepted);
    QCOMPARE(e.c().settings.edTestInterval, accepted);
}

void EditMarksTest::dayNightSwitchedByUndoOrRedoShowsNoMessage_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo of switching off") << false;
    QTest::newRow("redo of switching on") << true;
}

// The warning about equal day and night times answers the person's
// switching the mode on; undo and redo bring the mode back silently.
void EditMarksTest::dayNightSwitchedByUndoOrRedoShowsNoMessage()
{
    QFETCH(bool, redo);

    Editor e;
    e.generalEntry(2);
    Editor::click(e.general()->dayNight());
    QVERIFY(e.showedSameTimeMessage());
    e.dialogs.clear();
    if (redo) {
        e.window->undo();
        Editor::settle();
        QVERIFY(!e.general()->dayNight()->isChecked());
        e.window->redo();
    } else {
        Editor::click(e.general()->dayNight());
        QVERIFY(!e.general()->dayNight()->isChecked());
        e.window->undo();
    }
    Editor::settle();
    QVERIFY(e.general()->dayNight()->isChecked());
    QVERIFY2(e.dialogs.shown.empty(), qPrintable(e.dialogs.texts().join(QLatin1Char('|'))));
}

QTEST_MAIN(EditMarksTest)
#include "EditMarksTest.moc"
