/*
 * Builds the detail panel of a scenario action and wires it to ScenarioLogic, which holds the
 * state. User input goes out through the connections made in the constructor, and the logic's
 * decision comes back as an ActionPanelState through render(); the panel decides nothing itself,
 * not even on OK and Cancel. Until the first render() the controls show only what they were
 * constructed with. Configuration and logic are held by reference and must outlive the panel.
 */
#include "ActionDetailPanel.h"

#include "ArrowEdit.h"
#include "PageColumns.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace olvec {

namespace {

constexpr int outputListHeight = 180;

void keepPlace(QWidget *w)
{
    // The panel keeps one height whatever the kind shows, so that the row
    // that holds it needs no new layout.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

ActionDetailPanel::ActionDetailPanel(Configuration &c, ScenarioLogic &logic, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(logic)
{
    setObjectName(QStringLiteral("pnActionDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *fields = new QGridLayout;
    auto *kindLabel = new QLabel(QString::fromUtf8("Дії сценарію"), this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbActStage"));
    m_kind->addItems(logic.actionKindItems());
    kindLabel->setBuddy(m_kind);
    fields->addWidget(kindLabel, 0, 0);
    fields->addWidget(m_kind, 0, 1);

    m_delayLabel = new QLabel(QString::fromUtf8("Затримка, c "), this);
    m_delayLabel->setObjectName(QStringLiteral("lbTimeDelay"));
    m_delay = new ArrowEdit(QStringLiteral("upTimeDelay"), QStringLiteral("edTimeDelay"), ScenarioLogic::delayMin,
                            ScenarioLogic::delayMax, ScenarioLogic::delayLength, true, this);
    m_delayLabel->setBuddy(m_delay);
    keepPlace(m_delayLabel);
    keepPlace(m_delay);
    fields->addWidget(m_delayLabel, 1, 0);
    fields->addWidget(m_delay, 1, 1, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    m_outputs = new RecordGrid(c.mtOuts,
                               gridColumns(texts::Grid::ActionOutputs, c.language(),
                                           {{"NAMEDEV", 90}, {"NAME", 80}, {"OUTSINFO"}, {"CHECKOUTS", checkColumnWidth}}),
                               this);
    m_outputs->setObjectName(QStringLiteral("DBGridEh9"));
    m_outputs->setGrouping(QStringLiteral("IDDEV"), gridTitle(texts::Grid::ActionOutputs, "IDDEV", c.language()));
    m_outputs->setFixedHeight(outputListHeight);
    keepPlace(m_outputs);
    layout->addWidget(m_outputs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn5"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn4"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // activated comes only from a choice by the user, not from setCurrentIndex(), so render()
    // cannot start a new change here. It also comes when the same entry is picked again.
    connect(m_kind, &QComboBox::activated, this, [this](int kind) { m_logic.cbActStageChange(kind); });
    // Typing hands over the raw text, an arrow the number it would go to, and leaving the field a
    // call of its own, so half-typed text reaches the logic as it stands.
    connect(m_delay, &ArrowEdit::edited, this, [this](const QString &t) { m_logic.edTimeDelayChange(t); });
    connect(m_delay, &ArrowEdit::stepped, this, [this](int v) { m_logic.upTimeDelayClick(v); });
    connect(m_delay, &ArrowEdit::focusLost, this, [this] { m_logic.edTimeDelayExit(); });
    m_outputs->checkClicked = [this](int raw, const QString &field) {
        // raw is a position in mtOuts and is checked before use; the logic is given the output's
        // ID instead, so the two must not be mixed up. Clicks on other fields are ignored.
        if (field != QLatin1String("CHECKOUTS") || raw < 0 || raw >= m_c.mtOuts.size())
            return;
        m_logic.DBGridEh9CellClick(m_c.mtOuts.at(raw).ID, ActionOutputColumn::Selection);
    };
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.BitBtn5Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.BitBtn4Click(); });
}

void ActionDetailPanel::render(const ActionPanelState &s)
{
    if (m_kind->currentIndex() != s.cbActStage) {
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(s.cbActStage);
    }
    // setText() does not report the text back, so showing the logic's value starts no edit of its
    // own.
    m_delay->setText(s.edTimeDelay);
    m_delayLabel->setVisible(s.delayVisible);
    m_delay->setVisible(s.delayVisible);
    m_outputs->setVisible(s.outputsVisible);
}

void ActionDetailPanel::focusOutputList()
{
    // Focus goes to the view inside the grid widget, so that the keys reach the list itself.
    m_outputs->view()->setFocus(Qt::OtherFocusReason);
}

} // namespace olvec
