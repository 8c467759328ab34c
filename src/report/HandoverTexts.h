/*
 * Holds each wording in Ukrainian, Russian and English, in that order. Nothing is computed here: a
 * caller picks one by Language and fills the %1 and %2 places itself, so the three wordings of a
 * text must keep the same places. The constants are inline, so several sources can include the
 * header without a second definition.
 */
#pragma once

#include "model/Language.h"

// Texts of the hand-over pack: the program's question and messages, the
// pack's index and codes sheet.
namespace olvec::handoverTexts {

inline constexpr Tr title{"Пакет передачі", "Пакет передачи", "Hand-over pack"};
inline constexpr Tr askCodes{"Додати до пакета окремий аркуш кодів доступу і PIN-кодів?",
                             "Добавить в пакет отдельный лист кодов доступа и PIN-кодов?",
                             "Add a separate sheet of the access codes and PINs to the pack?"};
inline constexpr Tr codesConcern{"Аркуш містить коди відкритим текстом: зберігайте його окремо.",
                                 "Лист содержит коды открытым текстом: храните его отдельно.",
                                 "The sheet holds the codes in clear: keep it apart."};
// %1: the site's name.
inline constexpr Tr siteRecognised{"Ця конфігурація — остання версія об'єкта «%1». Додати до пакета його історію і "
                                   "записи про зміни?",
                                   "Эта конфигурация — последняя версия объекта «%1». Добавить в пакет его историю и "
                                   "записи об изменениях?",
                                   "This configuration is the latest version of the site \"%1\". Add its history and "
                                   "modification records to the pack?"};
// Cancelling is an answer here, not a way out: the text promises that the pack is then still
// written, without history and records.
inline constexpr Tr chooseSite{"Оберіть об'єкт, історію і записи про зміни якого додати до пакета, або скасуйте, щоб "
                               "записати пакет без них:",
                               "Выберите объект, историю и записи об изменениях которого добавить в пакет, или "
                               "отмените, чтобы записать пакет без них:",
                               "Choose the site whose history and modification records go into the pack, or cancel "
                               "to write the pack without them:"};
inline constexpr Tr written{"Пакет передачі записано в теку %1.", "Пакет передачи записан в папку %1.",
                            "The hand-over pack was written to the folder %1."};
// Goes with the rule of HandoverPack::write() that the folder must not exist yet; %1 stands for
// that folder.
inline constexpr Tr folderExists{"%1 вже існує; пакет передачі пишуть лише в нову теку.",
                                 "%1 уже существует; пакет передачи пишут только в новую папку.",
                                 "%1 already exists; a hand-over pack is written only into a new folder."};
// %1 is what could not be written, %2 the reason. Fill both with one arg(a, b) call: with chained
// calls a name that itself holds "%2" would take in the reason as well.
inline constexpr Tr cannotWrite{"Не вдалося записати %1: %2", "Не удалось записать %1: %2", "Could not write %1: %2"};
inline constexpr Tr cannotMake{"Не вдалося скласти %1.", "Не удалось составить %1.", "Could not make %1."};
inline constexpr Tr packedOn{"Дата пакета", "Дата пакета", "Packed on"};
// Names the columns of the list in their order, so a change to the order of size, digest and name
// has to be made in all three wordings.
inline constexpr Tr files{"Файли (розмір у байтах, SHA-256, ім'я):", "Файлы (размер в байтах, SHA-256, имя):",
                          "Files (size in bytes, SHA-256, name):"};
inline constexpr Tr codesSheet{"Коди доступу і PIN-коди", "Коды доступа и PIN-коды", "Access codes and PINs"};
// Names codes.txt literally, so the sheet's file name and these wordings have to change together.
inline constexpr Tr codesInSheet{"Коди доступу і PIN-коди приховано; вони лише в codes.txt.",
                                 "Коды доступа и PIN-коды скрыты; они только в codes.txt.",
                                 "Access codes and PINs are hidden; they are only in codes.txt."};
inline constexpr Tr noCodes{"Кодів доступу і PIN-кодів немає.", "Кодов доступа и PIN-кодов нет.",
                            "There are no access codes or PINs."};

} // namespace olvec::handoverTexts
