#include "HintEcho.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusTipEvent>
#include <QWidget>

namespace olvec {

HintEcho::HintEcho(QWidget *root) : m_root(root)
{
    // Enter and leave go to each control itself: only the application sees
    // them for controls that come and go with the panels.
    QCoreApplication::instance()->installEventFilter(this);
}

HintEcho::~HintEcho()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HintEcho::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Enter && type != QEvent::Leave) || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w->toolTip().isEmpty() || !w->statusTip().isEmpty())
        return false;
    if (w != m_root && !m_root->isAncestorOf(w))
        return false;
    QStatusTipEvent tip(type == QEvent::Enter ? w->toolTip() : QString());
    QCoreApplication::sendEvent(w, &tip);
    return false;
}

} // namespace olvec
