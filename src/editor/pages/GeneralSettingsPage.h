#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QStackedWidget;

namespace olvec {

class ArrowEdit;
class Configuration;
class Dialogs;
class GeneralSettingsLogic;
class RecordGrid;

// General settings: the three entries of mtGenRun on the left, the page of
// the selected entry (delays, day/night, log language) on the right. Every
// change applies at once; the page shows the section logic's state and
// forwards the user's events to it.
class GeneralSettingsPage : public QWidget {
    Q_OBJECT
public:
    GeneralSettingsPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~GeneralSettingsPage() override;

    RecordGrid *grid() const { return m_grid; }
    QStackedWidget *innerPages() const { return m_pages; }
    GeneralSettingsLogic &logic() { return *m_logic; }
    // Shows the inner page of entry `id` (1 delays, 2 day/night, 3 language).
    void showEntryPage(int id);

    // Navigation: the current entry's page is shown and loaded.
    void generalSettingsReaction();
    // After a document was read.
    void reload();

    // ---- controls ----
    ArrowEdit *faultDelay() const { return m_timeDisrep; }
    ArrowEdit *mainsFailure() const { return m_tiomeNetwork; }
    QCheckBox *notifNewFires() const { return m_notifNewFires; }
    QCheckBox *groundControl() const { return m_groundControl; }
    QCheckBox *timeActive() const { return m_timeActive; }
    QGroupBox *delayFrame() const { return m_delayFrame; }
    ArrowEdit *fireDelay() const { return m_timeFire; }
    ArrowEdit *commDelay() const { return m_timeAlarmComm; }
    QCheckBox *dayNight() const { return m_dayNight; }
    ArrowEdit *dayHour() const { return m_dayHour; }
    ArrowEdit *dayMinute() const { return m_dayMinute; }
    ArrowEdit *nightHour() const { return m_nightHour; }
    ArrowEdit *nightMinute() const { return m_nightMinute; }
    QComboBox *languageList() const { return m_language; }

private:
    QWidget *buildDelays();
    QWidget *buildDayNight();
    QWidget *buildLanguage();
    void render();

    Configuration &m_c;
    std::unique_ptr<GeneralSettingsLogic> m_logic;
    RecordGrid *m_grid = nullptr;
    QStackedWidget *m_pages = nullptr;
    ArrowEdit *m_timeDisrep = nullptr;
    ArrowEdit *m_tiomeNetwork = nullptr;
    QCheckBox *m_notifNewFires = nullptr;
    QCheckBox *m_groundControl = nullptr;
    QCheckBox *m_timeActive = nullptr;
    QGroupBox *m_delayFrame = nullptr;
    ArrowEdit *m_timeFire = nullptr;
    ArrowEdit *m_timeAlarmComm = nullptr;
    QCheckBox *m_dayNight = nullptr;
    ArrowEdit *m_dayHour = nullptr;
    ArrowEdit *m_dayMinute = nullptr;
    ArrowEdit *m_nightHour = nullptr;
    ArrowEdit *m_nightMinute = nullptr;
    QComboBox *m_language = nullptr;
};

} // namespace olvec
