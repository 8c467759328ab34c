#pragma once

#include "model/FieldLimits.h"
#include "model/Codes.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace olvec {

class Configuration;
class Dialogs;
struct Output;

// What the output detail panel shows. Values are the panel's unsaved
// choices; only OK writes them (the Type C marks of ticked zone boxes are
// the exception: they are written at once and taken back unless confirmed).
struct OutputPanelState {
    bool open = false;

    QString name;          // edNameOuts
    int type = 0;          // rgTypeOuts: 0 general, 1 notification, 2 extinguishing, 3 scenario
    int delay = 0;         // udTimeOuts, 0..10 minutes
    std::vector<bool> zoneChecked; // cbAddedZone1..N

    bool delayVisible = false; // label, edit, up-down
    bool zonesVisible = true;  // gbAddedZone

    bool nameEnabled = false;
    bool typeEnabled = false;
    std::array<bool, 4> typeItemEnabled{};
    bool delayEnabled = false;
    std::vector<bool> zoneEnabled;
    bool buttonsEnabled = false; // OK and Cancel

    // The grid groups its rows by module once a module has been added or a
    // document loaded.
    bool groupedByModule = false;
};

// The outputs section without widgets: which output takes which type, the
// zone assignment with the zones' BUSYOUT marks and the outputs' Type C
// marks, switching outputs on and off, and the confirming walk over all
// outputs when the section is entered. One public method per handler.
class OutputLogic {
public:
    static constexpr int delayMin = limits::outputDelay.min;
    static constexpr int delayMax = limits::outputDelay.max;
    static constexpr int typeScenario = outputType::usedInScenario;
    static inline const QString checkColumn = QStringLiteral("Column_4_CHECK");

    OutputLogic(Configuration &c, Dialogs &dialogs);
    ~OutputLogic();
    OutputLogic(const OutputLogic &) = delete;
    OutputLogic &operator=(const OutputLogic &) = delete;

    const OutputPanelState &state() const { return m_state; }
    // Runs after every change of the panel state.
    std::function<void()> changed;

    // Navigation selects the outputs section: the outputs' zones and the
    // marks that follow them are brought in line (which changes nothing
    // that edits and reads left in line), then the first output is current
    // and the panel closed. Looking at the section confirms no output.
    void enterSection();
    // After a document load: rows are grouped by module from now on.
    void groupByModule();
    // After a document load: the outputs' zones and the marks that follow
    // them are in line (the read left them so), rows are grouped by module,
    // and the panel follows the current output.
    void reload();

    void mtOutsAfterScroll();
    void DBGridEh3RowDetailPanelShow();
    // A click on a cell of the current row; only the "On" column acts.
    void DBGridEh3CellClick(const QString &column);
    // A click on the "On" cell of the output at list position `recNo`.
    void outsCheckColumnClick(int recNo);

    void rgTypeOutsClick(int type);
    // The user ticks or clears the box of zone `zone` (1..N). Loading the
    // panel never comes here.
    void cbAddedZoneClick(int zone, bool checked);
    void btnOutsWriteOKClick();
    void btnOutsWriteCancelClick();

    // Controls that only hold their values.
    void edNameOutsChange(const QString &text);
    void udTimeOutsChange(int minutes);

private:
    void load();
    void applyEnabled(const Output &o, bool checkScenarioSelection);
    void applyTypeVisibility();
    void revertUnconfirmedMarks();
    QString summary(bool switchedOff) const;
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    OutputPanelState m_state;
    int m_scrollListener = 0;
    int m_changeListener = 0;

    // Type C marks written by ticked boxes and not yet confirmed by OK:
    // the output, the bits touched and their values before.
    int m_markedOutput = 0;
    int m_markedBits = 0;
    int m_markedBefore = 0;
};

} // namespace olvec
