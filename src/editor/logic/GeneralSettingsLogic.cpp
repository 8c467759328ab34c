/*
 * Keeps the texts and switches of the general-settings page in step with the settings and the
 * three mtGenRun entries. A handler checks its input, writes the configuration, copies the result
 * into m_state and calls notify(), on which the page can read state() again. Scrolling mtGenRun
 * chooses the inner page by the ID of the current record. The day and night times are held both in
 * the settings and in entry 2; the settings lead, and writeTime() writes both.
 */
#include "GeneralSettingsLogic.h"

#include "Dialogs.h"
#include "ScenarioGeneralMessages.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"
#include "model/Summary.h"

#include <algorithm>

namespace olvec {

namespace {

// A field's text as a number: decimal digits only, so that a sign or a
// blank never reaches the panel's settings.
bool readNumber(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    // toInt() alone would also accept "-5" or " 5", so each character is tested first. When this
    // loop or the empty test fails, *value is left untouched.
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    bool ok = false;
    *value = text.toInt(&ok);
    // Digits alone can still be too large for an int; then this is false and *value is no result
    // to use.
    return ok;
}

} // namespace

GeneralSettingsLogic::GeneralSettingsLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    // The reaction captures this, so its handle is kept for the destructor, which must disconnect
    // it before the object goes; otherwise a later scroll would call into a destroyed object.
    m_listener = m_c.mtGenRun.onAfterScroll([this] { mtGenRunAfterScroll(); });
    loadFields();
}

GeneralSettingsLogic::~GeneralSettingsLogic()
{
    m_c.mtGenRun.disconnect(m_listener);
}

QStringList GeneralSettingsLogic::languageItems() const
{
    return logLanguageItems();
}

int GeneralSettingsLogic::genRunIndex(int id) const
{
    // Entries are looked up by ID, not by position; a negative index means that the entry is
    // absent, and every caller tests for it.
    return m_c.mtGenRun.indexOfId(id);
}

void GeneralSettingsLogic::notify()
{
    if (changed)
        changed();
}

void GeneralSettingsLogic::loadFields()
{
    // Only what lives in the settings is copied here. The switches cbTimeActive and cbTimeDayNight
    // and the language come from the mtGenRun records when their page is shown.
    const Settings &s = m_c.settings;
    m_state.edTimeDisrep = QString::number(s.upTimeDisrep);
    m_state.edTiomeNetwork = QString::number(s.upTiomeNetwork);
    m_state.edTimeFire = QString::number(s.upTimeFire);
    m_state.edTimeAlarmComm = QString::number(s.upTimeAlarmComm);
    m_state.cbNotifNewFires = s.cbNotifNewFires;
    m_state.cbGroundControl = s.cbGroundControl;
    loadTimes();
}

void GeneralSettingsLogic::loadTimes()
{
    // Kept apart from loadFields() so that the day/night page can refresh its times without
    // replacing the texts of the delay fields.
    const Settings &s = m_c.settings;
    m_state.edTimeDayHour = QString::number(s.upTimeDayhour);
    m_state.edTimeDayMinute = QString::number(s.upTimeDayMinute);
    m_state.edTimeNightHour = QString::number(s.upTimeNightHour);
    m_state.edTimeNightMinute = QString::number(s.upTimeNightMinute);
}

void GeneralSettingsLogic::reload()
{
    loadFields();
    mtGenRunAfterScroll();
    // The scroll reaction returns without notifying while loading, without a current record or on
    // an unknown ID; this call makes the reloaded fields known in those cases too. Otherwise
    // changed runs twice, which does no more than repeat the news.
    notify();
}

void GeneralSettingsLogic::mtGenRunAfterScroll()
{
    // While a document is loading the tables may be half filled, so the reaction does nothing
    // then; reload() brings the page up to date afterwards.
    if (m_c.isLoading() || !m_c.mtGenRun.hasCurrent())
        return;
    switch (m_c.mtGenRun.current().ID) {
    case 1: showDelays(); break;
    case 2: showDayNight(); break;
    case 3: {
        m_state.page = GeneralPage::Language;
        m_state.cbLanguage = m_c.mtGenRun.current().LANGUAGE;
        break;
    }
    // An unknown ID leaves the page shown before as it is.
    default: return;
    }
    notify();
}

// ---------------------------------------------------------------- delays

