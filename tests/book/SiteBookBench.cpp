// The site book at the size of a long working life: 1,000 sites of 50
// versions each. Times (wall clock: the disk counts) opening it and listing
// every site, a search, a site's history, recognising a panel by its
// file's fingerprint (the lookup, the file's fingerprint, and the whole
// recognition of the file of the latest version: by the book's copy of its
// bytes, and laid out anew, by reading it), and recording a write's two
// copies; prints the
// database's size. Then 20 programs (processes) record 100 versions each
// of one site at once: all must land; the total time.
// Usage: bench_site_book [FOLDER|ADDRESS] [typical|largest] [rounds]
// FOLDER: where the book is made, on the disk to measure (a new temporary
// folder in the current one when not given); ADDRESS: an empty database on
// a PostgreSQL server (postgresql://...). The documents: a new 16-zone
// configuration (typical, the default) or the largest a panel can hold.

#include "analysis/ConfigurationFingerprint.h"
#include "book/SiteBook.h"
#include "bookkeeping/TransferRecording.h"
#include "document/Exporter.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace olvec;
using namespace olvec::bench;

namespace {

constexpr int siteCount = 1000;
constexpr int versionsPerSite = 50;

// A stand-in of the fingerprint for generated versions: as short and as
// spread as the real one, without reading 50,000 documents.
QString quickFingerprint(const QByteArray &bytes)
{
    const QByteArray hex = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1-%2-%3-%4")
        .arg(QString::fromLatin1(hex.mid(0, 4)), QString::fromLatin1(hex.mid(4, 4)),
             QString::fromLatin1(hex.mid(8, 4)), QString::fromLatin1(hex.mid(12, 4)));
}

// Version `v` of site `s`: the base document with its first zone renamed
// (the document's own encoding is Windows-1251: a Latin name).
QByteArray documentOf(const QByteArray &base, int s, int v)
{
    QByteArray d = base;
    const qsizetype at = d.indexOf("<name>") + 6;
    d.insert(at, QStringLiteral("S%1V%2 ").arg(s).arg(v).toLatin1());
    return d;
}

template <typename F>
double medianMs(int rounds, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        f(i);
        t.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(t);
}

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size() + QFileInfo(path + "-wal").size() + QFileInfo(path + "-shm").size();
}

