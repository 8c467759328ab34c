#pragma once

#include <QProxyStyle>

namespace olvec {

// The platform's default style with one change: the extension-button icons
// of menu and tool bars are read with the PNG reader named outright.
//
// Every menu bar asks for that icon when it is created, and the common
// style reads it from a file without naming the format; the image reader
// then loads every image plugin installed (SVG, GIF, ICO, JPEG and their
// libraries) to ask whether one of them wants a PNG file. That cost lands on
// start-up before the first window shows. The pictures are the same ones.
class ShellStyle : public QProxyStyle {
    Q_OBJECT
public:
    ShellStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QIcon m_horizontal, m_horizontalRtl, m_vertical;
};

} // namespace olvec
