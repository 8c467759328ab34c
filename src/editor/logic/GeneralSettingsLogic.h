#pragma once

#include "model/FieldLimits.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;

// Inner pages of the general settings, numbered as the mtGenRun records.
enum class GeneralPage { Delays = 1, DayNight = 2, Language = 3 };

struct GeneralSettingsState {
    GeneralPage page = GeneralPage::Delays;

    // Delays page. The field texts are what the page shows; the values
    // behind them live in the configuration's settings.
    QString edTimeDisrep;
    QString edTiomeNetwork;
    QString edTimeFire;           // arrows only
    QString edTimeAlarmComm;      // arrows only
    bool cbNotifNewFires = false;
    bool cbGroundControl = false;
    bool cbTimeActive = false;
    bool cbTimeActiveEnabled = false;
    bool delayFrameVisible = false; // frame of the fire and communicator delays

    // Day/night page.
    bool cbTimeDayNight = false;
    bool timesEnabled = false;    // the four fields and their arrows
    QString edTimeDayHour;
    QString edTimeDayMinute;
    QString edTimeNightHour;
    QString edTimeNightMinute;

    // Language page.
    int cbLanguage = 0;
};

// The general-settings section without widgets: the three mtGenRun entries
// and their pages, the delays and panel-wide switches kept in the
// configuration's settings. Every change applies at once. One method per
// handler of the page; arrows and typing pass the new value.
class GeneralSettingsLogic {
public:
    static constexpr int hourMax = limits::hour.max;
    static constexpr int minuteMax = limits::minute.max;
    static constexpr int faultDelayMax = limits::faultDelay.max;     // seconds
    static constexpr int mainsFailureMax = limits::mainsFailure.max; // minutes
    static constexpr int outputDelayMax = limits::fireDelay.max;     // minutes, fire output and communicator
    static_assert(limits::fireDelay.max == limits::alarmCommDelay.max);
    static constexpr int timeLength = limits::timeLength;            // characters of the time fields
    static constexpr int mainsFailureLength = limits::mainsFailureLength;
    static constexpr int faultDelayLength = limits::faultDelayLength;

    // Binds the reactions to the tables; call reload() once they are filled.
    GeneralSettingsLogic(Configuration &c, Dialogs &dialogs);
    ~GeneralSettingsLogic();
    GeneralSettingsLogic(const GeneralSettingsLogic &) = delete;
    GeneralSettingsLogic &operator=(const GeneralSettingsLogic &) = delete;

    const GeneralSettingsState &state() const { return m_state; }
    std::function<void()> changed;

    QStringList languageItems() const;

    // After an import or factory reset: fields from the settings, then the
    // current entry's page.
    void reload();

    void mtGenRunAfterScroll();

    // ---- delays page ----
    void cbTimeActiveClick(bool on);
    void edTimeDisrepChange(const QString &text);
    void edTiomeNetworkChange(const QString &text);
    // Arrow steps to `value`; the arrows stop at the ends of the range.
    void upTimeDisrepClick(int value);
    void upTiomeNetworkClick(int value);
    void upTimeFireClick(int value);
    void upTimeAlarmCommClick(int value);
    void cbNotifNewFiresClick(bool on);
    void cbGroundControlClick(bool on);

    // ---- day/night page ----
    void cbTimeDayNightClick(bool on);
    void upTimeDayhourChangingEx(int value);
    void upTimeDayMinuteChangingEx(int value);
    void upTimeNightHourChangingEx(int value);
    void upTimeNightMinuteChangingEx(int value);
    void edTimeDayHourChange(const QString &text);
    void edTimeDayMinuteChange(const QString &text);
    void edTimeNightHourChange(const QString &text);
    void edTimeNightMinuteChange(const QString &text);

    // ---- language page ----
    // `itemText`: the chosen entry as the list shows it, translated or not.
    void cbLanguageChange(int index, const QString &itemText);

private:
    enum class TimePart { DayHour, DayMinute, NightHour, NightMinute };

    int genRunIndex(int id) const;
    void loadFields();
    // The four time fields from the settings.
    void loadTimes();
    void showDelays();
    void showDayNight();
    // The day/night switch and its entry, without the warning.
    void switchDayNight(bool on);
    void stepTime(TimePart part, int value);
    void typeTime(TimePart part, const QString &text);
    void writeTime(TimePart part, int value);
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    GeneralSettingsState m_state;
    int m_listener = 0;
};

} // namespace olvec
