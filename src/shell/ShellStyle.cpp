#include "ShellStyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

#include <array>

namespace olvec {

namespace {
using Names = std::array<const char *, 3>;
constexpr Names horizontal{"toolbar-ext-h-8.png", "toolbar-ext-h-16.png", "toolbar-ext-h-32.png"};
constexpr Names horizontalRtl{"toolbar-ext-h-rtl-8.png", "toolbar-ext-h-rtl-16.png", "toolbar-ext-h-rtl-32.png"};
constexpr Names vertical{"toolbar-ext-v-5.png", "toolbar-ext-v-10.png", "toolbar-ext-v-20.png"};

// Qt's own pictures for the extension buttons, smallest first.
QIcon iconFromPngs(const Names &names)
{
    QIcon icon;
    for (const char *name : names) {
        QImageReader reader(QLatin1String(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(name),
                            QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
} // namespace

ShellStyle::ShellStyle() = default;

QIcon ShellStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    QIcon *cached = nullptr;
    const Names *names = nullptr;
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        if (direction == Qt::RightToLeft) {
            cached = &m_horizontalRtl;
            names = &horizontalRtl;
        } else {
            cached = &m_horizontal;
            names = &horizontal;
        }
        break;
    case SP_ToolBarVerticalExtensionButton:
        cached = &m_vertical;
        names = &vertical;
        break;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    if (cached->isNull())
        *cached = iconFromPngs(*names);
    // Should a later Qt move its pictures, the style's own way still works.
    return cached->isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : *cached;
}

} // namespace olvec
