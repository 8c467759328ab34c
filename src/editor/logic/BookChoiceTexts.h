/*
 * Holds the wording for choosing the site book, each constant giving the Ukrainian, Russian and
 * English text in that order. `BookChoice` calls a constant with a `Language` to get one text and
 * fills %1 and %2 through `QString::arg`. A placeholder must therefore keep its number and meaning
 * in all three translations: `badPort` with 1 and 65535 reads "The port must be from 1 to 65535."
 * in English.
 */
#pragma once

#include "model/Language.h"

// The words of choosing the site book: the dialog, its checks, the password.
namespace olvec::bookChoiceTexts {

// Also the caption of the error box `BookChoice::accept` shows for wrong fields.
inline constexpr Tr title{"Книга об'єктів", "Книга объектов", "Site book"};
inline constexpr Tr chooseButton{"Книга об'єктів...", "Книга объектов...", "Site book..."};
inline constexpr Tr localBook{"Локальна книга на цьому комп'ютері", "Локальная книга на этом компьютере",
                              "A local book on this computer"};
inline constexpr Tr serverBook{"Спільна книга на сервері PostgreSQL", "Общая книга на сервере PostgreSQL",
                               "A shared book on a PostgreSQL server"};
inline constexpr Tr fileLabel{"Файл:", "Файл:", "File:"};
inline constexpr Tr hostLabel{"Сервер:", "Сервер:", "Server:"};
inline constexpr Tr portLabel{"Порт:", "Порт:", "Port:"};
// This label and `userLabel` serve twice: `checkName` strips the colon and puts the rest into its
// messages, so "Database:" becomes "Database" there. The wording has to read well inside a
// sentence too.
inline constexpr Tr databaseLabel{"База даних:", "База данных:", "Database:"};
inline constexpr Tr userLabel{"Користувач:", "Пользователь:", "User:"};
inline constexpr Tr caLabel{"Сертифікат центру (CA):", "Сертификат центра (CA):", "CA certificate:"};
// Describes the default mode "prefer", under which a server without TLS is still connected to.
// Settings that hold a stricter mode keep it when no CA is given.
inline constexpr Tr caHint{"не задано: шифрування, якщо сервер його пропонує",
                           "не задан: шифрование, если сервер его предлагает",
                           "none: encryption where the server offers it"};
inline constexpr Tr caChoose{"Вибрати...", "Выбрать...", "Choose..."};
// Label and pattern alternate, parted by "|", and the patterns of one entry are parted by ";".
// Here that makes two entries, certificates first. Translate the labels only; a "|" inside a label
// would shift every part after it.
inline constexpr Tr caFilter{"Сертифікати (*.crt *.pem)|*.crt;*.pem|Всі файли (*.*)|*.*",
                             "Сертификаты (*.crt *.pem)|*.crt;*.pem|Все файлы (*.*)|*.*",
                             "Certificates (*.crt *.pem)|*.crt;*.pem|All files (*.*)|*.*"};
inline constexpr Tr checkButton{"Перевірити з'єднання", "Проверить соединение", "Check connection"};
// Adjacent literals are joined as they stand, so the space ending each first piece keeps two words
// apart. `BookFields` has no password field, and the address built from it carries none, which is
// what this note tells the person.
inline constexpr Tr passwordNote{"Пароль не зберігається в налаштуваннях: його бере ~/.pgpass, або програма питає "
                                 "його раз за сеанс.",
                                 "Пароль не хранится в настройках: его берёт ~/.pgpass, или программа спрашивает "
                                 "его раз за сеанс.",
                                 "The password is never kept in the settings: ~/.pgpass gives it, or the program "
                                 "asks for it once a session."};

// What is wrong with the fields.
inline constexpr Tr noHost{"Не вказано сервер.", "Не указан сервер.", "No server is given."};
// %1: the name as typed.
inline constexpr Tr badHost{"Назва сервера «%1» неправильна.", "Имя сервера «%1» неправильное.",
                            "The server name \"%1\" is not valid."};
// %1: the lowest port, %2: the highest.
inline constexpr Tr badPort{"Порт має бути від %1 до %2.", "Порт должен быть от %1 до %2.",
                            "The port must be from %1 to %2."};
// Given for a name of spaces alone as well, since `addressOf` trims before testing; the name
// itself is kept as typed.
inline constexpr Tr noDatabase{"Не вказано базу даних.", "Не указана база данных.", "No database is given."};
// Comes up only once the host, port and database have passed, because `addressOf` reports one
// fault at a time.
inline constexpr Tr noUser{"Не вказано користувача.", "Не указан пользователь.", "No user is given."};
// %1: the file.
inline constexpr Tr noCaFile{"Файл сертифіката %1 не знайдено, або його не можна прочитати.",
                             "Файл сертификата %1 не найден, или его нельзя прочитать.",
                             "The certificate file %1 is missing or cannot be read."};

// What a check found. %1: the book, %2: how many sites it holds.
inline constexpr Tr connected{"З'єднання є: книга об'єктів %1, об'єктів у ній: %2.",
                              "Соединение есть: книга объектов %1, объектов в ней: %2.",
                              "Connected: the site book %1 holds %2 sites."};
// %1: the file.
inline constexpr Tr notMadeYet{"Книги об'єктів %1 ще немає; її буде створено під час першого використання.",
                               "Книги объектов %1 ещё нет; она будет создана при первом использовании.",
                               "The site book %1 does not exist yet; it is made when it is first used."};

// The password. %1: the user, %2: the server's address.
inline constexpr Tr passwordPrompt{"Пароль користувача %1 на сервері %2:", "Пароль пользователя %1 на сервере %2:",
                                   "The password of the user %1 on the server %2:"};
inline constexpr Tr passwordCaption{"Пароль сервера книги", "Пароль сервера книги", "The book server's password"};

// %1: the settings file.
inline constexpr Tr notStored{"Не вдалося записати вибір книги у файл налаштувань %1.",
                              "Не удалось записать выбор книги в файл настроек %1.",
                              "Could not write the book's choice into the settings file %1."};

} // namespace olvec::bookChoiceTexts
