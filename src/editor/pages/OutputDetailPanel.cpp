/*
 * Builds the editor for one output row: name, type buttons, delay, zone boxes, OK and Cancel. User
 * events go to OutputLogic, and render writes an OutputPanelState back through the panel helpers,
 * which block signals while they set a value. Type and zone clicks also call render at once,
 * because Qt has switched the button before the section could decide. After the other events the
 * redraw is left to the owner of the panel.
 */
#include "OutputDetailPanel.h"

#include "PanelControls.h"
#include "editor/logic/OutputLogic.h"
#include "model/ModelTexts.h"
#include "model/FieldLimits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace olvec {

namespace {

constexpr int typeColumns = 2;
constexpr int zoneColumns = 4;

// The type group's items are the lookup's type names, except that the
// built-in Ukrainian scenario item has its own spelling.
QString typeItem(int type, Language lang)
{
    if (type == OutputLogic::typeScenario && lang == Language::UA)
        return QStringLiteral("Задіяно в сценарїї");
    // The type indexes the table directly, so it must be a valid type number; the constructor's
    // loop passes 0 to typeScenario.
    return texts::typeOuts[size_t(type)](lang);
}

} // namespace

OutputDetailPanel::OutputDetailPanel(OutputLogic &logic, Language lang, int modelSize, QWidget *parent)
    : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("OutputDetailPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    auto *nameLabel = new QLabel(QStringLiteral("Назва виходу"), this);
    nameLabel->setObjectName(QStringLiteral("lbNameOuts"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNameOuts"));
    m_name->setMaxLength(limits::nameLength);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);

    m_typeBox = new QGroupBox(QStringLiteral("Тип виходу"), this);
    m_typeBox->setObjectName(QStringLiteral("rgTypeOuts"));
    auto *types = new QGridLayout(m_typeBox);
    m_type = new QButtonGroup(m_typeBox);
    for (int t = 0; t <= OutputLogic::typeScenario; ++t) {
        auto *b = new QRadioButton(typeItem(t, lang), m_typeBox);
        b->setObjectName(QStringLiteral("rgTypeOuts%1").arg(t));
        // The button's id is the type number itself, so idClicked and panel::select work with
        // types without any conversion.
        m_type->addButton(b, t);
        // Filled row by row: with two columns, type 3 goes to row 1, column 1.
        types->addWidget(b, t / typeColumns, t % typeColumns);
        m_typeItems.push_back(b);
    }
    grid->addWidget(m_typeBox, 1, 0, 1, 2);

    m_delayLabel = new QLabel(QStringLiteral("Затримка,  хв"), this);
    m_delayLabel->setObjectName(QStringLiteral("lbTimeOuts"));
    m_delay = panel::upDown(this, QStringLiteral("udTimeOuts"), QStringLiteral("edTimeOuts"), OutputLogic::delayMin,
                            OutputLogic::delayMax);
    grid->addWidget(m_delayLabel, 2, 0);
    grid->addWidget(m_delay, 2, 1, Qt::AlignLeft);

    m_zoneBox = new QGroupBox(QStringLiteral("Приписані зони"), this);
    m_zoneBox->setObjectName(QStringLiteral("gbAddedZone"));
    auto *zones = new QGridLayout(m_zoneBox);
    const QStringList names = adjacentZoneItems(lang, modelSize);
    // Zones count from 1 for the section and the object names, but from 0 in the names, the grid
    // cells and m_zones. Zone 6 therefore takes names[5], sits in row 1, column 1, and becomes
    // m_zones[5].
    for (int z = 1; z <= int(names.size()); ++z) {
        auto *b = new QCheckBox(names[z - 1], m_zoneBox);
        b->setObjectName(QStringLiteral("cbAddedZone%1").arg(z));
        zones->addWidget(b, (z - 1) / zoneColumns, (z - 1) % zoneColumns);
        // Only the user's clicks reach the section; loading sets the box
        // without signals.
        connect(b, &QCheckBox::clicked, this, [this, z](bool checked) {
            m_logic.cbAddedZoneClick(z, checked);
            // The click has already toggled the box; showing the state again puts it back if the
            // section did not take the change.
            render(m_logic.state());
        });
        m_zones.push_back(b);
    }
    grid->addWidget(m_zoneBox, 3, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOutsWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnOutsWriteCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNameOutsChange(t); });
    connect(m_type, &QButtonGroup::idClicked, this, [this](int id) {
        m_logic.rgTypeOutsClick(id);
        // A refused item falls back to the section's choice.
        render(m_logic.state());
    });
    // Unlike textEdited and clicked, valueChanged is also raised when code sets the value. Render
    // therefore has to go through panel::setValue, or merely showing a delay would report it to
    // the section as an edit.
    connect(m_delay, &QSpinBox::valueChanged, this, [this](int v) { m_logic.udTimeOutsChange(v); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnOutsWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnOutsWriteCancelClick(); });

    // Must come before render, which may hide the delay and the zones. Hidden widgets drop out of
    // a layout's size hint, so a later measurement could be too small for the full panel.
    m_fullHint = layout()->sizeHint();
    render(logic.state());
}

QSize OutputDetailPanel::sizeHint() const
{
    return m_fullHint.expandedTo(QWidget::sizeHint());
}

void OutputDetailPanel::render(const OutputPanelState &s)
{
    panel::setText(m_name, s.name);
    // A type without a button leaves the whole group unselected.
    panel::select(m_type, s.type);
    panel::setValue(m_delay, s.delay);
    // The number of boxes was fixed in the constructor, and the state's lists may be shorter. With
    // 4 boxes and 2 entries, the boxes at index 2 and 3 are shown unchecked and disabled.
    for (size_t z = 0; z < m_zones.size(); ++z) {
        panel::setChecked(m_zones[z], z < s.zoneChecked.size() && s.zoneChecked[z]);
        m_zones[z]->setEnabled(z < s.zoneEnabled.size() && s.zoneEnabled[z]);
    }

    m_delayLabel->setVisible(s.delayVisible);
    m_delay->setVisible(s.delayVisible);
    m_zoneBox->setVisible(s.zonesVisible);

    m_name->setEnabled(s.nameEnabled);
    m_typeBox->setEnabled(s.typeEnabled);
    // Read without a size check, unlike the zone lists: typeItemEnabled needs an entry for each
    // type from 0 to typeScenario.
    for (size_t t = 0; t < m_typeItems.size(); ++t)
        m_typeItems[t]->setEnabled(s.typeItemEnabled[t]);
    m_delay->setEnabled(s.delayEnabled);
    m_ok->setEnabled(s.buttonsEnabled);
    m_cancel->setEnabled(s.buttonsEnabled);
}

} // namespace olvec
