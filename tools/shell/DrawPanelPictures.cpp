// Draws the front views of the 4-, 8- and 16-zone panels shown in the
// selection window: vorne4.png, vorne8.png and vorne16.png in the folder
// given as the only argument.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

constexpr int width = 124;
constexpr int height = 128;

// Draws one round lamp and leaves its own pen and brush set on the painter, so callers set theirs
// again before drawing other shapes.
void led(QPainter &p, QPointF centre, qreal r, QColor colour, bool lit)
{
    // The gradient's centre sits up and to the left of the lamp's, which puts the highlight there
    // and makes the disc look domed.
    QRadialGradient g(centre - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, lit ? colour.lighter(170) : colour.darker(120));
    g.setColorAt(1, lit ? colour : colour.darker(220));
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

// Paints back to front, since later shapes cover earlier ones: shadow, housing, header, lamps,
// keys, lock. Most positions derive from the housing rectangle, which spans x 4 to 118 and y 3 to
// 123.
QImage drawPanel(int zones)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this the area around the housing would
    // show garbage instead of being see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Housing with a soft shadow.
    const QRectF body(4, 3, width - 10, height - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(body.translated(2, 3), 7, 7);
    QLinearGradient shell(body.topLeft(), body.bottomRight());
    shell.setColorAt(0, QColor(246, 244, 238));
    shell.setColorAt(1, QColor(204, 201, 192));
    p.setBrush(shell);
    p.setPen(QPen(QColor(120, 118, 110), 1.2));
    p.drawRoundedRect(body, 7, 7);

    // Red header strip with the model's name.
    QPainterPath header;
    header.addRoundedRect(QRectF(body.left() + 4, body.top() + 4, body.width() - 8, 18), 4, 4);
    p.setPen(Qt::NoPen);
    QLinearGradient red(0, body.top() + 4, 0, body.top() + 22);
    red.setColorAt(0, QColor(222, 42, 36));
    red.setColorAt(1, QColor(160, 18, 16));
    p.setBrush(red);
    p.drawPath(header);
    QFont f = p.font();
    // A size in pixels keeps the text fitted to the 18-pixel strip whatever the screen's
    // resolution.
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(header.boundingRect(), Qt::AlignCenter, QStringLiteral("VORNE %1").arg(zones));

    // Common indicators: power, fault, fire.
    const qreal statusTop = body.top() + 32;
    led(p, QPointF(body.left() + 14, statusTop), 3.6, QColor(40, 190, 60), true);
    led(p, QPointF(body.left() + 14, statusTop + 11), 3.6, QColor(240, 190, 20), false);
    led(p, QPointF(body.left() + 14, statusTop + 22), 3.6, QColor(230, 30, 30), false);

    // Zone indicators: one red and one yellow per zone, in columns of four
    // or eight, with a label strip beside each column.
    const int perColumn = zones <= 8 ? 4 : 8;
    const int columns = (zones + perColumn - 1) / perColumn;
    // Eight rows need the tighter pitch: from y 35 the last lamp centre lands at 86.8, just above
    // the keypad's top at 89, where a pitch of 11 would put it at 112.
    const qreal pitch = zones == 16 ? 7.4 : 11.0;
    const qreal colWidth = 38;
    // Four zones fill a single column, which moves right by half a column width, from x 32 to 51,
    // to sit midway between where two columns would stand.
    const qreal left = body.left() + 28 + (zones == 4 ? colWidth / 2 : 0);
    for (int z = 0; z < zones; ++z) {
        // Zones run down a column before starting the next: with 8 zones, index 5 gives column 1,
        // row 1.
        const int c = z / perColumn, r = z % perColumn;
        const QPointF at(left + c * colWidth, statusTop + r * pitch);
        const qreal radius = zones == 16 ? 2.6 : 3.4;
        led(p, at, radius, QColor(230, 30, 30), z == 0);
        led(p, at + QPointF(radius * 2.6, 0), radius, QColor(240, 190, 20), false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        // The strip ends 2.8 radii short of the next column's lamp centre, so the two never touch;
        // at radius 3.4 it is about 13.5 wide.
        p.drawRect(QRectF(at.x() + radius * 4.4, at.y() - radius + 0.4, colWidth - radius * 7.2, radius * 2 - 0.8));
    }
    Q_UNUSED(columns);

    // Keypad: three rows of control keys.
    const qreal keyTop = body.bottom() - 34;
    const QColor keyColours[] = {QColor(80, 80, 84), QColor(80, 80, 84), QColor(80, 80, 84), QColor(200, 40, 34)};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 4; ++k) {
            const QRectF key(body.left() + 12 + k * 24, keyTop + row * 10, 18, 7);
            QLinearGradient g(key.topLeft(), key.bottomLeft());
            // Only the bottom row takes its colours from the table, which makes its last key the
            // red one.
            const QColor base = row == 2 ? keyColours[k] : QColor(80, 80, 84);
            g.setColorAt(0, base.lighter(150));
            g.setColorAt(1, base);
            p.setPen(QPen(QColor(40, 40, 40), 0.6));
            p.setBrush(g);
            p.drawRoundedRect(key, 2, 2);
        }
    }

    // Key lock at the lower right.
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(QColor(170, 170, 165));
    p.drawEllipse(QPointF(body.right() - 9, body.bottom() - 8), 3.2, 3.2);
    p.drawLine(QPointF(body.right() - 9, body.bottom() - 10), QPointF(body.right() - 9, body.bottom() - 6));
    p.end();
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text with QPainter needs the application object, as fonts are not available before
    // it exists.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-panel-pictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int zones : {4, 8, 16}) {
        const QString path = out.filePath(QStringLiteral("vorne%1.png").arg(zones));
        // The first failed save ends the run with status 1, and pictures already written stay in
        // the folder.
        if (!drawPanel(zones).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
