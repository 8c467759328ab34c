/*
 * Builds the general settings page: a grid of entries on the left and a stack of three pages of
 * controls on the right. Input flows one way and display the other: the controls' signals call
 * handlers on the logic object, while render() copies the logic's state into the controls, reached
 * through the changed hook. The logic has to exist before the pages are built and has to outlive
 * their controls.
 */
#include "GeneralSettingsPage.h"

#include "ArrowEdit.h"
#include "PageColumns.h"
#include "editor/logic/GeneralSettingsLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "model/FieldLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace olvec {

namespace {

// The captions are Cyrillic literals, so they are decoded as UTF-8; object names are plain ASCII
// and go through Latin-1.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Puts the state into a box without its signals, so that showing a value is never taken for a
// change to it. A box that already agrees is left untouched.
void setChecked(QCheckBox *b, bool on)
{
    if (b->isChecked() != on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

QCheckBox *switchBox(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QCheckBox(u(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The buddy ties the caption to its field for keyboard focus and assistive tools, so the field
// must be created before its label. Unit captions such as those after the hours and minutes have
// none.
QLabel *label(QWidget *parent, const char *caption, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(u(caption), parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

// The build methods connect to m_logic and parent their pages to m_pages, so both come first. The
// hook is set only after all three pages exist, since render() writes to controls on each of them.
GeneralSettingsPage::GeneralSettingsPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<GeneralSettingsLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet9"));
    setWindowTitle(QStringLiteral("Загальні налаштування"));
    auto *layout = new QHBoxLayout(this);
    m_grid = new RecordGrid(c.mtGenRun, gridColumns(texts::Grid::GeneralSettings, c.language(), {{"GENRUNINFO"}}),
                            this);
    m_grid->setObjectName(QStringLiteral("DBGridEh6"));
    m_grid->setFixedWidth(260);
    layout->addWidget(m_grid);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    // The order is fixed by showEntryPage(): entry 1 is delays, 2 is day and night, 3 is language.
    // A page inserted between them would shift the ones after it.
    m_pages->addWidget(buildDelays());
    m_pages->addWidget(buildDayNight());
    m_pages->addWidget(buildLanguage());
    layout->addWidget(m_pages, 1);

    m_logic->changed = [this] { render(); };
    m_logic->reload();
    // Called directly so that the controls start out filled whether or not reload() has reported a
    // change.
    render();
}

GeneralSettingsPage::~GeneralSettingsPage()
{
    // From here on a change the logic reports can no longer reach render(), which would write to
    // the controls deleted below.
    m_logic->changed = nullptr;
    // The controls call into the logic: they go first.
    delete m_grid;
    // The three pages and their controls go with it as children. Left to the QWidget base, they
    // would be destroyed only after m_logic had gone with the other members.
    delete m_pages;
}

// Returns the page for the caller to add to the stack. Its fields take their bounds and text
// lengths from limits, and their signals are wired at the end, once every control exists.
QWidget *GeneralSettingsPage::buildDelays()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet10"));
    page->setWindowTitle(u("Затримки"));
    auto *layout = new QVBoxLayout(page);

    auto *fields = new QGridLayout;
    m_timeDisrep = new ArrowEdit(QStringLiteral("upTimeDisrep"), QStringLiteral("edTimeDisrep"),
                                 limits::faultDelay.min, limits::faultDelay.max, limits::faultDelayLength, true, page);
    m_tiomeNetwork = new ArrowEdit(QStringLiteral("upTiomeNetwork"), QStringLiteral("edTiomeNetwork"),
                                   limits::mainsFailure.min, limits::mainsFailure.max, limits::mainsFailureLength,
                                   true, page);
    fields->addWidget(label(page, "Затримка виходу \"Несправність\",  с.", m_timeDisrep), 0, 0);
    fields->addWidget(m_timeDisrep, 0, 1);
    fields->addWidget(label(page, "Час визначення несправності мережі 220 В, хв.", m_tiomeNetwork), 1, 0);
    fields->addWidget(m_tiomeNetwork, 1, 1);
    // An empty third column takes the spare width, which keeps the captions and fields together on
    // the left.
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    m_notifNewFires =
        switchBox(page, "cbNotifNewFires", "Повторне увімкнення вимкненого оповіщення при новій пожежі");
    m_groundControl = switchBox(page, "cbGroundControl", "Контроль заземлення");
    layout->addWidget(m_notifNewFires);
    layout->addWidget(m_groundControl);

    auto *typeC = new QGroupBox(u("Затримка виходів (для зон з вериф. по типу С)"), page);
    typeC->setObjectName(QStringLiteral("gbTimeActive"));
    auto *typeCLayout = new QVBoxLayout(typeC);
    m_timeActive = switchBox(typeC, "cbTimeActive", "Використання затримок");
    typeCLayout->addWidget(m_timeActive);
    // The two delays sit in a frame of their own inside the group, so render() can hide them with
    // their captions while the box that switches them stays visible.
    m_delayFrame = new QGroupBox(u("Налаштування затримок"), typeC);
    m_delayFrame->setObjectName(QStringLiteral("gbTimeSettings"));
    auto *frame = new QGridLayout(m_delayFrame);
    // This field and the next are built with false and have only their arrows connected below; the
    // fields built with true also pass typed text to the logic.
    m_timeFire = new ArrowEdit(QStringLiteral("upTimeFire"), QStringLiteral("edTimeFire"), limits::fireDelay.min,
                               limits::fireDelay.max, limits::outputDelayLength, false, m_delayFrame);
    m_timeAlarmComm = new ArrowEdit(QStringLiteral("upTimeAlarmComm"), QStringLiteral("edTimeAlarmComm"),
                                    limits::alarmCommDelay.min, limits::alarmCommDelay.max, limits::outputDelayLength,
                                    false, m_delayFrame);
    frame->addWidget(label(m_delayFrame, "Затримка виходу \"ПОЖЕЖА\", хв.", m_timeFire), 0, 0);
    frame->addWidget(m_timeFire, 0, 1);
    frame->addWidget(label(m_delayFrame, "Затримка передавання тривоги комунікатором, хв.", m_timeAlarmComm), 1, 0);
    frame->addWidget(m_timeAlarmComm, 1, 1);
    frame->setColumnStretch(2, 1);
    typeCLayout->addWidget(m_delayFrame);
    layout->addWidget(typeC);
    layout->addStretch(1);

    // The lambdas hold this reference to the object m_logic owns, so it stays valid until the
    // member is destroyed. Replacing m_logic after this point would leave them dangling.
    GeneralSettingsLogic &g = *m_logic;
    connect(m_timeDisrep, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTimeDisrepChange(t); });
    connect(m_timeDisrep, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeDisrepClick(v); });
    connect(m_tiomeNetwork, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTiomeNetworkChange(t); });
    connect(m_tiomeNetwork, &ArrowEdit::stepped, this, [&g](int v) { g.upTiomeNetworkClick(v); });
    connect(m_timeFire, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeFireClick(v); });
    connect(m_timeAlarmComm, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeAlarmCommClick(v); });
    // clicked comes from the person's action and not from setChecked(), so a value set by render()
    // does not return to the logic as an edit.
    connect(m_notifNewFires, &QCheckBox::clicked, this, [&g](bool on) { g.cbNotifNewFiresClick(on); });
    connect(m_groundControl, &QCheckBox::clicked, this, [&g](bool on) { g.cbGroundControlClick(on); });
    connect(m_timeActive, &QCheckBox::clicked, this, [&g](bool on) { g.cbTimeActiveClick(on); });
    return page;
}

// Two times of day, each split into an hour field and a minute field, under one switch. The switch
// stays outside the set that render() disables, so the mode can be turned on again.
QWidget *GeneralSettingsPage::buildDayNight()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet11"));
    page->setWindowTitle(u("День/Ніч"));
    auto *layout = new QVBoxLayout(page);
    m_dayNight = switchBox(page, "cbTimeDayNight", "Режим  \"ДЕНЬ\"/\"НІЧ\"");
    layout->addWidget(m_dayNight);

