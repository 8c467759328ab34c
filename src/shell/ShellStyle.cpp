#include "ShellStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <memory>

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

// An icon whose pictures are read when it is first drawn or measured. It
// says it is not null before that: a tool button asks when it works out its
// size, and the pictures are there.
class ExtensionIconEngine : public QIconEngine {
public:
    struct Source {
        const Names *names;
        QPointer<QStyle> base; // asked when Qt's pictures have moved
        QStyle::StandardPixmap pixmap;
        Qt::LayoutDirection direction;
        std::shared_ptr<int> readCount;
        QIcon icon;
        bool read = false;
    };

    explicit ExtensionIconEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("olvec-extension-icon"); }
    QIconEngine *clone() const override { return new ExtensionIconEngine(m_source); }
    bool isNull() override { return false; }

private:
    const QIcon &icon()
    {
        Source &s = *m_source;
        if (!s.read) {
            s.read = true;
            ++*s.readCount;
            s.icon = iconFromPngs(*s.names);
            // Should a later Qt move its pictures, the style's own way still works.
            if (s.icon.isNull() && s.base) {
                QStyleOption option;
                option.direction = s.direction;
                s.icon = s.base->standardIcon(s.pixmap, &option);
            }
        }
        return s.icon;
    }

    std::shared_ptr<Source> m_source;
};

// The icons the editors show on their buttons, the menu icon of their
// window's title bar and the clear button of the event log's filter row.
constexpr QStyle::StandardPixmap keptIcons[] = {
    QStyle::SP_FileIcon,          QStyle::SP_ArrowRight,       QStyle::SP_ArrowLeft,
    QStyle::SP_BrowserReload,     QStyle::SP_DialogSaveButton, QStyle::SP_DialogOpenButton,
    QStyle::SP_ArrowUp,           QStyle::SP_ArrowDown,        QStyle::SP_ArrowBack,
    QStyle::SP_ArrowForward,      QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogDetailedView,
    QStyle::SP_TitleBarMenuButton, QStyle::SP_LineEditClearButton, QStyle::SP_DirIcon,
};

bool isKept(QStyle::StandardPixmap pixmap)
{
    return std::find(std::begin(keptIcons), std::end(keptIcons), pixmap) != std::end(keptIcons);
}
} // namespace

ShellStyle::ShellStyle() = default;

void ShellStyle::warmUp() const
{
    for (StandardPixmap pixmap : keptIcons)
        standardIcon(pixmap);
}

QIcon ShellStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    const bool rtl = direction == Qt::RightToLeft;
    // Qt's pictures of the extension buttons, read when first drawn; only
    // the horizontal one has a right-to-left form.
    const Names *names = nullptr;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        names = rtl ? &horizontalRtl : &horizontal;
    else if (standardIcon == SP_ToolBarVerticalExtensionButton)
        names = &vertical;
    else if (!isKept(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);

    QIcon &kept = m_kept[int(standardIcon) * 2 + (rtl && names != &vertical ? 1 : 0)];
    if (kept.isNull()) {
        if (names)
            kept = QIcon(new ExtensionIconEngine(std::make_shared<ExtensionIconEngine::Source>(
                ExtensionIconEngine::Source{names, baseStyle(), standardIcon, direction, m_picturesRead, {}, false})));
        else
            kept = QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    return kept;
}

} // namespace olvec
