// The rules of the configuration check. Each looks at one thing; errors
// are states that the editor's own refusals keep out of a configuration
// built in the editor but that a document or a panel can bring in.
#include "ConfigurationCheck.h"

#include "model/Configuration.h"
#include "model/FactoryCodes.h"

#include <array>
#include <bit>

namespace olvec {

namespace {

using Out = std::vector<CheckFinding>;
using K = CheckRecord::Kind;
using S = CheckSection;
constexpr CheckSeverity E = CheckSeverity::Error;
constexpr CheckSeverity W = CheckSeverity::Warning;

void add(Out &out, const CheckRule &r, CheckRecord rec, QStringList args = {})
{
    out.push_back({&r, std::move(rec), std::move(args)});
}

CheckRecord zoneRecord(const Zone &z) { return {K::Zone, z.ID, 0, {}}; }
CheckRecord outputRecord(const Output &o) { return {K::Output, o.ID, 0, o.NAME.str()}; }
CheckRecord userRecord(const User &u) { return {K::User, u.ID, 0, {}}; }
CheckRecord channelRecord(const Channel &ch) { return {K::Channel, ch.ID, 0, {}}; }
CheckRecord moduleRecord(const Device &d) { return {K::Module, d.ID, 0, {}}; }

const Zone *zoneById(const Configuration &c, int id)
{
    for (const Zone &z : c.mtZone)
        if (z.ID == id)
            return &z;
    return nullptr;
}

// Zone numbers of the set bits of `mask` that `pick` accepts, "2,5".
template <class P>
QString zonesWhere(const Configuration &c, int mask, P pick)
{
    QStringList list;
    for (const Zone &z : c.mtZone)
        if (z.ID >= 1 && z.ID <= c.modelSize() && (mask >> (z.ID - 1) & 1) && pick(z))
            list << QString::number(z.ID);
    return list.join(u',');
}

// Outputs by ID for the action masks, which can name IDs 0 to 31.
std::array<const Output *, 32> outputsById(const Configuration &c)
{
    std::array<const Output *, 32> by{};
    for (const Output &o : c.mtOuts)
        if (o.ID >= 0 && o.ID < 32 && !by[size_t(o.ID)])
            by[size_t(o.ID)] = &o;
    return by;
}

bool communicatorChosen(const Configuration &c)
{
    return c.settings.cbTypeCommunicator == communicator::gsm || c.settings.cbTypeCommunicator == communicator::pstn;
}

bool isDigits(const QString &s)
{
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return !s.isEmpty();
}

// Four dot-separated decimal numbers of 0 to 255, as the address field accepts.
bool isIpv4(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts)
        if (!isDigits(p) || p.size() > 3 || p.toInt() > 255)
            return false;
    return true;
}

// ---- users ----

void userFactoryCode(const Configuration &c, const CheckRule &self, Out &out)
{
    const FactoryCodes &codes = FactoryCodes::current();
    for (const User &u : c.mtUsers) {
        const QString code = u.PASSW.str().trimmed();
        if (u.VISIBLE && !code.isEmpty() && (code == codes.admin || code == codes.user))
            add(out, self, userRecord(u));
    }
}

void userCodeEmpty(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const User &u : c.mtUsers)
        if (u.VISIBLE && u.CHECK && u.PASSW.str().trimmed().isEmpty())
            add(out, self, userRecord(u));
}

void userCodeShared(const Configuration &c, const CheckRule &self, Out &out)
{
    for (int i = 0; i < c.mtUsers.size(); ++i) {
        const User &u = c.mtUsers.at(i);
        if (!u.VISIBLE || u.PASSW.str().trimmed().isEmpty())
            continue;
        for (int j = 0; j < i; ++j) {
            const User &e = c.mtUsers.at(j);
            if (e.VISIBLE && e.ID != u.ID && e.PASSW == u.PASSW) {
                add(out, self, userRecord(u), {QString::number(e.ID)});
                break;
            }
        }
    }
}

void userSmsNoPhone(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const User &u : c.mtUsers)
        if (u.VISIBLE && u.CHECKSMS && u.NUMPHONE.str().trimmed().size() < 3)
            add(out, self, userRecord(u));
}

