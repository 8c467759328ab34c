#pragma once

#include <ctime>

namespace olvec::test {

// CPU time of this thread: on a busy machine wall time measures the others.
class CpuTimer {
public:
    void start() { m_start = now(); }
    double micros() const { return (now() - m_start) / 1000.0; }

private:
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    }
    double m_start = 0;
};

} // namespace olvec::test
