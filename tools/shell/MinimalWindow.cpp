// The yardstick for start-up time: the minimal Qt Widgets program, one
// window with one line of text. Prints "painted <steady clock ns>" at its first paint and quits.

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <chrono>
#include <cstdio>

namespace {
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *w) : m_w(w) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch()).count();
            std::printf("painted %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_w;
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Olvec VORNE"));
    w.resize(430, 172);
    FirstPaint probe(&w);
    w.installEventFilter(&probe);
    w.show();
    return app.exec();
}
