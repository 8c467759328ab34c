#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Collects the Qt warnings that a page test provokes; the offscreen
// platform's notes about what it cannot do are not the page's.
namespace olvec::test {

inline QStringList &trappedWarnings()
{
    static QStringList w;
    return w;
}

inline QtMessageHandler &previousWarningHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}

inline void trapWarning(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    const bool platformNote = QByteArray(ctx.category ? ctx.category : "").startsWith("qt.qpa") ||
                              msg.contains(QLatin1String("propagateSizeHints"));
    if (type >= QtWarningMsg && !platformNote)
        trappedWarnings() << msg;
    if (previousWarningHandler())
        previousWarningHandler()(type, ctx, msg);
}

inline void installWarningTrap()
{
    previousWarningHandler() = qInstallMessageHandler(trapWarning);
}

} // namespace olvec::test
