/*
 * Turns the events of the communicator page into changes of the configuration and of m_state, then
 * calls notify() so that the page can follow. Communicator settings are written at once, while the
 * fields of the two detail panels stay in m_state until their OK handler writes them to the table.
 * Channel rows are not created or deleted here: VISIBLE marks a row as in use, and the table's
 * filter shows just those. Scrolling in either table comes back through the listeners, which
 * refill the panel copies unless the configuration is loading.
 */
#include "CommLogic.h"

#include "CommUserMessages.h"
#include "Dialogs.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/Summary.h"

namespace olvec {

namespace {
// The communicator's item and its channels' type share the code.
constexpr int gsm = communicator::gsm;
constexpr int pstn = communicator::pstn;
constexpr int channelSlots = 4;
} // namespace

// The filter goes on before reload(), whose button states count the rows in view. `changed` is
// still empty here, so the notify() in reload() reaches nobody, and the page has to read state()
// once for its first picture.
CommLogic::CommLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    // The list shows the channels in use only; priorities count among them.
    if (!m_c.mtComm.isFiltered())
        m_c.mtComm.filterBy(filters::visible<Channel>);
    m_commListener = m_c.mtComm.onAfterScroll([this] { mtCommAfterScroll(); });
    m_cidListener = m_c.mtCIDCodes.onAfterScroll([this] { mtCIDCodesAfterScroll(); });
    reload();
}

CommLogic::~CommLogic()
{
    // Both listeners captured `this`, so a scroll after destruction would call into a dead object.
    // The configuration must therefore outlive this one.
    m_c.mtComm.disconnect(m_commListener);
    m_c.mtCIDCodes.disconnect(m_cidListener);
}

void CommLogic::notify()
{
    if (changed)
        changed();
}

void CommLogic::focus(CommField f)
{
    // Kept even when no handler is set, so that lastFocus() can still tell which field was asked
    // for.
    m_focus = f;
    if (focusRequested)
        focusRequested(f);
}

// ---------------------------------------------------------------------------
// Communicator

void CommLogic::applyVisibility()
{
    // The type is read from the settings, not passed in, so a new type must be stored there before
    // this is called.
    const int t = m_c.settings.cbTypeCommunicator;
    const bool reporting = t == gsm || t == pstn;
    m_state.channelsVisible = reporting;
    m_state.testIntervalVisible = reporting;
    m_state.protocolVisible = reporting;
    m_state.cidVisible = reporting;
    m_state.webServerVisible = t == gsm;
    m_state.simVisible = t == gsm;
}

// The protocols a communicator can carry, and the hidden number that only
// the GSM protocols know. With no communicator the controls are hidden and
// keep what they had.
void CommLogic::applyTypeControls(int type)
{
    // The positions are the values of rgModeWork: GSM leaves only 0 open and PSTN only 2, the same
    // modes that cbTypeCommunicatorChange() presets. rgModeWorkClick() refuses the others.
    if (type == gsm) {
        m_state.protocolEnabled = {true, false, false};
        m_state.hiddenNumEnabled = true;
    } else if (type == pstn) {
        m_state.protocolEnabled = {false, false, true};
        m_state.hiddenNumEnabled = false;
    }
}

void CommLogic::showPage()
{
    applyVisibility();
    notify();
}

void CommLogic::reload()
{
    applyVisibility();
    applyTypeControls(m_c.settings.cbTypeCommunicator);
    // Shut explicitly, because loadChannel() and loadCode() leave `open` alone as long as the
    // table has a current row to show.
    m_state.channel.open = false;
    m_state.code.open = false;
    updateChannelButtons();
    loadChannel();
    loadCode();
    notify();
}

