#pragma once

#include "Dialogs.h"

#include <functional>

namespace olvec {

// Dialogs that pass every box on and then tell `afterBox`, once the box has
// closed: the editor puts the keyboard's focus back where work goes on.
class AfterBoxDialogs : public Dialogs {
public:
    explicit AfterBoxDialogs(Dialogs &inner) : m_inner(inner) {}

    std::function<void()> afterBox;

    void message(const QString &text, const QString &caption) override;
    void information(const QString &text, const QString &caption) override;
    void warning(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    bool warningQuestion(const QString &text, const QString &caption) override;
    bool questionWithDetails(const QString &text, const QString &details, const QString &caption,
                             const QString &concern) override;
    void report(const QString &text, const QString &caption) override;
    int choice(const QString &text, const QStringList &items, const QString &caption) override;
    SaveAnswer saveQuestion(const QString &text, const QStringList &buttons, const QString &caption) override;
    QString openFileName(const QString &filter) override;
    QString openFileNameIn(const QString &filter, const QString &folder) override;
    QString saveFileName(const QString &filter) override;

private:
    template <class F>
    auto shown(F &&box);

    Dialogs &m_inner;
};

} // namespace olvec
