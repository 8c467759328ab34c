#pragma once

#include <functional>

namespace olvec {

class Configuration;

// Section numbers of the editor's page area, as the menu records carry them
// in ID. The cloud page has no menu record and is never reached.
enum class EditorSection {
    None = 0,
    Zones = 1,
    Outputs = 2,
    GeneralSettings = 3,
    Communicator = 4,
    Scenarios = 5,
    Users = 6,
    Modules = 7,
    EventLog = 8,
    Cloud = 9,
};

// Which parts of the communicator page are shown for the chosen
// communicator type.
struct CommunicatorVisibility {
    bool webServer = false;    // K-GSM only
    bool cid = false;          // K-GSM or K-PSTN
    bool protocol = false;     // K-GSM or K-PSTN
    bool testInterval = false; // K-GSM or K-PSTN
    bool channels = false;     // K-GSM or K-PSTN
    bool sim = false;          // K-GSM only

    static CommunicatorVisibility forType(int type);
    friend bool operator==(const CommunicatorVisibility &, const CommunicatorVisibility &) = default;
};

// The reaction of the navigation menu (mtMenu's after-scroll): picks the
// section page for the current menu record and runs the section reactions
// that go with opening it. Knows no widgets; the window supplies hooks.
class NavigationLogic {
public:
    explicit NavigationLogic(Configuration &c);
    ~NavigationLogic();
    NavigationLogic(const NavigationLogic &) = delete;
    NavigationLogic &operator=(const NavigationLogic &) = delete;

    // Runs for every change of the current menu record. Deliberately blind
    // to the loading flag.
    void mtMenuAfterScroll();
    // The arrow key up in the menu: the nearest section above. A heading
    // leads to the section below it, so stepping onto one would send the
    // person straight back; nothing happens at the first section.
    void menuStepUp();

    EditorSection currentSection() const { return m_section; }
    const CommunicatorVisibility &communicatorVisibility() const { return m_comm; }

    // ---- reactions of the sections (may be empty) ----
    std::function<void()> generalSettingsReaction; // shows the page of the current mtGenRun entry
    std::function<void()> scenarioReaction;        // loads the current scenario

    // ---- hooks of the window (may be empty) ----
    std::function<void(EditorSection)> showPage;
    std::function<void()> closeOutputPanel;
    std::function<void()> closeScenarioPanels;
    std::function<void(const CommunicatorVisibility &)> applyCommunicatorVisibility;

private:
    void showSection(EditorSection s);
    void walkOutputs();

    Configuration &m_c;
    int m_listener = 0;
    EditorSection m_section = EditorSection::None;
    CommunicatorVisibility m_comm;
};

} // namespace olvec