// `programs` book_writer processes of `each` versions at once; the wall
// clock time in seconds, or -1 when one failed or a version is missing.
double concurrentWriters(const QString &location, int programs, int each)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < programs; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(OLVEC_BOOK_WRITER), {location, QStringLiteral("Concurrent"), QString::number(each),
                                                     QStringLiteral("writer%1").arg(i)});
        running.push_back(std::move(p));
    }
    bool ok = true;
    for (auto &p : running)
        ok = p->waitForFinished(600000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
    const double seconds = double(timer.elapsed()) / 1000.0;
    SiteBook book(location);
    const auto site = book.open() ? book.siteNamed(QStringLiteral("Concurrent")) : std::nullopt;
    return ok && site && book.history(site->id).size() == size_t(programs * each) ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp(QDir(argc > 1 && !BookServer::isAddress(QString::fromLocal8Bit(argv[1]))
                               ? QString::fromLocal8Bit(argv[1])
                               : QDir::currentPath())
                          .filePath("bench-XXXXXX"));
    const bool largestDocuments = argc > 2 && QByteArray(argv[2]) == "largest";
    const int rounds = argc > 3 ? std::max(3, atoi(argv[3])) : 21;
    const QString where = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool server = BookServer::isAddress(where);
    const QString path = server ? where : tmp.filePath("sites.sqlite");

    auto c = largestDocuments ? largest() : newConfiguration(16, Language::UA);
    const QByteArray base = exportDocument(*c);
    QString lastFingerprint;
    QByteArray lastDocument;
    {
        QElapsedTimer timer;
        timer.start();
        SiteBook book(path);
        if (!book.open()) {
            out << book.error() << Qt::endl;
            return 1;
        }
        const QDateTime t0(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);
        for (int s = 0; s < siteCount; ++s) {
            Site site;
            site.name = QStringLiteral("Об'єкт %1").arg(s, 4, 10, QLatin1Char('0'));
            site.address = QStringLiteral("м. Дніпро, вул. Січеславська, %1").arg(s);
            site.customer = QStringLiteral("ТОВ «Замовник %1»").arg(s % 97);
            site.notes = QStringLiteral("Ключ у вахтера.\nПриймання %1.").arg(2020 + s % 6);
            site.model = 16;
            const auto id = book.addSite(site);
            std::vector<NewVersion> versions;
            for (int v = 0; v < versionsPerSite; ++v) {
                NewVersion nv;
                nv.kind = VersionKind(v % 3 == 0 ? 0 : v % 3 == 1 ? 1 : 2);
                nv.document = documentOf(base, s, v);
                // The panel recognised below: its true fingerprint.
                nv.fingerprint = s == 500 && v == versionsPerSite - 1 ? configurationFingerprint(nv.document)
                                                                       : quickFingerprint(nv.document);
                nv.model = 16;
                nv.engineer = QStringLiteral("Інженер %1").arg(s % 7);
                nv.when = t0.addSecs(qint64(s) * 3600 + v * 60);
                versions.push_back(std::move(nv));
            }
            if (!id || !book.recordAll(*id, versions)) {
                out << book.error() << Qt::endl;
                return 1;
            }
        }
        out << QStringLiteral("generated %1 sites x %2 versions in %3 s\n")
                   .arg(siteCount)
                   .arg(versionsPerSite)
                   .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1);
        // The panel of site 500 holds the configuration its latest version wrote.
        lastDocument = documentOf(base, 500, versionsPerSite - 1);
        lastFingerprint = configurationFingerprint(lastDocument);
    }
    if (!server)
        out << QStringLiteral("database size: %1 MB (%2 bytes; documents of %3 bytes each)\n")
                   .arg(double(sizeOf(path)) / 1048576.0, 0, 'f', 1)
                   .arg(sizeOf(path))
                   .arg(base.size());

    const double open = medianMs(rounds, [&](int) {
        SiteBook book(path);
        book.open();
        if (book.sites().size() != size_t(siteCount))
            std::abort();
    });
    SiteBook book(path);
    book.open();
    const double search = medianMs(rounds, [&](int i) {
        if (book.sites(QStringLiteral("ЗАМОВНИК %1»").arg(i % 97)).empty())
            std::abort();
    });
    const qint64 site = book.siteNamed(QStringLiteral("Об'єкт 0500"))->id;
    const double history = medianMs(rounds, [&](int) {
        if (book.history(site).size() != size_t(versionsPerSite))
            std::abort();
    });
    const double lookup = medianMs(rounds, [&](int) {
        const auto hit = book.recognise(lastFingerprint);
        if (!hit || hit->site.id != site)
            std::abort();
    });
    const double fingerprint = medianMs(rounds, [&](int) {
        if (configurationFingerprint(lastDocument).isEmpty())
            std::abort();
    });
    const double byBytes = medianMs(rounds, [&](int) {
        const PanelRecognition r = recognisePanel(book, lastDocument, Language::UA);
        if (!r.found || r.found->site.id != site)
            std::abort();
    });
    const QByteArray laidOut = QByteArray(lastDocument).replace('\t', "");
    const double byReading = medianMs(rounds, [&](int) {
        const PanelRecognition r = recognisePanel(book, laidOut, Language::UA);
        if (!r.found || r.found->site.id != site)
            std::abort();
    });
    const double record = medianMs(rounds, [&](int i) {
        NewVersion before;
        before.kind = VersionKind::BeforeWrite;
        before.document = documentOf(base, 500, 1000 + i);
        before.fingerprint = quickFingerprint(before.document);
        NewVersion written = before;
        written.kind = VersionKind::Written;
        written.document = documentOf(base, 500, 2000 + i);
        written.fingerprint = quickFingerprint(written.document);
        if (!book.recordPanelWrite(site, before, written))
            std::abort();
    });
    // As a transfer records the panel's file before a write: one version,
    // on the disk before anything reaches the panel.
    const double recordOne = medianMs(rounds, [&](int i) {
        NewVersion before;
        before.kind = VersionKind::BeforeWrite;
        before.document = documentOf(base, 500, 3000 + i);
        before.fingerprint = quickFingerprint(before.document);
        if (!book.record(site, before))
            std::abort();
    });
    out << QStringLiteral("open and list all sites: %1 ms\n").arg(open, 0, 'f', 2)
        << QStringLiteral("search: %1 ms\n").arg(search, 0, 'f', 2)
        << QStringLiteral("a site's history (%1 versions): %2 ms\n").arg(versionsPerSite).arg(history, 0, 'f', 2)
        << QStringLiteral("recognising a panel: %1 ms lookup by fingerprint + %2 ms the panel file's fingerprint\n")
               .arg(lookup, 0, 'f', 2)
               .arg(fingerprint, 0, 'f', 2)
        << QStringLiteral("recognising the panel's file: %1 ms by the book's copy of its bytes, %2 ms laid out "
                          "anew (read)\n")
               .arg(byBytes, 0, 'f', 2)
               .arg(byReading, 0, 'f', 2)
        << QStringLiteral("recording a write's two copies (synchronous): %1 ms\n").arg(record, 0, 'f', 2)
        << QStringLiteral("recording the panel's file before a write (synchronous): %1 ms\n").arg(recordOne, 0, 'f', 2);
    const double writers = concurrentWriters(path, 20, 100);
    if (writers < 0) {
        out << "20 programs x 100 versions: versions lost or a program failed" << Qt::endl;
        return 1;
    }
    out << QStringLiteral("20 programs x 100 versions at once, all landed: %1 s\n").arg(writers, 0, 'f', 2);
    return 0;
}
