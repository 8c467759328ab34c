#pragma once

#include "Language.h"
#include "Records.h"

#include <QString>

namespace olvec {

class Configuration;

// Who builds a summary text. The import from a file (or the factory
// template) and from the panel word three English phrases differently; the
// editor sections have wordings of their own.
enum class SummarySource { File, Device, Editor };

namespace summary {

// Zone: name, type; verification for automatic zones; time and adjacent
// zone for types A and B; the input kind for technical inputs.
QString zone(const Configuration &c, const Zone &z);

// Output: name, type; delay and assigned zones (the zone list text as the
// document or the editor gives it). The import shows the delay whenever
// zones are assigned, the editor only while CHECKZONEC is not 0.
QString output(const Configuration &c, const Output &o, const QString &zoneList,
               SummarySource src = SummarySource::File);

// General settings records 2 and 3.
QString dayNight(Language lang, bool on, SummarySource src = SummarySource::File);
QString logLanguage(Language lang, int language);

// Scenario record: default text, and the text of a start method in use.
QString scenarioDefault(Language lang, const QString &sname, int idAction);
QString scenarioConnected(const Configuration &c, const Scenario &s, const QString &zoneList);

// Action record: default text, and the text after the import read it
// (`outputName`: the on-board output named by its last `out` element).
QString stageDefault(Language lang, int id);
QString stage(const Configuration &c, const Stage &s, const QString &outputName,
              SummarySource src = SummarySource::File);

QString user(const Configuration &c, const User &u, SummarySource src = SummarySource::File);
QString channel(const Configuration &c, const Channel &ch, SummarySource src = SummarySource::File);
QString device(const Device &d);

// Relay m (1 to 8) of a module, created as output `outputId`.
QString moduleOutputName(Language lang, int outputId, int relay);
QString moduleOutputSummary(Language lang, int outputId, int relay);

} // namespace summary
} // namespace olvec
