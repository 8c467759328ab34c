/*
 * Checks the rules behind the general settings without a widget. Fixture joins a configuration
 * filled with defaults, dialogs that record what they are asked to show, and the logic built over
 * both. A test moves the current record of mtGenRun, which makes the logic choose a page and
 * refresh its state, then calls the handlers a page would call. It compares three places that have
 * to agree: the state meant for display, the panel settings and the record of the entry. Records
 * 1, 2 and 3 are the delays, the day/night mode and the language.
 */
#include "editor/logic/GeneralSettingsLogic.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

#include <memory>

using namespace olvec;

// Lets Language be a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

// The expected texts hold Cyrillic letters, so they are decoded as UTF-8 explicitly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Written out here in full, so a change of the wording in the program shows up as a failure.
// Calling it with a Language picks one of the three texts.
const Tr sameTime{"Час режиму \"ДЕНЬ\" не може співпадати з часом режиму \"НІЧ\" !",
                  "Время режима \"ДЕНЬ\" не может совпадать со временем режима \"НОЧЬ\" !",
                  "Time mode \"DAY\" can not match the time mode \"NIGHT\" !"};

// The logic works on the configuration and the dialogs of this struct, so it is built after them
// and released first.
struct Fixture {
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs d;
    std::unique_ptr<GeneralSettingsLogic> g;

    // The defaults go in before the logic is built, so that it finds the records it works with
    // from the start.
    explicit Fixture(Language l = Language::UA)
    {
        c = std::make_unique<Configuration>(8, l);
        fillDefaults(*c);
        g = std::make_unique<GeneralSettingsLogic>(*c, d);
    }
    ~Fixture() { g.reset(); }

    const GenRun &record(int id) const
    {
        return c->mtGenRun.at(c->mtGenRun.indexOfId(id));
    }
    // Moves the table to the record and tells the logic nothing; it has to notice the move by
    // itself. Moving to the record that is already current may therefore have no effect, which is
    // why tests step over another entry first.
    void entry(int id) { c->mtGenRun.locateId(id); }
    // Edits by id and leaves the current record where it is, so a test can prepare an entry before
    // it is entered.
    void setRecord(int id, const std::function<void(GenRun &)> &f)
    {
        c->mtGenRun.editAt(c->mtGenRun.indexOfId(id), f);
    }
    // The day/night times as a document read sets them: the settings and
    // the entry's copy of them.
    void setTimes(int dayHour, int dayMinute, int nightHour, int nightMinute)
    {
        Settings &s = c->settings;
        s.upTimeDayhour = dayHour;
        s.upTimeDayMinute = dayMinute;
        s.upTimeNightHour = nightHour;
        s.upTimeNightMinute = nightMinute;
        // Record 2 carries its own copy of the four times. Tests that compare both places need
        // them to start out equal.
        setRecord(2, [&](GenRun &r) {
            r.DAYHOUR = dayHour;
            r.DAYMINUTE = dayMinute;
            r.NIGHTHOUR = nightHour;
            r.NIGHTMINUTE = nightMinute;
        });
    }
    // A nonzero mask marks the output as belonging to a type C zone, which is what makes the
    // delays switch available.
    void typeC(int outputId, int mask)
    {
        const int i = c->mtOuts.indexOfId(outputId);
        c->mtOuts.editAt(i, [mask](Output &o) { o.CHECKZONEC = mask; });
    }
};

} // namespace

