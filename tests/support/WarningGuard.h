#pragma once

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace olvec::test {

// Collects every Qt warning, critical or fatal message while installed; the
// tests check that none was seen. The offscreen platform's notes about what
// it lacks ("This plugin does not support raise()", the qt.qpa category)
// speak about the test platform, not the program, and are let through.
class WarningGuard {
public:
    WarningGuard()
    {
        // One at a time: a second would chain to itself.
        if (s_installed)
            qFatal("WarningGuard: already installed");
        s_installed = true;
        s_previous = qInstallMessageHandler(&WarningGuard::handler);
    }
    ~WarningGuard()
    {
        // QTest puts its own handler back when its run ends; only ours is undone.
        const QtMessageHandler current = qInstallMessageHandler(s_previous);
        if (current != &WarningGuard::handler)
            qInstallMessageHandler(current);
        s_installed = false;
    }

    // The messages seen since the last call. A guard made before QTest's run
    // began has been replaced by QTest's own handler: it goes back in front
    // of it here, so that the init() that clears the list starts the watch.
    QStringList take()
    {
        if (const QtMessageHandler current = qInstallMessageHandler(&WarningGuard::handler);
            current != &WarningGuard::handler)
            s_previous = current;
        QMutexLocker lock(&s_mutex);
        QStringList out = s_seen;
        s_seen.clear();
        return out;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        const bool platformNote = QByteArray(context.category ? context.category : "").startsWith("qt.qpa")
                                  || msg.startsWith(QLatin1String("This plugin does not support"));
        if (type != QtDebugMsg && type != QtInfoMsg && !platformNote) {
            QMutexLocker lock(&s_mutex);
            s_seen << msg;
        }
        if (s_previous)
            s_previous(type, context, msg);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline bool s_installed = false;
    static inline QStringList s_seen;
    static inline QMutex s_mutex;
};

} // namespace olvec::test