void GeneralSettingsLogic::showDelays()
{
    m_state.page = GeneralPage::Delays;
    loadFields();
    const int i = genRunIndex(1);
    if (i < 0)
        return;
    // The delay option is offered when at least one output has a nonzero CHECKZONEC. Values of 0,
    // 2 and 1 in three outputs give a count of 2, so FILTOUTS becomes true; with no such output it
    // becomes false.
    int typeC = 0;
    for (const Output &o : m_c.mtOuts)
        typeC += o.CHECKZONEC != 0 ? 1 : 0;
    const bool filt = typeC > 0;
    m_c.mtGenRun.editAt(i, [filt](GenRun &g) { g.FILTOUTS = filt; });
    // Read only after the edit, so that FILTOUTS below is the value just worked out.
    const GenRun &g = m_c.mtGenRun.at(i);
    m_state.cbTimeActiveEnabled = g.FILTOUTS;
    m_state.cbTimeActive = g.TIMEACTION;
    // The frame needs both conditions. TIMEACTION is not cleared when FILTOUTS turns false, so the
    // choice is still there once a suitable output exists again.
    m_state.delayFrameVisible = g.FILTOUTS && g.TIMEACTION;
}

void GeneralSettingsLogic::cbTimeActiveClick(bool on)
{
    const int i = genRunIndex(1);
    // The switch works only while showDelays() has found it enabled, which is why the frame's
    // visibility below can follow the switch alone.
    if (!m_state.cbTimeActiveEnabled || i < 0)
        return;
    m_state.cbTimeActive = on;
    m_state.delayFrameVisible = on;
    m_c.mtGenRun.editAt(i, [on](GenRun &g) { g.TIMEACTION = on; });
    notify();
}

void GeneralSettingsLogic::edTimeDisrepChange(const QString &text)
{
    // The text is cut to its length first, then judged. A number above the maximum is replaced by
    // the maximum in both the field and the settings. Text that is no number, such as an empty
    // field during retyping, is shown as it is while the settings keep their last value.
    QString t = text.left(faultDelayLength);
    int v = 0;
    if (readNumber(t, &v)) {
        if (v > faultDelayMax) {
            v = faultDelayMax;
            t = QString::number(v);
        }
        m_c.settings.upTimeDisrep = v;
    }
    m_state.edTimeDisrep = t;
    notify();
}

void GeneralSettingsLogic::edTiomeNetworkChange(const QString &text)
{
    // The same steps as for the fault delay, with the length and maximum of the mains-failure
    // field.
    QString t = text.left(mainsFailureLength);
    int v = 0;
    if (readNumber(t, &v)) {
        if (v > mainsFailureMax) {
            v = mainsFailureMax;
            t = QString::number(v);
        }
        m_c.settings.upTiomeNetwork = v;
    }
    m_state.edTiomeNetwork = t;
    notify();
}

void GeneralSettingsLogic::upTimeDisrepClick(int value)
{
    // An arrow value outside the range is dropped, not bounded: field and settings stay as they
    // were and nothing is notified.
    if (value < 0 || value > faultDelayMax)
        return;
    m_c.settings.upTimeDisrep = value;
    m_state.edTimeDisrep = QString::number(value);
    notify();
}

void GeneralSettingsLogic::upTiomeNetworkClick(int value)
{
    if (value < 0 || value > mainsFailureMax)
        return;
    m_c.settings.upTiomeNetwork = value;
    m_state.edTiomeNetwork = QString::number(value);
    notify();
}

void GeneralSettingsLogic::upTimeFireClick(int value)
{
    // This delay can be changed only while its frame is visible, so both FILTOUTS and TIMEACTION
    // must hold; the communicator delay below follows the same rule.
    if (!m_state.delayFrameVisible || value < 0 || value > outputDelayMax)
        return;
    m_c.settings.upTimeFire = value;
    m_state.edTimeFire = QString::number(value);
    notify();
}

void GeneralSettingsLogic::upTimeAlarmCommClick(int value)
{
    if (!m_state.delayFrameVisible || value < 0 || value > outputDelayMax)
        return;
    m_c.settings.upTimeAlarmComm = value;
    m_state.edTimeAlarmComm = QString::number(value);
    notify();
}