void userSmsNoLevel(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const User &u : c.mtUsers)
        if (u.VISIBLE && u.CHECKSMS && (u.IDLEVELINF & 7) == 0)
            add(out, self, userRecord(u));
}

// ---- zones ----

// A zone that is on and verifies against an adjacent zone (automatic,
// type B or C); type A compares with itself and needs none.
bool usesAdjacentZone(const Zone &z)
{
    return z.CHECK && z.IDTYPEZONE == zoneType::automaticDetectors
           && (z.IDVER == verification::typeB || z.IDVER == verification::typeC);
}

const char *verificationLetter(const Zone &z)
{
    return z.IDVER == verification::typeB ? "B" : "C";
}

void zoneAdjacentMissing(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Zone &z : c.mtZone) {
        if (!usesAdjacentZone(z))
            continue;
        // CONZONE is the adjacent zone's number - 1; any value may come in.
        const bool missing = z.CONZONE < 0 || z.CONZONE >= c.modelSize() || !zoneById(c, z.CONZONE + 1);
        // Type C needs another zone; type B may name the zone itself.
        if (missing || (z.IDVER == verification::typeC && z.CONZONE + 1 == z.ID))
            add(out, self, zoneRecord(z), {QString::fromLatin1(verificationLetter(z))});
    }
}

void zoneAdjacentOff(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Zone &z : c.mtZone) {
        if (!usesAdjacentZone(z) || z.CONZONE < 0 || z.CONZONE >= c.modelSize() || z.CONZONE + 1 == z.ID)
            continue;
        const Zone *a = zoneById(c, z.CONZONE + 1);
        if (a && !a->CHECK)
            add(out, self, zoneRecord(z), {QString::number(a->ID), QString::fromLatin1(verificationLetter(z))});
    }
}

// ---- outputs ----

bool isPanelOutput(const Output &o)
{
    return o.ID >= 1 && o.ID <= 8;
}

void outputZoneOff(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Output &o : c.mtOuts) {
        if (!isPanelOutput(o) || !o.CHECK)
            continue;
        const QString off = zonesWhere(c, o.ADDEDZONE, [](const Zone &z) { return !z.CHECK; });
        if (!off.isEmpty())
            add(out, self, outputRecord(o), {off});
    }
}

void outputTypeNotAllowed(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Output &o : c.mtOuts) {
        if (!isPanelOutput(o) || !o.CHECK)
            continue;
        // Sirens notify only; the relays and C outputs take every other type.
        const bool siren = o.ID <= 2;
        const bool allowed = siren ? o.IDTYPEOUTS == outputType::notification
                                   : (o.IDTYPEOUTS == outputType::general || o.IDTYPEOUTS == outputType::fireExtinguishing
                                      || o.IDTYPEOUTS == outputType::usedInScenario);
        if (!allowed)
            add(out, self, outputRecord(o));
    }
}

// ---- scenarios ----

struct ScenarioState {
    std::array<bool, capacity::scenarios + 1> visible{};
    std::array<bool, capacity::scenarios + 1> started{};
    std::array<bool, capacity::scenarios + 1> acting{};
};

ScenarioState scenarioState(const Configuration &c)
{
    ScenarioState s;
    for (const Scenario &r : c.mtScenario)
        if (r.ID >= 1 && r.ID <= capacity::scenarios && r.VISIBLE) {
            s.visible[size_t(r.ID)] = true;
            s.started[size_t(r.ID)] = s.started[size_t(r.ID)] || r.CHECK;
        }
    for (const Stage &st : c.mtStage)
        if (st.VISIBLE && st.IDSCENARIO >= 1 && st.IDSCENARIO <= capacity::scenarios)
            s.acting[size_t(st.IDSCENARIO)] = true;
    return s;
}

void scenarioNoStart(const Configuration &c, const CheckRule &self, Out &out)
{
    const ScenarioState s = scenarioState(c);
    for (int id = 1; id <= capacity::scenarios; ++id)
        if (s.visible[size_t(id)] && !s.started[size_t(id)])
            add(out, self, {K::Scenario, id, 0, {}});
}

