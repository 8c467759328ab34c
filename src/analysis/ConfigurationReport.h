#pragma once

#include "model/Language.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace olvec {

class Configuration;

// A column of a report table. Columns next to each other with the same
// group share one heading above their titles, as in the editor's grids.
struct ReportColumn {
    QString group;
    QString title;
};

struct ReportTable {
    QString caption;                  // above the table; may be empty
    std::vector<ReportColumn> columns;
    std::vector<QStringList> rows;    // one text per column
    QString emptyText;                // instead of a table without rows
};

// One section of the editor, in the editor's order.
struct ReportSection {
    QString title;
    std::vector<ReportTable> tables;
};

// A whole configuration as a document to print and sign: a header, then
// the records in use of each section. Texts are plain; the renderer
// escapes them.
struct ConfigurationReport {
    Language language = Language::UA;
    QString title;
    QString model;                    // "Olvec VORNE 16", on every page
    std::vector<std::pair<QString, QString>> header;
    std::vector<ReportSection> sections;
    QStringList signatures;           // the lines to sign under the report
    QString pageFormat;               // "%1 of %2" in the report's language
    QString fingerprint;              // the configuration's, on every page; may be empty
    QString fingerprintFormat;        // "Fingerprint %1" in the report's language

    // "Olvec VORNE 16 · Fingerprint 3f2a-91c0-7be4-d215 · Page 2 of 5"
    QString pageFooter(int page, int pages) const;
};

struct ReportOptions {
    QString source;                   // where the configuration came from
    QDateTime printedAt = QDateTime::currentDateTime();
    bool showCodes = false;           // access codes and SIM PINs in clear
    QString fingerprint;              // configurationFingerprint() of the configuration
    QString programVersion = QStringLiteral(OLVEC_VERSION);
};

// What stands for an access code or a PIN that is not shown.
inline constexpr const char *maskedCode = "\u2022\u2022\u2022\u2022";

// The source texts of the header, in the configuration's language.
QString reportSourceFile(Language lang, const QString &fileName);
QString reportSourcePanel(Language lang, const QString &place);
QString reportSourceNew(Language lang);
QString reportSourceFactory(Language lang);

// The report of `c` in the configuration's (interface) language.
ConfigurationReport buildConfigurationReport(const Configuration &c, const ReportOptions &options);

// A standalone HTML page (UTF-8) of the report; every text from the
// configuration is escaped, so nothing in a name is read as markup.
QString configurationReportHtml(const ConfigurationReport &report);

} // namespace olvec
