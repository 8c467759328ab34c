/*
 * Holds the wording of a modification record in Ukrainian, Russian and English, in that order
 * within each entry. The entries are compile-time constants that code elsewhere picks by language
 * and fills in. Where a text has places such as %1 and %2, they stand for the same values in all
 * three languages, so a change to one language must keep the numbers of the other two.
 */
#pragma once

#include "model/Language.h"

// Texts of a modification record as it is shown and printed.
namespace olvec::modificationRecordTexts {

inline constexpr Tr title{"Запис про зміну", "Запись об изменении", "Modification record"};
inline constexpr Tr recordLine{"Запис %1, %2", "Запись %1, %2", "Record %1, %2"};
inline constexpr Tr site{"Об'єкт: %1", "Объект: %1", "Site: %1"};
inline constexpr Tr engineer{"Інженер: %1", "Инженер: %1", "Engineer: %1"};
inline constexpr Tr reason{"Причина: %1", "Причина: %1", "Reason: %1"};
// %1 is the fingerprint before the change and %2 the one after it; swapping them in one language
// would turn the record's meaning round there.
inline constexpr Tr fingerprints{"Відбиток до: %1; після: %2", "Отпечаток до: %1; после: %2",
                                 "Fingerprint before: %1; after: %2"};
inline constexpr Tr versionWritten{"Записана версія: %1", "Записанная версия: %1", "Version written: %1"};
inline constexpr Tr changesHeading{"Зміни:", "Изменения:", "Changes:"};
inline constexpr Tr itemsHeading{"Перевірки:", "Проверки:", "Tests:"};
inline constexpr Tr result{"результат: %1", "результат: %1", "result: %1"};
// The form of the result line with a second value in brackets; the plain form above has no place
// for one.
inline constexpr Tr resultAt{"результат: %1 (%2)", "результат: %1 (%2)", "result: %1 (%2)"};
inline constexpr Tr note{"примітка: %1", "примечание: %1", "note: %1"};
inline constexpr Tr evidence{"у журналі подій: %1", "в журнале событий: %1", "in the event log: %1"};
// The order is passed, failed, not tested: 5, 1 and 2 give "Passed 5, failed 1, not tested 2."
inline constexpr Tr counts{"Пройдено %1, не пройдено %2, не перевірено %3.",
                           "Пройдено %1, не пройдено %2, не проверено %3.",
                           "Passed %1, failed %2, not tested %3."};
inline constexpr Tr none{"—", "—", "—"};

// Columns of the printed record.
inline constexpr Tr columnNumber{"№", "№", "No."};
// Column headings carry no places for values, unlike the lines above, which hold label and value
// in one text.
inline constexpr Tr columnTest{"Перевірка", "Проверка", "Test"};
inline constexpr Tr columnChanges{"Зміна", "Изменение", "Change"};
inline constexpr Tr columnResult{"Результат", "Результат", "Result"};
inline constexpr Tr columnNote{"Примітка", "Примечание", "Note"};
inline constexpr Tr columnEvidence{"Журнал подій", "Журнал событий", "Event log"};
// The same facts as the "Site: %1" kind of line, but as bare labels, so the value has to be set
// apart from them.
inline constexpr Tr headerSite{"Об'єкт", "Объект", "Site"};
inline constexpr Tr headerWhen{"Дата", "Дата", "Date"};
inline constexpr Tr headerEngineer{"Інженер", "Инженер", "Engineer"};
inline constexpr Tr headerReason{"Причина", "Причина", "Reason", "record"};
inline constexpr Tr headerBefore{"Відбиток до", "Отпечаток до", "Fingerprint before"};
inline constexpr Tr headerAfter{"Відбиток після", "Отпечаток после", "Fingerprint after"};
// Says outright that the list is empty, so that a reader does not take a blank space for a missing
// part.
inline constexpr Tr noChanges{"Змін немає.", "Изменений нет.", "No changes."};
inline constexpr Tr noItems{"Перевіряти нічого.", "Проверять нечего.", "Nothing to test."};
inline constexpr Tr testedBy{"Перевірив (ПІБ, підпис)", "Проверил (ФИО, подпись)", "Tested by (name, signature)"};

// The record's window and the Sites window's way to it.
inline constexpr Tr saveButton{"Зберегти результати", "Сохранить результаты", "Save the results"};
inline constexpr Tr printButton{"Друк…", "Печать…", "Print…"};
inline constexpr Tr pdfButton{"Зберегти як PDF…", "Сохранить как PDF…", "Save as PDF…"};
inline constexpr Tr recordsButton{"Записи про зміни…", "Записи об изменениях…", "Modification records…"};
inline constexpr Tr chooseRecord{"Оберіть запис про зміну:", "Выберите запись об изменении:",
                                 "Choose a modification record:"};
// For a site that exists but has no records; a book without any site has its own text, noSites.
inline constexpr Tr noRecords{"Записів про зміни цього об'єкта немає.", "Записей об изменениях этого объекта нет.",
                              "This site has no modification records."};
inline constexpr Tr chooseSite{"Оберіть об'єкт, прилад якого записано:", "Выберите объект, прибор которого записан:",
                               "Choose the site whose panel was written:"};
inline constexpr Tr noSites{"У книзі об'єктів немає жодного об'єкта. Додайте об'єкт у вікні «Об'єкти».",
                            "В книге объектов нет ни одного объекта. Добавьте объект в окне «Объекты».",
                            "The site book holds no site. Add one in the Sites window."};
// Names both conditions, written and verified: a write that was not verified does not count, nor
// does one made before the editor opened.
inline constexpr Tr noWrite{"Після відкриття редактора прилад ще не записано й не перевірено.",
                            "После открытия редактора прибор ещё не записан и не проверен.",
                            "The panel has not been written and verified since the editor opened."};
inline constexpr Tr pdfSaved{"Запис збережено в %1", "Запись сохранена в %1", "The record was saved to %1"};
// The label stands before the bar and the file pattern after it; the pattern must stay the same in
// each language.
inline constexpr Tr pdfFilter{"PDF (*.pdf)|*.pdf", "PDF (*.pdf)|*.pdf", "PDF (*.pdf)|*.pdf"};

} // namespace olvec::modificationRecordTexts
