#pragma once

#include <QImage>

namespace olvec {

// A picture compiled into the program as premultiplied ARGB pixels: shown
// without decoding anything (the PNG decoder's first use alone costs more
// start-up time than drawing the window). Written at build time from the
// PNG files in resources/pictures by embed-pictures.
struct EmbeddedPicture {
    int width;
    int height;
    const quint32 *pixels;

    // Shares the compiled-in pixels; nothing is copied.
    QImage image() const
    {
        return QImage(reinterpret_cast<const uchar *>(pixels), width, height, width * 4,
                      QImage::Format_ARGB32_Premultiplied);
    }
};

namespace pictures {
// The front views of the 4-, 8- and 16-zone panels.
extern const EmbeddedPicture vorne4, vorne8, vorne16;
} // namespace pictures

} // namespace olvec
