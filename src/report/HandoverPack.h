#pragma once

#include "analysis/ConfigurationReport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace olvec {

class Configuration;

struct HandoverPackResult {
    bool ok = false;
    QString error;        // why not, in the configuration's language
    QStringList files;    // the files written, index.txt last
    QString fingerprint;  // the configuration's
};

// What a technician leaves with the site: the configuration document, its
// report and matrix on paper (PDF) and the matrix as CSV, the site's history
// and modification records when given, and index.txt naming each file with
// its size and SHA-256, the fingerprint, the model, the date and the
// program's version. Access codes and SIM PINs are left blank in the
// document and hidden on paper; codes.txt holds them only when asked for.
class HandoverPack {
public:
    // `source` says where the configuration came from, as the report's head.
    HandoverPack(Configuration &c, QString source);

    // history.json: the site's versions, as siteHistoryIndex() gives them.
    void setSiteHistory(const QByteArray &indexJson) { m_history = indexJson; }
    // One of the site's modification records in its printable form, as its
    // window prints it: record-001.pdf, record-002.pdf ... in the order added.
    void addModificationRecord(const ConfigurationReport &printable) { m_records.push_back(printable); }
    // codes.txt: the access codes and PINs in clear, on a sheet of their own.
    void setCodesSheet(bool on) { m_codesSheet = on; }
    void setTime(const QDateTime &when) { m_when = when; }

    // Makes `folder`, which must not exist yet (nor be a link), readable by
    // its owner only, and writes the pack into it. Nothing is left of a
    // pack that could not be written whole.
    HandoverPackResult write(const QString &folder) const;

private:
    struct File {
        QString name;
        QByteArray bytes;
    };
    bool build(std::vector<File> *files, HandoverPackResult *r) const;
    QByteArray maskedDocument(const QByteArray &document) const;
    QByteArray codesSheet(const QString &fingerprint) const;
    QByteArray index(const std::vector<File> &files, const QString &fingerprint, const QString &model) const;

    Configuration &m_c;
    QString m_source;
    QByteArray m_history;
    std::vector<ConfigurationReport> m_records;
    bool m_codesSheet = false;
    QDateTime m_when = QDateTime::currentDateTime();
};

} // namespace olvec
