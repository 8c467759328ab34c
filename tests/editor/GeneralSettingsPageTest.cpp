/*
 * Operates the general settings page with mouse and keyboard and checks that fields, records and
 * settings stay in step. Page holds the configuration and creates the widget in show(), so a test
 * can prepare records before the page first reads them. TranslatedEditor opens a whole editor
 * window with a translation catalog instead, for the test that depends on the interface language.
 * Helpers such as click, type and clickArrow send real input events, so the path from the widget
 * through its handlers to the configuration is covered, and not just the rules themselves.
 */
#include "device/CatalogFile.h"
#include "editor/EditorWindow.h"
#include "editor/logic/GeneralSettingsLogic.h"
#include "editor/logic/ScenarioGeneralMessages.h"
#include "editor/pages/ArrowEdit.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "shell/Translator.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/GuardedTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

using namespace olvec;

// Needed for the Language column of the translated list test; the macro has to stand at global
// scope.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

// The macro has to expand to a string literal, since QStringLiteral takes nothing else.
const QString catalogDir = QStringLiteral(OLVEC_CATALOG_DIR);

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Checks first that the button can be used: a click on a hidden or disabled one would change
// nothing, and the failure would show up later in a place that says less.
void click(QAbstractButton *b)
{
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    // Near the left edge: a check box takes clicks on its mark and caption
    // only, however wide its layout makes it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

// Clicks the up or down arrow of a field with the mouse.
void clickArrow(ArrowEdit *e, bool up)
{
    // The arrows are no widgets of their own, so the style is asked where it places them. The
    // option has to describe the field as it is drawn, frame and button symbols included, or the
    // rectangle may miss the arrow.
    QStyleOptionSpinBox opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.frame = true;
    opt.buttonSymbols = e->buttonSymbols();
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown |
                      QStyle::SC_SpinBoxEditField;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect r = e->style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                               up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, e);
    QVERIFY(r.isValid());
    QTest::mouseClick(e, Qt::LeftButton, {}, r.center());
}

