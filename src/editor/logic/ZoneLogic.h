#pragma once

#include "model/FieldLimits.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace olvec {

class Configuration;
class Dialogs;

// What the zone detail panel shows: the values of its controls and their
// shown and enabled flags. Values are the panel's unsaved choices; only OK
// writes them into the zone record.
struct ZonePanelState {
    bool open = false;

    QString name;        // edNameZone
    int type = 0;        // cbTypeZone: 0 manual, 1 automatic, 2 input
    int input = 0;       // cbTypeInput, 0..6
    int verification = 0; // cbTypeVerZone: 0 none, 1 A, 2 B, 3 C
    int time = 5;        // udTimeVer, 5..30 minutes
    int adjacent = -1;   // rgConZone: zone index (number - 1), -1 none

    bool verificationVisible = false; // with its label
    bool timeVisible = false;         // label, edit, up-down
    bool inputVisible = false;        // with its label
    bool adjacentVisible = false;

    bool nameEnabled = false;
    bool typeEnabled = false;
    bool inputEnabled = false;
    bool verificationEnabled = false;
    bool timeEnabled = false;
    bool adjacentEnabled = false;
    bool buttonsEnabled = false; // OK and Cancel

    // One adjacent-zone item per zone of the model ("Зона 1"...).
    QStringList adjacentItems;
    std::vector<bool> adjacentItemEnabled;
};

// The zones section without widgets: switching zones on and off, zone and
// verification types with the adjacent zone, and the bookkeeping that other
// sections rely on (the adjacent-zone marks BUSYZONE and the Type C marks
// CHECKZONEC of the outputs). One public method per handler of the page.
class ZoneLogic {
public:
    static constexpr int timeMin = limits::verificationTime.min;
    static constexpr int timeMax = limits::verificationTime.max;
    static inline const QString checkColumn = QStringLiteral("Column_4_CHECK");

    ZoneLogic(Configuration &c, Dialogs &dialogs);
    ~ZoneLogic();
    ZoneLogic(const ZoneLogic &) = delete;
    ZoneLogic &operator=(const ZoneLogic &) = delete;

    const ZonePanelState &state() const { return m_state; }
    // Runs after every change of the panel state.
    std::function<void()> changed;

    // After a document load: the adjacent-zone marks (BUSYZONE) are derived
    // anew from the zones' Type B links and the panel follows the current
    // zone.
    void reload();

    // The current zone changed: the panel follows the record.
    void mtZoneAfterScroll();
    // The detail panel opens below the current row.
    void DBGridEh2RowDetailPanelShow();
    // A click on a cell of the current row; only the "On" column acts.
    void DBGridEh2CellClick(const QString &column);
    // A click on the "On" cell of the zone at list position `recNo`.
    void zoneCheckColumnClick(int recNo);

    void cbTypeZoneChange(int type);
    void cbTypeVerZoneChange(int verification);
    void btnZoneWriteOKClick();
    void btnZoneWriteCancelClick();

    // Controls that only hold their values.
    void edNameZoneChange(const QString &text);
    void cbTypeInputChange(int input);
    void udTimeVerChange(int minutes);
    void rgConZoneClick(int index);

private:
    void load();
    void applyVisibility();
    void applyAdjacentItems(int verification, bool typeAFreezes);
    void updateTypeCMarks(int zoneIndex, bool wasTypeC, bool isTypeC);
    void updateAdjacentMark(int zoneIndex, int storedLink, int chosenLink);
    QString switchSummary() const;
    QString okSummary() const;
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    ZonePanelState m_state;
    int m_scrollListener = 0;
};

} // namespace olvec
