#pragma once

#include "editor/EditorWindow.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <vector>

// A seeded random walk over a real editor window: edits in every section
// through the section logic as a person would, undo, redo, files, the
// panel's drive, factory resets and cancelled panels, with the editor's
// state checked after every step against the steps the walk expects.
namespace olvec::test::walk {

enum class Kind {
    Nav, Undo, Redo,
    ZoneEdit, ZoneToggle,
    OutputEdit, OutputToggle, OutputTypeCTickCancel,
    ModuleAdd, ModuleDelete, ModuleSerial, ModuleToggle,
    UserAdd, UserDelete, UserEdit, UserToggle,
    ScenarioAdd, ScenarioDelete, ScenarioSelect, ScenarioToggle, ScenarioZones,
    ActionAdd, ActionDelete, ActionSelect, ActionEdit,
    CommType, ChannelAdd, ChannelDelete, ChannelPriority, TestInterval, CidCode,
    MainsFault, FireDelay, GroundControl, SettingsWheel,
    OpenCancel, Save, SaveReopen, PanelWrite, PanelRead, FactoryReset,
    Count
};

// One step of a walk; a, b and c are drawn when the walk is made, so that a
// walk replays the same on any editor.
struct Op {
    Kind kind = Kind::Nav;
    int a = 0;
    int b = 0;
    int c = 0;
};

struct Options {
    // Also hold the editor to the modified-mark rules: entering a
    // section, a read, a reset or a save changes nothing and leaves the
    // editor unmodified; the modified mark follows the last saved state;
    // cancelled Type C ticks leave no step.
    bool markRules = false;
};

struct Failure {
    bool failed = false;
    int step = -1;      // index of the op after which a check failed
    QString check;      // which check: "history", "masks", "grids", "transfer", "marks"
    QString message;
};

// One editor of a model, offscreen, with a panel drive and folders of its
// own; every question is answered Yes.
struct WalkEditor {
    explicit WalkEditor(int model);
    ~WalkEditor();
    WalkEditor(const WalkEditor &) = delete;
    WalkEditor &operator=(const WalkEditor &) = delete;

    Configuration &c() { return window->configuration(); }
    // The handlers have run to their end and the history has seen them.
    static void settle();
    // Shows section `id` through the menu, as a click on its entry.
    void section(int id);
    // The end of a click in the current page, as the window sees it.
    void release();
    QString filePath(const QString &name) const { return files.filePath(name); }

    int model;
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    FakeVolumes volumes;
    QTemporaryDir drive;
    QTemporaryDir files;
    QTemporaryDir backups;
    QPointer<EditorWindow> window;
};

std::vector<Op> generate(quint64 seed, int length, bool markRules = false);
// Runs the walk on a new editor; the first failing check, if any. `log`
// gets one line per step.
Failure run(int model, const std::vector<Op> &ops, const Options &options, QStringList *log = nullptr);
// The shortest walk found, by cutting and dropping steps, that fails the
// same check.
std::vector<Op> shrink(int model, std::vector<Op> ops, const Options &options, const Failure &failure);
QString describe(const Op &op);
QString describeWalk(const std::vector<Op> &ops);

// What a step holds: every stored field but the summary texts, the action
// panel's ticks and the derived values; the settings, serials and count.
struct State {
    std::vector<Zone> zones;
    std::vector<Output> outputs;
    std::vector<Device> devices;
    std::vector<User> users;
    std::vector<Scenario> scenarios;
    std::vector<Stage> stages;
    std::vector<Channel> channels;
    std::vector<GenRun> genRun;
    std::vector<CidCode> cidCodes;
    Settings settings;
    std::array<QString, 16> serials;
    int startMethodCount = 0;

    bool operator==(const State &) const = default;
};
State stateOf(const Configuration &c);
// The first difference of two states, as two lines of text.
QString difference(const State &want, const State &have);
// The in-use marks that disagree with what uses them, one line each.
QStringList maskFaults(EditorWindow &w);
// Grids that show another parent's records, one line each.
QStringList gridFaults(EditorWindow &w);

} // namespace olvec::test::walk
