/*
 * Builds the editor for one scenario row: name, zone boxes, OK and Cancel, plus a start condition
 * box that stays hidden. Edits and clicks go to ScenarioLogic, and render copies a
 * ScenarioPanelState back into the controls. The constructor does not call render, so the controls
 * hold their defaults until the owner does. Zone boxes are all created up front, and render shows
 * only those that the model has.
 */
#include "ScenarioDetailPanel.h"

#include "editor/logic/ScenarioLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace olvec {

namespace {

// Works on a copy of the policy, so the result must be set on the widget again to take effect.
QSizePolicy keepsPlace(QSizePolicy p)
{
    // The panel keeps one height whatever is shown, so that the row that
    // holds it needs no new layout.
    p.setRetainSizeWhenHidden(true);
    return p;
}

} // namespace

ScenarioDetailPanel::ScenarioDetailPanel(ScenarioLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("pnScenarioDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *fields = new QGridLayout;
    auto *nameLabel = new QLabel(QString::fromUtf8("Назва"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNameScenario"));
    m_name->setMaxLength(ScenarioLogic::nameLength);
    nameLabel->setBuddy(m_name);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1);

    auto *conditionLabel = new QLabel(QString::fromUtf8("Спосіб запуску"), this);
    m_condition = new QComboBox(this);
    m_condition->setObjectName(QStringLiteral("cbActionScenario"));
    m_condition->addItems(logic.conditionItems());
    // It only holds the row's condition, fixed for the row's life: never
    // shown (the row's label names the start method), never editable.
    m_condition->setEnabled(false);
    // Neither the box nor its label is in a layout. Left visible, they would lie over the other
    // controls; hidden, they take no room.
    m_condition->hide();
    conditionLabel->hide();
    conditionLabel->setBuddy(m_condition);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    m_zones = new QGroupBox(QString::fromUtf8("Номери зон"), this);
    m_zones->setObjectName(QStringLiteral("gbNumZoneScen"));
    m_zones->setSizePolicy(keepsPlace(m_zones->sizePolicy()));
    auto *grid = new QGridLayout(m_zones);
    // One box for each element of m_boxes, whatever the model's size, so render never has to
    // create or delete any.
    for (int z = 1; z <= int(m_boxes.size()); ++z) {
        auto *box = new QCheckBox(QString::number(z), m_zones);
        box->setObjectName(QStringLiteral("cbNumZone%1").arg(z));
        box->setSizePolicy(keepsPlace(box->sizePolicy()));
        // Eight boxes to a row: zone 10 goes to row 1, column 1.
        grid->addWidget(box, (z - 1) / 8, (z - 1) % 8);
        // Only a click gets here, not the setChecked in render. The box keeps its clicked state
        // until the next render.
        connect(box, &QCheckBox::clicked, this, [this, z](bool on) { m_logic.cbNumZoneClick(z, on); });
        m_boxes[size_t(z - 1)] = box;
    }
    layout->addWidget(m_zones);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnScenarioWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnScenarioWriteCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNameScenarioChange(t); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnScenarioWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnScenarioWriteCancelClick(); });
}

void ScenarioDetailPanel::render(const ScenarioPanelState &s)
{
    // Setting the text moves the caret to the end, so it is skipped when the edit already holds
    // the state's name, as it may while the person types.
    if (m_name->text() != s.edNameScenario) {
        const QSignalBlocker block(m_name);
        m_name->setText(s.edNameScenario);
    }
    m_name->setEnabled(s.nameEnabled);
    if (m_condition->currentIndex() != s.cbActionScenario) {
        const QSignalBlocker block(m_condition);
        m_condition->setCurrentIndex(s.cbActionScenario);
    }
    // A hidden group still takes its room through keepsPlace, so the panel's height does not jump.
    m_zones->setVisible(s.zoneGroupVisible);
    m_zones->setEnabled(s.zoneGroupEnabled);
    for (int z = 1; z <= int(m_boxes.size()); ++z) {
        QCheckBox *box = m_boxes[size_t(z - 1)];
        // With a zoneCount of 8, box 8 exists and box 9 does not: box 9 is hidden, disabled and
        // unchecked, and gives up its place in the layout.
        const bool exists = z <= s.zoneCount;
        // Boxes beyond the model leave no gap.
        QSizePolicy p = box->sizePolicy();
        p.setRetainSizeWhenHidden(exists);
        box->setSizePolicy(p);
        box->setVisible(exists);
        // Testing exists first keeps the zone lists from being read past zoneCount; both need an
        // entry for each zone up to that number, at index z - 1.
        box->setEnabled(exists && s.zoneEnabled[size_t(z - 1)]);
        if (box->isChecked() != (exists && s.zoneChecked[size_t(z - 1)])) {
            const QSignalBlocker block(box);
            box->setChecked(exists && s.zoneChecked[size_t(z - 1)]);
        }
    }
    m_ok->setEnabled(s.okEnabled);
    // Cancel follows the same flag as OK, so the two are enabled and disabled together.
    m_cancel->setEnabled(s.okEnabled);
}

} // namespace olvec