void scenarioNoAction(const Configuration &c, const CheckRule &self, Out &out)
{
    const ScenarioState s = scenarioState(c);
    for (int id = 1; id <= capacity::scenarios; ++id)
        if (s.visible[size_t(id)] && !s.acting[size_t(id)])
            add(out, self, {K::Scenario, id, 0, {}});
}

CheckRecord startRecord(const Scenario &s)
{
    return {K::StartMethod, s.ID, s.IDACTION, {}};
}

bool isStartMethodOn(const Scenario &s)
{
    return s.VISIBLE && s.CHECK;
}

void startNoZone(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Scenario &s : c.mtScenario)
        if (isStartMethodOn(s) && conditionTakesZones(s.IDACTION) && (s.NUMZONES & c.zoneMask()) == 0)
            add(out, self, startRecord(s));
}

void startZoneOff(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Scenario &s : c.mtScenario) {
        if (!isStartMethodOn(s) || !conditionTakesZones(s.IDACTION))
            continue;
        const QString off = zonesWhere(c, s.NUMZONES, [](const Zone &z) { return !z.CHECK; });
        if (!off.isEmpty())
            add(out, self, startRecord(s), {off});
    }
}

void startZoneKind(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Scenario &s : c.mtScenario) {
        if (!isStartMethodOn(s) || !conditionTakesZones(s.IDACTION))
            continue;
        const int condition = s.IDACTION;
        const QString wrong = zonesWhere(c, s.NUMZONES, [condition](const Zone &z) {
            return z.CHECK && !zoneMayStart(z, condition);
        });
        if (!wrong.isEmpty())
            add(out, self, startRecord(s), {wrong});
    }
}

void startMethodLimit(const Configuration &c, const CheckRule &self, Out &out)
{
    int on = 0;
    const Scenario *first = nullptr;
    for (const Scenario &s : c.mtScenario)
        if (isStartMethodOn(s) && ++on == capacity::startMethodsOn + 1)
            first = &s;
    if (first)
        add(out, self, startRecord(*first), {QString::number(on)});
}

// Visible actions of visible scenarios that switch an output.
template <class F>
void forSwitchingActions(const Configuration &c, F f)
{
    const ScenarioState s = scenarioState(c);
    for (const Stage &st : c.mtStage)
        if (st.VISIBLE && st.IDSCENARIO >= 1 && st.IDSCENARIO <= capacity::scenarios && s.visible[size_t(st.IDSCENARIO)]
            && actionSwitchesOutput(st.IDPARAM))
            f(st, CheckRecord{K::Action, st.IDSCENARIO, st.ID, {}});
}

// Output numbers of the action's mask whose output `pick` accepts (nullptr
// for an output that does not exist), "9,17".
template <class P>
QString outputsWhere(const std::array<const Output *, 32> &by, int mask, P pick)
{
    QStringList list;
    for (int k = 0; k < 32; ++k)
        if ((quint32(mask) >> k & 1) && pick(by[size_t(k)]))
            list << QString::number(k);
    return list.join(u',');
}

void actionNoOutput(const Configuration &c, const CheckRule &self, Out &out)
{
    forSwitchingActions(c, [&](const Stage &st, const CheckRecord &rec) {
        if (st.NUMOUTS == 0)
            add(out, self, rec);
    });
}

void actionSeveralOutputs(const Configuration &c, const CheckRule &self, Out &out)
{
    const auto by = outputsById(c);
    forSwitchingActions(c, [&](const Stage &st, const CheckRecord &rec) {
        if (std::popcount(quint32(st.NUMOUTS)) > 1)
            add(out, self, rec, {outputsWhere(by, st.NUMOUTS, [](const Output *) { return true; })});
    });
}

template <class P>
void actionOutputsWhere(const Configuration &c, const CheckRule &self, Out &out, P pick)
{
    const auto by = outputsById(c);
    forSwitchingActions(c, [&](const Stage &st, const CheckRecord &rec) {
        const QString list = outputsWhere(by, st.NUMOUTS, pick);
        if (!list.isEmpty())
            add(out, self, rec, {list});
    });
}

