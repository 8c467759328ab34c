/*
 * Forwards each box to the wrapped `Dialogs` and runs the `afterBox` hook once that call has
 * ended. Every override hands its call to `shown` as a lambda, so the order of box, answer and
 * hook is settled in one place. An override added without `shown` would leave the hook unrun.
 */
#include "AfterBoxDialogs.h"

namespace olvec {

template <class F>
auto AfterBoxDialogs::shown(F &&box)
{
    // A destructor runs the hook because it covers both ways out of the box, a normal return and
    // an exception. It holds a reference, not a copy, so the hook set at closing time is the one
    // that runs, and an unset one is skipped.
    struct Closed {
        const std::function<void()> &after;
        ~Closed()
        {
            if (after)
                after();
        }
    } closed{afterBox};
    // The answer is built before `closed` is destroyed, so the hook cannot change it. The same
    // line serves boxes without an answer, as a void call may be returned from a function whose
    // deduced type is void.
    return box();
}

void AfterBoxDialogs::message(const QString &text, const QString &caption)
{
    shown([&] { m_inner.message(text, caption); });
}

void AfterBoxDialogs::information(const QString &text, const QString &caption)
{
    shown([&] { m_inner.information(text, caption); });
}

void AfterBoxDialogs::warning(const QString &text, const QString &caption)
{
    shown([&] { m_inner.warning(text, caption); });
}

void AfterBoxDialogs::error(const QString &text, const QString &caption)
{
    shown([&] { m_inner.error(text, caption); });
}

bool AfterBoxDialogs::question(const QString &text, const QString &caption)
{
    return shown([&] { return m_inner.question(text, caption); });
}

bool AfterBoxDialogs::warningQuestion(const QString &text, const QString &caption)
{
    return shown([&] { return m_inner.warningQuestion(text, caption); });
}

bool AfterBoxDialogs::questionWithDetails(const QString &text, const QString &details, const QString &caption,
                                          const QString &concern)
{
    return shown([&] { return m_inner.questionWithDetails(text, details, caption, concern); });
}

void AfterBoxDialogs::report(const QString &text, const QString &caption)
{
    shown([&] { m_inner.report(text, caption); });
}

int AfterBoxDialogs::choice(const QString &text, const QStringList &items, const QString &caption)
{
    return shown([&] { return m_inner.choice(text, items, caption); });
}

Dialogs::SaveAnswer AfterBoxDialogs::saveQuestion(const QString &text, const QStringList &buttons,
                                                  const QString &caption)
{
    return shown([&] { return m_inner.saveQuestion(text, buttons, caption); });
}

QString AfterBoxDialogs::openFileName(const QString &filter)
{
    return shown([&] { return m_inner.openFileName(filter); });
}

QString AfterBoxDialogs::openFileNameIn(const QString &filter, const QString &folder)
{
    return shown([&] { return m_inner.openFileNameIn(filter, folder); });
}

QString AfterBoxDialogs::saveFileName(const QString &filter)
{
    return shown([&] { return m_inner.saveFileName(filter); });
}

} // namespace olvec
