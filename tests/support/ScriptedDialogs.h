#pragma once

#include "editor/logic/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>

namespace olvec::test {

// Dialogs for tests: records every box shown and answers questions and file
// dialogs from scripts. A question, choice or file dialog the test scripted
// no answer for fails the test at once, naming its text; it is recorded and
// answered No (Cancel, no file) so that the test goes on to its end.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "message", "information", "warning", "error", "question", "warningQuestion", "choice",
                      // "report", "saveQuestion", "textInput", "passwordInput"
        QString text;
        QString caption;
        QStringList items; // what a choice offered, the buttons of a save question
        QString details;   // what a question showed beside its text
        QString concern;   // the line a question showed under its text
    };

    std::deque<bool> answers;        // for question() and warningQuestion()
    std::deque<int> choices;         // for choice(): an index, or -1 for Cancel
    std::deque<QString> openNames;   // for openFileName()
    std::deque<QString> saveNames;   // for saveFileName()
    std::deque<SaveAnswer> saveAnswers; // for saveQuestion(); unscripted: Cancel
    std::deque<std::optional<QString>> inputs; // for textInput(); none: Cancel
    std::deque<std::optional<QString>> passwords; // for passwordInput(); none: Cancel
    std::vector<Shown> shown;
    QStringList filters;             // filters passed to file dialogs, in order
    QStringList folders;             // folders an open dialog was asked to show
    int unansweredQuestions = 0;

    void message(const QString &t, const QString &c) override { shown.push_back({"message", t, c, {}, {}, {}}); }
    void information(const QString &t, const QString &c) override
    {
        shown.push_back({"information", t, c, {}, {}, {}});
    }
    void warning(const QString &t, const QString &c) override { shown.push_back({"warning", t, c, {}, {}, {}}); }
    void error(const QString &t, const QString &c) override { shown.push_back({"error", t, c, {}, {}, {}}); }
    bool question(const QString &t, const QString &c) override
    {
        shown.push_back({"question", t, c, {}, {}, {}});
        return answer(t);
    }
    bool warningQuestion(const QString &t, const QString &c) override
    {
        shown.push_back({"warningQuestion", t, c, {}, {}, {}});
        return answer(t);
    }
    // Recorded as the question it is, with its details; answered as one.
    bool questionWithDetails(const QString &t, const QString &d, const QString &c, const QString &concern) override
    {
        const bool yes = question(t, c);
        shown.back().details = d;
        shown.back().concern = concern;
        return yes;
    }
    void report(const QString &t, const QString &c) override { shown.push_back({"report", t, c, {}, {}, {}}); }
    // An unscripted choice is cancelled, as an unscripted question is
    // answered No.
    int choice(const QString &t, const QStringList &items, const QString &c) override
    {
        shown.push_back({"choice", t, c, items, {}, {}});
        if (choices.empty()) {
            unscripted("choice", t);
            return -1;
        }
        const int chosen = choices.front();
        choices.pop_front();
        return chosen;
    }
    SaveAnswer saveQuestion(const QString &t, const QStringList &buttons, const QString &c) override
    {
        shown.push_back({"saveQuestion", t, c, buttons, {}, {}});
        if (saveAnswers.empty()) {
            unscripted("saveQuestion", t);
            return SaveAnswer::Cancel;
        }
        const SaveAnswer a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    }
    std::optional<QString> textInput(const QString &t, int maxLength, const QString &c) override
    {
        shown.push_back({"textInput", t, c, {}, {}, {}});
        if (inputs.empty()) {
            unscripted("textInput", t);
            return std::nullopt;
        }
        std::optional<QString> typed = inputs.front();
        inputs.pop_front();
        return typed ? std::optional<QString>(typed->left(maxLength)) : std::nullopt;
    }
    std::optional<QString> passwordInput(const QString &t, const QString &c) override
    {
        shown.push_back({"passwordInput", t, c, {}, {}, {}});
        if (passwords.empty()) {
            unscripted("passwordInput", t);
            return std::nullopt;
        }
        const bool cancelled = !passwords.front();
        const QString typed = passwords.front().value_or(QString());
        passwords.pop_front();
        return cancelled ? std::nullopt : std::optional<QString>(typed);
    }
    QString openFileName(const QString &filter) override
    {
        filters << filter;
        return pop(openNames, "openFileName", filter);
    }
    QString openFileNameIn(const QString &filter, const QString &folder) override
    {
        folders << folder;
        return openFileName(filter);
    }
    QString saveFileName(const QString &filter) override
    {
        filters << filter;
        return pop(saveNames, "saveFileName", filter);
    }

    // Texts of all boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &s : shown)
            out << s.text;
        return out;
    }
    void clear() { shown.clear(); }

private:
    void unscripted(const char *kind, const QString &text)
    {
        ++unansweredQuestions;
        const QString why = QStringLiteral("a %1 the test scripted no answer for: \"%2\"").arg(QLatin1String(kind), text);
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        else // a probe, not a test
            qWarning("%s", qPrintable(why));
    }
    bool answer(const QString &text)
    {
        if (answers.empty()) {
            unscripted("question", text);
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // An empty name scripted is the dialog cancelled.
    QString pop(std::deque<QString> &q, const char *kind, const QString &filter)
    {
        if (q.empty()) {
            unscripted(kind, filter);
            return {};
        }
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

} // namespace olvec::test
