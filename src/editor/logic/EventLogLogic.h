#pragma once

#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;

// The event-log page: reads a log file into mtEventsLog, clears it, and
// asks before printing. The log is no part of the configuration.
class EventLogLogic {
public:
    EventLogLogic(Configuration &c, Dialogs &dialogs);

    // Hook of the window: the landscape print preview of the list.
    std::function<void()> printPreview;

    void readLog();  // Button1Click
    void printLog(); // Button2Click
    void clearLog(); // Button3Click

    // Filter of the dialog that picks a log file.
    static QString logFilter();

    // Largest log file read; real ones are far smaller.
    static constexpr qint64 maxLogSize = 64 * 1024 * 1024;

private:
    Configuration &m_c;
    Dialogs &m_dialogs;
};

} // namespace olvec
