#pragma once

#include "model/Language.h"

// What the program and the command line say when a transfer is recorded in
// the site book.
namespace olvec::transferTexts {

// %1: the site's name, %2: its latest version (kind, time, engineer).
inline constexpr Tr siteAndVersion{"«%1» (%2)", "«%1» (%2)", "\"%1\" (%2)"};
// %1: siteAndVersion.
inline constexpr Tr recognised{"Цей прилад — об'єкт %1. Записати в його історію?",
                               "Этот прибор — объект %1. Записать в его историю?",
                               "This panel is the site %1. Record in its history?"};
inline constexpr Tr whichSite{"Оберіть об'єкт, до історії якого записати цей прилад, або скасуйте, щоб "
                              "продовжити без книги об'єктів:",
                              "Выберите объект, в историю которого записать этот прибор, или отмените, чтобы "
                              "продолжить без книги объектов:",
                              "Choose the site whose history this panel goes into, or cancel to go on without "
                              "the site book:"};
inline constexpr Tr newSite{"Новий об'єкт...", "Новый объект...", "A new site..."};
inline constexpr Tr newSiteName{"Назва нового об'єкта:", "Название нового объекта:", "The new site's name:"};
inline constexpr Tr reason{
    "Причина (можна залишити порожньою):", "Причина (можно оставить пустой):", "Reason (may be left empty):"};
inline constexpr Tr caption{"Книга об'єктів", "Книга объектов", "Site book"};
// %1: why the book cannot be used.
inline constexpr Tr withoutBook{"%1\nЗапис у книгу об'єктів пропущено; копія файлу приладу, як і раніше, — у теці "
                                "резервних копій.",
                                "%1\nЗапись в книгу объектов пропущена; копия файла прибора, как и прежде, — в папке "
                                "резервных копий.",
                                "%1\nNothing is recorded in the site book; the panel's file is copied to the backup "
                                "folder as before."};
// %1: why the panel's file could not be recorded.
inline constexpr Tr notRecordedNotWritten{"%1\nДані не записано; файл приладу не змінено.",
                                          "%1\nДанные не записаны; файл прибора не изменён.",
                                          "%1\nThe data was not written; the panel's file was not changed."};
// %1: why what was written could not be recorded.
inline constexpr Tr writtenNotRecorded{"Дані записано в прилад, але не в книгу об'єктів: %1",
                                       "Данные записаны в прибор, но не в книгу объектов: %1",
                                       "The data was written to the panel, but not recorded in the site book: %1"};
// %1: the site the person named, %2: siteAndVersion of the one the panel's file is.
inline constexpr Tr otherSite{"файл приладу — остання версія іншого об'єкта: %2; записано в «%1»",
                              "файл прибора — последняя версия другого объекта: %2; записано в «%1»",
                              "the panel's file is the latest version of another site: %2; recorded in \"%1\""};

} // namespace olvec::transferTexts
