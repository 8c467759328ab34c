#include "WindowAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace olvec {

namespace {

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Asked class by class up the hierarchy: "QWidget" comes only for a
    // widget no more particular interface took.
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void installWindowAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace olvec