void actionOutputMissing(const Configuration &c, const CheckRule &self, Out &out)
{
    actionOutputsWhere(c, self, out, [](const Output *o) { return !o || o->ID == 0; });
}

void actionOutputOff(const Configuration &c, const CheckRule &self, Out &out)
{
    actionOutputsWhere(c, self, out, [](const Output *o) { return o && o->ID != 0 && !o->CHECK; });
}

void actionOutputNotScenario(const Configuration &c, const CheckRule &self, Out &out)
{
    actionOutputsWhere(c, self, out, [](const Output *o) { return o && o->ID != 0 && o->IDTYPEOUTS != outputType::usedInScenario; });
}

// ---- communication ----

// Channels in use while a communicator is chosen: what the panel dials.
template <class F>
void forChannelsInUse(const Configuration &c, F f)
{
    if (!communicatorChosen(c))
        return;
    for (const Channel &ch : c.mtComm)
        if (ch.VISIBLE)
            f(ch);
}

void communicatorNoChannel(const Configuration &c, const CheckRule &self, Out &out)
{
    bool any = false;
    forChannelsInUse(c, [&](const Channel &) { any = true; });
    if (communicatorChosen(c) && !any)
        add(out, self, {K::Communicator, 0, 0, {}});
}

QString channelTypeName(int type)
{
    return type == 1 ? QStringLiteral("GPRS") : type == 2 ? QStringLiteral("PSTN") : QStringLiteral("-");
}

void channelTypeMismatch(const Configuration &c, const CheckRule &self, Out &out)
{
    const int comm = c.settings.cbTypeCommunicator;
    forChannelsInUse(c, [&](const Channel &ch) {
        if (ch.IDTYPECAN != comm)
            add(out, self, channelRecord(ch),
                {channelTypeName(ch.IDTYPECAN), comm == 1 ? QStringLiteral("K-GSM") : QStringLiteral("K-PSTN")});
    });
}

bool addressUnset(const Channel &ch)
{
    const QString a = ch.GSMIPADDR.str().trimmed();
    return a.isEmpty() || a == QLatin1String("000.000.000.000");
}

void channelNoAddress(const Configuration &c, const CheckRule &self, Out &out)
{
    forChannelsInUse(c, [&](const Channel &ch) {
        if (ch.IDTYPECAN == channelType::gprs && addressUnset(ch))
            add(out, self, channelRecord(ch));
    });
}

void channelBadAddress(const Configuration &c, const CheckRule &self, Out &out)
{
    forChannelsInUse(c, [&](const Channel &ch) {
        if (ch.IDTYPECAN == channelType::gprs && !addressUnset(ch) && !isIpv4(ch.GSMIPADDR))
            add(out, self, channelRecord(ch), {ch.GSMIPADDR.str()});
    });
}

void channelBadPort(const Configuration &c, const CheckRule &self, Out &out)
{
    forChannelsInUse(c, [&](const Channel &ch) {
        const QString port = ch.GSMPORT.str().trimmed();
        if (ch.IDTYPECAN == channelType::gprs && (!isDigits(port) || port.toInt() > 65535))
            add(out, self, channelRecord(ch));
    });
}

void channelNoNumber(const Configuration &c, const CheckRule &self, Out &out)
{
    forChannelsInUse(c, [&](const Channel &ch) {
        if (ch.IDTYPECAN == channelType::pstn && ch.PSTNPHONENUM.str().trimmed().size() < 3)
            add(out, self, channelRecord(ch));
    });
}

void cidCodeMalformed(const Configuration &c, const CheckRule &self, Out &out)
{
    // An empty code is the editor's way to send nothing for an event; the
    // factory codes share values on purpose (one Contact-ID event, many
    // panel events), so only the form is checked.
    for (int i = 0; i < c.mtCIDCodes.size(); ++i) {
        const CidCode &code = c.mtCIDCodes.at(i);
        const QString value = code.ID.str();
        if (!value.isEmpty() && (value.size() != 4 || !isDigits(value)))
            add(out, self, {K::CidCode, i, 0, code.NAME.str()}, {value});
    }
}

