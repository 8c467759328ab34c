/*
 * Stores progress calls in public fields for a test to read back, and displays nothing.
 */
#pragma once

#include "document/Progress.h"

#include <vector>

namespace olvec::test {

// A progress view that remembers what it was told.
class RecordingProgress : public ProgressView {
public:
    QString text;
    int maximum = -1;
    std::vector<int> values;
    int starts = 0;
    int finishes = 0;
    bool visible = false;

    void start(const QString &t, int max) override
    {
        text = t;
        maximum = max;
        // Values restart with each run, while starts and finishes add up over the object's life.
        values.clear();
        ++starts;
        visible = true;
    }
    void setValue(int v) override { values.push_back(v); }
    void finish() override
    {
        ++finishes;
        visible = false;
    }
};

} // namespace olvec::test
