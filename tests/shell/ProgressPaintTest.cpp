// The progress window on a real X server: while an operation runs on the
// user-interface thread, processing no events between its steps, the X
// server shows the window's text and its bar advancing. The test starts an
// X server of its own (Xvfb) and runs Qt's X platform on it; without Xvfb
// it is skipped.

#include "ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

using namespace olvec;

namespace {

// What the X server shows of `w`'s child `part`: read from the screen, not
// from Qt's own buffers.
QImage onScreen(QWidget *part)
{
    const QPoint at = part->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), part->width(), part->height()).toImage();
}

// Pixels clearly darker than the label's background: its text.
int darkPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 80)
                ++n;
    return n;
}

// Columns of the bar's middle line painted in the highlight colour.
int filledColumns(const QImage &img, const QColor &highlight)
{
    int n = 0;
    const int y = img.height() / 2;
    for (int x = 0; x < img.width(); ++x) {
        const QColor c(img.pixel(x, y));
        if (std::abs(c.red() - highlight.red()) < 40 && std::abs(c.green() - highlight.green()) < 40
            && std::abs(c.blue() - highlight.blue()) < 40)
            ++n;
    }
    return n;
}

// A window manager as slow as a desktop's: it maps each window that asks
// 150 ms after the request, from a thread and a connection of its own, and
// grants every configure request as asked.
class SlowWindowManager {
public:
    bool start()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (!m_c || xcb_connection_has_error(m_c))
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t *e =
            xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, root, XCB_CW_EVENT_MASK, &mask));
        if (e) {
            std::free(e);
            return false;
        }
        m_thread = std::thread([this] { run(); });
        return true;
    }
    ~SlowWindowManager()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_c)
            xcb_disconnect(m_c);
    }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        std::vector<std::pair<xcb_window_t, Clock::time_point>> pending;
        while (!m_stop) {
            while (xcb_generic_event_t *ev = xcb_poll_for_event(m_c)) {
                switch (ev->response_type & ~0x80) {
                case XCB_MAP_REQUEST:
                    pending.emplace_back(reinterpret_cast<xcb_map_request_event_t *>(ev)->window,
                                         Clock::now() + std::chrono::milliseconds(150));
                    break;
                case XCB_CONFIGURE_REQUEST: {
                    const auto *r = reinterpret_cast<xcb_configure_request_event_t *>(ev);
                    std::vector<uint32_t> values;
                    const uint16_t m = r->value_mask;
                    if (m & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(r->x));
                    if (m & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(r->y));
                    if (m & XCB_CONFIG_WINDOW_WIDTH) values.push_back(r->width);
                    if (m & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(r->height);
                    if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(r->border_width);
                    if (m & XCB_CONFIG_WINDOW_SIBLING) values.push_back(r->sibling);
                    if (m & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(r->stack_mode);
                    xcb_configure_window(m_c, r->window, m, values.data());
                    break;
                }
                default:
                    break;
                }
                std::free(ev);
            }
            for (auto it = pending.begin(); it != pending.end();)
                if (Clock::now() >= it->second) {
                    xcb_map_window(m_c, it->first);
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            xcb_flush(m_c);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    xcb_connection_t *m_c = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

} // namespace

class ProgressPaintTest : public QObject {
    Q_OBJECT
private slots:
    void shownWhileTheOperationRuns();
};

void ProgressPaintTest::shownWhileTheOperationRuns()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("no X server of its own could be started (Xvfb)");
    SlowWindowManager wm;
    QVERIFY(wm.start());
    QMainWindow main;
    main.setGeometry(100, 80, 700, 500);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    ProgressWindow w(&main);
    auto *bar = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    auto *info = w.findChild<QLabel *>(QStringLiteral("lbInfo"));
    const QColor highlight = bar->palette().color(QPalette::Highlight);

    // The operation: start, then steps with no event processed between.
    w.start(QStringLiteral("Читання даних "), 100);
    QVERIFY2(darkPixels(onScreen(info)) > 20, "the text is not on the screen");
    w.setValue(10);
    const int early = filledColumns(onScreen(bar), highlight);
    w.setValue(80);
    const int late = filledColumns(onScreen(bar), highlight);
    QVERIFY2(late > early && late > bar->width() / 2, qPrintable(QStringLiteral("%1, %2").arg(early).arg(late)));
    w.finish();
}

// Starts an X server of its own; its display, or empty when none came up.
// The server picks a free display and names it on a pipe; beside other
// servers starting at the same time it may fail, so it is tried again.
QByteArray startXvfb(std::unique_ptr<QProcess> &xvfb)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    for (int attempt = 0; attempt < 5 && !program.isEmpty(); ++attempt) {
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        xvfb = std::make_unique<QProcess>();
        xvfb->setProgram(program);
        xvfb->setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        // Its output goes nowhere: a server left behind by an aborted test
        // and holding the test's output open would keep CTest waiting.
        xvfb->setStandardOutputFile(QProcess::nullDevice());
        xvfb->setStandardErrorFile(QProcess::nullDevice());
        xvfb->setChildProcessModifier([fds] { ::close(fds[0]); });
        xvfb->start();
        ::close(fds[1]);
        char buf[16] = {};
        const ssize_t got = xvfb->waitForStarted() ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (got > 0) {
            const QByteArray display = ":" + QByteArray(buf, int(got)).trimmed();
            for (int i = 0; i < 100; ++i) {
                xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
                const bool up = !xcb_connection_has_error(c);
                xcb_disconnect(c);
                if (up)
                    return display;
                ::usleep(10000);
            }
        }
        xvfb->kill();
        xvfb->waitForFinished(3000);
        xvfb.reset();
        ::usleep(100000);
    }
    return {};
}

int main(int argc, char **argv)
{
    std::unique_ptr<QProcess> xvfb;
    if (const QByteArray display = startXvfb(xvfb); !display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int rc = 0;
    {
        QApplication app(argc, argv);
        ProgressPaintTest t;
        rc = QTest::qExec(&t, argc, argv);
    }
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return rc;
}

#include "ProgressPaintTest.moc"
