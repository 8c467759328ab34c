// When a window's first frame is complete, for the start-up timing tools.
//
// Qt paints a top-level widget and then its children in one pass and
// flushes the frame right after, so the frame is complete at the first event
// after the window's first paint that is not a paint of the window or of
// one of its children. A queued call made at the first paint is such an
// event, so the frame is also complete when no other window follows.
//
// Timed at the end of the frame, not when the first paint event arrives: a
// label's font is loaded inside its paint handler, and the first font load
// (about 10 ms here) would fall outside a window painted without layouts and
// inside one whose layouts measure text before showing it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <functional>

namespace startup {

inline long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class FirstFrame : public QObject {
public:
    // isTarget tells the window whose frame counts; done gets the time.
    FirstFrame(std::function<bool(QObject *)> isTarget, std::function<void(long long ns)> done)
        : m_isTarget(std::move(isTarget)), m_done(std::move(done))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_state == Waiting && e->type() == QEvent::Paint && m_isTarget(o)) {
            m_state = Painting;
            m_window = static_cast<QWidget *>(o);
            QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
        } else if (m_state == Painting && !(e->type() == QEvent::Paint && insideWindow(o))) {
            m_state = Done;
            const long long ns = nowNs();
            QMetaObject::invokeMethod(this, [this, ns] { m_done(ns); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool insideWindow(QObject *o) const
    {
        const auto *w = qobject_cast<QWidget *>(o);
        return w && (w == m_window || m_window->isAncestorOf(w));
    }

    enum { Waiting, Painting, Done } m_state = Waiting;
    std::function<bool(QObject *)> m_isTarget;
    std::function<void(long long)> m_done;
    QWidget *m_window = nullptr;
};

} // namespace startup
