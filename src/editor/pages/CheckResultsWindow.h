#pragma once

#include "analysis/ConfigurationCheck.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace olvec {

// The findings of the configuration check, one row each: severity icon and
// word, section, record, message. Activating a row (double click or Enter)
// hands its finding to `onActivated`, which shows that section and record.
class CheckResultsWindow : public QWidget {
    Q_OBJECT
public:
    CheckResultsWindow(Language lang, QWidget *parent = nullptr);

    void setFindings(std::vector<CheckFinding> findings);
    const std::vector<CheckFinding> &findings() const { return m_findings; }
    QTableWidget *table() const { return m_table; }

    std::function<void(const CheckFinding &)> onActivated;

private:
    Language m_lang;
    std::vector<CheckFinding> m_findings;
    QLabel *m_none = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace olvec