    // The range tells an hour field from a minute field; the text length is the same for both.
    auto time = [page](const char *up, const char *ed, limits::Range range) {
        return new ArrowEdit(QString::fromLatin1(up), QString::fromLatin1(ed), range.min, range.max, limits::timeLength,
                             true, page);
    };
    m_dayHour = time("upTimeDayhour", "edTimeDayHour", limits::hour);
    m_dayMinute = time("upTimeDayMinute", "edTimeDayMinute", limits::minute);
    m_nightHour = time("upTimeNightHour", "edTimeNightHour", limits::hour);
    m_nightMinute = time("upTimeNightMinute", "edTimeNightMinute", limits::minute);

    auto *times = new QGridLayout;
    times->addWidget(label(page, "Час \"ДЕНЬ\"", m_dayHour), 0, 0);
    times->addWidget(m_dayHour, 0, 1);
    times->addWidget(label(page, "год."), 0, 2);
    times->addWidget(m_dayMinute, 0, 3);
    times->addWidget(label(page, "хв."), 0, 4);
    times->addWidget(label(page, "Час \"НІЧ\"", m_nightHour), 1, 0);
    times->addWidget(m_nightHour, 1, 1);
    times->addWidget(label(page, "год."), 1, 2);
    times->addWidget(m_nightMinute, 1, 3);
    times->addWidget(label(page, "хв."), 1, 4);
    times->setColumnStretch(5, 1);
    layout->addLayout(times);
    layout->addStretch(1);

