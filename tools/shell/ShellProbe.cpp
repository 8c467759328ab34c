// The program's own start-up, timed: starts the shell exactly as the
// program does, prints "painted <steady clock ns>" when the selection
// window first paints, then "editor <zones> <ms>" for the creation of one
// editor of each model, and quits.

#include "MainWindow.h"
#include "SelectionWindow.h"
#include "Startup.h"

#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>
#include <cstdio>

namespace {
class FirstPaint : public QObject {
public:
    std::function<void()> then;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_done && e->type() == QEvent::Paint && qobject_cast<olvec::SelectionWindow *>(o)) {
            m_done = true;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch()).count();
            std::printf("painted %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, then, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
    std::unique_ptr<olvec::MainWindow> window;
    const bool paintOnly = app.arguments().contains(QStringLiteral("--paint-only"));
    probe.then = [&] {
        for (int fw : {4, 8, 16}) {
            if (paintOnly)
                break;
            QElapsedTimer t;
            t.start();
            window->OlvecVorne(fw);
            const double whole = double(t.nsecsElapsed()) / 1e6;
            // The configuration alone (defaults and template), for the split.
            t.restart();
            olvec::newConfiguration(fw, window->language());
            std::printf("editor %d %.3f %.3f\n", fw, whole, double(t.nsecsElapsed()) / 1e6);
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    window = olvec::startShell();
    return app.exec();
}
