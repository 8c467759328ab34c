/*
 * Holds the wording of the re-test list, each text in Ukrainian, Russian and English in that
 * order. The code that builds the list picks a language by calling the text with it and fills the
 * markers through QString::arg(). A translation therefore has to keep the same markers as its
 * siblings, or a value is lost from the output in that language.
 */
#pragma once

#include "model/Language.h"

// Texts of the re-test list. %1, %2... are filled in by the caller.
namespace olvec::retestTexts {

inline constexpr Tr heading{"Що перевірити після зміни:", "Что проверить после изменения:",
                            "What to test after the change:"};
// Printed as the only line, in place of the heading, when the comparison finds no differences.
inline constexpr Tr noChanges{"Змін немає: перевіряти нічого.", "Изменений нет: проверять нечего.",
                              "No changes: nothing to test."};
// Stands below the heading when there are changes but no items, for instance when zones were
// merely renamed. The sample still follows it.
inline constexpr Tr nothingTestable{"Зміни не зачіпають нічого, що можна перевірити на приладі.",
                                    "Изменения не затрагивают ничего, что можно проверить на приборе.",
                                    "The changes affect nothing that can be tested at the panel."};
// %1 is a finished change line, put beneath the item it led to.
inline constexpr Tr fromChange{"зміна: %1", "изменение: %1", "change: %1"};
// %1 is the effects before the change and %2 those after it; both are filled in one call.
inline constexpr Tr wasNow{"було: %1; тепер: %2", "было: %1; теперь: %2", "was: %1; now: %2"};
// Takes the place of the effects in wasNow when a cause is absent or switches no output.
inline constexpr Tr nothingSwitched{"нічого", "ничего", "nothing"};

// What each kind of item asks of the technician.
inline constexpr Tr testCause{"викликати причину й перевірити наслідки", "вызвать причину и проверить следствия",
                              "cause it and test the effects"};
inline constexpr Tr testZone{"перевірити виявлення й верифікацію зони", "проверить обнаружение и верификацию зоны",
                             "test the zone's detection and verification"};
inline constexpr Tr testOutput{"перевірити вмикання виходу, його зони й затримку",
                               "проверить включение выхода, его зоны и задержку",
                               "test the output's switching, its zones and delay"};
inline constexpr Tr testModule{"перевірити зв'язок з модулем і його реле", "проверить связь с модулем и его реле",
                               "test the link to the module and its relays"};
inline constexpr Tr testScenario{"запустити сценарій зміненими способами й перевірити його дії",
                                 "запустить сценарий изменёнными способами и проверить его действия",
                                 "start the scenario by the changed methods and test its actions"};
inline constexpr Tr testUser{"перевірити код доступу, рівень і SMS-оповіщення користувача на приладі",
                             "проверить код доступа, уровень и SMS-оповещение пользователя на приборе",
                             "test the user's access code, level and SMS reporting at the panel"};
// Shared by the items of single channels and by the one item for the communicator's settings and
// event codes, so the wording has to suit both.
inline constexpr Tr testTransmission{"надіслати тестове повідомлення", "отправить тестовое сообщение",
                                     "send a test transmission"};
inline constexpr Tr testGeneral{"перевірити затримки й режими, які задає налаштування",
                                "проверить задержки и режимы, которые задаёт настройка",
                                "test the delays and modes the setting governs"};
inline constexpr Tr testSample{"перевірити виявлення (вибірка)", "проверить обнаружение (выборка)",
                               "test the detection (sample)"};

// %1 is the size of the sample and %2 the number of uncovered zones it was drawn from. The limits
// in brackets repeat the arithmetic of retestSampleSize() and have to change with it. The percent
// sign after 10 has no digit behind it, so arg() leaves it alone.
inline constexpr Tr sampleHeading{
    "Вибірка: %1 з %2 зон, що використовуються й не перевіряються вище (10 %, щонайменше 1, не більше 50):",
    "Выборка: %1 из %2 используемых зон, которые не проверяются выше (10 %, минимум 1, не более 50):",
    "Sample: %1 of the %2 zones in use not tested above (10 %, at least 1, at most 50):"};
// Used whenever the sample is empty, which is also the case when no zone is in use.
inline constexpr Tr sampleNone{"Вибірка: усі зони, що використовуються, перевіряються вище.",
                               "Выборка: все используемые зоны проверяются выше.",
                               "Sample: every zone in use is tested above."};
// %1 is the time in UTC in ISO format, the same in all languages.
inline constexpr Tr lastTested{"востаннє перевірено %1", "последний раз проверено %1", "last tested %1"};
inline constexpr Tr neverTested{"не перевірялася", "не проверялась", "never tested"};
// Added once at the end of the list, however many items have actions behind such steps.
inline constexpr Tr unknownNote{
    "Що прилад робить на кроках «Повтор» і «Пауза», конфігурація не визначає: дії після них перевірте повністю.",
    "Что прибор делает на шагах «Повтор» и «Пауза», конфигурация не определяет: действия после них проверьте "
    "полностью.",
    "What the panel does at \"Repeat\" and \"Pause\" steps the configuration does not state: test the actions "
    "after them in full."};

} // namespace olvec::retestTexts
