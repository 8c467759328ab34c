#pragma once

#include "model/Language.h"

// The site book's words and messages.
namespace olvec::bookTexts {

inline constexpr Tr kindRead{"Прочитано з приладу", "Прочитано из прибора", "Read from the device"};
inline constexpr Tr kindBeforeWrite{"Файл приладу перед записом", "Файл прибора перед записью",
                                    "Device file before a write"};
inline constexpr Tr kindWritten{"Записано в прилад і перевірено", "Записано в прибор и проверено",
                                "Written to the device and verified"};
inline constexpr Tr kindSaved{"Збережено у файл", "Сохранено в файл", "Saved to a file"};
inline constexpr Tr kindImportedFile{"Імпортовано з файлу", "Импортировано из файла", "Imported from a file"};
inline constexpr Tr kindImportedBackup{"Імпортовано з резервних копій", "Импортировано из резервных копий",
                                       "Imported from the backups"};

inline constexpr Tr fieldName{"Назва", "Название", "Name"};
inline constexpr Tr fieldAddress{"Адреса", "Адрес", "Address"};
inline constexpr Tr fieldCustomer{"Замовник", "Заказчик", "Customer"};
inline constexpr Tr fieldContact{"Контакт", "Контакт", "Contact"};
inline constexpr Tr fieldNotes{"Примітки", "Примечания", "Notes"};
inline constexpr Tr fieldEngineer{"Інженер", "Инженер", "Engineer"};
inline constexpr Tr fieldReason{"Причина", "Причина", "Reason", "site book"};
inline constexpr Tr fieldLabel{"Мітка", "Метка", "Label"};

// %1: the book's file.
inline constexpr Tr noDriver{"Книгу об'єктів %1 не відкрито: у системі немає драйвера SQLite для Qt.",
                             "Книга объектов %1 не открыта: в системе нет драйвера SQLite для Qt.",
                             "The site book %1 is not open: the system has no SQLite driver for Qt."};
// %1: the file, %2: the system's message.
inline constexpr Tr cannotOpen{"Не вдалося відкрити книгу об'єктів %1: %2",
                               "Не удалось открыть книгу объектов %1: %2",
                               "Could not open the site book %1: %2"};
inline constexpr Tr notABook{"Файл %1 не є книгою об'єктів цієї програми; його залишено без змін.",
                             "Файл %1 не является книгой объектов этой программы; он оставлен без изменений.",
                             "The file %1 is not a site book of this program; it is left as it is."};
// %1: the file, %2: what the database said.
inline constexpr Tr damaged{"Книга об'єктів %1 пошкоджена (%2); файл залишено без змін.",
                            "Книга объектов %1 повреждена (%2); файл оставлен без изменений.",
                            "The site book %1 is damaged (%2); the file is left as it is."};
// %1: the file, %2: its schema, %3: the newest this program knows.
inline constexpr Tr newer{"Книгу об'єктів %1 створила новіша версія програми (схема %2, ця версія знає до %3); "
                          "її не змінено.",
                          "Книгу объектов %1 создала более новая версия программы (схема %2, эта версия знает "
                          "до %3); она не изменена.",
                          "The site book %1 was made by a newer version of the program (schema %2, this version "
                          "knows up to %3); it is left unchanged."};
// %1: the file, %2: seconds waited.
inline constexpr Tr locked{"Книга об'єктів %1 зайнята іншою програмою; очікування %2 с не допомогло.",
                           "Книга объектов %1 занята другой программой; ожидание %2 с не помогло.",
                           "The site book %1 is in use by another program; waiting %2 s did not help."};
inline constexpr Tr readOnly{"Книгу об'єктів %1 можна лише читати; нічого не записано.",
                             "Книгу объектов %1 можно только читать; ничего не записано.",
                             "The site book %1 can only be read; nothing was recorded."};
inline constexpr Tr oldReadOnly{"Книга об'єктів %1 старої версії, і її не можна оновити: файл лише для читання.",
                                "Книга объектов %1 старой версии, и её нельзя обновить: файл только для чтения.",
                                "The site book %1 is of an older version and cannot be updated: the file is read-only."};
// %1: the system's message.
inline constexpr Tr diskFull{"Не вдалося записати в книгу об'єктів: диск заповнено (%1).",
                             "Не удалось записать в книгу объектов: диск заполнен (%1).",
                             "Could not record in the site book: the disk is full (%1)."};
inline constexpr Tr writeFailed{"Не вдалося записати в книгу об'єктів: %1",
                                "Не удалось записать в книгу объектов: %1",
                                "Could not record in the site book: %1"};
inline constexpr Tr notOpen{"Книгу об'єктів не відкрито.", "Книга объектов не открыта.",
                            "The site book is not open."};

inline constexpr Tr nameEmpty{"Назва об'єкта не може бути порожньою.", "Название объекта не может быть пустым.",
                              "A site's name cannot be empty."};
// %1: the name.
inline constexpr Tr nameTaken{"Об'єкт «%1» уже є в книзі.", "Объект «%1» уже есть в книге.",
                              "The site \"%1\" is already in the book."};
inline constexpr Tr noSuchSite{"Об'єкта «%1» немає в книзі.", "Объекта «%1» нет в книге.",
                               "There is no site \"%1\" in the book."};
// %1: the field, %2: the limit.
inline constexpr Tr tooLong{"Поле «%1» довше за %2 знаків.", "Поле «%1» длиннее %2 знаков.",
                            "The field \"%1\" is longer than %2 characters."};
inline constexpr Tr controls{"Поле «%1» містить керівні символи.", "Поле «%1» содержит управляющие символы.",
                             "The field \"%1\" holds control characters."};
inline constexpr Tr noModel{"Модель приладу має бути 4, 8 або 16.", "Модель прибора должна быть 4, 8 или 16.",
                            "The panel model must be 4, 8 or 16."};
// %1: the version's number.
inline constexpr Tr noSuchVersion{"Версії %1 немає в книзі.", "Версии %1 нет в книге.",
                                  "There is no version %1 in the book."};
// %1: the version, %2: the pin's label.
inline constexpr Tr pinned{"Версію %1 закріплено («%2»); закріплену версію не вилучають.",
                           "Версия %1 закреплена («%2»); закреплённую версию не удаляют.",
                           "Version %1 is pinned (\"%2\"); a pinned version is never removed."};
inline constexpr Tr labelEmpty{"Мітка закріплення не може бути порожньою.", "Метка закрепления не может быть пустой.",
                               "A pin's label cannot be empty."};
inline constexpr Tr copyDamaged{"Копія версії %1 у книзі пошкоджена.", "Копия версии %1 в книге повреждена.",
                                "The copy of version %1 in the book is damaged."};
inline constexpr Tr documentTooLarge{"Документ завеликий для книги об'єктів.", "Документ слишком велик для книги объектов.",
                                     "The document is too large for the site book."};

// A book on a server. %1: the server's address (without the password).
inline constexpr Tr noServerDriver{"Книгу об'єктів %1 не відкрито: у системі немає драйвера PostgreSQL для Qt.",
                                   "Книга объектов %1 не открыта: в системе нет драйвера PostgreSQL для Qt.",
                                   "The site book %1 is not open: the system has no PostgreSQL driver for Qt."};
// %1: what is wrong with the address.
inline constexpr Tr badAddress{"Адреса сервера книги об'єктів неправильна: %1.",
                               "Адрес сервера книги объектов неправильный: %1.",
                               "The site book's server address is wrong: %1."};
inline constexpr Tr foreignDatabase{"База даних %1 не є книгою об'єктів цієї програми; її залишено без змін.",
                                    "База данных %1 не является книгой объектов этой программы; она оставлена без изменений.",
                                    "The database %1 is not a site book of this program; it is left as it is."};
// %1: the address, %2: what the connection said.
inline constexpr Tr unreachable{"Сервер книги об'єктів %1 недоступний: %2",
                                "Сервер книги объектов %1 недоступен: %2",
                                "The site book's server %1 cannot be reached: %2"};
// %1: the user, %2: the address.
inline constexpr Tr wrongPassword{"Сервер %2 не прийняв пароль користувача %1.",
                                  "Сервер %2 не принял пароль пользователя %1.",
                                  "The server %2 did not accept the password of the user %1."};
inline constexpr Tr noPassword{"Сервер %2 вимагає пароль користувача %1: запишіть його у файл ~/.pgpass.",
                               "Сервер %2 требует пароль пользователя %1: запишите его в файл ~/.pgpass.",
                               "The server %2 wants the password of the user %1: put it in the file ~/.pgpass."};
// %1: the address.
inline constexpr Tr tlsAbsent{"Для сервера %1 потрібне шифроване з'єднання (TLS), але сервер його не підтримує.",
                              "Для сервера %1 требуется шифрованное соединение (TLS), но сервер его не поддерживает.",
                              "The server %1 is to be reached over an encrypted connection (TLS), but it offers none."};
// %1: the address, %2: what the connection said.
inline constexpr Tr tlsFailed{"Шифроване з'єднання з сервером %1 не встановлено: %2",
                              "Шифрованное соединение с сервером %1 не установлено: %2",
                              "No encrypted connection to the server %1: %2"};
// %1: the user.
inline constexpr Tr refused{"Сервер книги не дозволяє користувачу %1 цю дію; її виконує адміністратор книги.",
                            "Сервер книги не разрешает пользователю %1 это действие; его выполняет администратор книги.",
                            "The book's server does not let the user %1 do this; the book's administrator does it."};
// %1: the address, %2: seconds waited.
inline constexpr Tr serverBusy{"Сервер книги об'єктів %1 не відповів за %2 с; нічого не записано.",
                               "Сервер книги объектов %1 не ответил за %2 с; ничего не записано.",
                               "The site book's server %1 did not answer within %2 s; nothing was recorded."};
// %1: the site, %2: who changed it.
inline constexpr Tr changedMeanwhile{"Об'єкт «%1» тим часом змінив %2; ваші зміни не записано.",
                                     "Объект «%1» тем временем изменил %2; ваши изменения не записаны.",
                                     "The site \"%1\" was changed meanwhile by %2; your changes were not recorded."};
inline constexpr Tr overwriteQuestion{"Записати ваші примітки замість них?", "Записать ваши примечания вместо них?",
                                      "Record your notes in their place?"};
// A panel write while the server is away.
inline constexpr Tr keptLocally{"Копію записано в локальну книгу; її буде надіслано на сервер, коли він стане доступним.",
                                "Копия записана в локальную книгу; она будет отправлена на сервер, когда он станет доступен.",
                                "The copy is recorded in the local book; it is sent to the server once the server can be reached."};
// %1: how many copies.
inline constexpr Tr copiesSent{"Надіслано на сервер копій, записаних без нього: %1.",
                               "Отправлено на сервер копий, записанных без него: %1.",
                               "Copies recorded while the server was away, now sent to it: %1."};
// Copying a book. %1: versions copied, %2: versions there already.
inline constexpr Tr bookCopied{"Скопійовано версій: %1; уже були: %2.", "Скопировано версий: %1; уже были: %2.",
                               "Versions copied: %1; there already: %2."};

// Exporting a site. %1: the folder.
inline constexpr Tr folderNotEmpty{"Тека %1 не порожня; експорт пишуть лише в нову або порожню теку.",
                                   "Папка %1 не пуста; экспорт пишут только в новую или пустую папку.",
                                   "The folder %1 is not empty; an export goes only to a new or empty folder."};
// %1: the folder or file, %2: the system's message.
inline constexpr Tr cannotWrite{"Не вдалося записати %1: %2", "Не удалось записать %1: %2", "Could not write %1: %2"};

// The command line's words.
inline constexpr Tr siteModel{"Модель", "Модель", "Model"};
inline constexpr Tr versionCount{"Версій", "Версий", "Versions"};
inline constexpr Tr latestVersion{"Остання", "Последняя", "Latest"};
// %1: the site's name.
inline constexpr Tr siteAdded{"Об'єкт «%1» додано.", "Объект «%1» добавлен.", "Site \"%1\" added."};
// %1: how many versions, %2: the folder.
inline constexpr Tr siteExported{"Версій записано: %1, у %2.", "Версий записано: %1, в %2.",
                                 "%1 versions written to %2."};
// %1: copies imported, %2: copies already in the book.
inline constexpr Tr backupsImported{"Імпортовано копій: %1; уже були в книзі: %2.",
                                    "Импортировано копий: %1; уже были в книге: %2.",
                                    "Copies imported: %1; already in the book: %2."};
// %1: the version, %2: the label.
inline constexpr Tr versionPinned{"Версію %1 закріплено: %2.", "Версия %1 закреплена: %2.", "Version %1 pinned: %2."};
inline constexpr Tr versionUnpinned{"Версію %1 відкріплено.", "Версия %1 откреплена.", "Version %1 unpinned."};

// The Sites window.
inline constexpr Tr sitesTitle{"Об'єкти", "Объекты", "Sites"};
// What screen readers call the history's table.
inline constexpr Tr siteHistory{"Історія об'єкта", "История объекта", "The site's history"};
inline constexpr Tr searchHint{"Пошук: назва, адреса, замовник, примітки", "Поиск: название, адрес, заказчик, примечания",
                               "Search: name, address, customer, notes"};
inline constexpr Tr columnTime{"Час", "Время", "Time"};
inline constexpr Tr columnKind{"Вид", "Вид", "Kind"};
inline constexpr Tr columnFingerprint{"Відбиток", "Отпечаток", "Fingerprint"};
inline constexpr Tr columnPin{"Закріплено", "Закреплено", "Pinned"};
inline constexpr Tr openButton{"Відкрити", "Открыть", "Open"};
inline constexpr Tr compareButton{"Порівняти", "Сравнить", "Compare"};
inline constexpr Tr pinButton{"Закріпити", "Закрепить", "Pin"};
inline constexpr Tr unpinButton{"Відкріпити", "Открепить", "Unpin"};
inline constexpr Tr saveNotesButton{"Зберегти примітки", "Сохранить примечания", "Save notes"};
inline constexpr Tr exportButton{"Експортувати...", "Экспортировать...", "Export..."};
inline constexpr Tr chooseTwo{"Виберіть дві версії для порівняння.", "Выберите две версии для сравнения.",
                              "Choose two versions to compare."};
inline constexpr Tr chooseOne{"Виберіть версію.", "Выберите версию.", "Choose a version."};
inline constexpr Tr comparisonTitle{"Порівняння версій", "Сравнение версий", "Comparison of versions"};
inline constexpr Tr compareEditorButton{"Порівняти з редактором", "Сравнить с редактором", "Compare with the editor"};
inline constexpr Tr noEditor{"Немає відкритого редактора для порівняння.", "Нет открытого редактора для сравнения.",
                             "There is no open editor to compare with."};
inline constexpr Tr editorComparisonTitle{"Порівняння з редактором", "Сравнение с редактором",
                                          "Comparison with the editor"};
// %1: the version's time.
inline constexpr Tr editorComparisonHeading{"Зміни, які вніс би запис конфігурації редактора поверх версії %1:",
                                            "Изменения, которые внесла бы запись конфигурации редактора поверх "
                                            "версии %1:",
                                            "What writing the editor's configuration over the version of %1 "
                                            "would change:"};

} // namespace olvec::bookTexts
