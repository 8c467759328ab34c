#pragma once

#include <QChar>
#include <QString>

// Key filters of the edit fields and the IP address normaliser: pure
// functions, so that the pages and the section logic share one rule.
//
// Keys arrive as the character the key produces: printable characters as
// themselves, Backspace and the clipboard shortcuts as their control
// characters (below). A page translates its key events into these.
namespace olvec::keys {

inline constexpr QChar Backspace{0x08};
inline constexpr QChar CtrlC{0x03};
inline constexpr QChar CtrlV{0x16};
inline constexpr QChar CtrlX{0x18};

// The field as the key finds it. The caret stands at selStart (0 = before
// the first character); selLength characters from there are selected.
struct EditText {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// Why a key was cancelled; each reason has its message.
enum class Refusal {
    None,
    PhoneKey,     // not a digit, "+" (or the pause mark) of a phone number
    PlusPosition, // "+" elsewhere than at the start, or a key in front of it
    DigitOnly,    // not a digit in a digits-only field
};

struct KeyResult {
    bool accepted = false;
    Refusal refusal = Refusal::None;
    // The field after the key: unchanged when the key is cancelled, and for
    // the clipboard keys, whose effect the edit itself carries out.
    QString text;
    int caret = 0;
};

// Station number of a PSTN channel: digits, "+" only at the start, and the
// pause mark "D" (typed "d" or "D", shown as a capital).
KeyResult CheckPhonePause(const EditText &field, QChar key, int maxLength = 0);
// A user's phone number: the same rule without the pause mark.
KeyResult CheckPhone(const EditText &field, QChar key, int maxLength = 0);
// Digits-only fields: port, object and hidden numbers, PINs, codes.
KeyResult CheckDigit(const EditText &field, QChar key, int maxLength = 0);
bool CheckDigit(QChar key);

// Normalises an address typed into the "999.999.999.999" mask: blanks
// removed, four groups split at the dots (the fourth takes the rest), each
// padded on the left with "0" to three places. "" gives "000.000.000.000".
QString FormatIP(const QString &text);
// Four dot-separated decimal numbers 0 to 255 (blanks at the ends ignored).
bool CheckIP(const QString &text);
// A dot typed into that mask, `field` as the mask shows it (a blank for an
// empty place): the group being typed ends with the digits before the caret,
// padded on the left with "0" as FormatIP does, and the next group comes
// selected, so that what is typed next replaces it. In the last group the
// caret goes to the end. At the start of a group (nothing typed in it yet,
// also right after a full group moved the caret on) the dot does nothing.
EditText endAddressGroup(const EditText &field);

// A number field bounded above while typing: a value above `max` becomes
// `max`; any other text stays as it is.
QString boundAbove(const QString &text, int max);
// A number field bounded below on leaving it: text that is no number
// counts as 0; a value below `min` becomes `min`.
QString boundBelow(const QString &text, int min);

} // namespace olvec::keys
