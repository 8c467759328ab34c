#pragma once

#include <QString>
#include <QtGlobal>

// The ranges, lengths and characters that the editor's controls accept. The
// controls take them from here, and so does everything read from a
// document, so that a value read is always one its control can show.
namespace olvec::limits {

struct Range {
    int min;
    int max;

    constexpr bool contains(qint64 v) const { return v >= min && v <= max; }
    // `v` held at the nearest bound.
    constexpr int held(qint64 v) const { return v < min ? min : v > max ? max : int(v); }
};

// Names given by the user: zones, outputs, scenarios, users and modules.
inline constexpr int nameLength = 25;

// Zones.
inline constexpr Range verificationTime{5, 30}; // minutes, verification types A and B

// Outputs.
inline constexpr Range outputDelay{0, 10};      // minutes
inline constexpr int positionLength = 20;       // terminal label, "REL1", "C1"...

// Scenario actions.
inline constexpr Range actionDelay{1, 999};     // seconds
inline constexpr int actionDelayLength = 3;

// General settings.
inline constexpr Range fireDelay{0, 10};        // minutes, "FIRE" output
inline constexpr Range alarmCommDelay{0, 10};   // minutes, alarm transmission
inline constexpr Range faultDelay{0, 100};      // seconds, "fault" output
inline constexpr Range mainsFailure{0, 10};     // minutes
inline constexpr Range hour{0, 23};
inline constexpr Range minute{0, 59};
inline constexpr int outputDelayLength = 2;     // characters of the arrow fields
inline constexpr int mainsFailureLength = 2;
// Three, not two: the delay goes up to 100, which two characters could not hold.
inline constexpr int faultDelayLength = 3;
inline constexpr int timeLength = 2;

// Users.
inline constexpr int passwordLength = 10;       // digits; the field holds 12
// The phone is stored in 15 characters; the field takes no more, so that
// nothing typed is lost on writing.
inline constexpr int userPhoneLength = 15;

// Communicator.
inline constexpr int testIntervalLength = 4;
inline constexpr int testIntervalMax = 1440;    // minutes
inline constexpr int protocolNumberLength = 4;  // object and hidden numbers, digits
inline constexpr int accessPointLength = 21;
inline constexpr int pinLength = 8;             // digits
inline constexpr int addressLength = 15;        // "999.999.999.999"
inline constexpr int portLength = 5;            // digits
inline constexpr int portMax = 65535;
// The station number is stored in 13 characters; the field takes no more.
inline constexpr int stationPhoneLength = 13;
inline constexpr int cidCodeLength = 4; // digits

// The least test interval: 10 minutes on the telephone line (communicator 2,
// K-PSTN), 1 otherwise.
constexpr int testIntervalMin(int communicator)
{
    return communicator == 2 ? 10 : 1;
}

// Modules.
inline constexpr int serialLength = 11;         // "999-999-999", blanks allowed

// What a text control admits.
enum class TextKind {
    Plain,        // any character; control characters (line breaks, tabs) become blanks
    Digits,       // the digits 0 to 9
    Phone,        // digits, "+" only in front
    StationPhone, // as Phone, and "D" for a dialling pause
    Address,      // digits and dots
};

// A document's number as the reader takes it: text that is not a number
// reads as 0; a number too long for any integer reads as the far end on
// its side, so that holding it at a bound picks the nearest one.
qint64 readNumber(const QString &text);

// `text` as a control of `kind` taking `length` characters holds it:
// characters it does not admit dropped (Plain: control characters become
// blanks), then cut to the length (in characters, as FixedText counts).
QString textWithin(const QString &text, TextKind kind, int length);

// A port as its field holds it: digits only, a number above 65535 held there.
QString portWithin(const QString &text);

// A test interval as its field holds it once left: a number from the least
// interval for `communicator` to 1440; text that is not a number counts as 0.
// A text already within is kept as it is.
QString testIntervalWithin(const QString &text, int communicator);

// A serial number in the mask of three groups of three digit places joined
// by "-": hyphens are skipped, other characters that are not digits become
// blanks, the first nine places are taken.
QString serialWithin(const QString &text);

} // namespace olvec::limits
