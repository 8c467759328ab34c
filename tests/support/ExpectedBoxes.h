#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace olvec::test {

// Answers the program's real modal boxes, those the test said it expects,
// in order; any other box fails the test at once, naming its text, and is
// closed, so a fault that shows a box never waits for CTest's timeout.
// Watches while it lives.
class ExpectedBoxes {
public:
    using Answer = std::function<void(QWidget *)>;

    ExpectedBoxes()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    ~ExpectedBoxes()
    {
        if (!m_answers.empty() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(QStringLiteral("%1 expected box(es) never shown").arg(m_answers.size())),
                         __FILE__, __LINE__);
    }
    ExpectedBoxes(const ExpectedBoxes &) = delete;
    ExpectedBoxes &operator=(const ExpectedBoxes &) = delete;

    // The next box is answered by `answer`, which gets the box; when `text`
    // is given, only a message box or list saying it is the one expected.
    void expect(Answer answer, const QString &text = {}) { m_answers.push_back({std::move(answer), text}); }

    // What a box says: its text, or its label, and its caption.
    static QString textOf(QWidget *w)
    {
        return QStringLiteral("%1 \"%2\" (caption \"%3\")")
            .arg(QString::fromLatin1(w->metaObject()->className()), said(w), w->windowTitle());
    }
    static QString said(QWidget *w)
    {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            return box->text();
        if (auto *input = qobject_cast<QInputDialog *>(w))
            return input->labelText();
        return {};
    }

private:
    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        for (const QPointer<QWidget> &seen : m_seen)
            if (seen == w)
                return;
        m_seen.emplace_back(w);
        if (!m_answers.empty() && (m_answers.front().text.isEmpty() || m_answers.front().text == said(w))) {
            // Answered outside this timer's slot: the timer is not run again
            // while its slot runs, and the answer may bring up another box.
            QMetaObject::invokeMethod(
                &m_timer,
                [answer = std::move(m_answers.front().answer), box = QPointer<QWidget>(w)] {
                    if (!box)
                        return;
                    answer(box);
                    // An answer that failed (the box was not the one it
                    // expected) leaves the box open: closed here.
                    if (box && box->isVisible() && QApplication::activeModalWidget() == box)
                        close(box, QStringLiteral("a box its answer left open: "));
                },
                Qt::QueuedConnection);
            m_answers.pop_front();
            return;
        }
        close(w, QStringLiteral("a box the test did not expect: "));
    }
    static void close(QWidget *w, const QString &why)
    {
        const QString text = textOf(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
        QTest::qFail(qPrintable(why + text), __FILE__, __LINE__);
    }

    QTimer m_timer;
    struct Expected {
        Answer answer;
        QString text;
    };
    std::deque<Expected> m_answers;
    std::vector<QPointer<QWidget>> m_seen;
};

} // namespace olvec::test
