#include "ProgressWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace olvec {

namespace {
// Longest wait for the window to be shown before the operation goes on.
constexpr int maxExposeWaitMs = 1000;
} // namespace

ProgressWindow::ProgressWindow(QWidget *anchor)
    : QWidget(anchor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_anchor(anchor)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setFixedSize(315, 64);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(0, 0, 315, 64);

    m_info = new QLabel(panel);
    m_info->setObjectName(QStringLiteral("lbInfo"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setFrameShape(QFrame::Panel);
    m_info->setFrameShadow(QFrame::Sunken);
    m_info->setGeometry(8, 10, 298, 20);

    m_bar = new QProgressBar(panel);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(8, 38, 298, 17);
}

void ProgressWindow::start(const QString &text, int maximum)
{
    m_info->setText(text);
    m_bar->setRange(0, std::max(maximum, 0));
    m_bar->setValue(0);
    centreOnAnchor();
    if (isVisible())
        raise();
    else
        show();
    // Let the window map and paint once; input stays queued until the
    // operation ends, as it runs on this thread. A window manager maps the
    // window a while after it was asked to: until the server has exposed
    // it, nothing painted reaches the screen, and the steps that follow
    // process no events.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QDeadlineTimer deadline(maxExposeWaitMs);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}

void ProgressWindow::setValue(int value)
{
    // Past the maximum the bar stays full instead of freezing where it was.
    m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum()));
    m_bar->repaint();
}

void ProgressWindow::finish()
{
    hide();
}

QString ProgressWindow::text() const
{
    return m_info->text();
}

int ProgressWindow::maximum() const
{
    return m_bar->maximum();
}

int ProgressWindow::value() const
{
    return m_bar->value();
}

void ProgressWindow::centreOnAnchor()
{
    QRect area;
    if (m_anchor && m_anchor->isVisible())
        area = m_anchor->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    QRect r(QPoint(0, 0), frameGeometry().size());
    r.moveCenter(area.center());
    move(r.topLeft());
}

} // namespace olvec
