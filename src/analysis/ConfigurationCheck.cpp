#include "ConfigurationCheck.h"

#include "ConfigurationCheckTexts.h"

#include <algorithm>

namespace olvec {

CheckSeverity CheckFinding::severity() const
{
    return rule->severity;
}

CheckSection CheckFinding::section() const
{
    return rule->section;
}

QString CheckFinding::ruleId() const
{
    return QString::fromLatin1(rule->id);
}

QString CheckFinding::message(Language l) const
{
    // One pass: a value taken from a document may itself hold "%1".
    const QString text = rule->message(l);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && n >= 1 && n <= args.size()) {
            out += args[n - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString CheckFinding::recordText(Language l) const
{
    using K = CheckRecord::Kind;
    const CheckRecord &r = record;
    switch (r.kind) {
    case K::Zone: return checkTexts::zone(l).arg(r.id);
    case K::Output: return checkTexts::output(l).arg(r.id).arg(r.label);
    case K::Module: return checkTexts::module(l).arg(r.id);
    case K::User: return checkTexts::user(l).arg(r.id);
    case K::Scenario: return checkTexts::scenario(l).arg(r.id);
    case K::StartMethod: return checkTexts::startMethod(l).arg(r.id).arg(r.sub + 1);
    case K::Action: return checkTexts::action(l).arg(r.id).arg(r.sub);
    case K::Channel: return checkTexts::channel(l).arg(r.id);
    case K::Communicator: return checkTexts::communicator(l);
    case K::CidCode: return checkTexts::cidCode(l).arg(r.label);
    case K::Delays: return checkTexts::delays(l);
    case K::DayNight: return checkTexts::dayNight(l);
    }
    return {};
}

std::vector<CheckFinding> checkConfiguration(const Configuration &c)
{
    std::vector<CheckFinding> out;
    for (const CheckRule &r : configurationCheckRules())
        r.run(c, r, out);
    return out;
}

bool hasCheckErrors(const std::vector<CheckFinding> &findings)
{
    return checkErrorCount(findings) > 0;
}

int checkErrorCount(const std::vector<CheckFinding> &findings)
{
    return int(std::count_if(findings.begin(), findings.end(),
                             [](const CheckFinding &f) { return f.severity() == CheckSeverity::Error; }));
}

QString checkSeverityName(CheckSeverity s, Language l)
{
    return s == CheckSeverity::Error ? checkTexts::error(l) : checkTexts::warning(l);
}

QString checkSectionName(CheckSection s, Language l)
{
    switch (s) {
    case CheckSection::Zones: return checkTexts::zones(l);
    case CheckSection::Outputs: return checkTexts::outputs(l);
    case CheckSection::GeneralSettings: return checkTexts::generalSettings(l);
    case CheckSection::Communicator: return checkTexts::communicator(l);
    case CheckSection::Scenarios: return checkTexts::scenarios(l);
    case CheckSection::Users: return checkTexts::users(l);
    case CheckSection::Modules: return checkTexts::modules(l);
    }
    return {};
}

QStringList checkFindingLines(const std::vector<CheckFinding> &findings, Language l)
{
    QStringList lines;
    lines.reserve(qsizetype(findings.size()));
    for (const CheckFinding &f : findings)
        lines << QStringLiteral("%1 · %2 · %3: %4")
                     .arg(checkSeverityName(f.severity(), l), checkSectionName(f.section(), l), f.recordText(l),
                          f.message(l));
    return lines;
}

QString configurationCheckReport(const Configuration &c, Language l)
{
    return configurationCheckReport(checkConfiguration(c), l);
}

QString configurationCheckReport(const std::vector<CheckFinding> &findings, Language l)
{
    if (findings.empty())
        return {};
    const qsizetype errors = checkErrorCount(findings);
    const qsizetype warnings = qsizetype(findings.size()) - errors;
    return checkTexts::reportHeading(l).arg(errors).arg(warnings) + u'\n'
           + checkFindingLines(findings, l).join(u'\n');
}

} // namespace olvec
