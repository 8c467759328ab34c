/*
 * Holds the user-visible texts of reading and importing a document, each as one constant with its
 * Ukrainian, Russian and English wording in that order. The first group explains why a document
 * was not read or the import stopped. The second group builds the report of adjusted values: a
 * record text and a value text, each with its own placeholders filled first, become %1 and %2 of a
 * line template. ImportProcedure::Named keeps only a reference to such a text, which stays valid
 * because these constants live as long as the program. Placeholder numbers must mean the same
 * thing in all three wordings, since the caller fills them without regard to language.
 */
#pragma once

#include "model/Language.h"

// Messages of the document reader. %1, %2... are filled in by the caller.
namespace olvec::importTexts {

inline constexpr Tr parseError{"Помилка в документі, рядок %1: %2", "Ошибка в документе, строка %1: %2",
                               "Error in the document, line %1: %2"};
// The encoding takes %1 here, so the line number moves to %2 and the detail to %3, unlike
// parseError, where the line comes first.
inline constexpr Tr encodingError{
    "Документ містить байти, неприпустимі в його кодуванні %1 (рядок %2): %3",
    "Документ содержит байты, недопустимые в его кодировке %1 (строка %2): %3",
    "The document contains bytes that are not valid in its encoding %1 (line %2): %3"};
// Worded as a refusal of the whole document, not of the declaration alone: an entity can expand to
// far more text than the document itself holds.
inline constexpr Tr entitiesRefused{
    "Документ оголошує сутності (рядок %1). Документи конфігурації їх не містять, тому документ не прочитано.",
    "Документ объявляет сущности (строка %1). Документы конфигурации их не содержат, поэтому документ не прочитан.",
    "The document declares entities (line %1). Configuration documents contain none, so it was not read."};
// Concerns attribute declarations, not attributes written on an element. A declaration can supply
// default values, so an element could appear to carry attributes that its tag does not show.
inline constexpr Tr attributesRefused{
    "Документ оголошує атрибути (рядок %1). Документи конфігурації їх не містять, тому документ не прочитано.",
    "Документ объявляет атрибуты (строка %1). Документы конфигурации их не содержат, поэтому документ не прочитан.",
    "The document declares attributes (line %1). Configuration documents contain none, so it was not read."};
// %2 is the largest number still accepted: an element with exactly %2 attributes does not fit this
// message, one with %2 + 1 does.
inline constexpr Tr tooManyAttributes{
    "Елемент у рядку %1 має понад %2 атрибутів. Документи конфігурації таких не містять, тому документ не прочитано.",
    "Элемент в строке %1 имеет более %2 атрибутов. Документы конфигурации таких не содержат, поэтому документ не прочитан.",
    "The element on line %1 has more than %2 attributes. Configuration documents hold none such, so it was not read."};
// Both figures are in bytes, and the limit itself is still allowed, so %1 has to be greater than
// %2 for the text to be true.
inline constexpr Tr tooLarge{"Документ завеликий: %1 байт, допустимо не більше %2 байт.",
                             "Документ слишком большой: %1 байт, допустимо не более %2 байт.",
                             "The document is too large: %1 bytes, at most %2 bytes are accepted."};
inline constexpr Tr unreadable{"Документ не вдалося прочитати.", "Документ не удалось прочитать.",
                               "The document could not be read."};
// %1 is the text as the document has it, not a converted number, so the user can find it there.
inline constexpr Tr notAnInteger{"'%1' не є допустимим цілим числом (рядок %2).",
                                 "'%1' не является допустимым целым числом (строка %2).",
                                 "'%1' is not a valid integer value (line %2)."};
// %1 is the bare element name, as the angle brackets are already in the text. A missing id is an
// error only where requiredId is used; optionalId returns false for it.
inline constexpr Tr missingId{"Елемент <%1> не має атрибута id (рядок %2).",
                              "Элемент <%1> не имеет атрибута id (строка %2).",
                              "Element <%1> has no id attribute (line %2)."};
// A fragment in lower case without a full stop, so that it can follow a colon as the reason, as in
// %2 of cannotOpen.
inline constexpr Tr notRegularFile{"це не звичайний файл", "это не обычный файл", "it is not a regular file"};
inline constexpr Tr notAConfiguration{"Файл %1 не є конфігурацією приладу.",
                                      "Файл %1 не является конфигурацией прибора.",
                                      "The file %1 is not a panel configuration."};
// The counterpart of notAConfiguration for when there is no file name to give.
inline constexpr Tr notAConfigurationDocument{"Документ не є конфігурацією приладу.",
                                              "Документ не является конфигурацией прибора.",
                                              "The document is not a panel configuration."};
inline constexpr Tr cannotOpen{"Не вдалося відкрити файл %1: %2", "Не удалось открыть файл %1: %2",
                               "Cannot open the file %1: %2"};

// A value that the editor's control could not hold, brought within its
// limits: %1 the record, %2 the value's name, %3 as the document had it,
// %4 as it was taken.
inline constexpr Tr changedValue{"%1: %2 \"%3\" → \"%4\"", "%1: %2 \"%3\" → \"%4\"", "%1: %2 \"%3\" → \"%4\""};
// The same for an access code or a PIN, whose values no message shows.
inline constexpr Tr changedSecret{"%1: %2 змінено (значення не показано)", "%1: %2 изменён (значение не показано)",
                                  "%1: %2 changed (value not shown)"};
// A Contact-ID entry of an event the panel does not have: %1 its name.
inline constexpr Tr unknownEvent{"Коди подій: події \"%1\" у приладу немає, її пропущено",
                                 "Коды событий: события \"%1\" у прибора нет, оно пропущено",
                                 "Event codes: the panel has no event \"%1\"; it was left out"};
// Ends in a colon because the report lines follow it.
inline constexpr Tr changedValues{
    "Деякі значення документа виходили за межі, які приймає редактор, і їх змінено:",
    "Некоторые значения документа выходили за пределы, которые принимает редактор, и были изменены:",
    "Some values of the document were outside the limits the editor accepts and were changed:"};
// %1 is the number of changes left out of the list, not the total: with 12 changes and 10 lines
// shown it is 2.
inline constexpr Tr moreChangedValues{"... і ще %1.", "... и ещё %1.", "... and %1 more."};

// The records named in those lines.
inline constexpr Tr zoneRecord{"Зона %1", "Зона %1", "Zone %1"};
inline constexpr Tr outputRecord{"Вихід %1", "Выход %1", "Output %1"};
// Has no placeholder, so Named can leave its args empty.
inline constexpr Tr generalRecord{"Загальні налаштування", "Общие настройки", "General settings"};
inline constexpr Tr scenarioRecord{"Сценарій %1", "Сценарий %1", "Scenario %1"};
// Takes the scenario first, then the action. With args 3 and 5 and the value actionDelayValue,
// changedValue gives a line that begins "Scenario 3, action 5: delay, s".
inline constexpr Tr actionRecord{"Сценарій %1, дія %2", "Сценарий %1, действие %2", "Scenario %1, action %2"};
inline constexpr Tr userRecord{"Користувач %1", "Пользователь %1", "User %1"};
inline constexpr Tr communicatorRecord{"Комунікатор", "Коммуникатор", "Communicator"};
inline constexpr Tr channelRecord{"Канал %1", "Канал %1", "Channel %1"};
// Begins with the same words as unknownEvent, so the report lines about event codes read alike.
inline constexpr Tr cidCodeRecord{"Коди подій, %1", "Коды событий, %1", "Event codes, %1"};
inline constexpr Tr moduleRecord{"Модуль %1", "Модуль %1", "Module %1"};

// The values named in those lines.
inline constexpr Tr nameValue{"назва", "название", "name"};
// The unit belongs to the name because changedValue shows the old and new values as bare numbers.
inline constexpr Tr verificationTimeValue{"час верифікації, хв", "время верификации, мин", "verification time, min"};
inline constexpr Tr adjacentZoneValue{"суміжна зона", "смежная зона", "adjacent zone"};
inline constexpr Tr positionValue{"позиція", "позиция", "position"};
// The remark in brackets gives the reason for the change, which here is the output's use in
// scenarios and not a numeric limit.
inline constexpr Tr assignedZonesValue{"приписані зони (вихід задіяно в сценарії)",
                                       "приписанные зоны (выход задействован в сценарии)",
                                       "assigned zones (the output is used in scenarios)"};
inline constexpr Tr outputDelayValue{"затримка, хв", "задержка, мин", "delay, min"};
inline constexpr Tr fireDelayValue{"затримка виходу \"ПОЖЕЖА\", хв", "задержка выхода \"ПОЖАР\", мин",
                                   "\"FIRE\" output delay, min"};
inline constexpr Tr alarmCommDelayValue{"затримка передавання тривоги комунікатором, хв",
                                        "задержка передачи тревоги коммуникатором, мин",
                                        "communicator alarm transmission delay, min"};
// In seconds, while the output, fire and alarm transmission delays around it are in minutes.
inline constexpr Tr faultDelayValue{"затримка виходу \"Несправність\", с", "задержка выхода \"Неисправность\", с",
                                    "\"Fault\" output delay, s"};
inline constexpr Tr mainsFailureValue{"час визначення несправності мережі 220 В, хв",
                                      "время определения неисправности сети 220 В, мин",
                                      "mains 220 V fault detection time, min"};
// One name covers hour and minute together, as readTime takes a single name for both.
inline constexpr Tr dayTimeValue{"час \"ДЕНЬ\"", "время \"ДЕНЬ\"", "\"DAY\" time"};
inline constexpr Tr nightTimeValue{"час \"НІЧ\"", "время \"НОЧЬ\"", "\"NIGHT\" time"};
inline constexpr Tr actionDelayValue{"затримка, с", "задержка, с", "delay, s"};
// Belongs with changedSecret, as pinValue does; in changedValue the code itself would be shown.
// The Russian verb in changedSecret is masculine to agree with these two names, so a secret of
// another gender would need its own wording.
inline constexpr Tr passwordValue{"код доступу", "код доступа", "access code"};
inline constexpr Tr phoneValue{"телефонний номер", "телефонный номер", "phone number"};
// The SIM number is this name's own %1 and has to be filled in before the name goes into %2 of a
// report line.
inline constexpr Tr accessPointValue{"точка доступу SIM %1", "точка доступа SIM %1", "SIM %1 access point"};
inline constexpr Tr pinValue{"PIN SIM %1", "PIN SIM %1", "PIN SIM %1"};
inline constexpr Tr testIntervalValue{"інтервал тесту, хв", "интервал теста, мин", "test interval, min"};
inline constexpr Tr objectNumberValue{"об'єктовий номер", "объектовый номер", "account number"};
inline constexpr Tr hiddenNumberValue{"прихований номер", "скрытый номер", "hidden number"};
inline constexpr Tr addressValue{"IP-адреса ПЦС", "IP-адрес ПЦН", "CMS IP address"};
inline constexpr Tr portValue{"порт ПЦС", "порт ПЦН", "CMS port"};
inline constexpr Tr stationPhoneValue{"№ телефону", "№ телефона", "phone No.", "import"};
// Says little by itself; cidCodeRecord in front of it tells which entry the code belongs to.
inline constexpr Tr cidCodeValue{"код", "код", "code"};
inline constexpr Tr serialValue{"серійний номер", "серийный номер", "serial number"};

} // namespace olvec::importTexts
