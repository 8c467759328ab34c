#pragma once

#include "BookServer.h"
#include "model/Language.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace olvec {

// What a version of a site's configuration stands for.
enum class VersionKind { Read, BeforeWrite, Written, Saved, ImportedFile, ImportedBackup };

// "read", "before-write", "written", "saved", "imported-file",
// "imported-backup": the words stored in the book and given by --json.
QString versionKindKey(VersionKind kind);
bool parseVersionKind(const QString &key, VersionKind *out);
// In the person's words.
QString versionKindText(VersionKind kind, Language lang);

struct Site {
    qint64 id = 0;
    QString name;
    QString address;
    QString customer;
    QString contact;
    QString notes;
    int model = 0; // 4, 8 or 16; 0: not known yet
    QDateTime created;
    // As the book last gave the site: an edit of an older one is refused
    // (updateSite), so that two technicians never overwrite each other.
    int rowVersion = 1;
    QString changedBy; // the book's user who changed it last
};

// A version as it is handed to the book.
struct NewVersion {
    VersionKind kind = VersionKind::Read;
    QByteArray document;     // kept byte for byte
    QString fingerprint;     // configurationFingerprint(); empty for a document no reader takes
    int model = 0;
    QString engineer;
    QString reason;
    QString origin;          // the file an imported copy came from; empty otherwise
    QDateTime when = QDateTime::currentDateTimeUtc();
};

// A version as the book lists it (its bytes are read apart).
struct Version {
    qint64 id = 0;
    qint64 siteId = 0; // 0: not yet given to a site (an old backup)
    VersionKind kind = VersionKind::Read;
    QDateTime when;
    QString engineer;
    QString reason;
    QString fingerprint;
    int model = 0;
    qint64 size = 0;
    QString origin;
    bool pinned = false;
    QString pin; // the pin's label
};

// The book of the sites a technician looks after: their panels' versions,
// who recorded each and why. One database file, or a team's database on a
// PostgreSQL server (a postgresql:// address); every statement but the
// connection's own settings is plain SQL both take.
// Nothing is removed unless asked, and pinned versions never.
class SiteBook {
public:
    // The schema this program writes; older books are brought up to it,
    // newer ones refused.
    static constexpr int schemaVersion = 5;
    // How long a book another program holds is waited for.
    static constexpr int defaultLockWaitMs = 5000;
    // How long a server is waited for to answer a connection.
    static constexpr int serverWaitSeconds = 3;
    // Limits of what the person types.
    static constexpr int maxName = 120;
    static constexpr int maxLine = 200;   // address, customer, contact
    static constexpr int maxNotes = 4000;
    static constexpr int maxEngineer = 100;
    static constexpr int maxReason = 500;
    static constexpr int maxLabel = 100;

    // "sites.sqlite" in the program's data folder.
    static QString defaultPath();

    // `location`: a file, or a server's address (BookServer).
    explicit SiteBook(QString location = defaultPath(), Language lang = Language::UA,
                      int lockWaitMs = defaultLockWaitMs);
    ~SiteBook();
    SiteBook(const SiteBook &) = delete;
    SiteBook &operator=(const SiteBook &) = delete;

    // Opens the book, creating it (readable by its owner only) or bringing
    // an older one up to date. A damaged, foreign or newer file is left as
    // it is: false, and error() says why.
    bool open();
    bool isOpen() const { return m_open; }
    // Whether open() made the book new.
    bool created() const { return m_created; }
    // A book whose file may not be written: it can be read, not changed.
    bool readOnly() const { return m_readOnly; }
    QString path() const { return m_path; }
    Language language() const { return m_lang; }
    bool onServer() const { return m_server; }
    // The file or the server's address (no password), as messages show it.
    QString shownLocation() const;
    // Who the book knows the person as: the server's user, or the login.
    QString user() const { return m_user; }
    // Whether the last call failed for want of the server: the caller may
    // keep the copy locally (keepUnshared) and send it later.
    bool unreachable() const { return m_unreachable; }
    // Whether the last updateSite() found the site changed meanwhile.
    bool conflict() const { return m_conflict; }
    // Why the last call failed, in the person's words.
    QString error() const { return m_error; }
    // A server's password the person typed, kept in memory only; taken
    // before the address's and ~/.pgpass.
    void setPassword(const QString &password) { m_givenPassword = password; }
    // Whether the last open() failed because the server wants a password
    // it was not given or did not accept: one the person types may help.
    bool wantsPassword() const { return m_wantsPassword; }

    // Sites. A name is unique and not empty; every text within its limit,
    // without control characters (the notes may hold line breaks).
    std::optional<qint64> addSite(const Site &site);
    // Refused, with conflict() set, when the site's row version is not the
    // book's any more.
    bool updateSite(const Site &site);
    // Sorted by name; `search` (empty: all) is looked for, letter case
    // aside, in the name, address, customer and notes.
    std::vector<Site> sites(const QString &search = {});
    std::optional<Site> site(qint64 id);
    std::optional<Site> siteNamed(const QString &name);

