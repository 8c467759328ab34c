/*
 * Builds the form for one zone, where the state decides which rows are visible and which controls
 * can be used. User input goes to the ZoneLogic, and render() copies its panel state back, both
 * when called from outside and right after a click on an adjacent zone. The constructor measures
 * the layout while every row still counts and only then renders for the first time; sizeHint()
 * relies on that measurement. The logic must outlive the panel.
 */
#include "ZoneDetailPanel.h"

#include "PanelControls.h"
#include "editor/logic/ZoneLogic.h"
#include "model/ModelTexts.h"
#include "model/FieldLimits.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace olvec {

namespace {
constexpr int adjacentColumns = 4;
// The name and type fields stand without labels of their own: a screen
// reader names them by these.
constexpr Tr nameField{"Назва зони", "Название зоны", "Zone name"};
constexpr Tr typeField{"Тип зони", "Тип зоны", "Zone type"};
} // namespace

ZoneDetailPanel::ZoneDetailPanel(ZoneLogic &logic, Language lang, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("ZoneDetailPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNameZone"));
    m_name->setMaxLength(limits::nameLength);
    m_name->setAccessibleName(nameField(lang));
    grid->addWidget(m_name, 0, 0, 1, 2);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbTypeZone"));
    // The lists are filled once, and the logic works with their indexes, so the order of the
    // entries must match what it expects.
    m_type->addItems(zoneTypeItems(lang));
    m_type->setAccessibleName(typeField(lang));
    // Some platforms name a combo box by its current item; the description
    // still says what the field is.
    m_type->setAccessibleDescription(typeField(lang));
    grid->addWidget(m_type, 1, 0, 1, 2);

    m_verLabel = new QLabel(QStringLiteral("Верифікація зони"), this);
    m_verLabel->setObjectName(QStringLiteral("lbVerZone"));
    m_ver = new QComboBox(this);
    m_ver->setObjectName(QStringLiteral("cbTypeVerZone"));
    m_ver->addItems(verificationItems(lang));
    grid->addWidget(m_verLabel, 2, 0);
    grid->addWidget(m_ver, 2, 1);

    m_timeLabel = new QLabel(QStringLiteral("Час верифікації, хв "), this);
    m_timeLabel->setObjectName(QStringLiteral("lbTimeVerZone"));
    // The limits come from the logic, so the spin box cannot offer a time outside the range stated
    // there.
    m_time = panel::upDown(this, QStringLiteral("udTimeVer"), QStringLiteral("edTimeVer"), ZoneLogic::timeMin,
                           ZoneLogic::timeMax);
    grid->addWidget(m_timeLabel, 3, 0);
    grid->addWidget(m_time, 3, 1, Qt::AlignLeft);

    m_inputLabel = new QLabel(QStringLiteral("Тип  входу"), this);
    m_inputLabel->setObjectName(QStringLiteral("lbTypeInput"));
    m_input = new QComboBox(this);
    m_input->setObjectName(QStringLiteral("cbTypeInput"));
    m_input->addItems(inputKindItems(lang));
    grid->addWidget(m_inputLabel, 4, 0);
    grid->addWidget(m_input, 4, 1);

    m_adjacentBox = new QGroupBox(QStringLiteral("Суміжні зони"), this);
    m_adjacentBox->setObjectName(QStringLiteral("rgConZone"));
    auto *items = new QGridLayout(m_adjacentBox);
    m_adjacent = new QButtonGroup(m_adjacentBox);
    // Read once: the number of radio buttons is fixed for the life of the panel, and render()
    // matches them to the state by index.
    const QStringList names = logic.state().adjacentItems;
    for (int z = 0; z < names.size(); ++z) {
        auto *b = new QRadioButton(names[z], m_adjacentBox);
        // Object names count from 1 but button ids from 0: the item with id 5 is rgConZone6 and,
        // with four columns, stands in row 1, column 1. The id is what rgConZoneClick() receives.
        b->setObjectName(QStringLiteral("rgConZone%1").arg(z + 1));
        m_adjacent->addButton(b, z);
        items->addWidget(b, z / adjacentColumns, z % adjacentColumns);
        m_adjacentItems.push_back(b);
    }
    grid->addWidget(m_adjacentBox, 5, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnZoneWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnZoneWriteCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // The panel keeps the height of its fullest form; the rows a zone type
    // hides leave that room below the fields, above OK and Cancel, instead
    // of spreading the fields apart.
    grid->setRowStretch(6, 1);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNameZoneChange(t); });
    connect(m_type, &QComboBox::activated, this, [this](int i) { m_logic.cbTypeZoneChange(i); });
    connect(m_ver, &QComboBox::activated, this, [this](int i) { m_logic.cbTypeVerZoneChange(i); });
    connect(m_input, &QComboBox::activated, this, [this](int i) { m_logic.cbTypeInputChange(i); });
    // Unlike the signals above, valueChanged also fires when code changes the value. A plain
    // setValue() on this box would reach the logic as if the user had entered it.
    connect(m_time, &QSpinBox::valueChanged, this, [this](int v) { m_logic.udTimeVerChange(v); });
    connect(m_adjacent, &QButtonGroup::idClicked, this, [this](int id) {
        // The exclusive group has already moved the mark to the clicked button when this runs, so
        // a refused choice stays visible until the state is rendered again.
        m_logic.rgConZoneClick(id);
        // The section may refuse the item: show what it holds.
        render(m_logic.state());
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnZoneWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnZoneWriteCancelClick(); });

    // Has to stand after the last widget is added and before the first render(): a layout leaves
    // hidden widgets out of its size hint, and the rows hidden for the current zone would be
    // missing from the measure.
    m_fullHint = layout()->sizeHint();
    render(logic.state());
}

