#pragma once

#include "model/Language.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace olvec {

class Configuration;

// The configuration check: a list of rules, each looking for one thing in
// a configuration that will not work on site or is probably a mistake. It
// only reads the configuration: it never changes a record and never stops
// a transfer.

// Error: the panel cannot do what the configuration seems to say (mostly
// states that the editor's own refusals keep out). Warning: probably a
// mistake or a risk.
enum class CheckSeverity { Error, Warning };

// The editor section a finding belongs to; the values are the section
// numbers of the editor's navigation menu.
enum class CheckSection {
    Zones = 1,
    Outputs = 2,
    GeneralSettings = 3,
    Communicator = 4,
    Scenarios = 5,
    Users = 6,
    Modules = 7,
};

// The record a finding concerns.
struct CheckRecord {
    enum class Kind {
        Zone,          // id: zone ID
        Output,        // id: output ID; label: its position label ("REL1")
        Module,        // id: module slot
        User,          // id: user ID
        Scenario,      // id: scenario ID
        StartMethod,   // id: scenario ID, sub: start condition (IDACTION)
        Action,        // id: scenario ID, sub: action ID
        Channel,       // id: channel ID
        Communicator,  // the communicator settings (no record)
        CidCode,       // id: row (0-based); label: the event's name
        Delays,        // general settings entry 1
        DayNight,      // general settings entry 2
    };
    CheckRecord() = default;
    CheckRecord(Kind k, int i = 0, int s = 0, QString l = {}) : kind(k), id(i), sub(s), label(std::move(l)) {}

    Kind kind = Kind::Communicator;
    int id = 0;
    int sub = 0;
    QString label;

    friend bool operator==(const CheckRecord &, const CheckRecord &) = default;
};

struct CheckRule;

struct CheckFinding {
    const CheckRule *rule = nullptr;
    CheckRecord record;
    QStringList args; // fill %1, %2... of the rule's message

    CheckSeverity severity() const;
    CheckSection section() const;
    QString ruleId() const;
    QString message(Language l) const;
    QString recordText(Language l) const;
};

// One rule: identifier, severity, section, message and what it looks at.
struct CheckRule {
    const char *id;
    CheckSeverity severity;
    CheckSection section;
    Tr message;
    Tr description; // for the list of rules
    void (*run)(const Configuration &c, const CheckRule &self, std::vector<CheckFinding> &out);
};

// All rules, in the order their findings are listed.
const std::vector<CheckRule> &configurationCheckRules();

// The findings of every rule over `c`, rule by rule.
std::vector<CheckFinding> checkConfiguration(const Configuration &c);

bool hasCheckErrors(const std::vector<CheckFinding> &findings);
int checkErrorCount(const std::vector<CheckFinding> &findings);

QString checkSeverityName(CheckSeverity s, Language l);
QString checkSectionName(CheckSection s, Language l);

// One line per finding, "Помилка · Зони · Зона 3: ..." in language `l`:
// what a transfer shows beside its own questions.
QStringList checkFindingLines(const std::vector<CheckFinding> &findings, Language l);

// The check of `c` as a block of text for a message box: a heading and the
// lines above; empty when nothing was found.
QString configurationCheckReport(const Configuration &c, Language l);
QString configurationCheckReport(const std::vector<CheckFinding> &findings, Language l);

} // namespace olvec
