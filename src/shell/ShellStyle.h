#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include <memory>

namespace olvec {

// The platform's default style with one change: the extension-button icons
// of menu and tool bars are read when first drawn, with the PNG reader named
// outright.
//
// Every menu bar asks for that icon when it is created, although it shows
// its extension button only when its menus do not fit, and the common style
// reads it at once from a file without naming the format; the image reader
// then loads every image plugin installed (SVG, GIF, ICO, JPEG and their
// libraries) to ask whether one of them wants a PNG file. That cost landed
// on start-up before the first window showed. The pictures are the same
// ones.
//
// The icons of the editors' buttons are made once and kept: the common style
// makes them anew for every request, and for each of their picture files
// asks every image plugin whether it reads PNG, which loads all of them the
// first time. warmUp() makes them while the program waits for the person.
class ShellStyle : public QProxyStyle {
    Q_OBJECT
public:
    ShellStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Makes the kept icons now, in the usual direction.
    void warmUp() const;

    // How many times the extension pictures were read, for tests.
    int picturesRead() const { return *m_picturesRead; }

private:
    mutable QHash<int, QIcon> m_kept; // by icon and direction
    std::shared_ptr<int> m_picturesRead = std::make_shared<int>(0);
};

} // namespace olvec
