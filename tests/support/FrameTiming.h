#pragma once

// How long an action takes until the first frame of the window it opens is
// complete: wall time and this thread's CPU time at that moment.

#include "FirstFrame.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>

#include <functional>

namespace olvec::bench {

struct FrameTime {
    double wallMs = 0;
    double cpuMs = 0;
};

inline FrameTime timeToFirstFrame(const std::function<bool(QObject *)> &isTarget, const std::function<void()> &action)
{
    long long painted = 0;
    double cpuAtFrame = 0;
    CpuTimer cpu;
    startup::FirstFrame frame(isTarget, [&](long long ns) {
        painted = ns;
        cpuAtFrame = cpu.micros() / 1000;
    });
    const long long start = startup::nowNs();
    cpu.start();
    action();
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return {double(painted - start) / 1e6, cpuAtFrame};
}

} // namespace olvec::bench
