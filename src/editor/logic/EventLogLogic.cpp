#include "EventLogLogic.h"

#include "Dialogs.h"
#include "EditorTexts.h"
#include "FileTexts.h"
#include "device/EventLogReader.h"
#include "model/Configuration.h"

#include <QDir>
#include <QFileInfo>

namespace olvec {

namespace {

constexpr Tr readQuestion{"Прочитати журнал подій ?", "Прочитать журнал событий ?", "Read the event log ?"};
constexpr Tr readTitle{"Прочитати", "Прочитать", "Read"};
constexpr Tr printQuestion{"Друкувати журнал подій ?", "Печатать журнал событий ?", "Print Event Log ?"};
constexpr Tr clearQuestion{"Очистити журнал подій ?", "Очистить журнал событий ?", "Clear an event log ?"};
constexpr Tr clearTitle{"Очистити", "Очистить", "Clear"};
using fileTexts::notRegularFile;
using fileTexts::tooLarge;
constexpr Tr tooManyRecords{"Файл містить понад %1 записів: ", "Файл содержит более %1 записей: ",
                            "The file holds more than %1 records: "};

} // namespace

EventLogLogic::EventLogLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs) {}

QString EventLogLogic::logFilter()
{
    return QStringLiteral("Налаштування користувача (*.txt)|*.txt|Всі файли (*.*)|*.*");
}

void EventLogLogic::readLog()
{
    const Language lang = m_c.language();
    if (!m_dialogs.question(readQuestion(lang), readTitle(lang)))
        return;
    // Every dialog call names its own filter, so the configuration-file
    // dialogs offer theirs again afterwards whatever happens here.
    const QString path = m_dialogs.openFileName(logFilter());
    if (path.isEmpty()) {
        // Cancelled: the records and the filter stay; the list goes to its
        // first record as after a read.
        m_c.mtEventsLog.first();
        return;
    }

    auto &log = m_c.mtEventsLog;
    log.disableControls();
    // The user's filter stays in force, but appending under it would test
    // every record again for each line: fill unfiltered, then restore.
    const bool filtered = log.isFiltered();
    log.setFiltered(false);
    log.clear();

    EventLogReadResult r;
    if (QFileInfo(path).size() > maxLogSize)
        r = {false, tooLarge(lang) + QDir::toNativeSeparators(path), {}};
    else
        r = readEventLogFile(path);
    if (r.notRegular)
        r.error = notRegularFile(lang) + QDir::toNativeSeparators(path);
    if (r.tooManyRecords)
        r.error = tooManyRecords(lang).arg(maxEventLogRecords) + QDir::toNativeSeparators(path);
    // The records move into the table: the log is held once.
    log.appendAll(std::move(r.records));

    log.setFiltered(filtered);
    log.first();
    log.enableControls();
    if (!r.ok)
        m_dialogs.error(r.error);
}

void EventLogLogic::printLog()
{
    const Language lang = m_c.language();
    if (!m_dialogs.question(printQuestion(lang), editorTexts::print(lang)))
        return;
    if (printPreview)
        printPreview();
}

void EventLogLogic::clearLog()
{
    const Language lang = m_c.language();
    if (!m_dialogs.question(clearQuestion(lang), clearTitle(lang)))
        return;
    m_c.mtEventsLog.clear();
}

} // namespace olvec
