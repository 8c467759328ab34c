#pragma once

#include <algorithm>
#include <vector>

namespace olvec::bench {

// Fastest, median and slowest of a set of figures, as the benchmarks print them.
struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spread(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2], t.back()};
}

} // namespace olvec::bench
