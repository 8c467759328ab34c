#pragma once

#include "model/Codes.h"

#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;

// What the module section shows: the detail panel's values and enabled
// flags and the section's buttons.
struct ModulePanelState {
    bool open = false;
    // The detail panel can be opened and the "On" column shows check boxes
    // only while a module is assigned.
    bool detailAvailable = false;

    QString name;   // edNameDev
    int type = 1;   // cbTypeDev: 0 KAVEN4, 1 KAVEN8; never enabled
    QString serial; // medSerialNumMod, always in the mask "ddd-ddd-ddd" (blanks for missing digits)

    bool nameEnabled = false;
    bool serialEnabled = false;
    bool buttonsEnabled = false; // OK and Cancel

    bool addEnabled = true;     // "Приписати пристрій"
    bool deleteEnabled = false; // "Видалити  пристрій"
};

// The module assignment section without widgets: assigning module slots 1
// and 2 with the eight relay outputs of a KAVEN8 module, removing a module
// with its outputs, and the serial number rules. One public method per
// handler of the page.
class ModuleLogic {
public:
    static constexpr int assignableSlots = 2; // slots that the add button assigns
    static constexpr int relays = capacity::relaysPerModule;
    static constexpr int typeKaven4 = moduleType::fourOutputs;
    static constexpr int typeKaven8 = moduleType::eightRelays;
    static inline const QString checkColumn = QStringLiteral("Column_3_CHECK");
    static inline const QString noSerial = QStringLiteral("000-000-000");

    ModuleLogic(Configuration &c, Dialogs &dialogs);
    ~ModuleLogic();
    ModuleLogic(const ModuleLogic &) = delete;
    ModuleLogic &operator=(const ModuleLogic &) = delete;

    const ModulePanelState &state() const { return m_state; }
    // Runs after every change of the state.
    std::function<void()> changed;
    // A refused serial asks the page to put the cursor into the serial edit.
    std::function<void()> serialFocusRequested;

    // Puts any text into the serial mask: digits and blanks fill the nine
    // digit places in order, the dashes stand at their places, anything
    // else counts as a blank.
    static QString applySerialMask(const QString &text);

    // After a document load or an undo: buttons and panel follow the
    // assigned modules. The remembered serials are the read's and the
    // history's to set.
    void reload();

    void mtDeviceAfterScroll();
    void DBGridEh4RowDetailPanelShow();
    // A click on a cell of the current row; only the "On" column acts.
    void DBGridEh4CellClick(const QString &column);
    // A click on the "On" cell of the module at list position `recNo`.
    void deviceCheckColumnClick(int recNo);

    void btnAddRecDeviceClick();
    void btnDelRecDeviceClick();
    void btnDevWriteOKClick();
    void btnDevWriteCancelClick();

    // Controls that only hold their values.
    void edNameDevChange(const QString &text);
    void medSerialNumModChange(const QString &text);

private:
    void load();
    void applyEnabled();
    void updateButtons();
    void addOutputs(int slot);
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    ModulePanelState m_state;
    int m_scrollListener = 0;
};

} // namespace olvec
