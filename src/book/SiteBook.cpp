#include "SiteBook.h"

#include "BookTexts.h"
#include "BookServer.h"
#include "BookValues.h"
#include "model/Sha256.h"
#include "model/SystemErrorText.h"
#include "document/Importer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace txt = bookTexts;
using namespace bookValues;

namespace {

// Marks the file as this program's book ("OVSB").
constexpr qint64 applicationId = 0x4F565342;

constexpr const char *kindKeys[] = {"read", "before-write", "written", "saved", "imported-file", "imported-backup"};
constexpr const Tr *kindWords[] = {&txt::kindRead,  &txt::kindBeforeWrite,  &txt::kindWritten,
                                   &txt::kindSaved, &txt::kindImportedFile, &txt::kindImportedBackup};

// The kinds that say what the panel held.
const QString panelKinds = QStringLiteral("('read', 'before-write', 'written')");

// What a search compares: letter case aside in every script.
QString folded(const Site &s)
{
    return QStringList{s.name, s.address, s.customer, s.contact, s.notes}.join(QLatin1Char('\n')).toCaseFolded();
}

QString likePattern(const QString &search)
{
    QString p = search.toCaseFolded();
    p.replace(QLatin1Char('!'), QStringLiteral("!!"));
    p.replace(QLatin1Char('%'), QStringLiteral("!%"));
    p.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + p + QLatin1Char('%');
}

// The schema as each version made it, in portable SQL: {id} and {blob}
// are the only words a database spells its own way. A book of schema N
// takes the steps numbered above N, in order.
struct SchemaStep {
    int version;
    QStringList sql;
};
const SchemaStep schemaSteps[] = {
    {1, QStringList{
        QStringLiteral("CREATE TABLE book_schema (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO book_schema (version) VALUES (0)"),
        QStringLiteral("CREATE TABLE sites (id {id}, name VARCHAR(120) NOT NULL UNIQUE, "
                       "address VARCHAR(200) NOT NULL DEFAULT '', customer VARCHAR(200) NOT NULL DEFAULT '', "
                       "contact VARCHAR(200) NOT NULL DEFAULT '', notes VARCHAR(4000) NOT NULL DEFAULT '', "
                       "model INTEGER NOT NULL DEFAULT 0, created_at VARCHAR(24) NOT NULL)"),
        QStringLiteral("CREATE TABLE versions (id {id}, site_id BIGINT REFERENCES sites (id) ON DELETE RESTRICT, "
                       "recorded_at VARCHAR(24) NOT NULL, kind VARCHAR(20) NOT NULL, "
                       "engineer VARCHAR(100) NOT NULL DEFAULT '', reason VARCHAR(500) NOT NULL DEFAULT '', "
                       "fingerprint VARCHAR(19) NOT NULL DEFAULT '', model INTEGER NOT NULL DEFAULT 0, "
                       "size BIGINT NOT NULL, sha256 CHAR(64) NOT NULL, content {blob} NOT NULL, "
                       "origin VARCHAR(300))"),
        QStringLiteral("CREATE INDEX versions_by_site ON versions (site_id, recorded_at)"),
        QStringLiteral("CREATE INDEX versions_by_fingerprint ON versions (fingerprint)"),
        QStringLiteral("CREATE UNIQUE INDEX versions_by_origin ON versions (origin)"),
        QStringLiteral("CREATE TABLE pins (version_id BIGINT PRIMARY KEY REFERENCES versions (id) ON DELETE "
                       "RESTRICT, label VARCHAR(100) NOT NULL, pinned_at VARCHAR(24) NOT NULL)"),
    }},
    // Searching letter case aside: SQL's LOWER() knows only Latin letters
    // in one database and is not used; the folded text is kept instead
    // (filled for the existing sites by migrate()).
    {2, QStringList{
        QStringLiteral("ALTER TABLE sites ADD COLUMN search_text VARCHAR(4800) NOT NULL DEFAULT ''"),
    }},
    // Modification records: what a change asked to re-test and the results.
    {3, QStringList{
        QStringLiteral("CREATE TABLE modification_records (id {id}, site_id BIGINT NOT NULL REFERENCES sites (id) "
                       "ON DELETE RESTRICT, version_id BIGINT REFERENCES versions (id) ON DELETE RESTRICT, "
                       "recorded_at VARCHAR(24) NOT NULL, engineer VARCHAR(100) NOT NULL DEFAULT '', "
                       "reason VARCHAR(500) NOT NULL DEFAULT '', fingerprint_before VARCHAR(19) NOT NULL DEFAULT '', "
                       "fingerprint_after VARCHAR(19) NOT NULL DEFAULT '', changes TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX modification_records_by_site ON modification_records (site_id, recorded_at)"),
        QStringLiteral("CREATE TABLE modification_items (record_id BIGINT NOT NULL REFERENCES modification_records "
                       "(id) ON DELETE RESTRICT, place INTEGER NOT NULL, kind VARCHAR(12) NOT NULL, "
                       "item_number INTEGER NOT NULL DEFAULT 0, zone INTEGER NOT NULL DEFAULT 0, subject TEXT NOT NULL, test TEXT NOT NULL, "
                       "effects_before TEXT NOT NULL, effects_after TEXT NOT NULL, changes TEXT NOT NULL, "
                       "log_names TEXT NOT NULL, result VARCHAR(12) NOT NULL DEFAULT 'untested', "
                       "note VARCHAR(500) NOT NULL DEFAULT '', tested_at VARCHAR(24) NOT NULL DEFAULT '', "
                       "PRIMARY KEY (record_id, place))"),
    }},
    // Several technicians on one book: a site's row version and who changed
    // it last, so that an edit made meanwhile is noticed; and the local
    // copies of writes not yet sent to a server that was away.
    {4, QStringList{
        QStringLiteral("ALTER TABLE sites ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1"),
        QStringLiteral("ALTER TABLE sites ADD COLUMN changed_by VARCHAR(100) NOT NULL DEFAULT ''"),
        QStringLiteral("CREATE TABLE unshared (version_id BIGINT PRIMARY KEY REFERENCES versions (id) ON DELETE "
                       "CASCADE, server VARCHAR(300) NOT NULL, site_name VARCHAR(120) NOT NULL)"),
    }},
    // Recognising a panel by its file's exact bytes before reading it: the
    // hash every version has carried from the first schema on, indexed.
    {5, QStringList{
        QStringLiteral("CREATE INDEX versions_by_content ON versions (sha256)"),
    }},
};

// The hash of a version's exact bytes, as the book keeps it.
QString contentHash(const QByteArray &document)
{
    return QString::fromLatin1(sha256(document).toHex());
}

// The columns of a site as the first schemas had them (what migrations read).
const QString firstSiteColumns = QStringLiteral("id, name, address, customer, contact, notes, model, created_at");

const QString versionColumns = QStringLiteral(
    "v.id, v.site_id, v.kind, v.recorded_at, v.engineer, v.reason, v.fingerprint, v.model, v.size, v.origin, "
    "p.label");

Version versionOf(const QSqlQuery &q)
{
    Version v;
    v.id = q.value(0).toLongLong();
    v.siteId = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
    parseVersionKind(q.value(2).toString(), &v.kind);
    v.when = fromStamp(q.value(3).toString());
    v.engineer = q.value(4).toString();
    v.reason = q.value(5).toString();
    v.fingerprint = q.value(6).toString();
    v.model = q.value(7).toInt();
    v.size = q.value(8).toLongLong();
    v.origin = q.value(9).toString();
    v.pinned = !q.value(10).isNull();
    v.pin = q.value(10).toString();
    return v;
}

const QString siteColumns = firstSiteColumns + QStringLiteral(", row_version, changed_by");

Site siteOf(const QSqlQuery &q, int first = 0, bool current = true)
{
    Site s;
    s.id = q.value(first).toLongLong();
    s.name = q.value(first + 1).toString();
    s.address = q.value(first + 2).toString();
    s.customer = q.value(first + 3).toString();
    s.contact = q.value(first + 4).toString();
    s.notes = q.value(first + 5).toString();
    s.model = q.value(first + 6).toInt();
    s.created = fromStamp(q.value(first + 7).toString());
    if (current) {
        s.rowVersion = q.value(first + 8).toInt();
        s.changedBy = q.value(first + 9).toString();
    }
    return s;
}

} // namespace