    GeneralSettingsLogic &g = *m_logic;
    connect(m_dayNight, &QCheckBox::clicked, this, [&g](bool on) { g.cbTimeDayNightClick(on); });
    // Each field has two ways in: stepped carries a number from the arrows, and edited carries the
    // text as typed. Both go to the logic, with no checking here.
    connect(m_dayHour, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeDayhourChangingEx(v); });
    connect(m_dayMinute, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeDayMinuteChangingEx(v); });
    connect(m_nightHour, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeNightHourChangingEx(v); });
    connect(m_nightMinute, &ArrowEdit::stepped, this, [&g](int v) { g.upTimeNightMinuteChangingEx(v); });
    connect(m_dayHour, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTimeDayHourChange(t); });
    connect(m_dayMinute, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTimeDayMinuteChange(t); });
    connect(m_nightHour, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTimeNightHourChange(t); });
    connect(m_nightMinute, &ArrowEdit::edited, this, [&g](const QString &t) { g.edTimeNightMinuteChange(t); });
    return page;
}

// The list comes from the logic, and positions in it are what the state's cbLanguage refers to, so
// the items must keep the logic's order.
QWidget *GeneralSettingsPage::buildLanguage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet12"));
    page->setWindowTitle(u("Мова"));
    auto *layout = new QVBoxLayout(page);
    m_language = new QComboBox(page);
    m_language->setObjectName(QStringLiteral("cbLanguage"));
    m_language->addItems(m_logic->languageItems());
    layout->addWidget(label(page, "Вибір мови журналу подій", m_language));
    layout->addWidget(m_language, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // activated is sent only for a choice made by the person, even if it is the same item again;
    // currentIndexChanged would also answer to changes made by code. The handler gets both the
    // position and its text.
    connect(m_language, &QComboBox::activated, this,
            [this](int i) { m_logic->cbLanguageChange(i, m_language->itemText(i)); });
    return page;
}

// Entries count from 1 and stack pages from 0, so entry 2 shows index 1, the day and night page.
// With three pages, 0 or 4 is ignored and the current page stays.
void GeneralSettingsPage::showEntryPage(int id)
{
    if (id >= 1 && id <= m_pages->count())
        m_pages->setCurrentIndex(id - 1);
}

// Changes no control itself; the display follows when the logic calls changed.
void GeneralSettingsPage::generalSettingsReaction()
{
    m_logic->mtGenRunAfterScroll();
}

// Unlike the constructor, this leaves the redraw to the changed hook.
void GeneralSettingsPage::reload()
{
    m_logic->reload();
}

// Copies the whole state each time instead of tracking what changed, so a control added to the
// page needs a line here to follow the logic.
void GeneralSettingsPage::render()
{
    const GeneralSettingsState &s = m_logic->state();
    // The state's page value is numbered like the entries, from 1.
    showEntryPage(int(s.page));

    m_timeDisrep->setText(s.edTimeDisrep);
    m_tiomeNetwork->setText(s.edTiomeNetwork);
    setChecked(m_notifNewFires, s.cbNotifNewFires);
    setChecked(m_groundControl, s.cbGroundControl);
    setChecked(m_timeActive, s.cbTimeActive);
    // Whether the box can be used and whether the delays are shown are separate flags in the
    // state; neither is worked out here from the box being ticked.
    m_timeActive->setEnabled(s.cbTimeActiveEnabled);
    m_delayFrame->setVisible(s.delayFrameVisible);
    m_timeFire->setText(s.edTimeFire);
    m_timeAlarmComm->setText(s.edTimeAlarmComm);

    setChecked(m_dayNight, s.cbTimeDayNight);
    // The four time fields are enabled or disabled together, but their texts are still filled in,
    // so the stored times stay readable while disabled.
    for (ArrowEdit *e : {m_dayHour, m_dayMinute, m_nightHour, m_nightMinute})
        e->setEnabled(s.timesEnabled);
    m_dayHour->setText(s.edTimeDayHour);
    m_dayMinute->setText(s.edTimeDayMinute);
    m_nightHour->setText(s.edTimeNightHour);
    m_nightMinute->setText(s.edTimeNightMinute);

    // The signals are held back for the same reason as with the check boxes, and an unchanged
    // choice is not set again.
    if (m_language->currentIndex() != s.cbLanguage) {
        const QSignalBlocker block(m_language);
        m_language->setCurrentIndex(s.cbLanguage);
    }
}

} // namespace olvec
