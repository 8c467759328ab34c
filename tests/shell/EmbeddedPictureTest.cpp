// The panel pictures compiled into the program are the PNG files of
// resources/pictures, pixel for pixel, and the selection window shows them.
#include "EmbeddedPicture.h"
#include "MainWindow.h"
#include "SelectionWindow.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace olvec;

namespace {
// The order is shared by the tests here: the rows of picturesAreTheFiles hold the numbers 0 to 2
// as indexes into this array, and selectionWindowShowsThem compares picture i of the window with
// entry i.
const EmbeddedPicture *const panels[] = {&pictures::vorne4, &pictures::vorne8, &pictures::vorne16};
}

class EmbeddedPictureTest : public QObject {
    Q_OBJECT
private slots:
    void picturesAreTheFiles_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("file");
        QTest::newRow("4 zones") << 0 << QStringLiteral("vorne4.png");
        QTest::newRow("8 zones") << 1 << QStringLiteral("vorne8.png");
        QTest::newRow("16 zones") << 2 << QStringLiteral("vorne16.png");
    }

    void picturesAreTheFiles()
    {
        QFETCH(int, panel);
        QFETCH(QString, file);
        const QImage png(QStringLiteral(OLVEC_PICTURES_DIR "/") + file);
        QVERIFY(!png.isNull());
        const QImage embedded = panels[panel]->image();
        QCOMPARE(embedded.size(), png.size());
        // The file is converted first because QImage compares the pixel format too, and a PNG need
        // not load as premultiplied ARGB.
        QCOMPARE(embedded, png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Some pixels are see-through (the shadow, the corners): the alpha
        // channel came along.
        QVERIFY(embedded.hasAlphaChannel());
        // hasAlphaChannel speaks only of the format; this pixel proves that transparency itself is
        // there, with alpha 0 in the top left corner.
        QCOMPARE(qAlpha(embedded.pixel(0, 0)), 0);
    }

    void selectionWindowShowsThem()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MainWindow window(dir.filePath(QStringLiteral("OlvecVORNE.ini")));
        window.show();
        auto *selection = window.findChild<SelectionWindow *>();
        QVERIFY(selection);
        for (int i = 0; i < 3; ++i) {
            // A pixmap keeps its pixels in a format the platform chooses, so the image taken back
            // from it is converted before the comparison.
            const QImage shown = selection->picture(i)->pixmap().toImage();
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), panels[i]->image());
        }
    }
};

QTEST_MAIN(EmbeddedPictureTest)
#include "EmbeddedPictureTest.moc"