// ---- general settings ----

const GenRun *genRun(const Configuration &c, int id)
{
    for (const GenRun &g : c.mtGenRun)
        if (g.ID == id)
            return &g;
    return nullptr;
}

void dayNightSameTime(const Configuration &c, const CheckRule &self, Out &out)
{
    // The document carries the times as the four arrow controls hold them.
    const Settings &s = c.settings;
    const GenRun *g = genRun(c, 2);
    if (g && g->DEYNIGHT && s.upTimeDayhour == s.upTimeNightHour && s.upTimeDayMinute == s.upTimeNightMinute)
        add(out, self, {K::DayNight, 2, 0, {}},
            {QStringLiteral("%1:%2").arg(s.upTimeDayhour, 2, 10, QLatin1Char('0'))
                 .arg(s.upTimeDayMinute, 2, 10, QLatin1Char('0'))});
}

void delaysWithoutTypeC(const Configuration &c, const CheckRule &self, Out &out)
{
    const GenRun *g = genRun(c, 1);
    if (!g || !g->TIMEACTION)
        return;
    for (const Output &o : c.mtOuts)
        if (isPanelOutput(o) && o.CHECK
            && !zonesWhere(c, o.ADDEDZONE, [](const Zone &z) { return z.CHECK && hasTypeCVerification(z); })
                    .isEmpty())
            return;
    add(out, self, {K::Delays, 1, 0, {}});
}

// ---- modules ----

QString serialOf(const Device &d)
{
    QString s = d.DEVADDR.str();
    s.replace(u' ', u'0');
    return s;
}

bool serialUnset(const Device &d)
{
    const QString s = serialOf(d);
    return s.isEmpty() || s == QLatin1String("000-000-000");
}

void moduleNoSerial(const Configuration &c, const CheckRule &self, Out &out)
{
    for (const Device &d : c.mtDevice)
        if (d.VISIBLE && serialUnset(d))
            add(out, self, moduleRecord(d));
}

void moduleSerialShared(const Configuration &c, const CheckRule &self, Out &out)
{
    for (int i = 0; i < c.mtDevice.size(); ++i) {
        const Device &d = c.mtDevice.at(i);
        if (!d.VISIBLE || serialUnset(d))
            continue;
        for (int j = 0; j < i; ++j) {
            const Device &e = c.mtDevice.at(j);
            if (e.VISIBLE && serialOf(e) == serialOf(d)) {
                add(out, self, moduleRecord(d), {QString::number(e.ID)});
                break;
            }
        }
    }
}

} // namespace

