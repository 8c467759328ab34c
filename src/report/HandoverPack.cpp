/*
 * Writes a new folder that hands over a configuration: the document with its codes blanked, the
 * report, the matrix, optional history, records and codes sheet, and an index. write() checks that
 * the path is free, lets build() make the bytes of every file in memory, and only then creates the
 * folder, so a failure in the making leaves nothing on disk. build() takes the fingerprint first,
 * because the report, matrix, codes sheet and index are given it, and makes the index last,
 * because it lists the other files.
 */
#include "HandoverPack.h"

#include "HandoverTexts.h"
#include "MatrixPrinter.h"
#include "ReportPrinter.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "analysis/ConfigurationFingerprint.h"
#include "analysis/ReportTexts.h"
#include "device/NewFile.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/ShownText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <QThread>

#include <cerrno>
#include <memory>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

namespace txt = handoverTexts;

QString systemError(int error)
{
    // strerror gives bytes in the locale's encoding, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(error));
}

// A folder's name in a message: the person's own text, shown as text.
QString shownPath(const QString &path)
{
    return withoutControls(QDir::toNativeSeparators(path));
}

QString line(const Tr &label, Language lang, const QString &value)
{
    // arg() with two values fills both places in one pass, so a "%1" inside the label or value
    // stays as it is.
    return QStringLiteral("%1: %2").arg(label(lang), value);
}

} // namespace

HandoverPack::HandoverPack(Configuration &c, QString source) : m_c(c), m_source(std::move(source)) {}

// The document read into a new editor's configuration, as the fingerprint
// reads it, with every code left blank: blank is what a new configuration
// holds, and the import takes it without a word.
QByteArray HandoverPack::maskedDocument(const QByteArray &document) const
{
    auto copy = newConfiguration(m_c.modelSize(), m_c.language());
    // The empty result is how failure is told: made() in build() turns it into an error message.
    if (!copy || !importDocument(*copy, document, ImportCaller::UserFile).ok)
        return {};
    // Every user's code is blanked, VISIBLE or not, whereas the codes sheet lists visible users
    // only.
    for (int i = 0; i < copy->mtUsers.size(); ++i)
        if (!copy->mtUsers.at(i).PASSW.str().isEmpty())
            copy->mtUsers.editAt(i, [](User &u) { u.PASSW = QString(); });
    copy->settings.edPINSIM1 = QString();
    copy->settings.edPINSIM2 = QString();
    return exportDocument(*copy);
}

