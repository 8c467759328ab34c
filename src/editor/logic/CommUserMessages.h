/*
 * Holds the texts in Ukrainian, Russian and English, in that order, as constants that every
 * including source shares. Calling one with a Language gives the text for a Dialogs box. Most are
 * picked by the handler that refuses or asks; those in keyMessages go through showRefusal(), which
 * turns the reason given by a key filter into its box.
 */
#pragma once

#include "Dialogs.h"
#include "EditorTexts.h"
#include "KeyFilters.h"
#include "model/Language.h"

// Messages and box titles of the communication and user sections, and of
// the phone and digit key filters that both use. Spellings are the
// program's own; keep them as they are.
namespace olvec::texts {

namespace commMessages {
// Asked only when channels are in use and the new communicator type differs from theirs. Yes takes
// all of them out of use.
inline constexpr Tr resetChannels{"Всі налаштовані канали будуть видалені ",
                                  "Все настроенные каналы будут удалены ",
                                  "All configured channels will be deleted "};
inline constexpr Tr resetChannelsTitle{"Попередження", "Предупреждение", "Wrning", "channels"};
inline constexpr Tr deleteChannel{"Видалити канал зв'язку ?", "Удалить канал связи ?",
                                  "Delete channel communication ?"};
// A reference, not a copy: a change to the shared text changes this title as well.
inline constexpr const Tr &deleteChannelTitle = editorTexts::remove;
// The limits 3 and 21 are written out in the text. A change of the minimum in btnCanWriteOKClick()
// or of the field width has to be repeated here in each language.
inline constexpr Tr phoneLength{"Телефонний номер від 3 до 21 символів", "Телефонный номер от 3 до 21 символов",
                                "The phone number from 3 to 21 characters"};
inline constexpr Tr portEmpty{"Порт ПЦС не може бути пустим", "Порт ПЦН не может быть пустым",
                              "Port PCN can not be empty"};
// Also shown for an address that is all zeros, which counts as not filled in.
inline constexpr Tr addressEmpty{"IP-адреса ПЦС не може бути пустою", "IP-адрес ПЦН не может быть пустой",
                                 "IP-address PCN can not be empty"};
// Used at two moments: while the address is being typed, and again on OK.
inline constexpr Tr addressInvalid{"Неправильна IP адреса", "Неправильный IP адрес", "Incorrect IP address"};
} // namespace commMessages

namespace keyMessages {
inline constexpr Tr phoneKey{"Потрібно вводити цифри або \"+\"", "Нужно вводить цифры или \"+\"",
                             "It is necessary to enter numbers or \"+\""};
inline constexpr Tr plusPosition{"\"+\" може бути тільки на початку номера.",
                                 "\"+\" может быть только в начале номера.",
                                 "\"+\" It can only be at the beginning of numbers."};
inline constexpr Tr digitOnly{"Потрібно вводити тільки цифри.", "Нужно вводить только цифры.",
                              "It is necessary to enter only figures."};

// Shows the message of a cancelled key in an information box.
inline void showRefusal(Dialogs &d, Language lang, keys::Refusal why)
{
    // Each refusal has its own case and there is no default, so a new reason needs a case here or
    // its key is refused without a word. None shows nothing, which lets callers pass on every
    // result unchecked.
    switch (why) {
    case keys::Refusal::PhoneKey: d.information(phoneKey(lang)); break;
    case keys::Refusal::PlusPosition: d.information(plusPosition(lang)); break;
    case keys::Refusal::DigitOnly: d.information(digitOnly(lang)); break;
    case keys::Refusal::None: break;
    }
}
} // namespace keyMessages

namespace userMessages {
inline constexpr Tr cannotDelete{"Видаляти цього користувача не можна!", "Удалять этого пользователя нельзя!",
                                 "Remove this user can not!"};
inline constexpr Tr deleteUser{"Видалити користувача ?", "Удалить пользователя ?", "Delete user ?"};
inline constexpr Tr deleteUserTitle{"Видалити", "Удалить", "Delete", "users"};
inline constexpr Tr codeEmpty{"Код доступу не може бути пустим!", "Код доступа не может быть пустым!",
                              "The access code can not be empty!"};
// The minimum is spelled out as a word, so another limit would mean rewording all three languages.
inline constexpr Tr phoneShort{"Телефонний номер не може бути меньше трьох символів!",
                               "Телефонный номер не может быть меньше трех символов!",
                               "The phone number can not be less than three characters!"};
inline constexpr Tr noLevel{"Рівень інформування. Не вибрано жодного параметра !",
                            "Уровень информирования. Не выбрано ни одного параметра !",
                            "The level of awareness. None selected option !"};
inline constexpr Tr duplicateCode{"Коди доступу користувачів не можуть збігатися !",
                                  "Коды доступа пользователей не могут совпадать !",
                                  "User access codes can not be the same !"};
} // namespace userMessages

} // namespace olvec::texts
