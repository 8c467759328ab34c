#pragma once

#include "model/Language.h"

#include <QString>

#include <functional>

namespace olvec {

// Progress of an import (0 to 100) or export (0 to 1000).
using ProgressFn = std::function<void(int value)>;

enum class ProgressOperation { Reading, Writing };

// The window that shows a step text and a bar while a document is read or
// written. The core drives it; the program shows it, tests may record it.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void start(const QString &text, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void finish() = 0;
};

// "Читання даних " / "Чтение данных " / "Reading data " and
// "Запис даних " / "Запись данных " / "Record data ".
QString progressText(ProgressOperation op, Language lang);
// 100 for reading, 1000 for writing.
int progressMaximum(ProgressOperation op);

} // namespace olvec