const std::vector<CheckRule> &configurationCheckRules()
{
    static const std::vector<CheckRule> rules{
        // Zones.
        {"zone-adjacent-missing", E, S::Zones,
         {"Верифікація типу %1, але суміжної зони не вибрано", "Верификация типа %1, но смежная зона не выбрана",
          "Verification type %1 but no adjacent zone is chosen"},
         {"Зона, що увімкнена, з верифікацією типу В або С не має суміжної зони (для типу С — іншої зони).",
          "Включённая зона с верификацией типа В или С не имеет смежной зоны (для типа С — другой зоны).",
          "A zone that is on with verification type B or C has no adjacent zone (for type C: no other zone)."},
         zoneAdjacentMissing},
        {"zone-adjacent-off", E, S::Zones,
         {"Суміжна зона %1 (верифікація типу %2) вимкнена", "Смежная зона %1 (верификация типа %2) выключена",
          "Adjacent zone %1 (verification type %2) is off"},
         {"Суміжна зона зони з верифікацією типу В або С вимкнена.",
          "Смежная зона зоны с верификацией типа В или С выключена.",
          "The adjacent zone of a type B or C zone is off."},
         zoneAdjacentOff},
        // Outputs.
        {"output-zone-off", E, S::Outputs,
         {"Приписані зони вимкнені: %1", "Приписанные зоны выключены: %1", "Assigned zones are off: %1"},
         {"Увімкнений вихід покладається на вимкнену зону.", "Включённый выход полагается на выключенную зону.",
          "An output that is on relies on a zone that is off."},
         outputZoneOff},
        {"output-type-not-allowed", E, S::Outputs,
         {"Вихід не може мати цього типу: сирени S1, S2 — лише «Оповіщення», інші виходи приладу — не «Оповіщення»",
          "Выход не может иметь этот тип: сирены S1, S2 — только «Оповещение», другие выходы прибора — не "
          "«Оповещение»",
          "The output cannot have this type: sirens S1, S2 notify only, the other panel outputs never notify"},
         {"Тип виходу, який редактор для його позиції не пропонує.",
          "Тип выхода, который редактор для его позиции не предлагает.",
          "An output type that the editor does not offer for the output's position."},
         outputTypeNotAllowed},
        // Scenarios.
        {"scenario-no-start", W, S::Scenarios,
         {"Жоден спосіб запуску не увімкнено: сценарій ніколи не запуститься",
          "Ни один способ запуска не включён: сценарий никогда не запустится",
          "No start method is on: the scenario never starts"},
         {"Сценарій без увімкненого способу запуску.", "Сценарий без включённого способа запуска.",
          "A scenario with no start method on."},
         scenarioNoStart},
        {"scenario-no-action", W, S::Scenarios,
         {"Сценарій не має жодної дії", "У сценария нет ни одного действия", "The scenario has no action"},
         {"Сценарій без дій.", "Сценарий без действий.", "A scenario without actions."}, scenarioNoAction},
        {"start-no-zone", W, S::Scenarios,
         {"Спосіб запуску увімкнено, але зону не вибрано: він не спрацює",
          "Способ запуска включён, но зона не выбрана: он не сработает",
          "The start method is on but has no zone: it never fires"},
         {"Увімкнений спосіб запуску, що залежить від зон, без зони.",
          "Включённый способ запуска, зависящий от зон, без зоны.",
          "A start method that depends on zones is on without a zone."},
         startNoZone},
        {"start-zone-off", E, S::Scenarios,
         {"Зони вимкнені: %1", "Зоны выключены: %1", "Zones are off: %1"},
         {"Увімкнений спосіб запуску покладається на вимкнену зону.",
          "Включённый способ запуска полагается на выключенную зону.",
          "A start method that is on relies on a zone that is off."},
         startZoneOff},
        {"start-zone-kind", E, S::Scenarios,
         {"Зони %1 не того типу, якого потребує цей спосіб запуску",
          "Зоны %1 не того типа, который нужен этому способу запуска",
          "Zones %1 are not of the type this start method needs"},
         {"Пожежа — лише ручні й автоматичні зони, передпожежа — лише автоматичні, умови входу — лише входи "
          "«Задіяно в сценарії».",
          "Пожар — только ручные и автоматические зоны, предпожар — только автоматические, условия входа — только "
          "входы «Задействовано в сценарии».",
          "Fire takes manual and automatic zones, pre-fire automatic zones, the input conditions inputs used in "
          "scenarios only."},
         startZoneKind},
        {"start-method-limit", E, S::Scenarios,
         {"Увімкнено %1 способів запуску, прилад приймає не більше 32",
          "Включено %1 способов запуска, прибор принимает не более 32",
          "%1 start methods are on, the panel takes at most 32"},
         {"Понад 32 увімкнені способи запуску в усіх сценаріях.", "Более 32 включённых способов запуска во всех "
          "сценариях.", "More than 32 start methods on over all scenarios."},
         startMethodLimit},
        {"action-no-output", W, S::Scenarios,
         {"Дія перемикає вихід, але вихід не вибрано", "Действие переключает выход, но выход не выбран",
          "The action switches an output but names none"},
         {"Дія «Активація виходу» або «Деактивація виходу» без виходу.",
          "Действие «Активация выхода» или «Деактивация выхода» без выхода.",
          "An activate or deactivate action that names no output."},
         actionNoOutput},
        {"action-several-outputs", E, S::Scenarios,
         {"Дія називає кілька виходів (%1), а перемикає лише один",
          "Действие называет несколько выходов (%1), а переключает только один",
          "The action names several outputs (%1) but switches one only"},
         {"Дія з кількома виходами.", "Действие с несколькими выходами.", "An action that names several outputs."},
         actionSeveralOutputs},
        {"action-output-missing", E, S::Scenarios,
         {"Виходу %1 немає (модуль видалено?)", "Выхода %1 нет (модуль удалён?)",
          "Output %1 does not exist (module removed?)"},
         {"Дія називає вихід, якого немає.", "Действие называет выход, которого нет.",
          "An action names an output that does not exist."},
         actionOutputMissing},
        {"action-output-off", E, S::Scenarios,
         {"Вихід %1 вимкнений", "Выход %1 выключен", "Output %1 is off"},
         {"Дія називає вимкнений вихід.", "Действие называет выключенный выход.",
          "An action names an output that is off."},
         actionOutputOff},
        {"action-output-not-scenario", E, S::Scenarios,
         {"Вихід %1 не має типу «Задіяно в сценарії»", "Выход %1 не имеет типа «Задействовано в сценарии»",
          "Output %1 is not of the type used in scenario"},
         {"Дія називає вихід іншого типу, ніж «Задіяно в сценарії».",
          "Действие называет выход другого типа, чем «Задействовано в сценарии».",
          "An action names an output that is not of the type used in scenario."},
         actionOutputNotScenario},
        // Users.
        {"user-factory-code", W, S::Users,
         {"Код доступу досі заводський", "Код доступа всё ещё заводской", "The access code is still the factory code"},
         {"Код доступу користувача дорівнює заводському коду адміністратора або користувача.",
          "Код доступа пользователя равен заводскому коду администратора или пользователя.",
          "A user's access code equals the factory code of the administrator or of a user."},
         userFactoryCode},
        {"user-code-empty", E, S::Users,
         {"Код доступу порожній", "Код доступа пустой", "The access code is empty"},
         {"Увімкнений користувач без коду доступу.", "Включённый пользователь без кода доступа.",
          "A user that is on has no access code."},
         userCodeEmpty},
        {"user-code-shared", E, S::Users,
         {"Код доступу збігається з кодом користувача %1", "Код доступа совпадает с кодом пользователя %1",
          "The access code is the same as user %1's"},
         {"Два користувачі мають однаковий код доступу.", "У двух пользователей одинаковый код доступа.",
          "Two users share an access code."},
         userCodeShared},
        {"user-sms-no-phone", E, S::Users,
         {"SMS-оповіщення увімкнено, але телефонний номер коротший за три символи",
          "SMS-оповещение включено, но телефонный номер короче трёх символов",
          "SMS reports are on but the phone number is shorter than three characters"},
         {"SMS-оповіщення без телефонного номера.", "SMS-оповещение без телефонного номера.",
          "SMS reports without a phone number."},
         userSmsNoPhone},
        {"user-sms-no-level", E, S::Users,
         {"SMS-оповіщення увімкнено, але не вибрано жодного рівня інформування",
          "SMS-оповещение включено, но не выбран ни один уровень информирования",
          "SMS reports are on but no level of information is chosen"},
         {"SMS-оповіщення без рівня інформування.", "SMS-оповещение без уровня информирования.",
          "SMS reports without a level of information."},
         userSmsNoLevel},
        // Communication.
        {"communicator-no-channel", E, S::Communicator,
         {"Комунікатор вибрано, але каналів зв'язку немає", "Коммуникатор выбран, но каналов связи нет",
          "A communicator is chosen but there is no channel"},
         {"Комунікатор без жодного каналу зв'язку.", "Коммуникатор без единого канала связи.",
          "A communicator without any channel."},
         communicatorNoChannel},
        {"channel-type-mismatch", E, S::Communicator,
         {"Канал типу %1 не підходить до комунікатора %2", "Канал типа %1 не подходит к коммуникатору %2",
          "A channel of type %1 does not fit the communicator %2"},
         {"Тип каналу не відповідає вибраному комунікатору.", "Тип канала не соответствует выбранному "
          "коммуникатору.", "A channel's type does not match the chosen communicator."},
         channelTypeMismatch},
        {"channel-no-address", E, S::Communicator,
         {"IP-адресу ПЦС не задано", "IP-адрес ПЦН не задан", "The PCN IP address is not set"},
         {"Канал GPRS без IP-адреси.", "Канал GPRS без IP-адреса.", "A GPRS channel without an IP address."},
         channelNoAddress},
        {"channel-bad-address", E, S::Communicator,
         {"Неправильна IP-адреса ПЦС «%1»", "Неправильный IP-адрес ПЦН «%1»", "Incorrect PCN IP address \"%1\""},
         {"Канал GPRS з неправильною IP-адресою.", "Канал GPRS с неправильным IP-адресом.",
          "A GPRS channel with an address that is not a valid IPv4 address."},
         channelBadAddress},
        {"channel-bad-port", E, S::Communicator,
         {"Порт ПЦС не задано або він більший за 65535", "Порт ПЦН не задан или больше 65535",
          "The PCN port is not set or above 65535"},
         {"Канал GPRS без порту або з портом понад 65535.", "Канал GPRS без порта или с портом больше 65535.",
          "A GPRS channel without a port or with a port above 65535."},
         channelBadPort},
        {"channel-no-number", E, S::Communicator,
         {"Телефонний номер ПЦС коротший за три символи", "Телефонный номер ПЦН короче трёх символов",
          "The PCN phone number is shorter than three characters"},
         {"Канал PSTN без телефонного номера.", "Канал PSTN без телефонного номера.",
          "A PSTN channel without a phone number."},
         channelNoNumber},
        {"cid-code-malformed", W, S::Communicator,
         {"Код «%1» не з чотирьох цифр", "Код «%1» не из четырёх цифр", "Code \"%1\" is not four digits"},
         {"Код події Contact-ID, що не порожній і не з чотирьох цифр.",
          "Код события Contact-ID, который не пуст и не из четырёх цифр.",
          "A Contact-ID event code that is neither empty nor four digits."},
         cidCodeMalformed},
        // General settings.
        {"day-night-same-time", W, S::GeneralSettings,
         {"Режим «День/Ніч» увімкнено, а день і ніч починаються разом о %1",
          "Режим «День/Ночь» включён, а день и ночь начинаются вместе в %1",
          "Day/night mode is on but day and night both start at %1"},
         {"Режим «День/Ніч» з однаковим часом початку дня і ночі.",
          "Режим «День/Ночь» с одинаковым временем начала дня и ночи.",
          "Day/night mode with equal start times of day and night."},
         dayNightSameTime},
        {"delays-without-type-c", W, S::GeneralSettings,
         {"Затримки увімкнено, але жоден вихід не має зони з верифікацією типу С: вони ні на що не впливають",
          "Задержки включены, но ни у одного выхода нет зоны с верификацией типа С: они ни на что не влияют",
          "Delays are on but no output has a zone with verification type C: they have no effect"},
         {"Затримки для зон типу С увімкнено, а жоден увімкнений вихід не має увімкненої зони типу С.",
          "Задержки для зон типа С включены, а ни у одного включённого выхода нет включённой зоны типа С.",
          "Delays for type C zones are on but no output that is on has a type C zone that is on."},
         delaysWithoutTypeC},
        // Modules.
        {"module-no-serial", E, S::Modules,
         {"Серійний номер модуля не задано", "Серийный номер модуля не задан",
          "The module's serial number is not set"},
         {"Приписаний модуль із серійним номером 000-000-000.", "Приписанный модуль с серийным номером 000-000-000.",
          "An assigned module with the serial number 000-000-000."},
         moduleNoSerial},
        {"module-serial-shared", E, S::Modules,
         {"Серійний номер збігається з модулем %1", "Серийный номер совпадает с модулем %1",
          "The serial number is the same as module %1's"},
         {"Два модулі мають однаковий серійний номер.", "У двух модулей одинаковый серийный номер.",
          "Two modules share a serial number."},
         moduleSerialShared},
    };
    return rules;
}

} // namespace olvec
