#pragma once

#include "model/Language.h"

#include <cerrno>

// The system's errors a transfer or a file meets most, worded as the
// system words them in English; any other is shown as the system says it.
namespace olvec::systemErrorTexts {

struct Entry {
    int error;
    Tr text;
};

inline constexpr Entry table[] = {
    {EROFS, {"Файлова система лише для читання", "Файловая система доступна только для чтения",
             "Read-only file system"}},
    {ENOSPC, {"На пристрої не залишилося місця", "На устройстве не осталось свободного места",
              "No space left on device"}},
    {EDQUOT, {"Перевищено дискову квоту", "Превышена дисковая квота", "Disk quota exceeded"}},
    {EACCES, {"Доступ заборонено", "Отказано в доступе", "Permission denied"}},
    {EPERM, {"Операцію не дозволено", "Операция не позволена", "Operation not permitted"}},
    {ENOENT, {"Немає такого файлу або каталогу", "Нет такого файла или каталога", "No such file or directory"}},
    {EIO, {"Помилка введення/виведення", "Ошибка ввода/вывода", "Input/output error"}},
    {EBUSY, {"Пристрій або ресурс зайнятий", "Устройство или ресурс занято", "Device or resource busy"}},
    {ENODEV, {"Немає такого пристрою", "Нет такого устройства", "No such device"}},
    {ENXIO, {"Немає такого пристрою або адреси", "Нет такого устройства или адреса", "No such device or address"}},
    {ENOTDIR, {"Це не каталог", "Это не каталог", "Not a directory"}},
    {EISDIR, {"Це каталог", "Это каталог", "Is a directory"}},
    {ELOOP, {"Забагато рівнів символьних посилань", "Слишком много уровней символических ссылок",
             "Too many levels of symbolic links"}},
    {EFBIG, {"Файл завеликий", "Файл слишком велик", "File too large"}},
    {EXDEV, {"Посилання між різними пристроями неможливе", "Неверная ссылка между устройствами",
             "Invalid cross-device link"}},
    {ETXTBSY, {"Текстовий файл зайнятий", "Текстовый файл занят", "Text file busy"}},
    {EMFILE, {"Забагато відкритих файлів", "Слишком много открытых файлов", "Too many open files"}},
    {ENFILE, {"Забагато відкритих файлів у системі", "Слишком много открытых файлов в системе",
              "Too many open files in system"}},
    {ENOMEM, {"Недостатньо пам'яті", "Невозможно выделить память", "Cannot allocate memory"}},
};

} // namespace olvec::systemErrorTexts
