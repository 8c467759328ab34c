/*
 * Turns one answer about a group of modified editors into whether they may be discarded. The
 * question is worded from the editors' names, and only the Save answer goes on to run their save
 * callbacks, in list order. Nothing is stored between calls.
 */
#include "UnsavedChanges.h"

#include "Dialogs.h"

namespace olvec {

namespace {
constexpr Tr oneChanged{"Налаштування %1 змінено. Зберегти зміни у файл?",
                        "Настройки %1 изменены. Сохранить изменения в файл?",
                        "The configuration %1 has been changed. Save the changes to a file?"};
constexpr Tr severalChanged{"Змінено налаштування:\n%1\nЗберегти зміни у файли?",
                            "Изменены настройки:\n%1\nСохранить изменения в файлы?",
                            "These configurations have been changed:\n%1\nSave the changes to files?"};
constexpr Tr saveButton{"Зберегти", "Сохранить", "Save"};
constexpr Tr discardButton{"Не зберігати", "Не сохранять", "Discard"};
constexpr Tr cancelButton{"Скасувати", "Отмена", "Cancel"};
} // namespace

QString UnsavedChanges::questionText(Language lang, const QStringList &names)
{
    // A single name goes into the sentence itself; two or more go on lines of their own, each
    // indented by two spaces.
    if (names.size() == 1)
        return oneChanged(lang).arg(names.first().trimmed());
    QStringList lines;
    for (const QString &n : names)
        lines << QStringLiteral("  ") + n.trimmed();
    return severalChanged(lang).arg(lines.join(QLatin1Char('\n')));
}

QStringList UnsavedChanges::buttonTexts(Language lang)
{
    return {saveButton(lang), discardButton(lang), cancelButton(lang)};
}

bool UnsavedChanges::confirmDiscard(Dialogs &dialogs, Language lang, const std::vector<Editor> &modified)
{
    if (modified.empty())
        return true;
    QStringList names;
    for (const Editor &e : modified)
        names << e.name;
    switch (dialogs.saveQuestion(questionText(lang, names), buttonTexts(lang))) {
    case Dialogs::SaveAnswer::Discard:
        return true;
    case Dialogs::SaveAnswer::Cancel:
        return false;
    // Save is the only answer that leaves the switch. With three editors and the second save
    // failing, the first is already written, the third is not tried and the result is false. An
    // editor without a save callback counts as not saved.
    case Dialogs::SaveAnswer::Save:
        break;
    }
    // The first save not done (its dialog cancelled, the file not written)
    // keeps every editor open.
    for (const Editor &e : modified)
        if (!e.save || !e.save())
            return false;
    return true;
}

} // namespace olvec