// Takes the larger value in each direction. With a stored hint of 300 by 260 and a present one of
// 320 by 180, the result is 320 by 260, so hiding rows never makes the panel ask for less than its
// full form.
QSize ZoneDetailPanel::sizeHint() const
{
    return m_fullHint.expandedTo(QWidget::sizeHint());
}

void ZoneDetailPanel::render(const ZonePanelState &s)
{
    panel::setText(m_name, s.name);
    // setCurrentIndex() does not emit activated, the signal the constructor connects, so these
    // three lines do not call the logic's change handlers.
    m_type->setCurrentIndex(s.type);
    m_ver->setCurrentIndex(s.verification);
    m_input->setCurrentIndex(s.input);
    panel::setValue(m_time, s.time);
    panel::select(m_adjacent, s.adjacent);

    // A label and its field share one flag, so no caption is left standing beside an empty place.
    m_verLabel->setVisible(s.verificationVisible);
    m_ver->setVisible(s.verificationVisible);
    m_timeLabel->setVisible(s.timeVisible);
    m_time->setVisible(s.timeVisible);
    m_inputLabel->setVisible(s.inputVisible);
    m_input->setVisible(s.inputVisible);
    m_adjacentBox->setVisible(s.adjacentVisible);

    m_name->setEnabled(s.nameEnabled);
    m_type->setEnabled(s.typeEnabled);
    m_input->setEnabled(s.inputEnabled);
    m_ver->setEnabled(s.verificationEnabled);
    m_time->setEnabled(s.timeEnabled);
    m_adjacentBox->setEnabled(s.adjacentEnabled);
    // A button without an entry in the state is disabled: with 16 buttons and 8 entries, indexes 8
    // to 15 are off, and the size test keeps the access within the vector. An enabled item still
    // cannot be used while the surrounding box is disabled, since Qt lets the parent's state win.
    for (size_t z = 0; z < m_adjacentItems.size(); ++z)
        m_adjacentItems[z]->setEnabled(z < s.adjacentItemEnabled.size() && s.adjacentItemEnabled[z]);
    // OK and Cancel share one flag and are locked or released together.
    m_ok->setEnabled(s.buttonsEnabled);
    m_cancel->setEnabled(s.buttonsEnabled);
}

} // namespace olvec