void CommLogic::cbTypeCommunicatorChange(int type)
{
    // The range check relies on pstn being the highest type code.
    if (type < 0 || type > pstn)
        return;
    auto &comm = m_c.mtComm;
    const auto inUse = comm.viewIndexes();

    // Choosing no communicator skips this block, so the channels keep their type and stay in use.
    if (type != communicator::none) {
        // The first channel in use stands for all of them, since a change of type rewrites every
        // row together. With GSM channels in use, choosing GSM again keeps them and choosing PSTN
        // asks first. With none in use nothing is asked, but the rows still take the new type.
        const int channelType = inUse.empty() ? 0 : comm.at(inUse.front()).IDTYPECAN;
        const bool keep = !inUse.empty() && channelType == type;
        if (!keep) {
            if (!inUse.empty()
                && !m_dialogs.question(texts::commMessages::resetChannels(m_c.language()),
                                       texts::commMessages::resetChannelsTitle(m_c.language()))) {
                // The channels stay, so the communicator goes back to theirs.
                if (channelType == gsm || channelType == pstn)
                    m_c.settings.cbTypeCommunicator = channelType;
                // The frames follow the choice shown; the presets stay as they were.
                applyVisibility();
                notify();
                return;
            }
            {
                // mtCommAfterScroll() returns early while the configuration is loading, so the
                // panel is not refilled from rows that are only half converted.
                LoadingScope loading(m_c);
                comm.disableControls();
                const QString typeName = m_c.mtTypeComm.name(type);
                comm.editAll([&](Channel &ch) {
                    ch.IDTYPECAN = type;
                    ch.CANINFO = typeName;
                    // Taking the row out of use is all that removing a channel means: its address,
                    // port and phone stay in the row. CANINFO holds the bare type name until OK in
                    // the panel writes a summary.
                    ch.VISIBLE = false;
                });
                comm.enableControls();
            }
            m_state.channel.open = false;
            comm.first();
        }
    }

    // Stored before applyVisibility(), which reads it from there.
    m_c.settings.cbTypeCommunicator = type;
    applyVisibility();
    applyTypeControls(type);
    // The presets are set again even if the same type is chosen twice: picking GSM anew puts the
    // interval back to "1". With no communicator the interval and the mode stay as they were.
    if (type == gsm) {
        m_c.settings.edTestInterval = QStringLiteral("1");
        m_c.settings.rgModeWork = 0;
    } else if (type == pstn) {
        m_c.settings.rgModeWork = 2;
        m_c.settings.edTestInterval = QStringLiteral("10");
    }
    updateChannelButtons();
    loadChannel();
    notify();
}

void CommLogic::edTestIntervalChange(const QString &text)
{
    // Only the upper bound is applied while typing. The lower one waits for edTestIntervalExit(),
    // as the first digit of a longer number may well be below it.
    m_c.settings.edTestInterval = keys::boundAbove(cutToWidth(text, testIntervalLength), testIntervalMax);
    notify();
}

void CommLogic::edTestIntervalExit()
{
    // The minimum depends on the communicator type, so it is looked up at each exit.
    const int min = limits::testIntervalMin(m_c.settings.cbTypeCommunicator);
    m_c.settings.edTestInterval = keys::boundBelow(m_c.settings.edTestInterval, min);
    notify();
}

void CommLogic::cbWorkWebServerClick(bool on)
{
    m_c.settings.cbWorkWebServer = on;
    notify();
}

void CommLogic::rgModeWorkClick(int mode)
{
    // The range test has to come first: it keeps the index into protocolEnabled within its three
    // entries.
    if (mode < 0 || mode > 2 || !m_state.protocolEnabled[size_t(mode)])
        return;
    m_c.settings.rgModeWork = mode;
    notify();
}

void CommLogic::edObjectNumChange(const QString &text)
{
    m_c.settings.edObjectNum = cutToWidth(text, numberLength);
    notify();
}

void CommLogic::edHiddenNumChange(const QString &text)
{
    m_c.settings.edHiddenNum = cutToWidth(text, numberLength);
    notify();
}

void CommLogic::edAccessPointSIM1Change(const QString &text)
{
    m_c.settings.edAccessPointSIM1 = cutToWidth(text, accessPointLength);
    notify();
}

void CommLogic::edPINSIM1Change(const QString &text)
{
    m_c.settings.edPINSIM1 = cutToWidth(text, pinLength);
    notify();
}

void CommLogic::edAccessPointSIM2Change(const QString &text)
{
    m_c.settings.edAccessPointSIM2 = cutToWidth(text, accessPointLength);
    notify();
}

void CommLogic::edPINSIM2Change(const QString &text)
{
    m_c.settings.edPINSIM2 = cutToWidth(text, pinLength);
    notify();
}

// ---------------------------------------------------------------------------
// Channels

