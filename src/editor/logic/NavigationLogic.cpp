#include "NavigationLogic.h"

#include "document/CrossReferences.h"
#include "model/Configuration.h"

namespace olvec {

CommunicatorVisibility CommunicatorVisibility::forType(int type)
{
    CommunicatorVisibility v;
    const bool gsm = type == 1;
    const bool any = type == 1 || type == 2;
    v.webServer = gsm;
    v.sim = gsm;
    v.cid = any;
    v.protocol = any;
    v.testInterval = any;
    v.channels = any;
    return v;
}

NavigationLogic::NavigationLogic(Configuration &c) : m_c(c)
{
    m_listener = m_c.mtMenu.onAfterScroll([this] { mtMenuAfterScroll(); });
}

NavigationLogic::~NavigationLogic()
{
    m_c.mtMenu.disconnect(m_listener);
}

void NavigationLogic::menuStepUp()
{
    auto &menu = m_c.mtMenu;
    for (int i = menu.currentIndex() - 1; i >= 0; --i)
        if (menu.inView(i) && menu.at(i).ID != 0) {
            const int id = menu.at(i).ID;
            menu.locateId(id);
            return;
        }
}

void NavigationLogic::mtMenuAfterScroll()
{
    auto &menu = m_c.mtMenu;
    if (!menu.hasCurrent())
        return;

    // Headings and the separator lead to the record named by IDREC. The
    // locate runs this reaction again for the target; we then carry on with
    // it. Only records with a section number are targets, so a record whose
    // IDREC names no section (or names 0) cannot send the menu round in
    // circles.
    if (menu.current().ID == 0) {
        const int target = menu.current().IDREC;
        if (target != 0)
            menu.locate([target](const MenuRecord &r) { return r.ID == target && r.ID != 0; });
    }

    m_c.mtOuts.setFiltered(false);

    switch (menu.current().ID) {
    case 1:
        showSection(EditorSection::Zones);
        break;
    case 2:
        walkOutputs();
        showSection(EditorSection::Outputs);
        if (closeOutputPanel)
            closeOutputPanel();
        break;
    case 3:
        showSection(EditorSection::GeneralSettings);
        m_c.mtOuts.filterBy([](const Output &o) { return o.CHECKZONEC != 0; });
        if (generalSettingsReaction)
            generalSettingsReaction();
        break;
    case 4:
        m_comm = CommunicatorVisibility::forType(m_c.settings.cbTypeCommunicator);
        showSection(EditorSection::Communicator);
        if (applyCommunicatorVisibility)
            applyCommunicatorVisibility(m_comm);
        break;
    case 5:
        showSection(EditorSection::Scenarios);
        if (closeScenarioPanels)
            closeScenarioPanels();
        if (scenarioReaction)
            scenarioReaction();
        break;
    case 6:
        showSection(EditorSection::Users);
        break;
    case 7:
        showSection(EditorSection::Modules);
        break;
    case 8:
        showSection(EditorSection::EventLog);
        break;
    default:
        break;
    }
}

void NavigationLogic::showSection(EditorSection s)
{
    m_section = s;
    if (showPage)
        showPage(s);
}

// Brings the outputs' zones and the marks that follow them in line, with
// the display suspended. Edits and reads leave them in line, so entering
// the section changes nothing; it confirms no output.
void NavigationLogic::walkOutputs()
{
    auto &outs = m_c.mtOuts;
    struct Suspend {
        Table<Output> &t;
        explicit Suspend(Table<Output> &t) : t(t) { t.disableControls(); }
        ~Suspend() { t.enableControls(); }
    } suspend(outs);

    alignOutputZones(m_c, SummarySource::Editor);
    outs.first();
}

} // namespace olvec
