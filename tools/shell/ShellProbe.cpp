// The program's own start-up, timed: starts the shell exactly as the
// program does and prints "painted <steady clock ns>" once the selection
// window's first frame is complete (see FirstFrame.h), then, 300 ms later,
// "editor <zones> <ms> <ms>" for the creation of one editor of each model
// (and of its configuration alone), and quits; with --paint-only it quits
// after the frame. "phase <name> <ns>" lines split the start-up.

#include "FirstFrame.h"

#include "MainWindow.h"
#include "SelectionWindow.h"
#include "Startup.h"

#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int editorDelayMs = 300;
}

int main(int argc, char **argv)
{
    std::printf("phase main %lld\n", startup::nowNs());
    QApplication app(argc, argv);
    std::printf("phase application %lld\n", startup::nowNs());
    std::unique_ptr<olvec::MainWindow> window;
    const bool paintOnly = app.arguments().contains(QStringLiteral("--paint-only"));
    // Editors are made as a person makes them: some time after the windows
    // came up (picking a model from a picture's menu takes far longer than
    // this), each one drawn before the next.
    const auto makeEditors = [&] {
        for (int fw : {4, 8, 16}) {
            QElapsedTimer t;
            t.start();
            window->OlvecVorne(fw);
            const double whole = double(t.nsecsElapsed()) / 1e6;
            // The configuration alone (defaults and template), for the split.
            t.restart();
            olvec::newConfiguration(fw, window->language());
            std::printf("editor %d %.3f %.3f\n", fw, whole, double(t.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    startup::FirstFrame probe([](QObject *o) { return qobject_cast<olvec::SelectionWindow *>(o) != nullptr; },
                              [&](long long ns) {
                                  std::printf("painted %lld\n", ns);
                                  std::fflush(stdout);
                                  if (paintOnly)
                                      QCoreApplication::quit();
                                  else
                                      QTimer::singleShot(editorDelayMs, makeEditors);
                              });
    window = olvec::startShell();
    std::printf("phase shell-started %lld\n", startup::nowNs());
    return app.exec();
}
