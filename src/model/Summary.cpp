/*
 * Builds the short texts that describe one record, from the record's own fields, the names the
 * Configuration gives for it and the phrases of the chosen language. Where the record has a name,
 * it forms a first line ended by CR LF, and the details follow on the second. Type and flag fields
 * decide which details are appended, and the SummarySource picks between wordings. Nothing is kept
 * between calls.
 */
#include "Summary.h"

#include "Configuration.h"
#include "ModelTexts.h"

namespace olvec::summary {

namespace {
const QString crlf = QStringLiteral("\r\n");

bool fromDevice(SummarySource src)
{
    return src == SummarySource::Device;
}
} // namespace

QString zone(const Configuration &c, const Zone &z)
{
    const Language l = c.language();
    QString s = z.NAMEZONE.str() + crlf + QLatin1Char(' ') + c.NAMETYPEZONE(z);
    if (z.IDTYPEZONE == zoneType::automaticDetectors) {
        s += QStringLiteral(", ") + c.NAMEVER(z);
        if (verificationIsTimed(z.IDVER)) {
            s += texts::phVerification(l) + QString::number(z.TIMEVER) + texts::phMinutes(l);
            // CONZONE counts from zero while people count from one: a stored 3 is shown as zone 4.
            s += texts::phAdjacentZone(l) + QString::number(z.CONZONE + 1);
        }
    } else if (z.IDTYPEZONE == zoneType::technicalInput) {
        s += texts::phInput(l);
        // The sign is tested before the cast to size_t, which would turn -1 into a huge index. A
        // kind outside the table adds no words after the input phrase.
        if (z.IDINPUT >= 0 && z.IDINPUT < int(texts::inputKinds.size()))
            s += texts::inputKinds[size_t(z.IDINPUT)](l);
    }
    return s;
}

QString output(const Configuration &c, const Output &o, const QString &zoneList, SummarySource src)
{
    const Language l = c.language();
    QString s = o.NAMEOUTS.str() + crlf + QLatin1Char(' ') + c.NAMETYPEOUTS(o);
    // Without assigned zones the text ends at the type, whatever TIMEOUTS and zoneList hold.
    if (o.ADDEDZONE == 0)
        return s;
    const bool delay = src == SummarySource::Editor ? o.CHECKZONEC != 0 : true;
    if (delay)
        s += texts::phOutputDelay(l) + QString::number(o.TIMEOUTS) + texts::phMinutes(l);
    s += (src == SummarySource::Editor ? texts::phAssignedZonesEditor : texts::phAssignedZones)(l) + zoneList;
    return s;
}

QString dayNight(Language lang, bool on, SummarySource src)
{
    if (src == SummarySource::Editor)
        return (on ? texts::phDayNightOnEditor : texts::phDayNightOffEditor)(lang);
    return (on ? texts::phDayNightOn : texts::phDayNightOff)(lang);
}

QString logLanguage(Language lang, int language)
{
    QString s = texts::phLanguage(lang);
    // A language number outside the table leaves the bare label.
    if (language >= 0 && language < int(texts::logLanguages.size()))
        s += QString::fromUtf8(texts::logLanguages[size_t(language)]);
    return s;
}

QString scenarioDefault(Language lang, const QString &sname, int idAction)
{
    QString s = sname + crlf;
    if (idAction >= 0 && idAction < int(texts::startConditions.size()))
        s += texts::startConditions[size_t(idAction)](lang);
    return s;
}

QString scenarioConnected(const Configuration &c, const Scenario &s, const QString &zoneList)
{
    QString out = s.SNAME.str() + crlf + c.NAMEACT(s);
    // zoneList is ignored for a start condition that takes no zones, so callers may pass it
    // regardless.
    if (conditionTakesZones(s.IDACTION))
        out += texts::phScenarioZones(c.language()) + zoneList;
    return out;
}

QString stageDefault(Language lang, int id)
{
    return texts::actionLabel(lang) + QString::number(id) + crlf + texts::actionDefaultDetail(lang);
}

QString stage(const Configuration &c, const Stage &st, const QString &outputName, SummarySource src)
{
    QString s = st.NAME.str() + crlf + QLatin1Char(' ') + c.NAMEPAR(st);
    if (st.IDPARAM == actionKind::delay) {
        // Only the editor in English gets the " s" suffix: a TIMEDELAY of 5 ends in "5 s" there,
        // while both import sources keep the other suffix even in English.
        const bool englishEditor = src == SummarySource::Editor && c.language() == Language::EN;
        s += QLatin1Char(' ') + QString::number(st.TIMEDELAY) +
             (englishEditor ? QStringLiteral(" s") : QStringLiteral(" c"));
    } else if (actionSwitchesOutput(st.IDPARAM)) {
        // outputName matters only for actions that switch an output; other kinds end after their
        // name.
        s += QLatin1Char(' ') + outputName;
    }
    return s;
}

QString user(const Configuration &c, const User &u, SummarySource src)
{
    const Language l = c.language();
    const bool editor = src == SummarySource::Editor;
    QString s = u.NAMEUSER.str() + crlf + (editor ? QString() : QStringLiteral(" ")) + c.NAMESECUR(u);
    // Phone number and message levels are shown only for a user with CHECKSMS set.
    if (!u.CHECKSMS)
        return s;
    s += (editor ? texts::phUserPhoneEditor : texts::phUserPhone)(l) + u.NUMPHONE.str();
    s += texts::phUserLevel(l);
    // IDLEVELINF is a bit mask, so the three tests are independent: 5 (1 + 4) shows high and low,
    // 0 shows none.
    if (u.IDLEVELINF & 1)
        s += texts::phLevelHigh(l);
    if (u.IDLEVELINF & 2)
        s += (fromDevice(src) ? texts::phLevelMiddleDevice : texts::phLevelMiddle)(l);
    if (u.IDLEVELINF & 4)
        s += texts::phLevelLow(l);
    return s;
}

QString channel(const Configuration &c, const Channel &ch, SummarySource src)
{
    const Language l = c.language();
    QString s = (src == SummarySource::Editor ? QString() : QStringLiteral(" ")) + c.NAMETYPECAN(ch);
    // Any other channel type ends after its name.
    if (ch.IDTYPECAN == channelType::gprs) {
        s += QStringLiteral(" IP:PORT = ") + ch.GSMIPADDR.str() + QLatin1Char(':') + ch.GSMPORT.str();
    } else if (ch.IDTYPECAN == channelType::pstn) {
        s += texts::phChannelPhone(l) + ch.PSTNPHONENUM.str();
        // A PSTNTONESET other than 0 or 1 adds neither phrase.
        if (ch.PSTNTONESET == 0)
            s += (fromDevice(src) ? texts::phToneDevice : texts::phTone)(l);
        else if (ch.PSTNTONESET == 1)
            s += (fromDevice(src) ? texts::phPulseDevice : texts::phPulse)(l);
        if (ch.PSTNSENDLINE)
            s += texts::phLine(l);
    }
    return s;
}

QString device(const Device &d)
{
    QString s = d.DEVICENAME.str() + crlf;
    // For another module type the text is the name and an empty second line.
    if (d.IDDEVTYPE == moduleType::fourOutputs)
        s += QStringLiteral("KAVEN4 (C1-C4) UID = ") + d.DEVADDR.str();
    else if (d.IDDEVTYPE == moduleType::eightRelays)
        s += QStringLiteral("KAVEN8 (REL1-REL8) UID = ") + d.DEVADDR.str();
    return s;
}

QString moduleOutputName(Language lang, int outputId, int relay)
{
    const QString word = texts::moduleOutputLabel(lang);
    // The same label stands before both numbers: output 12 on relay 3 gives label12 (label3).
    return word + QString::number(outputId) + QStringLiteral(" (") + word + QString::number(relay) +
           QLatin1Char(')');
}

QString moduleOutputSummary(Language lang, int outputId, int relay)
{
    return moduleOutputName(lang, outputId, relay) + crlf + texts::moduleOutputType(lang);
}

} // namespace olvec::summary