void CommLogic::updateChannelButtons()
{
    const auto &comm = m_c.mtComm;
    const int inUse = comm.recordCount();
    // Room is limited both by the rows the table has and by channelSlots: with four rows, adding
    // is possible up to three in use.
    m_state.addEnabled = inUse < std::min(comm.size(), channelSlots);
    m_state.deleteEnabled = inUse > 0;
    m_state.channelDetailsAvailable = inUse > 0;
    if (inUse == 0)
        m_state.channel.open = false;
    // Positions count from 1 among the rows in view, and 0 means no current row, which disables
    // both arrows. With three in use, position 1 can only go down, 2 both ways and 3 only up.
    const int p = comm.hasCurrent() ? comm.recNo() : 0;
    m_state.higherEnabled = p > 1;
    m_state.lowerEnabled = p > 0 && p < inUse;
}

void CommLogic::loadChannel()
{
    auto &ch = m_state.channel;
    const auto &comm = m_c.mtComm;
    // Having a current row is not enough: it may be one that the filter hides, and its values must
    // not appear in the panel.
    if (!comm.hasCurrent() || !comm.inView(comm.currentIndex())) {
        ch = {}; // no channel in use: nothing to show, the panel is shut
        return;
    }
    const Channel &r = comm.current();
    // One less than the type code gives the index in the type control; a row of another type shows
    // no selection.
    ch.typeIndex = (r.IDTYPECAN == gsm || r.IDTYPECAN == pstn) ? r.IDTYPECAN - 1 : -1;
    ch.ipAddress = r.GSMIPADDR;
    ch.port = r.GSMPORT;
    ch.phone = r.PSTNPHONENUM;
    ch.toneSet = r.PSTNTONESET;
    ch.sendLine = r.PSTNSENDLINE;
    ch.gprsFieldsVisible = r.IDTYPECAN == gsm;
    ch.pstnFieldsVisible = r.IDTYPECAN == pstn;
    // A channel that is off can be seen but not changed, whichever row the
    // panel showed before.
    ch.fieldsEnabled = r.CHECK;
}

void CommLogic::mtCommAfterScroll()
{
    if (m_c.isLoading())
        return;
    // Refills the panel from the row now current, so values typed but not confirmed with OK are
    // lost.
    loadChannel();
    updateChannelButtons();
    notify();
}

void CommLogic::btnAddRecCommClick()
{
    auto &comm = m_c.mtComm;
    int slot = -1;
    int id = 0;
    // Takes the free slot with the lowest ID. With IDs 1 and 3 in use, k = 1 finds nothing, k = 2
    // finds its row and ends the loop, and `id` stays 2 for locateId() below.
    for (int k = 1; k <= channelSlots && slot < 0; ++k) {
        slot = comm.indexWhere([k](const Channel &ch) { return ch.ID == k && !ch.VISIBLE; });
        id = k;
    }
    // No free slot: the table is left alone and only the buttons are brought up to date.
    if (slot < 0) {
        updateChannelButtons();
        notify();
        return;
    }
    {
        LoadingScope loading(m_c);
        comm.disableControls();
        comm.editAt(slot, [](Channel &ch) { ch.VISIBLE = true; });
        comm.enableControls();
    }
    // Done after the loading scope has ended, so that the scroll listener is no longer muted. The
    // calls below set the state even if no scroll is reported.
    comm.locateId(id);
    loadChannel();
    updateChannelButtons();
    notify();
}

// Needs a current row that is in view, which btnDelRecCommClick() checks before asking.
void CommLogic::freeCurrentChannel()
{
    auto &comm = m_c.mtComm;
    // Taken before the row leaves the view, as its position is gone afterwards.
    const int p = comm.recNo();
    {
        LoadingScope loading(m_c);
        comm.disableControls();
        comm.edit([](Channel &ch) { ch.VISIBLE = false; });
        comm.enableControls();
    }
    // The next channel in the list becomes current, or the one before it at
    // the end.
    const int left = comm.recordCount();
    // With three channels, freeing position 2 leaves two and min(2, 2) selects the former third;
    // freeing position 3 gives min(3, 2) = 2, the one before it.
    if (left > 0)
        comm.setRecNo(std::min(p, left));
    else
        comm.first();
}

