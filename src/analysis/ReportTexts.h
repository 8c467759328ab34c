/*
 * Holds the fixed wording of the printed report as constants with a Ukrainian, a Russian and an
 * English text, in that order. A constant is called with a Language to pick its text, and markers
 * such as %1 are filled afterwards, so a marker has to be present in all three translations. The
 * constants are inline constexpr, which lets several source files include the header without
 * clashing definitions. There is no state here and no order of calls beyond choosing the language
 * before filling the markers.
 */
#pragma once

#include "model/Language.h"

// Texts of the configuration report. The labels that the editor's panels
// show are the same words, so that the report reads like the editor.
namespace olvec::reportTexts {

inline constexpr Tr title{"Конфігурація приладу", "Конфигурация прибора", "Panel configuration"};
inline constexpr Tr model{"Модель", "Модель", "Model"};
inline constexpr Tr variant{"Варіант", "Вариант", "Variant"};
inline constexpr Tr source{"Джерело", "Источник", "Source"};
inline constexpr Tr printed{"Дата і час друку", "Дата и время печати", "Printed on"};
inline constexpr Tr program{"Версія програми", "Версия программы", "Program version"};
// This and the next three texts read as the value beside the "Source" label, hence the lower case.
// With the name site.xml the English text becomes "file site.xml".
inline constexpr Tr sourceFile{"файл %1", "файл %1", "file %1"};
inline constexpr Tr sourcePanel{"прилад (%1)", "прибор (%1)", "panel (%1)"};
inline constexpr Tr sourceNew{"нова конфігурація", "новая конфигурация", "new configuration"};
inline constexpr Tr sourceFactory{"заводські налаштування", "заводские настройки", "factory settings"};
// %1 is the page and %2 the number of pages, so page 2 of 5 gives "Page 2 of 5". The numbered
// markers let a translation change their order, but swapping the numbers themselves would print
// "Page 5 of 2".
inline constexpr Tr page{"Сторінка %1 з %2", "Страница %1 из %2", "Page %1 of %2"};
// The configuration's fingerprint, as the site book names its versions.
inline constexpr Tr fingerprint{"Відбиток конфігурації", "Отпечаток конфигурации", "Configuration fingerprint"};
// Shorter than the header label above, because it shares one footer line with the model and the
// page number. The marker takes the fingerprint itself, as in "Fingerprint 3f2a-91c0-7be4-d215".
inline constexpr Tr fingerprintFoot{"Відбиток %1", "Отпечаток %1", "Fingerprint %1"};
// A whole sentence, since it stands in place of a table and has no title beside it to complete it.
inline constexpr Tr nothingInUse{"Немає записів у використанні.", "Нет записей в использовании.",
                                 "No records in use."};
// This text and codesHidden match the two states of ReportOptions::showCodes. They must not be
// swapped: the reader of a printed copy learns from them whether it has to be kept as a secret.
inline constexpr Tr codesShown{"Коди доступу і PIN-коди показано.", "Коды доступа и PIN-коды показаны.",
                               "Access codes and PINs are shown."};
inline constexpr Tr codesHidden{"Коди доступу і PIN-коди приховано.", "Коды доступа и PIN-коды скрыты.",
                                "Access codes and PINs are hidden."};
inline constexpr Tr yes{"так", "да", "yes"};
inline constexpr Tr no{"ні", "нет", "no"};
inline constexpr Tr signedBy{"Налаштував (ПІБ, підпис)", "Настроил (ФИО, подпись)", "Configured by (name, signature)"};
inline constexpr Tr acceptedBy{"Прийняв (ПІБ, підпис)", "Принял (ФИО, подпись)", "Accepted by (name, signature)"};
inline constexpr Tr date{"Дата", "Дата", "Date"};

// Column titles of the values a summary joins.
inline constexpr Tr name{"Назва", "Название", "Name"};
inline constexpr Tr zoneType{"Тип зони", "Тип зоны", "Zone type"};
inline constexpr Tr verification{"Верифікація зони", "Верификация зоны", "Zone verification"};
// The unit is part of the title, so a value under it can be a bare number. Changing the unit here
// without converting the values would make them wrong by a factor of 60.
inline constexpr Tr verificationTime{"Час верифікації, хв", "Время верификации, мин", "Verification time, min"};
inline constexpr Tr adjacentZone{"Суміжна зона", "Смежная зона", "Adjacent zone"};
inline constexpr Tr inputType{"Тип входу", "Тип входа", "Input type"};
inline constexpr Tr outputName{"Назва виходу", "Название выхода", "Output name"};
inline constexpr Tr outputType{"Тип виходу", "Тип выхода", "Output type"};
inline constexpr Tr delayMinutes{"Затримка, хв", "Задержка, мин", "Delay, min"};
inline constexpr Tr assignedZones{"Приписані зони", "Приписанные зоны", "Assigned zones"};
inline constexpr Tr deviceName{"Назва пристрою", "Название устройства", "Device name"};
inline constexpr Tr deviceType{"Тип пристрою", "Тип устройства", "Device type"};
inline constexpr Tr serialNumber{"Серійний номер пристрою", "Серийный номер устройства", "Device serial number"};
inline constexpr Tr privileges{"Повноваження", "Полномочия", "Privileges"};
// Values under this title are secrets, like those beside pin1 and pin2: maskedCode takes their
// place unless ReportOptions::showCodes is set.
inline constexpr Tr accessCode{"Код доступу", "Код доступа", "Access code"};
inline constexpr Tr phoneNumber{"Телефонний номер", "Телефонный номер", "Phone number"};
inline constexpr Tr notificationLevel{"Рівень інформування", "Уровень информирования", "Notification level"};
// The Ukrainian and Russian adjectives of the three levels are masculine to agree with the word
// for "level" in notificationLevel. Rewording that title with a noun of another gender means
// changing these too.
inline constexpr Tr levelHigh{"високий", "высокий", "high"};
inline constexpr Tr levelMiddle{"середній", "средний", "medium"};
inline constexpr Tr levelLow{"низький", "низкий", "low"};
inline constexpr Tr startCondition{"Умова запуску", "Условие запуска", "Start condition"};
inline constexpr Tr zones{"Зони", "Зоны", "Zones"};
inline constexpr Tr actionKind{"Тип дії", "Тип действия", "Action type"};
inline constexpr Tr actionParameter{"Параметр", "Параметр", "Parameter"};
// Here the unit goes with the value instead of the title: 30 becomes "30 s". Under a title that
// already names seconds the unit would appear twice.
inline constexpr Tr seconds{"%1 с", "%1 с", "%1 s"};
inline constexpr Tr startMethods{"Способи запуску", "Способы запуска", "Start methods"};
inline constexpr Tr actions{"Дії", "Действия", "Actions"};
inline constexpr Tr noActions{"Дій немає.", "Действий нет.", "No actions."};
inline constexpr Tr noStartMethods{"Жоден спосіб запуску не увімкнено.", "Ни один способ запуска не включён.",
                                   "No start method is on."};
// The Ukrainian and Russian words equal those of actionParameter, but the English differs,
// "Setting" against "Parameter", so the two constants cannot be merged. This one also passes Tr a
// fourth text.
inline constexpr Tr setting{"Параметр", "Параметр", "Setting", "setting"};
inline constexpr Tr value{"Значення", "Значение", "Value"};
inline constexpr Tr channelType{"Тип", "Тип", "Type"};
// The abbreviation for the receiving station changes with the language: ПЦС, ПЦН and CMS.
// serverPort uses the same three, and they have to stay alike for the two labels to be read as one
// address.
inline constexpr Tr serverAddress{"IP-адреса ПЦС", "IP-адрес ПЦН", "CMS IP address"};
inline constexpr Tr serverPort{"Порт ПЦС", "Порт ПЦН", "CMS port"};
inline constexpr Tr channelPhone{"№ телефону", "№ телефона", "Phone No."};
inline constexpr Tr dialling{"Набор", "Набор", "Dialling"};
inline constexpr Tr tone{"Тон", "Тон", "Tone"};
inline constexpr Tr pulse{"Імп", "Имп", "Pulse"};
inline constexpr Tr lineSearch{"Пошук телефонної лінії", "Поиск телефонной линии", "Phone line detection"};
inline constexpr Tr channels{"Канали зв'язку", "Каналы связи", "Channels"};
// The title promises differences only, so a code equal to its factory value does not belong under
// it. factoryCode titles the value to compare with.
inline constexpr Tr cidCodes{"Коди Подій (Contact-ID), відмінні від заводських",
                             "Коды событий (Contact-ID), отличные от заводских",
                             "Event codes (Contact-ID) that differ from the factory ones"};
// Says outright that no code differs; an empty table under the title above could be taken for
// missing data.
inline constexpr Tr cidAllFactory{"Усі коди подій заводські.", "Все коды событий заводские.",
                                  "All event codes are the factory ones."};
inline constexpr Tr factoryCode{"Заводський код", "Заводской код", "Factory code"};

// Communicator settings, as the page's labels read.
inline constexpr Tr communicator{"Комунікатор", "Коммуникатор", "Communicator"};
inline constexpr Tr testInterval{"Інтервал тесту, хв", "Интервал теста, мин", "Test interval, min"};
inline constexpr Tr webServer{"Включити роботу з web-Сервером", "Включить работу с web-Сервером", "Enable web server"};
inline constexpr Tr protocol{"Протокол зв'язку", "Протокол связи", "Communication protocol"};
inline constexpr Tr objectNumber{"Об'єктовий номер", "Объектовый номер", "Account number"};
inline constexpr Tr hiddenNumber{"Прихований номер", "Скрытый номер", "Hidden number"};
inline constexpr Tr accessPoint1{"Точка доступу SIM 1", "Точка доступа SIM 1", "SIM 1 access point"};
inline constexpr Tr pin1{"PIN SIM 1", "PIN SIM 1", "PIN SIM 1"};
inline constexpr Tr accessPoint2{"Точка доступу SIM 2", "Точка доступа SIM 2", "SIM 2 access point"};
inline constexpr Tr pin2{"PIN SIM 2", "PIN SIM 2", "PIN SIM 2"};

// General settings, as the page's labels read.
inline constexpr Tr faultDelay{"Затримка виходу \"Несправність\", с", "Задержка выхода \"Неисправность\", с",
                               "\"Fault\" output delay, s"};
// Minutes here, as in fireDelay and alarmCommDelay, while faultDelay just above is in seconds: a 5
// means five minutes under this label and five seconds under that one.
inline constexpr Tr mainsFailure{"Час визначення несправності мережі 220 В, хв.",
                                 "Время определения неисправности сети 220 В, мин.",
                                 "Mains 220 V fault detection time, min."};
inline constexpr Tr notifyNewFires{"Повторне увімкнення вимкненого оповіщення при новій пожежі",
                                   "Повторное включение отключенного оповещения при новом пожаре",
                                   "Re-activate silenced sirens on a new fire"};
inline constexpr Tr groundControl{"Контроль заземлення", "Контроль заземления", "Earth fault supervision"};
inline constexpr Tr useDelays{"Використання затримок", "Использование задержек", "Use delays"};
// The escaped quotes are part of the text. The report keeps texts plain, so they are stored as
// ordinary characters and not as HTML entities, which the renderer would escape a second time.
inline constexpr Tr fireDelay{"Затримка виходу \"ПОЖЕЖА\", хв.", "Задержка выхода \"ПОЖАР\", мин.",
                              "\"FIRE\" output delay, min."};
inline constexpr Tr alarmCommDelay{"Затримка передавання тривоги комунікатором, хв.",
                                   "Задержка передачи тревоги коммуникатором, мин.",
                                   "Communicator alarm transmission delay, min."};
// The quoted mode words return in dayTime and nightTime, so renaming a mode in one language means
// changing those labels as well.
inline constexpr Tr dayNight{"Режим \"ДЕНЬ\"/\"НІЧ\"", "Режим \"ДЕНЬ\"/\"НОЧЬ\"", "\"DAY\"/\"NIGHT\" mode"};
inline constexpr Tr dayTime{"Час \"ДЕНЬ\"", "Время \"ДЕНЬ\"", "\"DAY\" time"};
inline constexpr Tr nightTime{"Час \"НІЧ\"", "Время \"НОЧЬ\"", "\"NIGHT\" time"};
inline constexpr Tr logLanguage{"Мова журналу подій", "Язык журнала событий", "Event log language"};

// The cause-and-effect part.
inline constexpr Tr effects{"Наслідки", "Следствия", "Effects"};
// Covers both directions, switching on and switching off, so it is true only when no cause has an
// effect of either kind.
inline constexpr Tr noCauses{"Жодна причина нічого не вмикає і не вимикає.", "Ни одна причина ничего не включает и не выключает.",
                             "No cause switches anything on or off."};
inline constexpr Tr notes{"Примітки", "Примечания", "Notes"};

} // namespace olvec::reportTexts
