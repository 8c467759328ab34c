// The yardstick for start-up time: the minimal Qt Widgets program, one
// window with one line of text. Prints "painted <steady clock ns>" once its
// first frame is complete (see FirstFrame.h) and quits.

#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char **argv)
{
    std::printf("phase main %lld\n", startup::nowNs());
    QApplication app(argc, argv);
    std::printf("phase application %lld\n", startup::nowNs());
    QLabel w(QStringLiteral("Olvec VORNE"));
    w.resize(430, 172);
    startup::FirstFrame probe([&w](QObject *o) { return o == &w; },
                              [](long long ns) {
                                  std::printf("painted %lld\n", ns);
                                  std::fflush(stdout);
                                  QCoreApplication::quit();
                              });
    w.show();
    return app.exec();
}