void CommLogic::btnDelRecCommClick()
{
    auto &comm = m_c.mtComm;
    if (!comm.hasCurrent() || !comm.inView(comm.currentIndex()))
        return;
    const Language l = m_c.language();
    if (!m_dialogs.question(texts::commMessages::deleteChannel(l), texts::commMessages::deleteChannelTitle(l)))
        return;
    freeCurrentChannel();
    m_state.channel.open = false;
    loadChannel();
    updateChannelButtons();
    notify();
}

void CommLogic::commCheckColumnClick(int recNo)
{
    auto &comm = m_c.mtComm;
    if (!m_state.channelDetailsAvailable || recNo < 1 || recNo > comm.recordCount())
        return;
    if (comm.recNo() != recNo)
        comm.setRecNo(recNo);
    // The tick goes straight into the table without waiting for OK. For the row already current
    // only fieldsEnabled follows, so text typed in an open panel survives.
    comm.edit([](Channel &ch) { ch.CHECK = !ch.CHECK; });
    m_state.channel.fieldsEnabled = comm.current().CHECK;
    notify();
}

void CommLogic::commRowDetailPanelShow()
{
    const auto &comm = m_c.mtComm;
    if (!m_state.channelDetailsAvailable || !comm.hasCurrent())
        return;
    // Set here as well because mtCommAfterScroll() does nothing while the configuration is
    // loading. Otherwise it refills the fields from the row, dropping what an earlier Cancel left
    // behind.
    m_state.channel.open = true;
    m_state.channel.fieldsEnabled = comm.current().CHECK;
    mtCommAfterScroll();
    notify();
}

void CommLogic::movePriority(int by)
{
    auto &comm = m_c.mtComm;
    if (!comm.hasCurrent())
        return;
    const int p = comm.recNo();
    const int target = p + by;
    if (p < 1 || target < 1 || target > comm.recordCount())
        return;
    // The view gives table indexes, so a channel trades places with its neighbour in the list even
    // if hidden rows lie between them. With view {0, 2, 3}, moving position 2 up swaps rows 2 and
    // 0.
    const auto view = comm.viewIndexes();
    comm.disableControls();
    comm.swapRecords(view[size_t(p - 1)], view[size_t(target - 1)]);
    comm.enableControls();
    // Follows the moved channel to its new position. There is no notify() here: panel and buttons
    // are refreshed by the scroll this causes.
    comm.setRecNo(target);
}

void CommLogic::sbHigherPriorClick()
{
    movePriority(-1);
}

void CommLogic::sbLowerPriorClick()
{
    movePriority(+1);
}

// The first check that fails shows its message, sends the cursor to the field and returns, with
// the panel still open and the table untouched. Only the fields of the channel's own type are
// checked.
void CommLogic::btnCanWriteOKClick()
{
    auto &comm = m_c.mtComm;
    auto &ch = m_state.channel;
    if (!comm.hasCurrent() || !ch.fieldsEnabled)
        return;
    const Language l = m_c.language();
    const int type = comm.current().IDTYPECAN;
    const QString address = keys::FormatIP(ch.ipAddress);

    // Spaces at the ends do not count: "12 " has two characters and is refused. The upper limit is
    // kept by edPhoneNumChange().
    if (type == pstn && ch.phone.trimmed().size() < 3) {
        m_dialogs.message(texts::commMessages::phoneLength(l));
        focus(CommField::ChannelPhone);
        return;
    }
    if (type == gsm && ch.port.trimmed().isEmpty()) {
        m_dialogs.message(texts::commMessages::portEmpty(l));
        focus(CommField::ChannelPort);
        return;
    }
    if (type == gsm && (ch.ipAddress.trimmed().isEmpty() || address == noAddress)) {
        m_dialogs.message(texts::commMessages::addressEmpty(l));
        focus(CommField::ChannelIpAddress);
        return;
    }
    // The panel could not reach a station at an impossible address.
    if (type == gsm && !keys::CheckIP(address)) {
        m_dialogs.message(texts::commMessages::addressInvalid(l));
        focus(CommField::ChannelIpAddress);
        return;
    }

    if (type == gsm)
        ch.ipAddress = address;
    // CANINFO is set last because the summary is made from the row `r` just filled. CHECK and
    // VISIBLE are not touched.
    comm.edit([&](Channel &r) {
        r.GSMIPADDR = ch.ipAddress;
        r.GSMPORT = ch.port;
        r.PSTNPHONENUM = ch.phone;
        r.PSTNTONESET = ch.toneSet;
        r.PSTNSENDLINE = ch.sendLine;
        r.CANINFO = summary::channel(m_c, r, SummarySource::Editor);
    });
    ch.open = false;
    notify();
}

