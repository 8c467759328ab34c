#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace olvec {

// How the program speaks to the person: message boxes in the program,
// scripted answers in tests. Texts arrive already in the interface language.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain box with OK.
    virtual void message(const QString &text, const QString &caption = {}) = 0;
    virtual void information(const QString &text, const QString &caption = {}) = 0;
    virtual void warning(const QString &text, const QString &caption = {}) = 0;
    virtual void error(const QString &text, const QString &caption = {}) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption = {}) = 0;
    // Warning with Yes and No; true for Yes.
    virtual bool warningQuestion(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question with a longer text the person may unfold beside it;
    // true for Yes. A `concern` stands in one line under the question and
    // makes No the default answer.
    virtual bool questionWithDetails(const QString &text, const QString &details, const QString &caption = {},
                                     const QString &concern = {}) = 0;
    // A report in a window of its own, which the person can copy and print.
    virtual void report(const QString &text, const QString &caption) = 0;
    // One of `items`, with OK and Cancel: the index chosen, or -1 when
    // cancelled.
    virtual int choice(const QString &text, const QStringList &items, const QString &caption = {}) = 0;

    // Whether to save changes before they are discarded: Save, Discard or
    // Cancel, the buttons captioned `buttons` (three texts, in that order).
    // Without an answer of its own, a kind of dialogs cancels: nothing is lost.
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer saveQuestion(const QString &text, const QStringList &buttons, const QString &caption = {})
    {
        (void)text;
        (void)buttons;
        (void)caption;
        return SaveAnswer::Cancel;
    }

    // A line the person types, at most `maxLength` characters, with OK and
    // Cancel: the text (perhaps empty), or none when cancelled. Without an
    // answer of its own, a kind of dialogs cancels.
    virtual std::optional<QString> textInput(const QString &text, int maxLength, const QString &caption = {})
    {
        (void)text;
        (void)maxLength;
        (void)caption;
        return std::nullopt;
    }

    // A password the person types, shown as dots, with OK and Cancel: the
    // text (perhaps empty), or none when cancelled. Without an answer of its
    // own, a kind of dialogs cancels.
    virtual std::optional<QString> passwordInput(const QString &text, const QString &caption = {})
    {
        (void)text;
        (void)caption;
        return std::nullopt;
    }

    // File dialogs: the chosen path, or empty text when cancelled.
    virtual QString openFileName(const QString &filter) = 0;
    // The open dialog showing `folder` first.
    virtual QString openFileNameIn(const QString &filter, const QString &folder) = 0;
    virtual QString saveFileName(const QString &filter) = 0;
};

} // namespace olvec