// Clears and types with keys, so the field handles each one as it would from a person. On the way
// it holds partial numbers: "150" passes through "1" and "15" before the limit of 100 applies.
void type(ArrowEdit *e, const QString &text)
{
    e->lineEdit()->selectAll();
    QTest::keyClick(e->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(e->lineEdit(), text);
}

// Construction fills the configuration; the widget does not exist until show(). Whatever uses
// page, such as field() or selectEntry(), has to come after it.
struct Page {
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs d;
    std::unique_ptr<GeneralSettingsPage> page;

    Page()
    {
        c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
    }
    void show()
    {
        page = std::make_unique<GeneralSettingsPage>(*c, d);
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // The page works on the configuration and the dialogs, so it goes before them.
    ~Page() { page.reset(); }

    // Finds the field by its object name and returns null if there is none, so callers that take
    // the name from a table check the result.
    ArrowEdit *field(const QString &upName) const { return page->findChild<ArrowEdit *>(upName); }
    const GenRun &entry(int id) const
    {
        return c->mtGenRun.at(c->mtGenRun.indexOfId(id));
    }
    void editEntry(int id, const std::function<void(GenRun &)> &f)
    {
        c->mtGenRun.editAt(c->mtGenRun.indexOfId(id), f);
    }
    // Takes the row as id - 1, which holds while records 1 to 3 stand in that order; the
    // comparison at the end fails if they do not. The click goes to the viewport because
    // visualRect() uses its coordinates.
    void selectEntry(int id)
    {
        RecordGrid *g = page->grid();
        const QModelIndex idx = g->model()->index(id - 1, 0);
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(idx).center());
        QCOMPARE(c->mtGenRun.current().ID, id);
    }
    QString innerPage() const { return page->innerPages()->currentWidget()->objectName(); }
    // The default times are equal, so the click brings up a warning. It is cleared here to let a
    // test later require that no dialog was shown.
    void dayNightOn()
    {
        selectEntry(2);
        click(page->dayNight());
        QVERIFY(page->dayNight()->isChecked());
        d.clear();
    }
};

// Maps the object name of a field to the setting behind it. An unknown name gives -1, below the
// minimum of 0 that the fields have, so a mistyped row fails its comparison.
int setting(const Settings &s, const QString &upName)
{
    if (upName == QLatin1String("upTimeDisrep"))
        return s.upTimeDisrep;
    if (upName == QLatin1String("upTiomeNetwork"))
        return s.upTiomeNetwork;
    if (upName == QLatin1String("upTimeFire"))
        return s.upTimeFire;
    if (upName == QLatin1String("upTimeAlarmComm"))
        return s.upTimeAlarmComm;
    if (upName == QLatin1String("upTimeDayhour"))
        return s.upTimeDayhour;
    if (upName == QLatin1String("upTimeDayMinute"))
        return s.upTimeDayMinute;
    if (upName == QLatin1String("upTimeNightHour"))
        return s.upTimeNightHour;
    if (upName == QLatin1String("upTimeNightMinute"))
        return s.upTimeNightMinute;
    return -1;
}

// An editor built in `lang` and, as the program does, translated on its
// first show from a copy of the delivered catalog (translating writes
// missing keys into the file it reads).
struct TranslatedEditor {
    // The window uses the dialogs, progress and volumes below, so the destructor deletes it before
    // these members go. QPointer turns null if the window is gone by then, and deleting null does
    // nothing.
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    QPointer<EditorWindow> window;

    explicit TranslatedEditor(Language lang)
    {
        const QString folder = dir.filePath(QStringLiteral("language"));
        QDir().mkpath(folder);
        const QString name = CatalogFile::fileName(lang);
        // The catalog goes into a fresh temporary folder under the file name it had, so keys added
        // while translating end up in the copy and a run leaves the delivered file as it was.
        QVERIFY(QFile::copy(QDir(catalogDir).filePath(name), QDir(folder).filePath(name)));
        auto c = std::make_unique<Configuration>(8, lang);
        fillDefaults(*c);
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        // Set before show(), because the translation happens on the first show. The function
        // captures this for the dialogs, so the object must not be moved afterwards.
        window->translate = [this, lang, folder](QWidget *w) {
            Translator::TranslateForm(w, CatalogFile::sectionName(lang), Translator::catalogPath(folder, lang),
                                      dialogs);
        };
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    }
    ~TranslatedEditor() { delete window.data(); }

    // Takes a row and not a record id: row 2 of the entry list is the record with id 3.
    void clickRow(RecordGrid *grid, int row)
    {
        const QModelIndex idx = grid->model()->index(row, 0);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(idx).center());
    }
    const GenRun &entry(int id) const
    {
        const Configuration &c = window->configuration();
        return c.mtGenRun.at(c.mtGenRun.indexOfId(id));
    }
};

} // namespace

class GeneralSettingsPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void entriesPickTheirPage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("delays") << 1 << "TabSheet10";
        QTest::newRow("day/night") << 2 << "TabSheet11";
        QTest::newRow("language") << 3 << "TabSheet12";
    }
    void entriesPickTheirPage()
    {
        QFETCH(int, entry);
        QFETCH(QString, page);
        Page p;
        p.show();
        // The page opens on the delays, so the first row checks that choosing this entry keeps its
        // page and the other two check a real change.
        QCOMPARE(p.innerPage(), QStringLiteral("TabSheet10"));
        p.selectEntry(entry);
        QCOMPARE(p.innerPage(), page);
    }

    // Also feeds the width test below, so a field added here is measured there too. The two delays
    // of the type C frame are the fields that cannot be typed into.
    void controlsCarryTheirNamesAndRanges_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("typable");
        QTest::newRow("fault output") << "upTimeDisrep" << "edTimeDisrep" << 100 << true;
        QTest::newRow("mains failure") << "upTiomeNetwork" << "edTiomeNetwork" << 10 << true;
        QTest::newRow("fire output") << "upTimeFire" << "edTimeFire" << 10 << false;
        QTest::newRow("communicator") << "upTimeAlarmComm" << "edTimeAlarmComm" << 10 << false;
        QTest::newRow("day hour") << "upTimeDayhour" << "edTimeDayHour" << 23 << true;
        QTest::newRow("day minute") << "upTimeDayMinute" << "edTimeDayMinute" << 59 << true;
        QTest::newRow("night hour") << "upTimeNightHour" << "edTimeNightHour" << 23 << true;
        QTest::newRow("night minute") << "upTimeNightMinute" << "edTimeNightMinute" << 59 << true;
    }
    void controlsCarryTheirNamesAndRanges()
    {
        QFETCH(QString, up);
        QFETCH(QString, edit);
        QFETCH(int, max);
        QFETCH(bool, typable);
        Page p;
        p.show();
        ArrowEdit *f = p.field(up);
        QVERIFY(f);
        QCOMPARE(f->lineEdit()->objectName(), edit);
        QCOMPARE(f->minimum(), 0);
        QCOMPARE(f->maximum(), max);
        QCOMPARE(!f->lineEdit()->isReadOnly(), typable);
        // The field has to show what the configuration holds from the first show on, without any
        // input.
        QCOMPARE(f->text(), QString::number(setting(p.c->settings, up)));
    }

    // Every number field is wide enough to show its largest value whole, in
    // the page as laid out: the edit's text area is measured, not a hint.
    void fieldsShowTheirLargestValueWhole_data() { controlsCarryTheirNamesAndRanges_data(); }
    void fieldsShowTheirLargestValueWhole()
    {
        QFETCH(QString, up);
        QFETCH(int, max);
        Page p;
        // The type C delays show only with an output of a type C zone.
        p.editEntry(1, [](GenRun &g) { g.TIMEACTION = true; });
        p.c->mtOuts.editAt(0, [](Output &o) { o.CHECKZONEC = 1; });
        p.show();
        // Has the page look at the outputs again, so the frame with the two delays is visible and
        // laid out before it is measured.
        p.page->generalSettingsReaction();
        // The time fields are on the page of entry 2. dayNightOn() selects it, and without that
        // they would fail the visibility check.
        if (up.startsWith(QLatin1String("upTimeDay")) || up.startsWith(QLatin1String("upTimeNight")))
            p.dayNightOn();
        ArrowEdit *f = p.field(up);
        QVERIFY(f);
        QVERIFY2(f->isVisible(), qPrintable(up));
        QLineEdit *edit = f->lineEdit();
        const QMargins m = edit->textMargins();
        // A line edit keeps two pixels free on each side of its text.
        const int room = edit->contentsRect().width() - m.left() - m.right() - 4;
        // The largest value is measured as text in the font of the edit itself, so for a limit of
        // 100 the three digits have to fit.
        const int needed = edit->fontMetrics().horizontalAdvance(QString::number(max));
        QVERIFY2(room >= needed,
                 qPrintable(QStringLiteral("%1: %2 px for a text of %3 px").arg(up).arg(room).arg(needed)));
    }

    // No translation runs on this page, so these are the Ukrainian captions built into the
    // program.
    void captionsAsTheProgramShowsThem()
    {
        Page p;
        p.show();
        QCOMPARE(p.page->timeActive()->text(), u("Використання затримок"));
        QCOMPARE(p.page->delayFrame()->title(), u("Налаштування затримок"));
        QCOMPARE(p.page->notifNewFires()->text(), u("Повторне увімкнення вимкненого оповіщення при новій пожежі"));
        QCOMPARE(p.page->groundControl()->text(), u("Контроль заземлення"));
        QCOMPARE(p.page->dayNight()->text(), u("Режим  \"ДЕНЬ\"/\"НІЧ\""));
        QCOMPARE(p.page->languageList()->objectName(), QStringLiteral("cbLanguage"));
        QCOMPARE(p.page->languageList()->count(), 3);
        QCOMPARE(p.page->languageList()->itemText(2), QStringLiteral("English"));
        QVERIFY(p.page->findChild<QGroupBox *>(QStringLiteral("gbTimeActive"))->title() ==
                u("Затримка виходів (для зон з вериф. по типу С)"));
    }

    // Typing is cut at the upper limit: "24" for an hour first stores 2, and with the second key
    // becomes 23. In the last row the letter is stopped at the key, so "a3" leaves 3.
    void typedValuesAreBoundedAbove_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("day hour 99") << "upTimeDayhour" << "99" << "23" << 23;
        QTest::newRow("night hour 24") << "upTimeNightHour" << "24" << "23" << 23;
        QTest::newRow("day minute 75") << "upTimeDayMinute" << "75" << "59" << 59;
        QTest::newRow("night minute 60") << "upTimeNightMinute" << "60" << "59" << 59;
        QTest::newRow("night hour 7") << "upTimeNightHour" << "7" << "7" << 7;
        QTest::newRow("fault output 150") << "upTimeDisrep" << "150" << "100" << 100;
        QTest::newRow("fault output 100") << "upTimeDisrep" << "100" << "100" << 100;
        QTest::newRow("mains failure 15") << "upTiomeNetwork" << "15" << "10" << 10;
        QTest::newRow("mains failure 7") << "upTiomeNetwork" << "7" << "7" << 7;
        QTest::newRow("letters are not taken") << "upTiomeNetwork" << "a3" << "3" << 3;
    }
    void typedValuesAreBoundedAbove()
    {
        QFETCH(QString, up);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        Page p;
        p.show();
        // Needed for the time fields, which are disabled while the mode is off. It leaves entry 2
        // selected, so the next line goes back to entry 1 for the delays, whose fields are on
        // another page.
        p.dayNightOn();
        p.selectEntry(up.contains(QLatin1String("Day")) || up.contains(QLatin1String("Night")) ? 2 : 1);
        ArrowEdit *f = p.field(up);
        QVERIFY(f->isVisible());
        QVERIFY(f->isEnabled());
        type(f, typed);
        QCOMPARE(f->text(), shown);
        QCOMPARE(setting(p.c->settings, up), value);
        // Typing gives no warning, even where day and night are equal for a moment between two
        // keys.
        QVERIFY(p.d.shown.empty());
    }

    // Rows at an end expect the start value again, as 23 stays 23; the others move by one, as 30
    // goes down to 29.
    void arrowsStepAndStopAtTheEnds_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("upwards");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day hour up") << "upTimeDayhour" << "5" << true << "6";
        QTest::newRow("day hour at 23") << "upTimeDayhour" << "23" << true << "23";
        QTest::newRow("day hour at 0") << "upTimeDayhour" << "0" << false << "0";
        QTest::newRow("night minute at 59") << "upTimeNightMinute" << "59" << true << "59";
        QTest::newRow("night minute down") << "upTimeNightMinute" << "30" << false << "29";
        QTest::newRow("fault output at 100") << "upTimeDisrep" << "100" << true << "100";
        QTest::newRow("fault output down") << "upTimeDisrep" << "100" << false << "99";
        QTest::newRow("mains failure at 10") << "upTiomeNetwork" << "10" << true << "10";
        QTest::newRow("mains failure at 0") << "upTiomeNetwork" << "0" << false << "0";
    }
    void arrowsStepAndStopAtTheEnds()
    {
        QFETCH(QString, up);
        QFETCH(QString, start);
        QFETCH(bool, upwards);
        QFETCH(QString, shown);
        Page p;
        p.show();
        p.dayNightOn();
        const bool time = up.contains(QLatin1String("Day")) || up.contains(QLatin1String("Night"));
        p.selectEntry(time ? 2 : 1);
        ArrowEdit *f = p.field(up);
        type(f, start);
        // Makes sure the typed start was taken, so that a wrong result below can only come from
        // the step.
        QCOMPARE(f->text(), start);
        // The keyboard arrow and the mouse arrow take the same road.
        QTest::keyClick(f, upwards ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(f->text(), shown);
        QCOMPARE(setting(p.c->settings, up), shown.toInt());
        // Sets the start again, because the keyboard step has already moved the value and the
        // mouse step must begin from the same number.
        type(f, start);
        clickArrow(f, upwards);
        QCOMPARE(f->text(), shown);
        QCOMPARE(setting(p.c->settings, up), shown.toInt());
        if (time) {
            const GenRun &g = p.entry(2);
            // Only the two time fields used in the table are looked up in the record. Another time
            // field would give -1 and fail, so a row for one needs its case added here.
            const int stored = up == QLatin1String("upTimeDayhour")     ? g.DAYHOUR
                               : up == QLatin1String("upTimeNightMinute") ? g.NIGHTMINUTE
                                                                          : -1;
            QCOMPARE(stored, shown.toInt());
        }
    }

    // The times are disabled until the mode is on. The default times are equal, so turning it on
    // warns, but the switch, the record and the summary still change. Turning it off is silent and
    // disables the fields again.
    void dayNightSwitchWarnsOnEqualTimesAndStaysOn()
    {
        Page p;
        p.show();
        p.selectEntry(2);
        for (ArrowEdit *f : {p.page->dayHour(), p.page->dayMinute(), p.page->nightHour(), p.page->nightMinute()})
            QVERIFY(!f->isEnabled());
        click(p.page->dayNight());
        QCOMPARE(p.d.texts(), QStringList{texts::general::sameDayNightTime(Language::UA)});
        QCOMPARE(p.d.shown.back().kind, QStringLiteral("message"));
        QVERIFY(p.page->dayNight()->isChecked());
        QVERIFY(p.entry(2).DEYNIGHT);
        QCOMPARE(p.entry(2).GENRUNINFO.str(), u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений"));
        for (ArrowEdit *f : {p.page->dayHour(), p.page->dayMinute(), p.page->nightHour(), p.page->nightMinute()})
            QVERIFY(f->isEnabled());
        // The list shows the new summary.
        QCOMPARE(p.page->grid()->model()->cellText(p.c->mtGenRun.indexOfId(2), 0),
                 RecordModel::displayText(p.entry(2).GENRUNINFO.str()));

        p.d.clear();
        click(p.page->dayNight());
        QVERIFY(p.d.shown.empty());
        QVERIFY(!p.entry(2).DEYNIGHT);
        QVERIFY(!p.page->dayHour()->isEnabled());
    }

    // Both times start at 0:00. Typing 1 makes the night 0:01 without a warning; the arrow down
    // brings it back to 0:00, equal to the day, which warns and still stores the 0.
    void steppingOntoTheDayTimeWarnsAndTakesTheValue()
    {
        Page p;
        p.show();
        p.dayNightOn();
        type(p.page->nightMinute(), QStringLiteral("1"));
        QVERIFY(p.d.shown.empty());
        QTest::keyClick(p.page->nightMinute(), Qt::Key_Down);
        QCOMPARE(p.d.texts(), QStringList{texts::general::sameDayNightTime(Language::UA)});
        QCOMPARE(p.page->nightMinute()->text(), QStringLiteral("0"));
        QCOMPARE(p.entry(2).NIGHTMINUTE, 0);
    }

    // With the delays turned on but no type C output, the switch stays checked yet disabled and
    // the frame is hidden. Marking one output enables the switch and shows the frame, without
    // touching the stored TIMEACTION.
    void typeCDelaysNeedAnOutputOfATypeCZone()
    {
        Page p;
        p.editEntry(1, [](GenRun &g) { g.TIMEACTION = true; });
        p.show();
        QVERIFY(!p.page->timeActive()->isEnabled());
        QVERIFY(p.page->timeActive()->isChecked());
        QVERIFY(!p.page->delayFrame()->isVisible());

        p.c->mtOuts.editAt(0, [](Output &o) { o.CHECKZONEC = 1; });
        // The outputs were edited behind the page, so it is asked here to work out FILTOUTS and
        // the visibility of the frame again.
        p.page->generalSettingsReaction();
        QVERIFY(p.page->timeActive()->isEnabled());
        QVERIFY(p.page->delayFrame()->isVisible());
        QVERIFY(p.entry(1).FILTOUTS);

        click(p.page->timeActive());
        QVERIFY(!p.entry(1).TIMEACTION);
        QVERIFY(!p.page->delayFrame()->isVisible());
        click(p.page->timeActive());
        QVERIFY(p.entry(1).TIMEACTION);
        QVERIFY(p.page->delayFrame()->isVisible());

        // The two delays of the frame move by their arrows only.
        ArrowEdit *fire = p.page->fireDelay();
        // The edit of this field is read-only, so the 7 is lost and the field keeps 0; the arrow
        // then moves both the field and the setting to 1.
        QTest::keyClicks(fire->lineEdit(), QStringLiteral("7"));
        QCOMPARE(fire->text(), QStringLiteral("0"));
        QTest::keyClick(fire, Qt::Key_Up);
        QCOMPARE(fire->text(), QStringLiteral("1"));
        QCOMPARE(p.c->settings.upTimeFire, 1);
        clickArrow(p.page->commDelay(), true);
        QCOMPARE(p.page->commDelay()->text(), QStringLiteral("1"));
        QCOMPARE(p.c->settings.upTimeAlarmComm, 1);
    }

    // Each click is checked in the settings right away, with no reload or other step between.
    void panelWideSwitchesApplyAtOnce()
    {
        Page p;
        p.show();
        click(p.page->notifNewFires());
        QVERIFY(p.c->settings.cbNotifNewFires);
        click(p.page->groundControl());
        QVERIFY(p.c->settings.cbGroundControl);
        click(p.page->groundControl());
        QVERIFY(!p.c->settings.cbGroundControl);
    }

    void languageChoiceRewritesTheSummary()
    {
        Page p;
        p.show();
        p.selectEntry(3);
        QComboBox *list = p.page->languageList();
        QCOMPARE(list->currentIndex(), p.entry(3).LANGUAGE);
        // The key goes to the closed list, where End picks the last of three items. That counts as
        // a choice by the user, so the record takes index 2 and the summary its name.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex(), 2);
        QCOMPARE(p.entry(3).LANGUAGE, 2);
        QCOMPARE(p.entry(3).GENRUNINFO.str(), u("МОВА\r\nEnglish"));
    }

    // In a translated editor the list names the log languages in the
    // interface language; the summary beside it names the chosen one alike.
    void languageSummaryFollowsTheTranslatedList_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("word");
        QTest::newRow("Ukrainian") << Language::UA << QStringList{u("Українська"), u("Русский"), u("English")}
                                   << u("МОВА");
        QTest::newRow("Russian") << Language::RU << QStringList{u("Украинский"), u("Русский"), u("Английский")}
                                 << u("ЯЗЫК");
        QTest::newRow("English") << Language::EN << QStringList{u("Ukrainian"), u("Russian"), u("English")}
                                 << u("LANGUAGE");
    }
    void languageSummaryFollowsTheTranslatedList()
    {
        QFETCH(Language, lang);
        QFETCH(QStringList, items);
        QFETCH(QString, word);

        TranslatedEditor e(lang);
        // A shown dialog here would mean that translating ran into trouble, and the item names
        // compared below would then tell little.
        QVERIFY(e.dialogs.shown.empty()); // the catalog was found
        e.clickRow(e.window->menuGrid(), 11); // "General settings"
        GeneralSettingsPage *page = e.window->generalSettingsPage();
        e.clickRow(page->grid(), 2);
        QCOMPARE(e.window->configuration().mtGenRun.current().ID, 3);
        QComboBox *list = page->languageList();
        QVERIFY(list->isVisible());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(list->itemText(i), items.at(i));

        // End, Home and Down: English, Ukrainian, Russian, each a change.
        list->setFocus();
        const std::pair<Qt::Key, int> steps[] = {{Qt::Key_End, 2}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
        for (auto [key, index] : steps) {
            QTest::keyClick(list, key);
            QCOMPARE(list->currentIndex(), index);
            QCOMPARE(e.entry(3).LANGUAGE, index);
            // The summary has to name the language exactly as the list does. With the Russian
            // interface and the End key, the Russian heading is followed by the Russian name for
            // English.
            QCOMPARE(e.entry(3).GENRUNINFO.str(), word + u("\r\n") + list->itemText(index));
            QCOMPARE(list->itemText(index), items.at(index));
        }
        QVERIFY(e.dialogs.shown.empty());
    }

    // Settings changed directly, as when a document is read, reach the fields through reload().
    // The arrow up then gives 43, which shows that the field took over the value 42 and not just
    // its text.
    void reloadShowsWhatTheSettingsHold()
    {
        Page p;
        p.show();
        p.c->settings.upTimeDisrep = 42;
        p.c->settings.cbGroundControl = true;
        p.page->reload();
        QCOMPARE(p.page->faultDelay()->text(), QStringLiteral("42"));
        QVERIFY(p.page->groundControl()->isChecked());
        QTest::keyClick(p.page->faultDelay(), Qt::Key_Up);
        QCOMPARE(p.c->settings.upTimeDisrep, 43);
    }
};

// Starts a full QApplication, which widgets need. The include after it brings in the generated
// code for the test class, since that class is declared in a source file and not in a header.
QTEST_MAIN(GeneralSettingsPageTest)
#include "GeneralSettingsPageTest.moc"
