#pragma once

#include "model/Language.h"

// Words of the change list: the editor's section titles and control
// captions, as the pages and their translations show them.
namespace olvec::comparisonTexts {

// ---- sections ----
inline constexpr Tr zones{"Зони", "Зоны", "Zone", "comparison"};
inline constexpr Tr outputs{"Виходи", "Выходы", "Outputs"};
inline constexpr Tr modules{"Приписування пристроїв", "Приписывание устройств", "Assign devices", "comparison"};
inline constexpr Tr users{"Користувачі", "Пользователи", "Users"};
inline constexpr Tr scenarios{"Сценарії", "Сценарии", "Scenarios"};
inline constexpr Tr communicator{"Комунікатор", "Коммуникатор", "Communicator"};
inline constexpr Tr eventCodes{"Коди Подій (Contact-ID)", "Коды событий (Contact-ID)", "Event codes (Contact-ID)"};
inline constexpr Tr general{"Загальні налаштування", "Общие настройки", "General settings"};

// ---- captions ----
inline constexpr Tr inUse{"On", "On", "On"};
inline constexpr Tr name{"Назва", "Название", "Name"};
inline constexpr Tr zoneType{"Тип зони", "Тип зоны", "Zone type"};
inline constexpr Tr inputType{"Тип входу", "Тип входа", "Input type"};
inline constexpr Tr verification{"Верифікація зони", "Верификация зоны", "Zone verification"};
inline constexpr Tr verificationTime{"Час верифікації, хв", "Время верификации, мин", "Verification time, min"};
inline constexpr Tr adjacentZone{"Суміжні зони", "Смежные зоны", "Adjacent zones"};
inline constexpr Tr outputName{"Назва виходу", "Название выхода", "Output name"};
inline constexpr Tr outputType{"Тип виходу", "Тип выхода", "Output type"};
inline constexpr Tr outputDelay{"Затримка, хв", "Задержка, мин", "Delay, min"};
inline constexpr Tr assignedZones{"Приписані зони", "Приписанные зоны", "Assigned zones"};
inline constexpr Tr useDelays{"Затримка виходів (для зон з вериф. по типу С)",
                              "Задержка выходов (для зон с вериф. по типу С)",
                              "Output delay (for zones with type C verification)"};
inline constexpr Tr fireDelay{"Затримка виходу \"ПОЖЕЖА\", хв", "Задержка выхода \"ПОЖАР\", мин",
                              "\"FIRE\" output delay, min"};
inline constexpr Tr alarmCommDelay{"Затримка передавання тривоги комунікатором, хв",
                                   "Задержка передачи тревоги коммуникатором, мин",
                                   "Communicator alarm transmission delay, min"};
inline constexpr Tr faultDelay{"Затримка виходу \"Несправність\", с", "Задержка выхода \"Неисправность\", с",
                               "\"Fault\" output delay, s"};
inline constexpr Tr mainsFailure{"Час визначення несправності мережі 220 В, хв",
                                 "Время определения неисправности сети 220 В, мин",
                                 "Mains 220 V fault detection time, min"};
inline constexpr Tr dayNight{"Режим \"День/Ніч\"", "Режим \"День/Ночь\"", "\"Day/Night\" mode"};
inline constexpr Tr dayStart{"Початок \"ДЕНЬ\"", "Начало \"ДЕНЬ\"", "\"DAY\" starts"};
inline constexpr Tr nightStart{"Початок \"НІЧ\"", "Начало \"НОЧЬ\"", "\"NIGHT\" starts"};
inline constexpr Tr logLanguage{"Мова журналу подій", "Язык журнала событий", "Event log language"};
inline constexpr Tr groundControl{"Контроль замикання на землю", "Контроль замыкания на землю",
                                  "Earth fault supervision"};
inline constexpr Tr newFires{"Оповіщення при новій пожежі", "Оповещение при новом пожаре",
                             "Sirens again on a new fire"};
inline constexpr const Tr &communicatorType = communicator;
inline constexpr Tr testInterval{"Інтервал тесту, хв", "Интервал теста, мин", "Test interval, min"};
inline constexpr Tr webServer{"Включити роботу з web-Сервером", "Включить работу с web-Сервером",
                              "Enable web server"};
inline constexpr Tr protocolMode{"Режим роботи", "Режим работы", "Operating mode"};
inline constexpr Tr objectNumber{"Об'єктовий номер", "Объектовый номер", "Account number"};
inline constexpr Tr hiddenNumber{"Прихований номер", "Скрытый номер", "Hidden number"};
inline constexpr Tr accessPoint{"Точка доступу SIM %1", "Точка доступа SIM %1", "SIM %1 access point"};
inline constexpr Tr simPin{"PIN SIM %1", "PIN SIM %1", "PIN SIM %1"};
inline constexpr Tr channelType{"Тип", "Тип", "Type"};
inline constexpr Tr channelAddress{"IP-адреса ПЦС", "IP-адрес ПЦН", "CMS IP address"};
inline constexpr Tr channelPort{"Порт ПЦС", "Порт ПЦН", "CMS port"};
inline constexpr Tr channelPhone{"№ телефону", "№ телефона", "Phone No."};
inline constexpr Tr dialling{"Набор", "Набор", "Dialling"};
inline constexpr Tr tone{"Тон", "Тон", "Tone"};
inline constexpr Tr pulse{"Імп", "Имп", "Pulse"};
inline constexpr Tr lineSearch{"Пошук телефонної лінії", "Поиск телефонной линии", "Phone line detection"};
inline constexpr Tr eventCode{"Код", "Код", "Code"};
inline constexpr Tr privilege{"Повноваження", "Полномочия", "Authority", "comparison"};
inline constexpr Tr accessCode{"Код доступу", "Код доступа", "Access code"};
inline constexpr Tr sms{"Використання SMS-оповіщення", "Использование SMS-оповещения", "Use SMS notification"};
inline constexpr Tr phone{"Телефонний номер", "Телефонный номер", "Phone number"};
inline constexpr Tr level{"Рівень інформування", "Уровень информирования", "Notification level"};
inline constexpr Tr levelHigh{"Високий", "Высокий", "High"};
inline constexpr Tr levelMiddle{"Середній", "Средний", "Middle", "comparison"};
inline constexpr Tr levelLow{"Низький", "Низкий", "Low"};
inline constexpr Tr startMethod{"Спосіб запуску \"%1\"", "Способ запуска \"%1\"", "Starting method \"%1\""};
inline constexpr Tr zoneNumbers{"зони %1", "зоны %1", "zones %1"};
inline constexpr Tr actionKind{"Дії сценарію", "Действия сценария", "Scenario actions"};
inline constexpr Tr actionDelay{"Затримка, с", "Задержка, с", "Delay, s"};
inline constexpr const Tr &actionOutputs = outputs;
inline constexpr Tr deviceName{"Назва пристрою", "Название устройства", "Device name"};
inline constexpr Tr deviceType{"Тип пристрою", "Тип устройства", "Device type"};
inline constexpr Tr deviceSerial{"Серійний номер пристрою", "Серийный номер устройства", "Device serial number"};

// ---- records ----
inline constexpr Tr scenarioAction{"%1, %2", "%1, %2", "%1, %2"};
inline constexpr Tr module{"МОДУЛЬ %1", "МОДУЛЬ %1", "MODULE %1"};

// ---- values ----
inline constexpr Tr yes{"так", "да", "yes"};
inline constexpr Tr no{"ні", "нет", "no"};
inline constexpr Tr nothing{"немає", "нет", "none"};
inline constexpr Tr empty{"(порожньо)", "(пусто)", "(empty)"};

// ---- the list ----
inline constexpr Tr changed{"%1: %2: %3 → %4", "%1: %2: %3 → %4", "%1: %2: %3 → %4"};
inline constexpr Tr changedSecret{"%1: %2: змінено", "%1: %2: изменён", "%1: %2: changed"};
inline constexpr Tr added{"%1: додано", "%1: добавлено", "%1: added"};
inline constexpr Tr removed{"%1: видалено", "%1: удалено", "%1: removed"};
inline constexpr Tr noChanges{"Змін немає.", "Изменений нет.", "No changes."};
inline constexpr Tr changeCount{"Змін: %1.", "Изменений: %1.", "Changes: %1."};

// ---- why there is no list ----
inline constexpr Tr otherModels{"Конфігурації різних моделей (%1 і %2): їх не порівнюють.",
                                "Конфигурации разных моделей (%1 и %2): их не сравнивают.",
                                "Configurations of different models (%1 and %2) are not compared."};
inline constexpr Tr unknownModel{"Документ не називає модель приладу (ppkp \"%1\").",
                                 "Документ не называет модель прибора (ppkp \"%1\").",
                                 "The document names no panel model (ppkp \"%1\")."};
inline constexpr Tr unreadable{"Конфігурацію не вдалося прочитати: %1", "Конфигурацию не удалось прочитать: %1",
                               "The configuration could not be read: %1"};

} // namespace olvec::comparisonTexts
