#pragma once

#include "Records.h"

// The panel's codes as the records hold them, its capacities, and the rules
// that follow from the codes alone. The fields stay integers: a document may
// bring any value, and the editor shows what it brings.
namespace olvec {

// Zone::IDTYPEZONE, key into mtTypeZone.
namespace zoneType {
inline constexpr int manualCallPoints = 0;
inline constexpr int automaticDetectors = 1;
inline constexpr int technicalInput = 2;
} // namespace zoneType

// Zone::IDVER, key into mtTypeVer.
namespace verification {
inline constexpr int none = 0;
inline constexpr int typeA = 1;
inline constexpr int typeB = 2;
inline constexpr int typeC = 3;
} // namespace verification

// Zone::IDINPUT: the kind of a technical input.
namespace inputKind {
inline constexpr int fireConfirmation = 0;
inline constexpr int externalPowerControl = 1;
inline constexpr int extinguishingActivationControl = 2;
inline constexpr int extinguishingControl = 3;
inline constexpr int extinguishingFaultControl = 4;
inline constexpr int fireValve = 5;
inline constexpr int usedInScenario = 6;
} // namespace inputKind

// Output::IDTYPEOUTS, key into mtTypeOuts.
namespace outputType {
inline constexpr int general = 0;
inline constexpr int notification = 1; // siren
inline constexpr int fireExtinguishing = 2;
inline constexpr int usedInScenario = 3;
} // namespace outputType

// Device::IDDEVTYPE, key into mtDevType.
namespace moduleType {
inline constexpr int fourOutputs = 0;
inline constexpr int eightRelays = 1;
} // namespace moduleType

// User::IDSECUR, key into mtSecurity; any value but 0 counts as a user.
namespace privilege {
inline constexpr int administrator = 0;
inline constexpr int user = 1;
} // namespace privilege

// Channel::IDTYPECAN, key into mtTypeComm.
namespace channelType {
inline constexpr int none = 0;
inline constexpr int gprs = 1;
inline constexpr int pstn = 2;
} // namespace channelType

// Settings::cbTypeCommunicator, the item of the communicator list.
namespace communicator {
inline constexpr int none = 0;
inline constexpr int gsm = 1;
inline constexpr int pstn = 2;
} // namespace communicator

// Settings::rgModeWork, the monitoring protocol; -1 when none is selected.
namespace protocolMode {
inline constexpr int brix = 0;
inline constexpr int kelt = 1;
inline constexpr int cid = 2;
} // namespace protocolMode

// A communicator dials over channels of its own kind: the editor sets the
// channels' type to the communicator's item.
static_assert(communicator::gsm == channelType::gprs && communicator::pstn == channelType::pstn);

// Scenario::IDACTION, key into mtAction.
namespace startCondition {
inline constexpr int fire = 0;
inline constexpr int preFire = 1;
inline constexpr int outputAlActive = 2;
inline constexpr int panelStartUp = 3;
inline constexpr int mainsFault = 4;
inline constexpr int mainsRestored = 5;
inline constexpr int monitoringStationFault = 6;
inline constexpr int generalFault = 7;
inline constexpr int batteryFault = 8;
inline constexpr int inputTriggered = 9;
inline constexpr int inputOpenCircuit = 10;
inline constexpr int inputShortCircuit = 11;
} // namespace startCondition

// Stage::IDPARAM, key into mtStageType.
namespace actionKind {
inline constexpr int delay = 0;
inline constexpr int activateOutput = 1;
inline constexpr int deactivateOutput = 2;
inline constexpr int repeat = 3;
inline constexpr int pause = 4;
} // namespace actionKind

// What the panel holds.
namespace capacity {
inline constexpr int scenarios = 32;
inline constexpr int startConditions = 12; // start methods per scenario
inline constexpr int actionsPerScenario = 32;
inline constexpr int startMethodsOn = 32;  // switched on over all scenarios
inline constexpr int relaysPerModule = 8;
} // namespace capacity

// An output of type "used in scenario" is switched by actions only: it takes no zones.
inline bool takesZones(const Output &o)
{
    return o.IDTYPEOUTS != outputType::usedInScenario;
}

// Fire, pre-fire and the three input conditions start from zones; the
// others are panel-wide.
constexpr bool conditionTakesZones(int condition)
{
    switch (condition) {
    case startCondition::fire:
    case startCondition::preFire:
    case startCondition::inputTriggered:
    case startCondition::inputOpenCircuit:
    case startCondition::inputShortCircuit:
        return true;
    default:
        return false;
    }
}

// Whether zone `z`, by its type, may start `condition`: fire from call points
// and detectors, pre-fire from detectors, the input conditions from inputs
// given to scenarios. Whether the zone is in use is the caller's concern.
inline bool zoneMayStart(const Zone &z, int condition)
{
    switch (condition) {
    case startCondition::fire:
        return z.IDTYPEZONE == zoneType::manualCallPoints || z.IDTYPEZONE == zoneType::automaticDetectors;
    case startCondition::preFire:
        return z.IDTYPEZONE == zoneType::automaticDetectors;
    case startCondition::inputTriggered:
    case startCondition::inputOpenCircuit:
    case startCondition::inputShortCircuit:
        return z.IDTYPEZONE == zoneType::technicalInput && z.IDINPUT == inputKind::usedInScenario;
    default:
        return false;
    }
}

// Detectors with type C verification: the output delay applies to them.
inline bool hasTypeCVerification(const Zone &z)
{
    return z.IDTYPEZONE == zoneType::automaticDetectors && z.IDVER == verification::typeC;
}

// Types A and B wait a verification time before the alarm.
constexpr bool verificationIsTimed(int idVer)
{
    return idVer == verification::typeA || idVer == verification::typeB;
}

// Activate and deactivate name an output; the other actions do not.
constexpr bool actionSwitchesOutput(int idParam)
{
    return idParam == actionKind::activateOutput || idParam == actionKind::deactivateOutput;
}

} // namespace olvec