void GeneralSettingsLogic::cbNotifNewFiresClick(bool on)
{
    m_c.settings.cbNotifNewFires = on;
    m_state.cbNotifNewFires = on;
    notify();
}

void GeneralSettingsLogic::cbGroundControlClick(bool on)
{
    m_c.settings.cbGroundControl = on;
    m_state.cbGroundControl = on;
    notify();
}

// ---------------------------------------------------------------- day/night

void GeneralSettingsLogic::showDayNight()
{
    m_state.page = GeneralPage::DayNight;
    // Without entry 2 the page still becomes current, but its switch and times keep what they
    // showed before.
    const int i = genRunIndex(2);
    if (i < 0)
        return;
    // The times are those a document brought or the person set, the ones
    // the export writes: the entry's record only keeps a copy of them, and
    // looking at the page changes neither.
    if (GenRun g = m_c.mtGenRun.at(i); keepDayNightTimes(g, m_c.settings))
        m_c.mtGenRun.editAt(i, [&g](GenRun &r) { r = g; });
    // Read from the settings and not from the record, since the settings are the leading copy.
    loadTimes();
    // The switch shows the mode; the warning about equal times is the
    // person's, when they switch it on.
    if (m_state.cbTimeDayNight != m_c.mtGenRun.at(i).DEYNIGHT)
        switchDayNight(m_c.mtGenRun.at(i).DEYNIGHT);
    // Set here as well, because switchDayNight() is skipped when the switch already agrees with
    // the record.
    m_state.timesEnabled = m_state.cbTimeDayNight;
}

void GeneralSettingsLogic::switchDayNight(bool on)
{
    const int i = genRunIndex(2);
    // The state follows the switch even when entry 2 is absent; only the record's mode and its
    // summary text depend on the entry. Callers notify.
    m_state.cbTimeDayNight = on;
    m_state.timesEnabled = on;
    if (i >= 0) {
        const QString info = summary::dayNight(m_c.language(), on, SummarySource::Editor);
        m_c.mtGenRun.editAt(i, [&](GenRun &g) {
            g.DEYNIGHT = on;
            g.GENRUNINFO = info;
        });
    }
}

void GeneralSettingsLogic::cbTimeDayNightClick(bool on)
{
    switchDayNight(on);
    // The page is told before the message, so it already has the new state when the warning comes.
    // The warning does not take the switch back.
    notify();
    const Settings &s = m_c.settings;
    if (on && s.upTimeDayhour == s.upTimeNightHour && s.upTimeDayMinute == s.upTimeNightMinute)
        m_dialogs.message(texts::general::sameDayNightTime(m_c.language()));
}

void GeneralSettingsLogic::writeTime(TimePart part, int value)
{
    // Takes a value already within its range; stepTime() and typeTime() see to that. The field
    // gets the plain number, so 7 shows as "7", and the caller notifies.
    Settings &s = m_c.settings;
    QString text = QString::number(value);
    switch (part) {
    case TimePart::DayHour: s.upTimeDayhour = value; m_state.edTimeDayHour = text; break;
    case TimePart::DayMinute: s.upTimeDayMinute = value; m_state.edTimeDayMinute = text; break;
    case TimePart::NightHour: s.upTimeNightHour = value; m_state.edTimeNightHour = text; break;
    case TimePart::NightMinute: s.upTimeNightMinute = value; m_state.edTimeNightMinute = text; break;
    }
    // The settings and the field are already written at this point, so a missing entry costs only
    // the record's copy.
    const int i = genRunIndex(2);
    if (i < 0)
        return;
    m_c.mtGenRun.editAt(i, [part, value](GenRun &g) {
        switch (part) {
        case TimePart::DayHour: g.DAYHOUR = value; break;
        case TimePart::DayMinute: g.DAYMINUTE = value; break;
        case TimePart::NightHour: g.NIGHTHOUR = value; break;
        case TimePart::NightMinute: g.NIGHTMINUTE = value; break;
        }
    });
}

