/*
 * Pairs errno values with fixed wordings in three languages, so that a message can follow the
 * language asked for and not the system's locale. Each wording is a compile-time constant named as
 * its errno macro in lower case, and the table at the end ties the two together. systemErrorText
 * walks that table; a wording without an entry there is not found by it.
 */
#pragma once

#include "model/Language.h"

#include <cerrno>

// The system's errors a transfer or a file meets most, worded as the
// system words them in English; any other is shown as the system says it.
namespace olvec::systemErrorTexts {

// Ukrainian, Russian, English, in that order in each Tr here: swapped strings would still compile
// and show the wrong language.
inline constexpr Tr erofs{"Файлова система лише для читання", "Файловая система доступна только для чтения",
                          "Read-only file system"};
inline constexpr Tr enospc{"На пристрої не залишилося місця", "На устройстве не осталось свободного места",
                           "No space left on device"};
inline constexpr Tr edquot{"Перевищено дискову квоту", "Превышена дисковая квота", "Disk quota exceeded"};
inline constexpr Tr eacces{"Доступ заборонено", "Отказано в доступе", "Permission denied"};
inline constexpr Tr eperm{"Операцію не дозволено", "Операция не позволена", "Operation not permitted"};
inline constexpr Tr enoent{"Немає такого файлу або каталогу", "Нет такого файла или каталога",
                           "No such file or directory"};
inline constexpr Tr eio{"Помилка введення/виведення", "Ошибка ввода/вывода", "Input/output error"};
inline constexpr Tr ebusy{"Пристрій або ресурс зайнятий", "Устройство или ресурс занято", "Device or resource busy"};
inline constexpr Tr enodev{"Немає такого пристрою", "Нет такого устройства", "No such device"};
inline constexpr Tr enxio{"Немає такого пристрою або адреси", "Нет такого устройства или адреса",
                          "No such device or address"};
inline constexpr Tr enotdir{"Це не каталог", "Это не каталог", "Not a directory"};
inline constexpr Tr eisdir{"Це каталог", "Это каталог", "Is a directory"};
// An open with O_NOFOLLOW can give this number for a single link, not only for a long chain.
inline constexpr Tr eloop{"Забагато рівнів символьних посилань", "Слишком много уровней символических ссылок",
                          "Too many levels of symbolic links"};
inline constexpr Tr efbig{"Файл завеликий", "Файл слишком велик", "File too large"};
// VolumeRoot also sets EXDEV itself, when the folder it opened lies on another device than the one
// expected.
inline constexpr Tr exdev{"Посилання між різними пристроями неможливе", "Неверная ссылка между устройствами",
                          "Invalid cross-device link"};
inline constexpr Tr etxtbsy{"Текстовий файл зайнятий", "Текстовый файл занят", "Text file busy"};
inline constexpr Tr emfile{"Забагато відкритих файлів", "Слишком много открытых файлов", "Too many open files"};
inline constexpr Tr enfile{"Забагато відкритих файлів у системі", "Слишком много открытых файлов в системе",
                           "Too many open files in system"};
inline constexpr Tr enomem{"Недостатньо пам'яті", "Невозможно выделить память", "Cannot allocate memory"};

struct Entry {
    int error;
    Tr text;
};

// A new error needs a constant above and a pair here. Order would matter only for a number listed
// twice: the first entry wins. EEXIST, which VolumeRoot::replace can return, has no entry and gets
// Qt's text.
inline constexpr Entry table[] = {
    {EROFS, erofs},     {ENOSPC, enospc}, {EDQUOT, edquot}, {EACCES, eacces}, {EPERM, eperm},
    {ENOENT, enoent},   {EIO, eio},       {EBUSY, ebusy},   {ENODEV, enodev}, {ENXIO, enxio},
    {ENOTDIR, enotdir}, {EISDIR, eisdir}, {ELOOP, eloop},   {EFBIG, efbig},   {EXDEV, exdev},
    {ETXTBSY, etxtbsy}, {EMFILE, emfile}, {ENFILE, enfile}, {ENOMEM, enomem},
};

} // namespace olvec::systemErrorTexts