void CommLogic::btnCanWriteCancelClick()
{
    // The typed values stay in m_state, but the table never saw them, and showing the panel again
    // reloads the row.
    m_state.channel.open = false;
    notify();
}

void CommLogic::edIPAddrKeyUp(const QString &text)
{
    m_state.channel.ipAddress = text;
    // A refused address is emptied rather than put back to the previous one.
    if (!keys::CheckIP(keys::FormatIP(text))) {
        m_dialogs.message(texts::commMessages::addressInvalid(m_c.language()));
        m_state.channel.ipAddress.clear();
    }
    notify();
}

void CommLogic::edIPAddrExit()
{
    m_state.channel.ipAddress = keys::FormatIP(m_state.channel.ipAddress);
    notify();
}

void CommLogic::edPortGSMChange(const QString &text)
{
    m_state.channel.port = keys::boundAbove(cutToWidth(text, portLength), portMax);
    notify();
}

void CommLogic::edPhoneNumChange(const QString &text)
{
    // Capitals come before the cut, since upper-casing can lengthen a text and the result must
    // still fit the field.
    m_state.channel.phone = cutToWidth(text.toUpper(), phoneLength);
    notify();
}

void CommLogic::rgToneSetClick(int toneSet)
{
    if (toneSet != 0 && toneSet != 1)
        return;
    m_state.channel.toneSet = toneSet;
    notify();
}

void CommLogic::cbSendLineClick(bool on)
{
    m_state.channel.sendLine = on;
    notify();
}

keys::KeyResult CommLogic::CheckPhonePause(const keys::EditText &field, QChar key)
{
    // The filter's result is handed on unchanged; a key that was accepted carries no refusal, so
    // no box appears.
    const keys::KeyResult r = keys::CheckPhonePause(field, key, phoneLength);
    texts::keyMessages::showRefusal(m_dialogs, m_c.language(), r.refusal);
    return r;
}

keys::KeyResult CommLogic::CheckDigit(const keys::EditText &field, QChar key, int maxLength)
{
    const keys::KeyResult r = keys::CheckDigit(field, key, maxLength);
    texts::keyMessages::showRefusal(m_dialogs, m_c.language(), r.refusal);
    return r;
}

// ---------------------------------------------------------------------------
// Contact-ID codes

void CommLogic::loadCode()
{
    const auto &codes = m_c.mtCIDCodes;
    // An empty table shuts the panel too, so that OK has no row to miss.
    if (!codes.hasCurrent()) {
        m_state.code.code.clear();
        m_state.code.name.clear();
        m_state.code.open = false;
        return;
    }
    m_state.code.code = codes.current().ID;
    m_state.code.name = codes.current().NAME;
}

void CommLogic::mtCIDCodesAfterScroll()
{
    if (m_c.isLoading())
        return;
    loadCode();
    notify();
}

void CommLogic::cidCellEdited(int recNo, const QString &code)
{
    auto &codes = m_c.mtCIDCodes;
    if (recNo < 1 || recNo > codes.recordCount())
        return;
    if (codes.recNo() != recNo)
        codes.setRecNo(recNo);
    // Unlike the panel's field, a cell edit is written at once. loadCode() then brings the panel's
    // copy into line, replacing anything typed there.
    codes.edit([&](CidCode &r) { r.ID = code; });
    loadCode();
    notify();
}

void CommLogic::cidRowDetailPanelShow()
{
    if (!m_c.mtCIDCodes.hasCurrent())
        return;
    m_state.code.open = true;
    loadCode();
    notify();
}

void CommLogic::edCidCodeChange(const QString &text)
{
    m_state.code.code = cutToWidth(text, codeLength);
    notify();
}

void CommLogic::BitBtn2Click()
{
    auto &codes = m_c.mtCIDCodes;
    if (!m_state.code.open || !codes.hasCurrent())
        return;
    // Only the code is written back; the name is shown for information and stays as the table has
    // it.
    codes.edit([&](CidCode &r) { r.ID = m_state.code.code; });
    m_state.code.open = false;
    notify();
}

void CommLogic::BitBtn1Click()
{
    m_state.code.open = false;
    notify();
}

} // namespace olvec