// An arrow step is never refused; equal day and night times only warn.
void GeneralSettingsLogic::stepTime(TimePart part, int value)
{
    const bool hour = part == TimePart::DayHour || part == TimePart::NightHour;
    if (!m_state.timesEnabled || value < 0 || value > (hour ? hourMax : minuteMax))
        return;
    const Settings &s = m_c.settings;
    // The four times as they would be after the step, compared before anything is written. With
    // day 8:30 and night 9:30, stepping the day hour to 9 makes both 9:30 and brings the message;
    // the step is then written all the same.
    int dh = s.upTimeDayhour, dm = s.upTimeDayMinute, nh = s.upTimeNightHour, nm = s.upTimeNightMinute;
    switch (part) {
    case TimePart::DayHour: dh = value; break;
    case TimePart::DayMinute: dm = value; break;
    case TimePart::NightHour: nh = value; break;
    case TimePart::NightMinute: nm = value; break;
    }
    if (dh == nh && dm == nm)
        m_dialogs.message(texts::general::sameDayNightTime(m_c.language()));
    writeTime(part, value);
    notify();
}

// A typed time is bounded and, when it is a number, written to the record
// as well as the settings, so that what is shown is what is exported.
void GeneralSettingsLogic::typeTime(TimePart part, const QString &text)
{
    // With the times disabled, typing changes neither the state nor the configuration.
    if (!m_state.timesEnabled)
        return;
    const bool hour = part == TimePart::DayHour || part == TimePart::NightHour;
    const QString t = text.left(timeLength);
    int v = 0;
    if (readNumber(t, &v)) {
        // Above the maximum, the maximum is written and its text stays in the field. Within the
        // range, writeTime() first puts "7" in the field for a typed "07", and the switch below
        // puts the typed text back.
        writeTime(part, std::min(v, hour ? hourMax : minuteMax));
        if (v <= (hour ? hourMax : minuteMax)) {
            // Keep the text as typed ("07" stays "07").
            switch (part) {
            case TimePart::DayHour: m_state.edTimeDayHour = t; break;
            case TimePart::DayMinute: m_state.edTimeDayMinute = t; break;
            case TimePart::NightHour: m_state.edTimeNightHour = t; break;
            case TimePart::NightMinute: m_state.edTimeNightMinute = t; break;
            }
        }
    } else {
        // No number yet, for example an emptied field: only the shown text changes, and the
        // settings and the record keep the last time.
        switch (part) {
        case TimePart::DayHour: m_state.edTimeDayHour = t; break;
        case TimePart::DayMinute: m_state.edTimeDayMinute = t; break;
        case TimePart::NightHour: m_state.edTimeNightHour = t; break;
        case TimePart::NightMinute: m_state.edTimeNightMinute = t; break;
        }
    }
    notify();
}

void GeneralSettingsLogic::upTimeDayhourChangingEx(int value) { stepTime(TimePart::DayHour, value); }
void GeneralSettingsLogic::upTimeDayMinuteChangingEx(int value) { stepTime(TimePart::DayMinute, value); }
void GeneralSettingsLogic::upTimeNightHourChangingEx(int value) { stepTime(TimePart::NightHour, value); }
void GeneralSettingsLogic::upTimeNightMinuteChangingEx(int value) { stepTime(TimePart::NightMinute, value); }
void GeneralSettingsLogic::edTimeDayHourChange(const QString &text) { typeTime(TimePart::DayHour, text); }
void GeneralSettingsLogic::edTimeDayMinuteChange(const QString &text) { typeTime(TimePart::DayMinute, text); }
void GeneralSettingsLogic::edTimeNightHourChange(const QString &text) { typeTime(TimePart::NightHour, text); }
void GeneralSettingsLogic::edTimeNightMinuteChange(const QString &text) { typeTime(TimePart::NightMinute, text); }

// ---------------------------------------------------------------- language

// The summary names the language as the list shows it: the translated
// window shows "Russian" or "Русский" where the built-in list has its own
// words, and the summary must not disagree with the list beside it.
void GeneralSettingsLogic::cbLanguageChange(int index, const QString &itemText)
{
    const int i = genRunIndex(3);
    // An index outside the built-in list, such as -1 for no choice, writes nothing.
    if (i < 0 || index < 0 || index >= int(texts::logLanguages.size()))
        return;
    m_state.cbLanguage = index;
    // The leading words follow the configuration's language, while the name is taken as the list
    // gave it.
    const QString info = texts::phLanguage(m_c.language()) + itemText;
    m_c.mtGenRun.editAt(i, [&](GenRun &g) {
        g.LANGUAGE = index;
        g.GENRUNINFO = info;
    });
    notify();
}

} // namespace olvec