class GeneralSettingsLogicTest : public QObject {
    Q_OBJECT
private slots:
    void entrySelectsPage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        QTest::newRow("delays") << 1 << int(GeneralPage::Delays);
        QTest::newRow("day/night") << 2 << int(GeneralPage::DayNight);
        QTest::newRow("language") << 3 << int(GeneralPage::Language);
    }
    void entrySelectsPage()
    {
        QFETCH(int, entry);
        QFETCH(int, page);
        Fixture f;
        // Goes to a different entry first, so that the next line is a real move even for the entry
        // that was current at the start.
        f.entry(entry == 1 ? 3 : 1);
        f.entry(entry);
        QCOMPARE(int(f.g->state().page), page);
    }

    // A move made during loading is not caught up when the scope ends: the page stays at Delays
    // although record 3 is current, until reload() reads the current record again.
    void entryIgnoredWhileLoading()
    {
        Fixture f;
        f.entry(1);
        {
            // The inner braces end the loading scope before the checks, so they see what remains
            // after loading and not during it.
            LoadingScope loading(*f.c);
            f.entry(3);
        }
        QCOMPARE(f.g->state().page, GeneralPage::Delays);
        f.g->reload();
        QCOMPARE(f.g->state().page, GeneralPage::Language);
    }

    // The switch is enabled by a type C output alone; the frame needs that and the delays turned
    // on. So row three shows the frame and row four does not.
    void delaysFollowTypeCOutputs_data()
    {
        QTest::addColumn<bool>("typeC");
        QTest::addColumn<bool>("timeAction");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("frame");
        QTest::newRow("no type C output, delays on") << false << true << false << false;
        QTest::newRow("no type C output, delays off") << false << false << false << false;
        QTest::newRow("type C output, delays on") << true << true << true << true;
        QTest::newRow("type C output, delays off") << true << false << true << false;
    }
    void delaysFollowTypeCOutputs()
    {
        QFETCH(bool, typeC);
        QFETCH(bool, timeAction);
        QFETCH(bool, enabled);
        QFETCH(bool, frame);
        Fixture f;
        f.setRecord(1, [=](GenRun &r) {
            r.TIMEACTION = timeAction;
            r.FILTOUTS = !typeC; // stale: recomputed on entry
        });
        if (typeC)
            f.typeC(3, 1 << 2);
        // FILTOUTS is worked out on entering record 1, so the test leaves and comes back after
        // changing the outputs.
        f.entry(2);
        f.entry(1);
        // A reference to the live state, so the checks after the click below see the new values
        // through it.
        const auto &st = f.g->state();
        QCOMPARE(f.record(1).FILTOUTS, typeC);
        QCOMPARE(st.cbTimeActiveEnabled, enabled);
        QCOMPARE(st.cbTimeActive, timeAction);
        QCOMPARE(st.delayFrameVisible, frame);

        // A disabled switch ignores clicks; an enabled one shows the frame.
        f.g->cbTimeActiveClick(!timeAction);
        QCOMPARE(f.record(1).TIMEACTION, enabled ? !timeAction : timeAction);
        QCOMPARE(st.delayFrameVisible, enabled ? !timeAction : frame);
    }

    // The handlers get the value the arrows ask for, not a step. 4 and 10 are stored, 11 is over
    // the limit and leaves 10. Once the switch hides the frame, 7 is ignored and the fire delay
    // stays 4.
    void framedDelaysStepOnlyWhileShown()
    {
        Fixture f;
        f.typeC(4, 1);
        f.setRecord(1, [](GenRun &r) { r.TIMEACTION = true; });
        f.entry(2);
        f.entry(1);
        f.g->upTimeFireClick(4);
        f.g->upTimeAlarmCommClick(10);
        f.g->upTimeAlarmCommClick(11); // the arrows stop at 10
        QCOMPARE(f.c->settings.upTimeFire, 4);
        QCOMPARE(f.c->settings.upTimeAlarmComm, 10);
        QCOMPARE(f.g->state().edTimeAlarmComm, u("10"));
        f.g->cbTimeActiveClick(false);
        f.g->upTimeFireClick(7);
        QCOMPARE(f.c->settings.upTimeFire, 4);
    }

    // The two switches are independent: turning ground control off again must leave the other one
    // on.
    void panelWideSwitches()
    {
        Fixture f;
        f.g->cbGroundControlClick(true);
        f.g->cbNotifNewFiresClick(true);
        QVERIFY(f.c->settings.cbGroundControl);
        QVERIFY(f.c->settings.cbNotifNewFires);
        f.g->cbGroundControlClick(false);
        QVERIFY(!f.c->settings.cbGroundControl);
        QVERIFY(f.c->settings.cbNotifNewFires);
    }

    // Text over the limit is replaced by the limit, as 75 becomes 59 for minutes. Text within it
    // stays as typed, so "07" is shown while 7 is stored. What is no plain number stays on show
    // and stores nothing.
    void typedBounds_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value"); // -1: the value stays as it was
        // 0 day hour, 1 day minute, 2 night hour, 3 night minute, 4 fault delay, 5 mains failure
        QTest::newRow("hour 99") << 0 << u("99") << u("23") << 23;
        QTest::newRow("hour 23") << 2 << u("23") << u("23") << 23;
        QTest::newRow("hour 07 kept as typed") << 0 << u("07") << u("07") << 7;
        QTest::newRow("minute 75") << 1 << u("75") << u("59") << 59;
        QTest::newRow("night minute 60") << 3 << u("60") << u("59") << 59;
        QTest::newRow("minute not a number") << 3 << u("x") << u("x") << -1;
        QTest::newRow("hour emptied") << 2 << QString() << QString() << -1;
        QTest::newRow("hour with a sign") << 0 << u("-5") << u("-5") << -1;
        QTest::newRow("fault delay 150") << 4 << u("150") << u("100") << 100;
        QTest::newRow("fault delay 100") << 4 << u("100") << u("100") << 100;
        QTest::newRow("fault delay 42") << 4 << u("42") << u("42") << 42;
        QTest::newRow("mains 15") << 5 << u("15") << u("10") << 10;
        QTest::newRow("mains 7") << 5 << u("7") << u("7") << 7;
        QTest::newRow("mains not a number") << 5 << u("a") << u("a") << -1;
    }
    void typedBounds()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        Fixture f;
        // 6:30 and 22:15 differ, so turning the mode on below gives no warning, and none is zero,
        // so a value wrongly reset to 0 would be noticed in the rows that expect no change.
        f.setTimes(6, 30, 22, 15);
        f.entry(2);
        // The times ignore typing while the mode is off, so it has to be on before the handlers
        // are called.
        f.g->cbTimeDayNightClick(true);
        // Copies taken before the edit, while s and r below are references that show the values
        // after it.
        const Settings before = f.c->settings;
        const GenRun recBefore = f.record(2);
        const auto &st = f.g->state();
        const Settings &s = f.c->settings;
        const GenRun &r = f.record(2);
        // Turns the -1 of the table into the value held before; other rows expect their own
        // number.
        auto expect = [&](int was) { return value < 0 ? was : value; };
        switch (field) {
        case 0:
            f.g->edTimeDayHourChange(typed);
            QCOMPARE(st.edTimeDayHour, shown);
            QCOMPARE(s.upTimeDayhour, expect(before.upTimeDayhour));
            QCOMPARE(r.DAYHOUR, expect(recBefore.DAYHOUR));
            break;
        case 1:
            f.g->edTimeDayMinuteChange(typed);
            QCOMPARE(st.edTimeDayMinute, shown);
            QCOMPARE(s.upTimeDayMinute, expect(before.upTimeDayMinute));
            QCOMPARE(r.DAYMINUTE, expect(recBefore.DAYMINUTE));
            break;
        case 2:
            f.g->edTimeNightHourChange(typed);
            QCOMPARE(st.edTimeNightHour, shown);
            QCOMPARE(s.upTimeNightHour, expect(before.upTimeNightHour));
            QCOMPARE(r.NIGHTHOUR, expect(recBefore.NIGHTHOUR));
            break;
        case 3:
            f.g->edTimeNightMinuteChange(typed);
            QCOMPARE(st.edTimeNightMinute, shown);
            QCOMPARE(s.upTimeNightMinute, expect(before.upTimeNightMinute));
            QCOMPARE(r.NIGHTMINUTE, expect(recBefore.NIGHTMINUTE));
            break;
        // The fault delay and the mains failure delay are compared with the settings alone, unlike
        // the times, which are also kept in record 2.
        case 4:
            f.g->edTimeDisrepChange(typed);
            QCOMPARE(st.edTimeDisrep, shown);
            QCOMPARE(s.upTimeDisrep, expect(before.upTimeDisrep));
            break;
        case 5:
            f.g->edTiomeNetworkChange(typed);
            QCOMPARE(st.edTiomeNetwork, shown);
            QCOMPARE(s.upTiomeNetwork, expect(before.upTiomeNetwork));
            break;
        }
        // Typing never warns.
        QCOMPARE(f.d.shown.size(), size_t(0));
    }

    // Day and night times are equal by default, so turning the mode on warns, yet the mode stays
    // on and the times open for editing. Turning it off gives no warning, though the times are
    // still equal.
    void dayNightOnWithEqualTimesWarns()
    {
        Fixture f;
        f.entry(2);
        QVERIFY(!f.g->state().timesEnabled);
        f.g->cbTimeDayNightClick(true);
        QCOMPARE(f.d.texts(), QStringList{sameTime(Language::UA)});
        QCOMPARE(f.d.shown[0].kind, QStringLiteral("message"));
        QVERIFY(f.record(2).DEYNIGHT);
        QVERIFY(f.g->state().cbTimeDayNight);
        QVERIFY(f.g->state().timesEnabled);
        QCOMPARE(f.record(2).GENRUNINFO.str(), u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений"));

        f.d.clear();
        f.g->cbTimeDayNightClick(false);
        QVERIFY(f.d.shown.empty());
        QVERIFY(!f.record(2).DEYNIGHT);
        QVERIFY(!f.g->state().timesEnabled);
        QCOMPARE(f.record(2).GENRUNINFO.str(), u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nВимкнений"));
    }

    void dayNightSummary_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("info");
        QTest::newRow("UA on") << Language::UA << true << u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений");
        QTest::newRow("RU on") << Language::RU << true << u("РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВключен");
        QTest::newRow("RU off") << Language::RU << false << u("РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВыключен");
        QTest::newRow("EN on") << Language::EN << true << u("MODE \"DAY/NIGHT\"\r\nEnabled");
        QTest::newRow("EN off") << Language::EN << false << u("MODE \"DAY/NIGHT\r\nDisabled");
    }
    void dayNightSummary()
    {
        QFETCH(Language, lang);
        QFETCH(bool, on);
        QFETCH(QString, info);
        Fixture f(lang);
        f.entry(2);
        // Switches to the opposite first, so that the second click is a change in both kinds of
        // row and the summary has to be rewritten.
        f.g->cbTimeDayNightClick(!on);
        f.g->cbTimeDayNightClick(on);
        QCOMPARE(f.record(2).GENRUNINFO.str(), info);
    }

    // Day is 7:30 and night 7:29. The step to 30 makes them equal: the warning comes, but the
    // value is kept in the record, the settings and the state. The step to 31 parts them again and
    // is silent.
    void stepOntoDayTimeWarnsAndTakesValue()
    {
        Fixture f;
        f.setRecord(2, [](GenRun &r) { r.DEYNIGHT = true; });
        f.setTimes(7, 30, 7, 29);
        f.entry(2); // the switch turns on; times differ: no warning
        QVERIFY(f.d.shown.empty());
        QVERIFY(f.g->state().timesEnabled);
        QCOMPARE(f.c->settings.upTimeNightMinute, 29);

        f.g->upTimeNightMinuteChangingEx(30);
        QCOMPARE(f.d.texts(), QStringList{sameTime(Language::UA)});
        QCOMPARE(f.record(2).NIGHTMINUTE, 30);
        QCOMPARE(f.c->settings.upTimeNightMinute, 30);
        QCOMPARE(f.g->state().edTimeNightMinute, u("30"));

        f.d.clear();
        f.g->upTimeNightMinuteChangingEx(31);
        QVERIFY(f.d.shown.empty());
        QCOMPARE(f.record(2).NIGHTMINUTE, 31);
    }

    // The step column holds the value the arrow asks for, one past the end: 24 after hour 23, 60
    // after minute 59 or -1 below 0.
    void arrowsStopAtEnds_data()
    {
        QTest::addColumn<int>("part"); // 0 day hour, 1 day minute, 2 night hour, 3 night minute
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::newRow("day hour up at 23") << 0 << 23 << 24;
        QTest::newRow("day hour down at 0") << 0 << 0 << -1;
        QTest::newRow("night hour up at 23") << 2 << 23 << 24;
        QTest::newRow("day minute up at 59") << 1 << 59 << 60;
        QTest::newRow("night minute down at 0") << 3 << 0 << -1;
    }
    void arrowsStopAtEnds()
    {
        QFETCH(int, part);
        QFETCH(int, start);
        QFETCH(int, step);
        Fixture f;
        f.setRecord(2, [](GenRun &r) { r.DEYNIGHT = true; });
        // The parts not under test are 12 for the day and 1 for the night, so the two times differ
        // in each row and no warning can come from equal times.
        f.setTimes(part == 0 ? start : 12, part == 1 ? start : 12, part == 2 ? start : 1, part == 3 ? start : 1);
        f.entry(2);
        const GenRun before = f.record(2);
        const Settings sBefore = f.c->settings;
        switch (part) {
        case 0: f.g->upTimeDayhourChangingEx(step); break;
        case 1: f.g->upTimeDayMinuteChangingEx(step); break;
        case 2: f.g->upTimeNightHourChangingEx(step); break;
        case 3: f.g->upTimeNightMinuteChangingEx(step); break;
        }
        QCOMPARE(f.record(2).DAYHOUR, before.DAYHOUR);
        QCOMPARE(f.record(2).DAYMINUTE, before.DAYMINUTE);
        QCOMPARE(f.record(2).NIGHTHOUR, before.NIGHTHOUR);
        QCOMPARE(f.record(2).NIGHTMINUTE, before.NIGHTMINUTE);
        QCOMPARE(f.c->settings.upTimeDayhour, sBefore.upTimeDayhour);
        QCOMPARE(f.c->settings.upTimeNightMinute, sBefore.upTimeNightMinute);
        QVERIFY(f.d.shown.empty());
    }

    // With the mode off, both an arrow step and typed text are ignored, so the times stay at their
    // default of 0.
    void timesDisabledWhileModeOff()
    {
        Fixture f;
        f.entry(2);
        f.g->upTimeDayhourChangingEx(5);
        f.g->edTimeNightHourChange(QStringLiteral("9"));
        QCOMPARE(f.record(2).DAYHOUR, 0);
        QCOMPARE(f.record(2).NIGHTHOUR, 0);
        QCOMPARE(f.c->settings.upTimeDayhour, 0);
        QCOMPARE(f.c->settings.upTimeNightHour, 0);
    }

    // The entry shows the times the export writes; its record keeps a copy
    // of them.
    void entryShowsTheTimesOfTheSettings()
    {
        Fixture f;
        f.c->settings.upTimeDayhour = 8;
        f.c->settings.upTimeNightHour = 20;
        f.c->settings.upTimeDayMinute = 5;
        f.c->settings.upTimeNightMinute = 45;
        // Entering the record copies the settings into it: 8:05 and 20:45 appear in the record as
        // well as in the state. The state shows plain numbers, so minute 5 is "5" and not "05".
        f.entry(2);
        const auto &st = f.g->state();
        QCOMPARE(st.edTimeDayHour, u("8"));
        QCOMPARE(st.edTimeNightHour, u("20"));
        QCOMPARE(st.edTimeDayMinute, u("5"));
        QCOMPARE(st.edTimeNightMinute, u("45"));
        QCOMPARE(f.record(2).DAYHOUR, 8);
        QCOMPARE(f.record(2).NIGHTHOUR, 20);
        QCOMPARE(f.record(2).DAYMINUTE, 5);
        QCOMPARE(f.record(2).NIGHTMINUTE, 45);
        QVERIFY(!st.cbTimeDayNight);
        QVERIFY(f.d.shown.empty());
    }

    // The entry is named as the list shows it, which a translated window
    // shows in the interface language.
    void languageSummary_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("info");
        QTest::newRow("UA English") << Language::UA << 2 << u("English") << u("МОВА\r\nEnglish");
        QTest::newRow("RU Ukrainian") << Language::RU << 0 << u("Украинский") << u("ЯЗЫК\r\nУкраинский");
        QTest::newRow("EN Russian") << Language::EN << 1 << u("Russian") << u("LANGUAGE\r\nRussian");
    }
    void languageSummary()
    {
        QFETCH(Language, lang);
        QFETCH(int, index);
        QFETCH(QString, item);
        QFETCH(QString, info);
        Fixture f(lang);
        f.entry(3);
        // The summary takes the item text as passed in, after a heading in the language of the
        // configuration, while the record stores the index. For RU with index 0 that gives 0 and
        // the Ukrainian item under the Russian heading.
        f.g->cbLanguageChange(index, item);
        QCOMPARE(f.record(3).LANGUAGE, index);
        QCOMPARE(f.record(3).GENRUNINFO.str(), info);
        QCOMPARE(f.g->state().cbLanguage, index);
        // The list has indexes 0 to 2, so 3 is dropped whole: neither the index nor the summary
        // may change.
        f.g->cbLanguageChange(3, u("Deutsch")); // not an entry of the list
        QCOMPARE(f.record(3).LANGUAGE, index);
        QCOMPARE(f.record(3).GENRUNINFO.str(), info);
    }

    void sameTimeMessage_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::newRow("UA") << Language::UA;
        QTest::newRow("RU") << Language::RU;
        QTest::newRow("EN") << Language::EN;
    }
    // Relies on the default times being equal, so that turning the mode on is enough to bring up
    // the warning in each language.
    void sameTimeMessage()
    {
        QFETCH(Language, lang);
        Fixture f(lang);
        f.entry(2);
        f.g->cbTimeDayNightClick(true);
        QCOMPARE(f.d.texts(), QStringList{sameTime(lang)});
        QCOMPARE(f.d.shown[0].kind, QStringLiteral("message"));
    }
};

// Starts a QCoreApplication without a GUI, which is enough as long as no test here creates a
// widget.
QTEST_GUILESS_MAIN(GeneralSettingsLogicTest)
#include "GeneralSettingsLogicTest.moc"