    // Records one version of `siteId` (0: of no site yet); its id.
    std::optional<qint64> record(qint64 siteId, const NewVersion &version);
    // Several versions of `siteId`, all or none (a folder of files taken in).
    std::optional<std::vector<qint64>> recordAll(qint64 siteId, const std::vector<NewVersion> &versions);
    // A write to the panel: the panel's file before it and what was written
    // and verified, both or neither, in one transaction, on the disk when
    // this returns. A transfer keeps the pre-write copy safe by its own
    // means until then (the backup folder), so that the panel is never
    // written without a copy.
    std::optional<std::pair<qint64, qint64>> recordPanelWrite(qint64 siteId, const NewVersion &before,
                                                              const NewVersion &written);
    // Newest first; siteId 0 lists the versions of no site.
    std::vector<Version> history(qint64 siteId);
    std::optional<Version> version(qint64 id);
    // The version's document, byte for byte as it was recorded.
    std::optional<QByteArray> document(qint64 versionId);
    // Whether a copy of `origin` was imported already.
    bool hasOrigin(const QString &origin);
    // Gives versions of no site to `siteId`.
    bool assign(qint64 versionId, qint64 siteId);

    // The site whose latest panel version (read, before a write, written)
    // has `fingerprint`, with that version.
    struct Recognition {
        Site site;
        Version latest;
    };
    std::optional<Recognition> recognise(const QString &fingerprint);
    // The fingerprint and model a version of exactly these bytes was
    // recorded with, without reading the document; none when the book
    // holds no such version.
    struct KnownDocument {
        QString fingerprint;
        int model = 0;
    };
    std::optional<KnownDocument> knownDocument(const QByteArray &document);

    bool pin(qint64 versionId, const QString &label);
    bool unpin(qint64 versionId);
    // Removes an unpinned version; a pinned one is refused.
    bool removeVersion(qint64 versionId);

    // Records `version` unless the site has it already (the same time, kind,
    // fingerprint and bytes): the id either way, `added` set when it is new.
    // What makes copying a book and sending the local copies idempotent.
    std::optional<qint64> recordOnce(qint64 siteId, const NewVersion &version, bool *added = nullptr);

    // The local book's copies of writes made while `server` was away.
    struct Unshared {
        qint64 versionId = 0;
        QString siteName;
    };
    // Records `versions` of the site named `siteName` (made here when
    // missing), all or none, marked as not yet sent to `server`.
    std::optional<std::vector<qint64>> keepUnshared(const QString &server, const QString &siteName,
                                                    const std::vector<NewVersion> &versions);
    // Oldest first.
    std::vector<Unshared> unshared(const QString &server);
    bool markShared(qint64 versionId);

private:
    // Keeps its tables in this book's database, through these members.
    friend class ModificationRecords;

    bool inspect(bool *fresh);
    bool connect(bool readOnly);
    bool openServer();
    bool startSession();
    bool migrate(int from);
    bool runSteps(int from);
    bool failedOnServer(const class QSqlError &e);
    bool exec(const QString &sql);
    bool begin();
    bool commit();
    void rollback();
    bool failed(const class QSqlError &e);
    bool refuse(const QString &why);
    bool readable();
    bool writable();
    // Prepares `sql`, binds `values` in order and runs it.
    bool run(class QSqlQuery &q, const QString &sql, const QVariantList &values);
    // Runs one changing statement in a transaction of its own; `noRow` set:
    // the statement must change exactly one row, else that is the error.
    bool change(const QString &sql, const QVariantList &values, const QString &noRow = {});
    std::optional<Site> siteWhere(const QString &condition, const QVariant &value, const QString &missing);
    bool checkSite(const Site &site);
    bool checkVersion(const NewVersion &v);
    std::optional<qint64> insertVersion(qint64 siteId, const NewVersion &v, bool copied = false);
    std::optional<qint64> findVersion(qint64 siteId, const NewVersion &v);
    std::optional<std::vector<qint64>> insertAll(qint64 siteId, const std::vector<NewVersion> &versions,
                                                 const QString &server, const QString &siteName);
    std::optional<qint64> insertedId(class QSqlQuery &q);
    QString dialect(const QString &portable) const;

    QString m_path;
    Language m_lang;
    int m_lockWaitMs;
    QString m_connection;
    QSqlDatabase m_db;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_created = false;
    bool m_server = false;
    BookServer m_serverAddress;
    QString m_user;
    bool m_unreachable = false;
    bool m_wantsPassword = false;
    QString m_givenPassword;
    bool m_conflict = false;
    QString m_error;
};

} // namespace olvec
