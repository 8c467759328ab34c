/*
 * Holds the texts of the table export and import as compile-time constants, each in Ukrainian,
 * Russian and English, in that order. Calling a constant with a Language gives the text, and the
 * transfer code fills %1, %2 and %3 through QString::arg, so the numbers must mean the same thing
 * in all three languages. Some texts are read back as well as shown: a header cell or a yes/no
 * cell is compared with the words here, so rewording one of them changes which tables an import
 * understands.
 */
#pragma once

#include "model/Language.h"

// The words and messages of tables taken in from and given out to
// spreadsheets.
namespace olvec::texts::table {

// Column titles.
inline constexpr Tr zone{"Зона", "Зона", "Zone"};
inline constexpr Tr zoneName{"Назва зони", "Название зоны", "Zone name"};
inline constexpr Tr on{"On", "On", "On"};
inline constexpr Tr zoneType{"Тип зони", "Тип зоны", "Zone type"};
inline constexpr Tr verification{"Верифікація зони", "Верификация зоны", "Zone verification"};
inline constexpr Tr verificationTime{"Час верифікації, хв", "Время верификации, мин", "Verification time, min"};
inline constexpr Tr inputType{"Тип входу", "Тип входа", "Input type"};
inline constexpr Tr adjacentZone{"Суміжна зона", "Смежная зона", "Adjacent zone"};
inline constexpr Tr output{"Вихід", "Выход", "Output", "table"};
inline constexpr Tr device{"Пристрій", "Устройство", "Device"};
inline constexpr Tr outputName{"Назва виходу", "Название выхода", "Output name"};
inline constexpr Tr outputType{"Тип виходу", "Тип выхода", "Output type"};
inline constexpr Tr delay{"Затримка, хв", "Задержка, мин", "Delay, min"};
inline constexpr Tr assignedZones{"Приписані зони", "Приписанные зоны", "Assigned zones"};
inline constexpr Tr user{"Користувач", "Пользователь", "User"};
inline constexpr Tr userName{"Назва", "Название", "Name"};
inline constexpr Tr authority{"Повноваження", "Полномочия", "Authority", "table"};
inline constexpr Tr accessCode{"Код доступу", "Код доступа", "Access code"};
inline constexpr Tr sms{"SMS-оповіщення", "SMS-оповещение", "SMS notification"};
inline constexpr Tr phone{"Телефонний номер", "Телефонный номер", "Phone number"};
inline constexpr Tr levelHigh{"Високий рівень", "Высокий уровень", "High level"};
inline constexpr Tr levelMiddle{"Середній рівень", "Средний уровень", "Medium level"};
inline constexpr Tr levelLow{"Низький рівень", "Низкий уровень", "Low level"};
inline constexpr Tr scenario{"Сценарій", "Сценарий", "Scenario"};
inline constexpr Tr startMethod{"Спосіб запуску", "Способ запуска", "Start method"};
inline constexpr Tr scenarioName{"Назва сценарію", "Название сценария", "Scenario name"};
inline constexpr Tr zoneNumbers{"Номери зон", "Номера зон", "Zone numbers"};

// Written by flagCell and read back by TableRow::flag, which accepts the words of all three
// languages whatever the case. A table written with "так" therefore still reads as on when the
// editor is set to English.
inline constexpr Tr yes{"так", "да", "yes"};
inline constexpr Tr no{"ні", "нет", "no"};

// The file as a whole. %1: the bound in megabytes.
inline constexpr Tr notText{"Файл не є текстовою таблицею.", "Файл не является текстовой таблицей.",
                            "The file is not a text table."};
// %1 is csvByteLimit divided down to whole megabytes, so the text follows the limit when that
// changes.
inline constexpr Tr tooLarge{"Файл більший за %1 МБ: це не таблиця розділу.",
                             "Файл больше %1 МБ: это не таблица раздела.",
                             "The file is larger than %1 MB: it is no table of a section."};
// Stands for an empty file too, where there is no first row to read.
inline constexpr Tr noColumns{"Перший рядок не називає жодного стовпця розділу.",
                              "Первая строка не называет ни одного столбца раздела.",
                              "The first row names no column of the section."};
// %1 here and in the next text is the path as the file dialog gave it.
inline constexpr Tr unreadable{"Файл %1 не прочитано.", "Файл %1 не прочитан.", "The file %1 could not be read."};
inline constexpr Tr unwritable{"Файл %1 не записано.", "Файл %1 не записан.", "The file %1 could not be written."};

// Notes and refusals. Rows are numbered as the spreadsheet numbers them.
inline constexpr Tr unknownColumn{"Невідомий стовпець «%1» пропущено.", "Неизвестный столбец «%1» пропущен.",
                                  "Unknown column “%1” ignored."};
// %2 is one of the refusals below. They follow a colon, which is why they begin with a small
// letter and end with their own full stop.
inline constexpr Tr rowRefused{"Рядок %1: %2", "Строка %1: %2", "Row %1: %2"};
// %1 is the record's identity cells joined with spaces and shortened for display.
inline constexpr Tr noSuchRecord{"у розділі немає запису «%1».", "в разделе нет записи «%1».",
                                 "the section has no record “%1”."};
// For rows matched by position: with 8 records and three rows pasted from position 6, the third
// falls on position 8 and gets this text.
inline constexpr Tr beyondRecords{"за останнім записом розділу.", "за последней записью раздела.",
                                  "past the section's last record."};
// The numbers do not follow the reading order: %1 is the column's title and %2 the cell, and the
// arguments are passed in that order.
inline constexpr Tr valueRefused{"значення «%2» стовпця «%1» не приймається.",
                                 "значение «%2» столбца «%1» не принимается.",
                                 "the value “%2” of column “%1” is not accepted."};
inline constexpr Tr recordOff{"запис вимкнено: його поля не змінюються.",
                              "запись выключена: ее поля не изменяются.",
                              "the record is switched off: its fields cannot be changed."};
inline constexpr Tr noFreeSlot{"немає вільного місця, щоб додати запис.", "нет свободного места, чтобы добавить запись.",
                               "there is no free place to add the record."};
// A note and no refusal: the row goes on with the shortened text. %1 is the row, %2 the column's
// title, %3 what the field kept.
inline constexpr Tr cellCut{"Рядок %1, стовпець «%2»: поле прийняло «%3».",
                            "Строка %1, столбец «%2»: поле приняло «%3».",
                            "Row %1, column “%2”: the field took “%3”."};

// The preview before an import changes anything.
inline constexpr Tr previewQuestion{"Застосувати зміни з таблиці?", "Применить изменения из таблицы?",
                                    "Apply the changes from the table?"};
inline constexpr Tr previewCaption{"Імпорт таблиці", "Импорт таблицы", "Table import"};
// Used twice: above the list of refused rows, and with their count after it, as in "Refused rows:
// 3", for the concern beside the question.
inline constexpr Tr refusedHeading{"Відхилені рядки:", "Отклоненные строки:", "Refused rows:"};
inline constexpr Tr notesHeading{"Примітки:", "Примечания:", "Notes:"};
// Shown in place of the question when no change came out, with any refused rows and notes below
// it.
inline constexpr Tr nothingToApply{"Таблиця нічого не змінює.", "Таблица ничего не изменяет.",
                                   "The table changes nothing."};
// Asked before an export of the users. No leaves the secret columns out of both the header and the
// rows.
inline constexpr Tr includeCodes{"Записати коди доступу в таблицю?", "Записать коды доступа в таблицу?",
                                 "Write the access codes into the table?"};
inline constexpr Tr fileFilter{"Таблиці CSV (*.csv *.txt)", "Таблицы CSV (*.csv *.txt)", "CSV tables (*.csv *.txt)"};

} // namespace olvec::texts::table