QByteArray HandoverPack::codesSheet(const QString &fingerprint) const
{
    const Language lang = m_c.language();
    QStringList lines{QStringLiteral("%1 \u2014 %2").arg(txt::codesSheet(lang), m_c.panelIdentifier()),
                      line(reportTexts::fingerprint, lang, fingerprint), QString()};
    // Remembers how many lines stand above the codes; if the count is unchanged after users and
    // PINs, the sheet says there are none.
    const int heading = int(lines.size());
    for (const User &u : m_c.mtUsers)
        if (u.VISIBLE && !u.PASSW.str().isEmpty())
            lines << QStringLiteral("%1 (%2) \u2014 %3: %4")
                         .arg(withoutControls(u.NAME.str()), withoutControls(u.NAMEUSER.str()),
                              reportTexts::accessCode(lang), withoutControls(u.PASSW.str()));
    const Settings &s = m_c.settings;
    if (!s.edPINSIM1.str().isEmpty())
        lines << line(reportTexts::pin1, lang, withoutControls(s.edPINSIM1.str()));
    if (!s.edPINSIM2.str().isEmpty())
        lines << line(reportTexts::pin2, lang, withoutControls(s.edPINSIM2.str()));
    if (lines.size() == heading)
        lines << txt::noCodes(lang);
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray HandoverPack::index(const std::vector<File> &files, const QString &fingerprint, const QString &model) const
{
    const Language lang = m_c.language();
    QStringList lines{txt::title(lang),
                      line(reportTexts::model, lang, model),
                      line(reportTexts::fingerprint, lang, fingerprint),
                      line(txt::packedOn, lang, m_when.toUTC().toString(Qt::ISODate)),
                      line(reportTexts::program, lang, QStringLiteral(OLVEC_VERSION)),
                      m_codesSheet ? txt::codesInSheet(lang) : reportTexts::codesHidden(lang),
                      QString(),
                      txt::files(lang)};
    // One line per file: size in bytes, SHA-256 in hex, name. The hash is taken over the same
    // bytes that write() stores.
    for (const File &f : files)
        lines << QStringLiteral("%1  %2  %3")
                     .arg(f.bytes.size())
                     .arg(QString::fromLatin1(QCryptographicHash::hash(f.bytes, QCryptographicHash::Sha256).toHex()),
                          f.name);
    return (lines.join(u'\n') + u'\n').toUtf8();
}

bool HandoverPack::build(std::vector<File> *files, HandoverPackResult *r) const
{
    const Language lang = m_c.language();
    // Adds one file, or sets the error and returns false when its bytes are empty. The order of
    // calls is the order in the index and on disk.
    const auto made = [&](const QString &name, const QByteArray &bytes) {
        if (bytes.isEmpty()) {
            r->error = txt::cannotMake(lang).arg(name);
            return false;
        }
        files->push_back({name, bytes});
        return true;
    };
    const QByteArray document = exportDocument(m_c);
    QString error;
    r->fingerprint = configurationFingerprint(document, &error);
    // An empty fingerprint means failure, and the reason goes to the caller as it is.
    if (r->fingerprint.isEmpty()) {
        r->error = error;
        return false;
    }
    ReportOptions options;
    options.source = m_source;
    options.printedAt = m_when;
    options.fingerprint = r->fingerprint;
    const ConfigurationReport report = buildConfigurationReport(m_c, options);
    const CauseEffectMatrix matrix(m_c);
    // The two longest steps side by side: each lays out and paints a
    // document of its own (text layout and painting on a PDF writer are
    // reentrant), the matrix's reading the configuration only.
    // A thread of Qt's own: the layout starts its timers there.
    QByteArray matrixPdf;
    // The lambda holds references to locals of build(), so no return may come between start() and
    // wait().
    const std::unique_ptr<QThread> side(
        QThread::create([&] { matrixPdf = MatrixPrinter(m_c, matrix, r->fingerprint).pdf(); }));
    side->start();
    // The codes are blanked in a separate configuration, so m_c stays unchanged while the other
    // thread reads it.
    const QByteArray masked = maskedDocument(document);
    const QByteArray reportPdf = ReportPrinter(report).pdf();
    // matrixPdf may be read only after this wait; until then the other thread may be writing it.
    side->wait();
    // The chain stops at the first failure, so the error names the first file that could not be
    // made.
    if (!made(QStringLiteral("configuration.xml"), masked) || !made(QStringLiteral("report.pdf"), reportPdf) ||
        !made(QStringLiteral("matrix.pdf"), matrixPdf) ||
        !made(QStringLiteral("matrix.csv"), causeEffect::toCsv(matrix)))
        return false;
    if (!m_history.isEmpty() && !made(QStringLiteral("history.json"), m_history))
        return false;
    // Numbers are padded to three digits: the first record becomes record-001.pdf.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (!made(QStringLiteral("record-%1.pdf").arg(i + 1, 3, 10, QLatin1Char('0')),
                  ReportPrinter(m_records[i]).pdf()))
            return false;
    if (m_codesSheet && !made(QStringLiteral("codes.txt"), codesSheet(r->fingerprint)))
        return false;
    // index() runs before push_back() adds its result, so the index does not list itself.
    files->push_back({QStringLiteral("index.txt"), index(*files, r->fingerprint, report.model)});
    return true;
}

HandoverPackResult HandoverPack::write(const QString &folder) const
{
    HandoverPackResult r;
    const Language lang = m_c.language();
    const QByteArray path = QFile::encodeName(folder);
    // Refused before anything is made: a folder, a file or a link there.
    struct stat st {};
    // lstat looks at a link itself, so one that points nowhere also counts as existing.
    if (::lstat(path.constData(), &st) == 0) {
        r.error = txt::folderExists(lang).arg(shownPath(folder));
        return r;
    }
    std::vector<File> files;
    if (!build(&files, &r))
        return r;
    // The path may have been taken while build() ran, so an existing folder is reported here as
    // well.
    if (::mkdir(path.constData(), 0700) != 0) {
        r.error = errno == EEXIST ? txt::folderExists(lang).arg(shownPath(folder))
                                  : txt::cannotWrite(lang).arg(shownPath(folder), systemError(errno));
        return r;
    }
    // O_NOFOLLOW: a link put in the new folder's place is not written through.
    const int dir = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The umask can take bits from the mode given to mkdir; fchmod on the open folder sets exactly
    // 0700.
    if (dir < 0 || ::fchmod(dir, 0700) != 0) {
        r.error = txt::cannotWrite(lang).arg(shownPath(folder), systemError(errno));
        if (dir >= 0)
            ::close(dir);
        return r;
    }
    for (const File &f : files) {
        // Files are created relative to the open descriptor, not by path, so they land in the
        // folder opened above even if its name is changed meanwhile. A nonzero result is the error
        // number.
        if (const int error = writeNewFile(dir, f.name, f.bytes)) {
            r.error = txt::cannotWrite(lang).arg(shownPath(QDir(folder).filePath(f.name)), systemError(error));
            // Nothing of a pack that is not whole: only what this made goes.
            for (const QString &name : std::as_const(r.files))
                ::unlinkat(dir, QFile::encodeName(name).constData(), 0);
            ::unlinkat(dir, QFile::encodeName(f.name).constData(), 0);
            ::close(dir);
            ::rmdir(path.constData());
            // After a failure the result names no files, since those written were removed.
            r.files.clear();
            return r;
        }
        // A name is listed only once its file is written; the cleanup above relies on this.
        r.files << f.name;
    }
    (void)::fsync(dir);
    ::close(dir);
    // Set at this one place, after every file is written.
    r.ok = true;
    return r;
}

} // namespace olvec
