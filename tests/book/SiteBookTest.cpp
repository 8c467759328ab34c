// The site book on real SQLite files in temporary folders.
#include "book/BookTexts.h"
#include "book/SiteBook.h"

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/WithoutPermissionOverride.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>

using namespace olvec;
using test::bytesOf;
using test::put;

Q_DECLARE_METATYPE(olvec::VersionKind)
Q_DECLARE_METATYPE(olvec::Site)

namespace {

// A second, plain connection to a book's file: what another program sees.
class RawConnection {
public:
    explicit RawConnection(const QString &path)
        : m_name(QUuid::createUuid().toString())
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.open();
    }
    ~RawConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            qWarning().noquote() << sql << q.lastError().text();
        return q.isActive();
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

NewVersion version(VersionKind kind, const QByteArray &bytes, const QString &fingerprint = {},
                   const QDateTime &when = QDateTime::currentDateTimeUtc())
{
    NewVersion v;
    v.kind = kind;
    v.document = bytes;
    v.fingerprint = fingerprint;
    v.model = 8;
    v.engineer = QStringLiteral("Петро Коваль");
    v.reason = QStringLiteral("річне обслуговування");
    v.when = when;
    return v;
}

Site site(const QString &name)
{
    Site s;
    s.name = name;
    return s;
}

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char &c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// The schema as the first version of the book made it.
void makeFirstVersionBook(const QString &path)
{
    RawConnection raw(path);
    for (const char *sql : {
             "PRAGMA application_id = 1331057474",
             "PRAGMA journal_mode = WAL",
             "CREATE TABLE book_schema (version INTEGER NOT NULL)",
             "INSERT INTO book_schema (version) VALUES (1)",
             "CREATE TABLE sites (id INTEGER PRIMARY KEY, name VARCHAR(120) NOT NULL UNIQUE, "
             "address VARCHAR(200) NOT NULL DEFAULT '', customer VARCHAR(200) NOT NULL DEFAULT '', "
             "contact VARCHAR(200) NOT NULL DEFAULT '', notes VARCHAR(4000) NOT NULL DEFAULT '', "
             "model INTEGER NOT NULL DEFAULT 0, created_at VARCHAR(24) NOT NULL)",
             "CREATE TABLE versions (id INTEGER PRIMARY KEY, site_id BIGINT REFERENCES sites (id) ON DELETE RESTRICT, "
             "recorded_at VARCHAR(24) NOT NULL, kind VARCHAR(20) NOT NULL, "
             "engineer VARCHAR(100) NOT NULL DEFAULT '', reason VARCHAR(500) NOT NULL DEFAULT '', "
             "fingerprint VARCHAR(19) NOT NULL DEFAULT '', model INTEGER NOT NULL DEFAULT 0, "
             "size BIGINT NOT NULL, sha256 CHAR(64) NOT NULL, content BLOB NOT NULL, origin VARCHAR(300))",
             "CREATE INDEX versions_by_site ON versions (site_id, recorded_at)",
             "CREATE INDEX versions_by_fingerprint ON versions (fingerprint)",
             "CREATE UNIQUE INDEX versions_by_origin ON versions (origin)",
             "CREATE TABLE pins (version_id BIGINT PRIMARY KEY REFERENCES versions (id) ON DELETE RESTRICT, "
             "label VARCHAR(100) NOT NULL, pinned_at VARCHAR(24) NOT NULL)",
             "INSERT INTO sites (name, address, created_at) VALUES ('Готель Дніпро', 'вул. Січових Стрільців, 5', "
             "'2025-01-10T09:00:00.000Z')",
         })
        QVERIFY(raw.exec(QString::fromUtf8(sql)));
}

} // namespace

class SiteBookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("data/sites.sqlite"));
    }

    void defaultPathIsInTheProgramsData()
    {
        QCOMPARE(SiteBook::defaultPath(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/sites.sqlite");
    }

    // A new book: its folder made, readable by its owner only, WAL journal,
    // foreign keys binding, the current schema.
    void newBookIsOwnersOnlyWithTheCurrentSchema()
    {
        {
            SiteBook book(m_path);
            QVERIFY2(book.open(), qPrintable(book.error()));
            QVERIFY(!book.readOnly());
            // A version of a site that does not exist is refused by the key.
            QVERIFY(!book.record(999, version(VersionKind::Read, "x")));
            QVERIFY(book.history(999).empty());
            // The refused record left no transaction behind.
            QVERIFY2(book.record(0, version(VersionKind::Read, "x")), qPrintable(book.error()));
        }
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        RawConnection raw(m_path);
        QCOMPARE(raw.value("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        QCOMPARE(raw.value("SELECT version FROM book_schema").toInt(), SiteBook::schemaVersion);
        QCOMPARE(raw.value("SELECT COUNT(*) FROM book_schema").toInt(), 1);
    }

    // A book the first version left: brought up to date, its sites kept and
    // found by a search in another letter case.
    void firstVersionBookIsMigrated()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        makeFirstVersionBook(m_path);
        {
            SiteBook book(m_path);
            QVERIFY2(book.open(), qPrintable(book.error()));
            const auto found = book.sites(QStringLiteral("ГОТЕЛЬ дніп"));
            QCOMPARE(found.size(), size_t(1));
            QCOMPARE(found[0].address, QStringLiteral("вул. Січових Стрільців, 5"));
            QCOMPARE(book.sites(QStringLiteral("СІЧОВИХ")).size(), size_t(1));
            QVERIFY(book.record(found[0].id, version(VersionKind::Read, "<document/>")));
        }
        RawConnection raw(m_path);
        QCOMPARE(raw.value("SELECT version FROM book_schema").toInt(), SiteBook::schemaVersion);
        // Opened again: nothing more to do, nothing done twice.
        SiteBook again(m_path);
        QVERIFY2(again.open(), qPrintable(again.error()));
        QCOMPARE(again.sites().size(), size_t(1));
        QCOMPARE(again.history(again.sites()[0].id).size(), size_t(1));
    }

    void everyKindKeepsTheExactBytes_data()
    {
        QTest::addColumn<VersionKind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray odd("<?xml version=\"1.0\"?>\r\n<document ppkp=\"Olvec-8\">\0\xff\r\n </document>", 61);
        QTest::newRow("read") << VersionKind::Read << odd;
        QTest::newRow("before a write") << VersionKind::BeforeWrite << QByteArray("not a document at all");
        QTest::newRow("written") << VersionKind::Written << randomBytes(1 << 20);
        QTest::newRow("saved") << VersionKind::Saved << QByteArray(1, '\0');
        QTest::newRow("imported from a file") << VersionKind::ImportedFile << QByteArray();
        QTest::newRow("imported backup") << VersionKind::ImportedBackup << QByteArray(100000, 'a');
    }
    void everyKindKeepsTheExactBytes()
    {
        QFETCH(VersionKind, kind);
        QFETCH(QByteArray, bytes);
        const QDateTime when(QDate(2026, 3, 1), QTime(14, 5, 9, 250), Qt::UTC);
        qint64 id = 0;
        {
            SiteBook book(m_path);
            QVERIFY(book.open());
            const auto s = book.addSite(site(QStringLiteral("Hotel Dnipro")));
            QVERIFY2(s, qPrintable(book.error()));
            const auto v = book.record(*s, version(kind, bytes, QStringLiteral("0123-4567-89ab-cdef"), when));
            QVERIFY2(v, qPrintable(book.error()));
            id = *v;
        }
        // Read back in another session of the program.
        SiteBook book(m_path);
        QVERIFY(book.open());
        QCOMPARE(book.document(id).value(), bytes);
        const auto v = book.version(id);
        QVERIFY(v);
        QCOMPARE(v->kind, kind);
        QCOMPARE(v->when, when);
        QCOMPARE(v->size, qint64(bytes.size()));
        QCOMPARE(v->engineer, QStringLiteral("Петро Коваль"));
        QCOMPARE(v->reason, QStringLiteral("річне обслуговування"));
        QCOMPARE(v->fingerprint, QStringLiteral("0123-4567-89ab-cdef"));
        QCOMPARE(versionKindText(kind, Language::EN).isEmpty(), false);
        VersionKind parsed{};
        QVERIFY(parseVersionKind(versionKindKey(kind), &parsed));
        QCOMPARE(parsed, kind);
    }

    // A copy whose stored bytes were changed behind the book's back is not
    // handed out as if it were the panel's.
    void alteredCopyIsNotHandedOut()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        const auto id = book.record(0, version(VersionKind::Read, "<document ppkp=\"Olvec-4\"/>"));
        QVERIFY2(id, qPrintable(book.error()));
        RawConnection raw(m_path);
        QVERIFY(raw.exec(QStringLiteral("UPDATE versions SET content = X'00000003414243'")));
        QVERIFY(!book.document(*id));
        QCOMPARE(book.error(), bookTexts::copyDamaged(Language::UA).arg(*id));
    }

    void historyIsNewestFirstAndPerSite()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        const qint64 a = book.addSite(site(QStringLiteral("A"))).value();
        const qint64 b = book.addSite(site(QStringLiteral("B"))).value();
        const QDateTime t0(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
        const qint64 first = book.record(a, version(VersionKind::Read, "1", {}, t0)).value();
        const qint64 third = book.record(a, version(VersionKind::Written, "3", {}, t0.addDays(2))).value();
        const qint64 second = book.record(a, version(VersionKind::Saved, "2", {}, t0.addDays(1))).value();
        const qint64 loose = book.record(0, version(VersionKind::ImportedBackup, "4", {}, t0)).value();
        book.record(b, version(VersionKind::Read, "5", {}, t0));
        std::vector<qint64> ids;
        for (const Version &v : book.history(a))
            ids.push_back(v.id);
        QCOMPARE(ids, (std::vector<qint64>{third, second, first}));
        QCOMPARE(book.history(0).size(), size_t(1));
        QCOMPARE(book.history(0)[0].id, loose);
        // A loose copy given to a site; once only.
        QVERIFY(book.assign(loose, b));
        QVERIFY(!book.assign(loose, a));
        QCOMPARE(book.history(b).size(), size_t(2));
        QVERIFY(book.history(0).empty());
    }

    // The panel's file before a write and the verified write: both or none.
    void panelWriteIsRecordedWholeOrNotAtAll()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        const qint64 s = book.addSite(site(QStringLiteral("Hotel Dnipro"))).value();
        const auto pair = book.recordPanelWrite(s, version(VersionKind::BeforeWrite, "old"),
                                                version(VersionKind::Written, "new"));
        QVERIFY2(pair, qPrintable(book.error()));
        QCOMPARE(book.document(pair->first).value(), QByteArray("old"));
        QCOMPARE(book.document(pair->second).value(), QByteArray("new"));
        QCOMPARE(book.history(s).size(), size_t(2));

        // The second record fails within the transaction: the first goes too.
        NewVersion taken = version(VersionKind::ImportedFile, "x");
        taken.origin = QStringLiteral("panel-backups/a.xml");
        QVERIFY(book.record(s, taken));
        NewVersion written = version(VersionKind::Written, "newer");
        written.origin = taken.origin;
        QVERIFY(!book.recordPanelWrite(s, version(VersionKind::BeforeWrite, "new"), written));
        QVERIFY(!book.error().isEmpty());
        QCOMPARE(book.history(s).size(), size_t(3));
    }

    void recognisesTheSiteByItsLatestPanelVersion()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        const QString f1 = QStringLiteral("1111-1111-1111-1111"), f2 = QStringLiteral("2222-2222-2222-2222"),
                      f3 = QStringLiteral("3333-3333-3333-3333");
        const qint64 a = book.addSite(site(QStringLiteral("A"))).value();
        const qint64 b = book.addSite(site(QStringLiteral("B"))).value();
        const QDateTime t0(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
        book.record(a, version(VersionKind::Read, "1", f1, t0));
        const qint64 written = book.record(a, version(VersionKind::Written, "2", f2, t0.addDays(1))).value();
        // A file saved later says nothing of what the panel holds.
        book.record(a, version(VersionKind::Saved, "3", f3, t0.addDays(2)));
        book.record(b, version(VersionKind::Read, "1", f1, t0.addDays(3)));
        // A copy of no site is never a site.
        book.record(0, version(VersionKind::ImportedBackup, "3", f3, t0.addDays(4)));

        const auto hit = book.recognise(f2);
        QVERIFY(hit);
        QCOMPARE(hit->site.name, QStringLiteral("A"));
        QCOMPARE(hit->latest.id, written);
        QCOMPARE(book.recognise(f1)->site.name, QStringLiteral("B"));
        QVERIFY(!book.recognise(f3));
        QVERIFY(!book.recognise(QString()));
        // B written over with A's configuration: both hold it, the latest first.
        book.record(b, version(VersionKind::Written, "2", f2, t0.addDays(5)));
        QCOMPARE(book.recognise(f2)->site.name, QStringLiteral("B"));
        QVERIFY(!book.recognise(f1));
    }

    void pinsAreNeverRemoved()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        const qint64 s = book.addSite(site(QStringLiteral("A"))).value();
        const qint64 v = book.record(s, version(VersionKind::Written, "commissioned")).value();
        const qint64 other = book.record(s, version(VersionKind::Read, "later")).value();
        QVERIFY(!book.pin(v, QStringLiteral("  ")));
        QCOMPARE(book.error(), bookTexts::labelEmpty(Language::UA));
        QVERIFY(!book.pin(v, QString(SiteBook::maxLabel + 1, u'x')));
        QVERIFY2(book.pin(v, QStringLiteral("commissioning")), qPrintable(book.error()));
        QCOMPARE(book.version(v)->pin, QStringLiteral("commissioning"));
        QVERIFY(book.pin(v, QStringLiteral("handed over")));
        QCOMPARE(book.version(v)->pin, QStringLiteral("handed over"));

        QVERIFY(!book.removeVersion(v));
        QCOMPARE(book.error(), bookTexts::pinned(Language::UA).arg(v).arg(QStringLiteral("handed over")));
        QCOMPARE(book.document(v).value(), QByteArray("commissioned"));
        // Not even another program that asks the database directly.
        {
            RawConnection raw(m_path);
            QVERIFY(raw.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
            QVERIFY(!raw.exec(QStringLiteral("DELETE FROM versions WHERE id = %1").arg(v)));
        }
        QVERIFY(book.version(v));
        // An unpinned one goes when asked.
        QVERIFY(book.removeVersion(other));
        QVERIFY(!book.version(other));
        QVERIFY(book.unpin(v));
        QVERIFY(!book.version(v)->pinned);
    }

    void searchLooksInEveryFieldLetterCaseAside_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("all") << QString() << QStringList{"Hotel Dnipro", "Школа №5", "Склад 100%"};
        QTest::newRow("name, Latin") << "HOTEL" << QStringList{"Hotel Dnipro"};
        QTest::newRow("name, Cyrillic") << "школа" << QStringList{"Школа №5"};
        QTest::newRow("address") << "ХРЕЩАТИК" << QStringList{"Hotel Dnipro"};
        QTest::newRow("customer") << "мвс" << QStringList{"Школа №5"};
        QTest::newRow("notes, second line") << "ключ у вахтера" << QStringList{"Склад 100%"};
        QTest::newRow("percent sign is a letter") << "100%" << QStringList{"Склад 100%"};
        QTest::newRow("underscore is a letter") << "_" << QStringList{};
        QTest::newRow("none") << "Одеса" << QStringList{};
    }
    void searchLooksInEveryFieldLetterCaseAside()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        SiteBook book(m_path);
        QVERIFY(book.open());
        Site a = site(QStringLiteral("Hotel Dnipro"));
        a.address = QStringLiteral("Київ, Хрещатик 1");
        Site b = site(QStringLiteral("Школа №5"));
        b.customer = QStringLiteral("ГУ МВС");
        Site c = site(QStringLiteral("Склад 100%"));
        c.notes = QStringLiteral("Вхід з двору.\nКлюч у вахтера.");
        for (const Site &s : {a, b, c})
            QVERIFY2(book.addSite(s), qPrintable(book.error()));
        QStringList names;
        for (const Site &s : book.sites(search))
            names << s.name;
        found.sort();
        QCOMPARE(names, found);
    }

    void siteTextsAreBounded_data()
    {
        QTest::addColumn<Site>("site");
        QTest::addColumn<QString>("error"); // empty: accepted
        const auto with = [](auto field, const QString &text) {
            Site s = site(QStringLiteral("A"));
            s.*field = text;
            return s;
        };
        const QString longest(SiteBook::maxName, u'я');
        QTest::newRow("longest name") << site(longest) << QString();
        QTest::newRow("name too long") << site(longest + u'я')
                                       << bookTexts::tooLong(Language::UA).arg("Назва").arg(SiteBook::maxName);
        QTest::newRow("empty name") << site(QStringLiteral(" ")) << bookTexts::nameEmpty(Language::UA);
        QTest::newRow("escape in the name") << site(QStringLiteral("A\x1b[2J"))
                                            << bookTexts::controls(Language::UA).arg("Назва");
        QTest::newRow("line break in the address") << with(&Site::address, QStringLiteral("a\nb"))
                                                   << bookTexts::controls(Language::UA).arg("Адреса");
        QTest::newRow("longest customer") << with(&Site::customer, QString(SiteBook::maxLine, u'a')) << QString();
        QTest::newRow("customer too long") << with(&Site::customer, QString(SiteBook::maxLine + 1, u'a'))
                                           << bookTexts::tooLong(Language::UA).arg("Замовник").arg(SiteBook::maxLine);
        QTest::newRow("contact with a line separator") << with(&Site::contact, QStringLiteral("a\u2028b"))
                                                       << bookTexts::controls(Language::UA).arg("Контакт");
        QTest::newRow("notes with lines") << with(&Site::notes, QStringLiteral("a\nb\tc")) << QString();
        QTest::newRow("longest notes") << with(&Site::notes, QString(SiteBook::maxNotes, u'a')) << QString();
        QTest::newRow("notes too long") << with(&Site::notes, QString(SiteBook::maxNotes + 1, u'a'))
                                        << bookTexts::tooLong(Language::UA).arg("Примітки").arg(SiteBook::maxNotes);
        Site model = site(QStringLiteral("A"));
        model.model = 5;
        QTest::newRow("no such model") << model << bookTexts::noModel(Language::UA);
        model.model = 16;
        QTest::newRow("largest model") << model << QString();
        QTest::newRow("name taken") << site(QStringLiteral("Taken"))
                                    << bookTexts::nameTaken(Language::UA).arg("Taken");
    }
    void siteTextsAreBounded()
    {
        QFETCH(Site, site);
        QFETCH(QString, error);
        SiteBook book(m_path);
        QVERIFY(book.open());
        QVERIFY(book.addSite(::site(QStringLiteral("Taken"))));
        const auto id = book.addSite(site);
        QCOMPARE(book.error(), error);
        QCOMPARE(bool(id), error.isEmpty());
        QCOMPARE(book.sites().size(), size_t(error.isEmpty() ? 2 : 1));
        if (id) {
            const Site back = book.site(*id).value();
            QCOMPARE(back.name, site.name);
            QCOMPARE(back.notes, site.notes);
            QCOMPARE(back.model, site.model);
        }
    }

    void versionTextsAreBounded()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        NewVersion v = version(VersionKind::Read, "x");
        v.reason = QString(SiteBook::maxReason, u'a');
        v.engineer = QString(SiteBook::maxEngineer, u'a');
        QVERIFY(book.record(0, v));
        v.reason += u'a';
        QVERIFY(!book.record(0, v));
        QCOMPARE(book.error(), bookTexts::tooLong(Language::UA).arg("Причина").arg(SiteBook::maxReason));
        v.reason = QStringLiteral("a\rb");
        QVERIFY(!book.record(0, v));
        QCOMPARE(book.history(0).size(), size_t(1));
    }

    void editedSiteKeepsItsVersions()
    {
        SiteBook book(m_path);
        QVERIFY(book.open());
        Site s = site(QStringLiteral("A"));
        s.id = book.addSite(s).value();
        book.addSite(site(QStringLiteral("B")));
        book.record(s.id, version(VersionKind::Read, "x"));
        s.notes = QStringLiteral("Новий пароль у замовника");
        s.name = QStringLiteral("A2");
        QVERIFY(book.updateSite(s));
        QCOMPARE(book.sites(QStringLiteral("пароль")).size(), size_t(1));
        QCOMPARE(book.history(s.id).size(), size_t(1));
        s.name = QStringLiteral("B");
        QVERIFY(!book.updateSite(s));
        QCOMPARE(book.error(), bookTexts::nameTaken(Language::UA).arg("B"));
    }

    // Another program writing: waited for a bounded time, then said so;
    // once it is done, the book works on.
    void lockedBookWaitsThenSays()
    {
        {
            SiteBook book(m_path);
            QVERIFY(book.open());
        }
        SiteBook book(m_path, Language::EN, 200);
        QVERIFY(book.open());
        RawConnection other(m_path);
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(!book.addSite(site(QStringLiteral("A"))));
        QCOMPARE(book.error(), bookTexts::locked(Language::EN).arg(QDir::toNativeSeparators(m_path)).arg(1));
        QVERIFY(!book.record(0, version(VersionKind::Read, "x")));
        QCOMPARE(book.error(), bookTexts::locked(Language::EN).arg(QDir::toNativeSeparators(m_path)).arg(1));
        // Reading goes on meanwhile.
        QVERIFY(book.sites().empty());
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        QVERIFY2(book.addSite(site(QStringLiteral("A"))), qPrintable(book.error()));
    }

    void foreignOrDamagedFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged"); // else: not a book
        QTest::newRow("text") << QByteArray("sites: Hotel Dnipro\n") << false;
        QTest::newRow("one byte") << QByteArray("S") << false;
        QByteArray header("SQLite format 3", 16);
        QTest::newRow("header and garbage") << header + QByteArray(4080, '\x5a') << true;
        QTest::newRow("header only") << header << true;
    }
    void foreignOrDamagedFileIsLeftAsItIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QVERIFY(put(m_path, bytes));
        SiteBook book(m_path);
        QVERIFY(!book.open());
        QVERIFY(!book.isOpen());
        const QString file = QDir::toNativeSeparators(m_path);
        if (damaged)
            QVERIFY2(book.error().startsWith(bookTexts::damaged(Language::UA).arg(file, QString()).section(u'(', 0, 0)),
                     qPrintable(book.error()));
        else
            QCOMPARE(book.error(), bookTexts::notABook(Language::UA).arg(file));
        QCOMPARE(bytesOf(m_path), bytes);
        QVERIFY(!QFile::exists(m_path + "-wal"));
        QVERIFY(!book.addSite(site(QStringLiteral("A"))));
        QCOMPARE(bytesOf(m_path), bytes);
    }

    // Another program's database and a book whose pages were damaged.
    void foreignDatabaseAndDamagedBook()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        {
            RawConnection raw(m_path);
            QVERIFY(raw.exec(QStringLiteral("CREATE TABLE sites (name TEXT)")));
        }
        const QByteArray foreign = bytesOf(m_path);
        SiteBook other(m_path);
        QVERIFY(!other.open());
        QCOMPARE(other.error(), bookTexts::notABook(Language::UA).arg(QDir::toNativeSeparators(m_path)));
        QCOMPARE(bytesOf(m_path), foreign);
        QFile::remove(m_path);

        {
            SiteBook book(m_path);
            QVERIFY(book.open());
            book.addSite(site(QStringLiteral("A")));
        }
        QByteArray bytes = bytesOf(m_path);
        // The schema's page, past the file's header.
        bytes.replace(100, 3000, QByteArray(3000, '\xa5'));
        QVERIFY(put(m_path, bytes));
        SiteBook book(m_path);
        QVERIFY(!book.open());
        QVERIFY2(book.error().contains(QDir::toNativeSeparators(m_path)), qPrintable(book.error()));
        QCOMPARE(bytesOf(m_path), bytes);
    }

    void newerBookIsRefused()
    {
        {
            SiteBook book(m_path);
            QVERIFY(book.open());
        }
        {
            RawConnection raw(m_path);
            QVERIFY(raw.exec(QStringLiteral("UPDATE book_schema SET version = %1").arg(SiteBook::schemaVersion + 1)));
        }
        const QByteArray before = bytesOf(m_path);
        SiteBook book(m_path);
        QVERIFY(!book.open());
        QCOMPARE(book.error(), bookTexts::newer(Language::UA)
                                   .arg(QDir::toNativeSeparators(m_path))
                                   .arg(SiteBook::schemaVersion + 1)
                                   .arg(SiteBook::schemaVersion));
        QCOMPARE(bytesOf(m_path), before);
        RawConnection raw(m_path);
        QCOMPARE(raw.value("SELECT version FROM book_schema").toInt(), SiteBook::schemaVersion + 1);
    }

    void readOnlyBookIsReadNotChanged()
    {
        {
            SiteBook book(m_path);
            QVERIFY(book.open());
            const qint64 s = book.addSite(site(QStringLiteral("A"))).value();
            book.record(s, version(VersionKind::Read, "kept"));
        }
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));
        const QByteArray before = bytesOf(m_path);
        test::WithoutPermissionOverride bound;
        if (!bound.active())
            QSKIP("file permissions do not bind here");
        SiteBook book(m_path);
        QVERIFY2(book.open(), qPrintable(book.error()));
        QVERIFY(book.readOnly());
        QCOMPARE(book.sites().size(), size_t(1));
        const qint64 s = book.sites()[0].id;
        QCOMPARE(book.document(book.history(s)[0].id).value(), QByteArray("kept"));
        QVERIFY(!book.addSite(site(QStringLiteral("B"))));
        QCOMPARE(book.error(), bookTexts::readOnly(Language::UA).arg(QDir::toNativeSeparators(m_path)));
        QVERIFY(!book.record(s, version(VersionKind::Read, "x")));
        QVERIFY(!book.pin(book.history(s)[0].id, QStringLiteral("p")));
        QCOMPARE(bytesOf(m_path), before);
    }

    // The disk fills while a copy is recorded: the record fails and says
    // why, the book is as before and works on once there is room.
    void fullDiskFailsTheRecord_data()
    {
        QTest::addColumn<bool>("panelWrite");
        QTest::newRow("one copy") << false;
        QTest::newRow("a write's two copies") << true;
    }
    void fullDiskFailsTheRecord()
    {
        QFETCH(bool, panelWrite);
        SiteBook book(m_path);
        QVERIFY(book.open());
        const qint64 s = book.addSite(site(QStringLiteral("A"))).value();
        const auto record = [&](const QByteArray &bytes) {
            return panelWrite ? bool(book.recordPanelWrite(s, version(VersionKind::BeforeWrite, "small"),
                                                           version(VersionKind::Written, bytes)))
                              : bool(book.record(s, version(VersionKind::BeforeWrite, bytes)));
        };
        {
            test::FileSizeLimit full(64 * 1024);
            QVERIFY(!record(randomBytes(1 << 20)));
        }
        // The system's word for it: a file that may not grow is an I/O error.
        QVERIFY2(book.error().startsWith(bookTexts::writeFailed(Language::UA).arg(QString())),
                 qPrintable(book.error()));
        QVERIFY(book.history(s).empty());
        QVERIFY2(record("small"), qPrintable(book.error()));
        QCOMPARE(book.history(s).size(), size_t(panelWrite ? 2 : 1));
    }
};

QTEST_GUILESS_MAIN(SiteBookTest)
#include "SiteBookTest.moc"