QString versionKindKey(VersionKind kind)
{
    return QString::fromLatin1(kindKeys[int(kind)]);
}

bool parseVersionKind(const QString &key, VersionKind *out)
{
    for (int i = 0; i < int(std::size(kindKeys)); ++i)
        if (key == QLatin1String(kindKeys[i])) {
            *out = VersionKind(i);
            return true;
        }
    return false;
}

QString versionKindText(VersionKind kind, Language lang)
{
    return (*kindWords[int(kind)])(lang);
}

QString SiteBook::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("sites.sqlite"));
}

SiteBook::SiteBook(QString location, Language lang, int lockWaitMs)
    : m_path(std::move(location)), m_lang(lang), m_lockWaitMs(lockWaitMs),
      m_connection(QStringLiteral("site-book-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_server(BookServer::isAddress(m_path))
{
    if (!m_server) {
        const passwd *pw = ::getpwuid(::geteuid());
        m_user = pw ? QString::fromLocal8Bit(pw->pw_name).left(maxEngineer) : QString();
    }
}

SiteBook::~SiteBook()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString SiteBook::shownLocation() const
{
    if (!m_server)
        return QDir::toNativeSeparators(m_path);
    const auto server = BookServer::parse(m_path);
    return server ? server->address() : QStringLiteral("postgresql://");
}

// --- The connection: everything that is SQLite's or PostgreSQL's own lives here. ---

QString SiteBook::dialect(const QString &portable) const
{
    QString sql = portable;
    sql.replace(QStringLiteral("{id}"), m_server ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                                 : QStringLiteral("INTEGER PRIMARY KEY"));
    sql.replace(QStringLiteral("{blob}"), m_server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
    return sql;
}

bool SiteBook::connect(bool readOnly)
{
    if (m_db.isValid())
        m_db.close();
    else
        m_db = QSqlDatabase::addDatabase(m_server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_connection);
    if (m_server) {
        const BookServer &s = m_serverAddress;
        m_db.setHostName(s.host);
        m_db.setPort(s.port);
        m_db.setDatabaseName(s.database);
        m_db.setUserName(s.user);
        // Without one libpq takes the password from ~/.pgpass.
        m_db.setPassword(s.password);
        m_db.setConnectOptions(s.connectOptions(serverWaitSeconds));
        m_unreachable = false;
        if (!m_db.open())
            return failed(m_db.lastError());
        return startSession();
    }
    m_db.setDatabaseName(m_path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_lockWaitMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open())
        return failed(m_db.lastError());
    return true;
}

// A statement waits for a row another program holds within the bound, and
// for the server no longer than that and a few seconds more.
bool SiteBook::startSession()
{
    QSqlQuery q(m_db);
    if (!exec(QStringLiteral("SET lock_timeout = %1").arg(m_lockWaitMs))
        || !exec(QStringLiteral("SET statement_timeout = %1").arg(m_lockWaitMs + serverWaitSeconds * 1000))
        || !exec(QStringLiteral("SET client_encoding = 'UTF8'")))
        return false;
    if (!q.exec(QStringLiteral("SELECT current_user")) || !q.next())
        return failed(q.lastError());
    m_user = q.value(0).toString().left(maxEngineer);
    return true;
}

bool SiteBook::begin()
{
    m_conflict = false;
    if (m_server)
        return exec(QStringLiteral("BEGIN"));
    // Takes the write lock at once: a book held elsewhere is waited for
    // here, within the bound, not at the first write.
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool SiteBook::commit()
{
    if (exec(QStringLiteral("COMMIT")))
        return true;
    rollback();
    return false;
}

void SiteBook::rollback()
{
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

bool SiteBook::failed(const QSqlError &e)
{
    if (m_server)
        return failedOnServer(e);
    const int code = e.nativeErrorCode().toInt() & 0xff;
    const QString what = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const QString file = QDir::toNativeSeparators(m_path);
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        m_error = txt::locked(m_lang).arg(file).arg((m_lockWaitMs + 999) / 1000);
        break;
    case 8: // SQLITE_READONLY
        m_error = txt::readOnly(m_lang).arg(file);
        break;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        m_error = txt::damaged(m_lang).arg(file, what);
        break;
    case 13: // SQLITE_FULL
        m_error = txt::diskFull(m_lang).arg(what);
        break;
    default:
        m_error = m_open ? txt::writeFailed(m_lang).arg(what) : txt::cannotOpen(m_lang).arg(file, what);
    }
    return false;
}

// The server's SQLSTATE where there is one; libpq's own words for a
// connection that never came about.
bool SiteBook::failedOnServer(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    QString what = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    what = what.simplified();
    if (what.endsWith(QLatin1String(" QPSQL: Unable to connect")))
        what.chop(25);
    const QString where = shownLocation();
    const auto says = [&what](const char *words) { return what.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (state == QLatin1String("42501")) {
        m_error = txt::refused(m_lang).arg(m_user.isEmpty() ? m_serverAddress.user : m_user);
    } else if (state == QLatin1String("28P01") || says("password authentication failed")) {
        m_wantsPassword = true;
        m_error = txt::wrongPassword(m_lang).arg(m_serverAddress.user, where);
    } else if (says("no password supplied")) {
        m_wantsPassword = true;
        m_error = txt::noPassword(m_lang).arg(m_serverAddress.user, where);
    } else if (says("does not support SSL")) {
        m_error = txt::tlsAbsent(m_lang).arg(where);
    } else if (says("SSL") || says("certificate")) {
        m_error = txt::tlsFailed(m_lang).arg(where, what);
    } else if (state == QLatin1String("55P03") || state == QLatin1String("57014")) {
        m_error = txt::serverBusy(m_lang).arg(where).arg((m_lockWaitMs + 999) / 1000);
    } else if (state == QLatin1String("3D000") || says("does not exist")) {
        m_error = txt::cannotOpen(m_lang).arg(where, what);
    } else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))
               || e.type() == QSqlError::ConnectionError || says("connection") || says("timeout expired")
               || says("could not translate host name") || says("server closed")) {
        m_unreachable = true;
        m_error = txt::unreachable(m_lang).arg(where, what);
    } else {
        m_error = m_open ? txt::writeFailed(m_lang).arg(what) : txt::cannotOpen(m_lang).arg(where, what);
    }
    return false;
}

bool SiteBook::refuse(const QString &why)
{
    m_error = why;
    if (m_db.isValid())
        m_db.close();
    m_open = false;
    return false;
}

bool SiteBook::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    return q.exec(sql) || failed(q.lastError());
}

// Reads, without writing a byte, whether the file is a book of ours and
// of which schema.
bool SiteBook::inspect(bool *fresh)
{
    const QString file = QDir::toNativeSeparators(m_path);
    struct stat st {};
    if (::lstat(QFile::encodeName(m_path).constData(), &st) != 0) {
        if (errno != ENOENT)
            return refuse(txt::cannotOpen(m_lang).arg(file, QString::fromLocal8Bit(std::strerror(errno))));
        // Created empty, readable by its owner only, before the database
        // library gives it the process's default mode.
        const int fd = ::open(QFile::encodeName(m_path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return refuse(txt::cannotOpen(m_lang).arg(file, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        *fresh = true;
        return true;
    }
    if (!S_ISREG(st.st_mode))
        return refuse(txt::notABook(m_lang).arg(file));
    // An empty file is the one a first start made and left.
    *fresh = st.st_size == 0;
    if (*fresh)
        return true;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(txt::cannotOpen(m_lang).arg(file, systemText(f.errorString(), m_lang)));
    if (f.read(16) != QByteArray("SQLite format 3", 16))
        return refuse(txt::notABook(m_lang).arg(file));
    f.close();
    if (!connect(true))
        return refuse(m_error);
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next())
        return failed(q.lastError()) || refuse(m_error);
    if (q.value(0).toLongLong() != applicationId)
        return refuse(txt::notABook(m_lang).arg(file));
    if (!q.exec(QStringLiteral("SELECT version FROM book_schema")) || !q.next())
        return failed(q.lastError()) || refuse(m_error);
    const int version = q.value(0).toInt();
    q.finish();
    if (version > schemaVersion)
        return refuse(txt::newer(m_lang).arg(file).arg(version).arg(schemaVersion));
    if (version < schemaVersion && m_readOnly)
        return refuse(txt::oldReadOnly(m_lang).arg(file));
    m_db.close();
    return true;
}

bool SiteBook::open()
{
    m_open = false;
    m_wantsPassword = false;
    m_error.clear();
    if (m_server)
        return openServer();
    const QString file = QDir::toNativeSeparators(m_path);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return refuse(txt::noDriver(m_lang).arg(file));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir(folder).exists() && (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
        return refuse(txt::cannotOpen(m_lang).arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    // Whether the file may be written, as the process's rights stand.
    const int probe = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    m_readOnly = probe < 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
    if (probe >= 0)
        ::close(probe);
    bool fresh = false;
    if (!inspect(&fresh))
        return false;
    if (fresh && m_readOnly)
        return refuse(txt::readOnly(m_lang).arg(file));
    if (!connect(m_readOnly))
        return refuse(m_error);
    QSqlQuery q(m_db);
    // Every write is on the disk when it returns: a recorded copy must
    // outlive a crash that follows the panel's write.
    if (!exec(QStringLiteral("PRAGMA foreign_keys = ON")) || !exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return refuse(m_error);
    if (!m_readOnly) {
        if (!exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return refuse(m_error);
        if (fresh && (!exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId)) || !migrate(0)))
            return refuse(m_error);
        if (!fresh) {
            if (!q.exec(QStringLiteral("SELECT version FROM book_schema")) || !q.next())
                return failed(q.lastError()) || refuse(m_error);
            const int version = q.value(0).toInt();
            q.finish();
            if (version < schemaVersion && !migrate(version))
                return refuse(m_error);
        }
    }
    m_open = true;
    m_created = fresh;
    return true;
}

bool SiteBook::migrate(int from)
{
    if (!begin())
        return false;
    if (!runSteps(from)) {
        rollback();
        return false;
    }
    return commit();
}

// The steps above `from`, within the caller's transaction.
bool SiteBook::runSteps(int from)
{
    for (const SchemaStep &step : schemaSteps) {
        if (step.version <= from)
            continue;
        for (const QString &sql : step.sql)
            if (!exec(dialect(sql)))
                return false;
        if (step.version == 2) {
            // The folded text of the sites an older book holds.
            QSqlQuery all(m_db);
            QSqlQuery set(m_db);
            set.prepare(QStringLiteral("UPDATE sites SET search_text = ? WHERE id = ?"));
            if (!all.exec(QStringLiteral("SELECT %1 FROM sites").arg(firstSiteColumns)))
                return failed(all.lastError());
            while (all.next()) {
                const Site s = siteOf(all, 0, false);
                set.addBindValue(folded(s));
                set.addBindValue(s.id);
                if (!set.exec())
                    return failed(set.lastError());
            }
        }
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("UPDATE book_schema SET version = ?"));
    q.addBindValue(schemaVersion);
    return q.exec() || failed(q.lastError());
}

// A team's book: whichever program connects first makes or brings the
// schema up to date, under a lock held to the transaction's end, so that
// two starting together do not both migrate.
bool SiteBook::openServer()
{
    QString why;
    const auto server = BookServer::parse(m_path, &why);
    if (!server)
        return refuse(txt::badAddress(m_lang).arg(why));
    m_serverAddress = *server;
    if (!m_givenPassword.isEmpty())
        m_serverAddress.password = m_givenPassword;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return refuse(txt::noServerDriver(m_lang).arg(shownLocation()));
    if (!connect(false) || !begin())
        return refuse(m_error);
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(applicationId))
        || !q.exec(QStringLiteral("SELECT to_regclass('book_schema') IS NOT NULL, (SELECT COUNT(*) FROM "
                                  "information_schema.tables WHERE table_schema = current_schema())"))
        || !q.next())
        return failed(q.lastError()) || refuse(m_error);
    const bool fresh = !q.value(0).toBool();
    if (fresh && q.value(1).toInt() > 0) {
        rollback();
        return refuse(txt::foreignDatabase(m_lang).arg(shownLocation()));
    }
    int version = 0;
    if (!fresh) {
        if (!q.exec(QStringLiteral("SELECT version FROM book_schema")) || !q.next())
            return failed(q.lastError()) || refuse(m_error);
        version = q.value(0).toInt();
    }
    q.finish();
    if (version > schemaVersion) {
        rollback();
        return refuse(txt::newer(m_lang).arg(shownLocation()).arg(version).arg(schemaVersion));
    }
    if ((version < schemaVersion && !runSteps(version)) || !commit()) {
        const QString error = m_error;
        rollback();
        return refuse(error);
    }
    m_open = true;
    m_created = fresh;
    return true;
}

// --- Plain SQL from here on. ---

bool SiteBook::readable()
{
    if (!m_open) {
        m_error = txt::notOpen(m_lang);
        return false;
    }
    // The server went away since the last call: one more try, bounded.
    return !m_server || !m_unreachable || connect(false);
}

bool SiteBook::writable()
{
    if (!readable())
        return false;
    if (m_readOnly) {
        m_error = txt::readOnly(m_lang).arg(shownLocation());
        return false;
    }
    return true;
}

namespace {

// Why `text` cannot go into the book as `field`, or empty text.
QString textProblem(const QString &text, const Tr &field, int limit, bool lineBreaks, Language lang)
{
    if (text.size() > limit)
        return bookTexts::tooLong(lang).arg(field(lang)).arg(limit);
    if (hasControls(text, lineBreaks))
        return bookTexts::controls(lang).arg(field(lang));
    return {};
}

} // namespace

bool SiteBook::checkSite(const Site &s)
{
    if (s.name.trimmed().isEmpty()) {
        m_error = txt::nameEmpty(m_lang);
        return false;
    }
    if (s.model != 0 && s.model != 4 && s.model != 8 && s.model != 16) {
        m_error = txt::noModel(m_lang);
        return false;
    }
    const struct {
        const QString &text;
        const Tr &field;
        int limit;
        bool lineBreaks;
    } fields[] = {{s.name, txt::fieldName, maxName, false},
                  {s.address, txt::fieldAddress, maxLine, false},
                  {s.customer, txt::fieldCustomer, maxLine, false},
                  {s.contact, txt::fieldContact, maxLine, false},
                  {s.notes, txt::fieldNotes, maxNotes, true}};
    for (const auto &f : fields)
        if (const QString why = textProblem(f.text, f.field, f.limit, f.lineBreaks, m_lang); !why.isEmpty()) {
            m_error = why;
            return false;
        }
    return true;
}

bool SiteBook::checkVersion(const NewVersion &v)
{
    if (v.document.size() > maxDocumentSize) {
        m_error = txt::documentTooLarge(m_lang);
        return false;
    }
    for (const auto &[text, field, limit] : {std::tuple{&v.engineer, &txt::fieldEngineer, maxEngineer},
                                            std::tuple{&v.reason, &txt::fieldReason, maxReason}})
        if (const QString why = textProblem(*text, *field, limit, false, m_lang); !why.isEmpty()) {
            m_error = why;
            return false;
        }
    return true;
}

std::optional<qint64> SiteBook::insertedId(QSqlQuery &q)
{
    if (!q.next()) {
        failed(q.lastError());
        return std::nullopt;
    }
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

bool SiteBook::run(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failed(q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() || failed(q.lastError());
}

bool SiteBook::change(const QString &sql, const QVariantList &values, const QString &noRow)
{
    if (!writable() || !begin())
        return false;
    QSqlQuery q(m_db);
    if (!run(q, sql, values)) {
        rollback();
        return false;
    }
    if (!noRow.isEmpty() && q.numRowsAffected() != 1) {
        rollback();
        m_error = noRow;
        return false;
    }
    q.finish();
    return commit();
}

std::optional<qint64> SiteBook::addSite(const Site &s)
{
    if (!writable() || !checkSite(s))
        return std::nullopt;
    if (siteNamed(s.name)) {
        m_error = txt::nameTaken(m_lang).arg(s.name);
        return std::nullopt;
    }
    m_error.clear();
    if (!begin())
        return std::nullopt;
    QSqlQuery q(m_db);
    const auto id = run(q,
                        QStringLiteral("INSERT INTO sites (name, address, customer, contact, notes, model, created_at, "
                                       "search_text, changed_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                        {text(s.name), text(s.address), text(s.customer), text(s.contact), text(s.notes), s.model,
                         stamp(s.created.isValid() ? s.created : QDateTime::currentDateTimeUtc()), text(folded(s)),
                         text(m_user)})
                        ? insertedId(q)
                        : std::nullopt;
    if (!id || !commit()) {
        rollback();
        return std::nullopt;
    }
    return id;
}

bool SiteBook::updateSite(const Site &s)
{
    if (!writable() || !checkSite(s))
        return false;
    if (const auto other = siteNamed(s.name); other && other->id != s.id) {
        m_error = txt::nameTaken(m_lang).arg(s.name);
        return false;
    }
    m_error.clear();
    if (!begin())
        return false;
    QSqlQuery q(m_db);
    if (!run(q,
             QStringLiteral("UPDATE sites SET name = ?, address = ?, customer = ?, contact = ?, notes = ?, model = ?, "
                            "search_text = ?, row_version = row_version + 1, changed_by = ? "
                            "WHERE id = ? AND row_version = ?"),
             {text(s.name), text(s.address), text(s.customer), text(s.contact), text(s.notes), s.model,
              text(folded(s)), text(m_user), s.id, s.rowVersion})) {
        rollback();
        return false;
    }
    if (q.numRowsAffected() == 1) {
        q.finish();
        return commit();
    }
    // Not there any more, or changed since it was read.
    const bool exists = run(q, QStringLiteral("SELECT name, changed_by FROM sites WHERE id = ?"), {s.id}) && q.next();
    m_conflict = exists;
    m_error = exists ? txt::changedMeanwhile(m_lang).arg(q.value(0).toString(), q.value(1).toString())
                     : txt::noSuchSite(m_lang).arg(s.id);
    q.finish();
    rollback();
    return false;
}

std::vector<Site> SiteBook::sites(const QString &search)
{
    std::vector<Site> out;
    if (!readable())
        return out;
    QSqlQuery q(m_db);
    const bool all = search.isEmpty();
    if (!run(q,
             QStringLiteral("SELECT %1 FROM sites %2 ORDER BY name")
                 .arg(siteColumns, all ? QString() : QStringLiteral("WHERE search_text LIKE ? ESCAPE '!'")),
             all ? QVariantList{} : QVariantList{likePattern(search)}))
        return out;
    while (q.next())
        out.push_back(siteOf(q));
    return out;
}

std::optional<Site> SiteBook::siteWhere(const QString &condition, const QVariant &value, const QString &missing)
{
    QSqlQuery q(m_db);
    if (!readable() || !run(q, QStringLiteral("SELECT %1 FROM sites WHERE %2").arg(siteColumns, condition), {value}))
        return std::nullopt;
    if (!q.next()) {
        m_error = missing;
        return std::nullopt;
    }
    return siteOf(q);
}

std::optional<Site> SiteBook::site(qint64 id)
{
    return siteWhere(QStringLiteral("id = ?"), id, txt::noSuchSite(m_lang).arg(id));
}

std::optional<Site> SiteBook::siteNamed(const QString &name)
{
    return siteWhere(QStringLiteral("name = ?"), name, txt::noSuchSite(m_lang).arg(name));
}

std::optional<qint64> SiteBook::insertVersion(qint64 siteId, const NewVersion &v, bool copied)
{
    QSqlQuery q(m_db);
    // A server takes the table's lock when it prepares: that wait may fail too.
    if (!q.prepare(QStringLiteral("INSERT INTO versions (site_id, recorded_at, kind, engineer, reason, fingerprint, "
                                  "model, size, sha256, content, origin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                  "RETURNING id"))) {
        failed(q.lastError());
        return std::nullopt;
    }
    q.addBindValue(siteId ? QVariant(siteId) : QVariant(QMetaType(QMetaType::LongLong)));
    q.addBindValue(stamp(v.when));
    q.addBindValue(versionKindKey(v.kind));
    // On a team's book the history says who, named or not: the server's
    // user; a copy from another book stays as it was.
    q.addBindValue(text(v.engineer.isEmpty() && m_server && !copied ? m_user : v.engineer));
    q.addBindValue(text(v.reason));
    q.addBindValue(text(v.fingerprint));
    q.addBindValue(v.model);
    q.addBindValue(qint64(v.document.size()));
    q.addBindValue(contentHash(v.document));
    q.addBindValue(qCompress(v.document));
    q.addBindValue(v.origin.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.origin));
    if (!q.exec()) {
        failed(q.lastError());
        return std::nullopt;
    }
    return insertedId(q);
}

std::optional<qint64> SiteBook::record(qint64 siteId, const NewVersion &v)
{
    if (!writable() || !checkVersion(v) || !begin())
        return std::nullopt;
    const auto id = insertVersion(siteId, v);
    if (!id || !commit()) {
        rollback();
        return std::nullopt;
    }
    return id;
}

std::optional<std::vector<qint64>> SiteBook::recordAll(qint64 siteId, const std::vector<NewVersion> &versions)
{
    return insertAll(siteId, versions, {}, {});
}

// All or none; with `server` set, each marked as not yet sent there.
std::optional<std::vector<qint64>> SiteBook::insertAll(qint64 siteId, const std::vector<NewVersion> &versions,
                                                       const QString &server, const QString &siteName)
{
    if (!writable())
        return std::nullopt;
    for (const NewVersion &v : versions)
        if (!checkVersion(v))
            return std::nullopt;
    if (!begin())
        return std::nullopt;
    std::vector<qint64> ids;
    for (const NewVersion &v : versions) {
        const auto id = insertVersion(siteId, v);
        QSqlQuery q(m_db);
        if (!id
            || (!server.isEmpty()
                && !run(q, QStringLiteral("INSERT INTO unshared (version_id, server, site_name) VALUES (?, ?, ?)"),
                        {*id, server, siteName}))) {
            rollback();
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    if (!commit())
        return std::nullopt;
    return ids;
}

std::optional<std::pair<qint64, qint64>> SiteBook::recordPanelWrite(qint64 siteId, const NewVersion &before,
                                                                    const NewVersion &written)
{
    if (!writable() || !checkVersion(before) || !checkVersion(written) || !begin())
        return std::nullopt;
    const auto first = insertVersion(siteId, before);
    const auto second = first ? insertVersion(siteId, written) : std::nullopt;
    if (!second || !commit()) {
        rollback();
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

std::vector<Version> SiteBook::history(qint64 siteId)
{
    std::vector<Version> out;
    QSqlQuery q(m_db);
    if (!readable()
        || !run(q,
                QStringLiteral("SELECT %1 FROM versions v LEFT JOIN pins p ON p.version_id = v.id WHERE %2 "
                               "ORDER BY v.recorded_at DESC, v.id DESC")
                    .arg(versionColumns, siteId ? QStringLiteral("v.site_id = ?") : QStringLiteral("v.site_id IS NULL")),
                siteId ? QVariantList{siteId} : QVariantList{}))
        return out;
    while (q.next())
        out.push_back(versionOf(q));
    return out;
}

std::optional<Version> SiteBook::version(qint64 id)
{
    QSqlQuery q(m_db);
    if (!readable()
        || !run(q,
                QStringLiteral("SELECT %1 FROM versions v LEFT JOIN pins p ON p.version_id = v.id WHERE v.id = ?")
                    .arg(versionColumns),
                {id}))
        return std::nullopt;
    if (!q.next()) {
        m_error = txt::noSuchVersion(m_lang).arg(id);
        return std::nullopt;
    }
    return versionOf(q);
}

std::optional<QByteArray> SiteBook::document(qint64 versionId)
{
    QSqlQuery q(m_db);
    if (!readable() || !run(q, QStringLiteral("SELECT content, size, sha256 FROM versions WHERE id = ?"), {versionId}))
        return std::nullopt;
    if (!q.next()) {
        m_error = txt::noSuchVersion(m_lang).arg(versionId);
        return std::nullopt;
    }
    // The copy is handed out only as it went in.
    const QByteArray bytes = qUncompress(q.value(0).toByteArray());
    if (bytes.size() != q.value(1).toLongLong() || contentHash(bytes) != q.value(2).toString()) {
        m_error = txt::copyDamaged(m_lang).arg(versionId);
        return std::nullopt;
    }
    return bytes;
}

bool SiteBook::hasOrigin(const QString &origin)
{
    QSqlQuery q(m_db);
    return readable() && run(q, QStringLiteral("SELECT 1 FROM versions WHERE origin = ?"), {origin}) && q.next();
}

bool SiteBook::assign(qint64 versionId, qint64 siteId)
{
    return change(QStringLiteral("UPDATE versions SET site_id = ? WHERE id = ? AND site_id IS NULL"),
                  {siteId, versionId}, txt::noSuchVersion(m_lang).arg(versionId));
}

std::optional<SiteBook::Recognition> SiteBook::recognise(const QString &fingerprint)
{
    if (!readable() || fingerprint.isEmpty())
        return std::nullopt;
    // The newest panel version of each site that has one with this
    // fingerprint; the site whose newest is it, the most recent first.
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1, s.id, s.name, s.address, s.customer, s.contact, s.notes, s.model, "
                             "s.created_at, s.row_version, s.changed_by FROM versions v JOIN sites s ON s.id = v.site_id "
                             "LEFT JOIN pins p ON p.version_id = v.id "
                             "WHERE v.fingerprint = ? AND v.kind IN %2 AND NOT EXISTS (SELECT 1 FROM versions w "
                             "WHERE w.site_id = v.site_id AND w.kind IN %2 AND (w.recorded_at > v.recorded_at "
                             "OR (w.recorded_at = v.recorded_at AND w.id > v.id))) "
                             "ORDER BY v.recorded_at DESC, v.id DESC")
                  .arg(versionColumns, panelKinds));
    q.addBindValue(fingerprint);
    if (!q.exec()) {
        failed(q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return Recognition{siteOf(q, 11), versionOf(q)};
}

std::optional<SiteBook::KnownDocument> SiteBook::knownDocument(const QByteArray &document)
{
    QSqlQuery q(m_db);
    if (!readable()
        || !run(q,
                QStringLiteral("SELECT fingerprint, model FROM versions WHERE sha256 = ? AND size = ? "
                               "ORDER BY id DESC LIMIT 1"),
                {contentHash(document), qint64(document.size())})
        || !q.next())
        return std::nullopt;
    return KnownDocument{q.value(0).toString(), q.value(1).toInt()};
}

bool SiteBook::pin(qint64 versionId, const QString &label)
{
    if (!writable())
        return false;
    if (label.trimmed().isEmpty()) {
        m_error = txt::labelEmpty(m_lang);
        return false;
    }
    if (const QString why = textProblem(label, txt::fieldLabel, maxLabel, false, m_lang); !why.isEmpty()) {
        m_error = why;
        return false;
    }
    const auto v = version(versionId);
    if (!v)
        return false;
    return change(v->pinned ? QStringLiteral("UPDATE pins SET label = ?, pinned_at = ? WHERE version_id = ?")
                            : QStringLiteral("INSERT INTO pins (label, pinned_at, version_id) VALUES (?, ?, ?)"),
                  {label, stamp(QDateTime::currentDateTimeUtc()), versionId});
}

bool SiteBook::unpin(qint64 versionId)
{
    return writable() && version(versionId)
           && change(QStringLiteral("DELETE FROM pins WHERE version_id = ?"), {versionId});
}

bool SiteBook::removeVersion(qint64 versionId)
{
    if (!writable())
        return false;
    const auto v = version(versionId);
    if (!v)
        return false;
    if (v->pinned) {
        m_error = txt::pinned(m_lang).arg(versionId).arg(v->pin);
        return false;
    }
    // The pin's foreign key refuses too, should one have come meanwhile.
    return change(QStringLiteral("DELETE FROM versions WHERE id = ?"), {versionId});
}

std::optional<qint64> SiteBook::findVersion(qint64 siteId, const NewVersion &v)
{
    QSqlQuery q(m_db);
    if (!run(q,
             QStringLiteral("SELECT id FROM versions WHERE %1 AND recorded_at = ? AND kind = ? AND fingerprint = ? "
                            "AND sha256 = ? ORDER BY id")
                 .arg(siteId ? QStringLiteral("site_id = ?") : QStringLiteral("site_id IS NULL")),
             (siteId ? QVariantList{siteId} : QVariantList{})
                 + QVariantList{stamp(v.when), versionKindKey(v.kind), text(v.fingerprint), contentHash(v.document)}))
        return std::nullopt;
    if (!q.next()) {
        m_error.clear();
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

std::optional<qint64> SiteBook::recordOnce(qint64 siteId, const NewVersion &v, bool *added)
{
    if (!writable() || !checkVersion(v) || !begin())
        return std::nullopt;
    m_error.clear();
    auto id = findVersion(siteId, v);
    const bool fresh = !id && m_error.isEmpty();
    if (fresh)
        id = insertVersion(siteId, v, true);
    if (added)
        *added = fresh;
    if (!id || !commit()) {
        rollback();
        return std::nullopt;
    }
    return id;
}

std::optional<std::vector<qint64>> SiteBook::keepUnshared(const QString &server, const QString &siteName,
                                                          const std::vector<NewVersion> &versions)
{
    if (!writable())
        return std::nullopt;
    std::optional<qint64> site;
    if (const auto known = siteNamed(siteName)) {
        site = known->id;
    } else {
        Site fresh;
        fresh.name = siteName;
        site = addSite(fresh);
    }
    if (!site)
        return std::nullopt;
    return insertAll(*site, versions, server, siteName);
}

std::vector<SiteBook::Unshared> SiteBook::unshared(const QString &server)
{
    std::vector<Unshared> out;
    QSqlQuery q(m_db);
    if (!readable()
        || !run(q, QStringLiteral("SELECT version_id, site_name FROM unshared WHERE server = ? ORDER BY version_id"),
                {server}))
        return out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

bool SiteBook::markShared(qint64 versionId)
{
    return change(QStringLiteral("DELETE FROM unshared WHERE version_id = ?"), {versionId},
                  txt::noSuchVersion(m_lang).arg(versionId));
}

} // namespace olvec
