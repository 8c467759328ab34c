#pragma once

#include "ConfigurationComparison.h"
#include "model/Language.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace olvec {

class Configuration;
struct EventLogRecord;

// One function a change affects, as a technician tests it at the panel.
struct RetestItem {
    enum class Kind { Cause, Zone, Output, Module, Scenario, User, Channel, Communicator, General, Sample };
    Kind kind = Kind::Zone;
    int number = 0;      // zone, output, module, scenario or user ID, a channel's place; 0 otherwise
    QString subject;     // "ЗОНА 3", a cause of the matrix, a setting's caption
    QString test;        // what to do
    QString was;         // a cause's effects before and after the change
    QString now;
    QStringList changes; // the change lines it comes from; none for a sample zone
    QStringList logNames; // what the panel's event log names it by
    QDateTime lastTested; // a sample zone's last test in the site's history; null when never
};

// "cause", "zone", "output", "module", "scenario", "user", "channel",
// "communicator", "general", "sample": the words stored and given by --json.
QString retestKindKey(RetestItem::Kind kind);
bool parseRetestKind(const QString &key, RetestItem::Kind *out);

// Zone number -> when it was last tested, from a site's records.
using ZoneTestHistory = std::map<int, QDateTime>;

struct RetestList {
    bool ok = true;
    QString error;                   // why there is no list, one line
    std::vector<ConfigurationChange> changes;
    std::vector<RetestItem> items;   // every function the change affects, in the editor's order
    std::vector<RetestItem> sample;  // zones not covered above to test as well
    int uncoveredZones = 0;          // zones in use that no item covers
    bool untimedSteps = false;       // an item's actions follow a repeat or pause step

    bool unchanged() const { return ok && changes.empty(); }
};

// The sample's size for `uncovered` zones: 10 %, rounded up, at least one
// and at most 50; none of none.
int retestSampleSize(int uncovered);

// What to re-test after changing `before` into `after` (both panel views
// of one model). Access codes are never shown. The sample takes the zones
// untested longest in `history` first, those never tested before all, by
// number where the history says nothing between them.
RetestList retestList(const Configuration &before, const Configuration &after, const ZoneTestHistory &history,
                      Language lang);
// The same of two documents, as compareDocuments() takes them.
RetestList retestDocuments(const QByteArray &before, const QByteArray &after, Language lang, int modelSize = 0,
                           const ZoneTestHistory &history = {});

// The list as text: a heading, one numbered line per item with its changes
// beneath, then the sample; the reason when there is no list.
QStringList retestLines(const RetestList &list, Language lang);
QString retestListText(const RetestList &list, Language lang);
// "was: …; now: …" of a cause's effects.
QString retestWasNow(const QString &was, const QString &now, Language lang);
// One item's line without its number.
QString retestItemLine(const RetestItem &item, Language lang);

// Events of `log` whose source is one of the item's names, as
// "date event" lines: what the panel noted while it was tested.
QStringList retestEvidence(const QStringList &logNames, const std::vector<EventLogRecord> &log);

} // namespace olvec
