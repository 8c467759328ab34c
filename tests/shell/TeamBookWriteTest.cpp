// An editor's panel write with the team's book on a real PostgreSQL server,
// driven offscreen as a person would: the server reached, the copies land
// there; the server away, the write goes on, one line says so and the
// copies wait in the local book; the server back, they land once.
#include "MainWindow.h"

#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "bookkeeping/TransferTexts.h"
#include "document/Exporter.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"

#include "device/PanelTransfer.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"
#include "support/WithoutPermissionOverride.h"
#include "support/Zone3Document.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::PostgresServer;

namespace {

constexpr auto ua = Language::UA;
const QString hotel = QStringLiteral("Готель Дніпро");

// What a book holds: "site|kind|bytes in base64", oldest first.
QStringList contents(SiteBook &book)
{
    QStringList out;
    for (const Site &s : book.sites()) {
        const auto history = book.history(s.id);
        for (auto v = history.rbegin(); v != history.rend(); ++v)
            out << QStringList{s.name, versionKindKey(v->kind),
                               QString::fromLatin1(book.document(v->id).value_or("?").toBase64())}
                       .join(u'|');
    }
    return out;
}

QString entry(const QString &site, VersionKind kind, const QByteArray &bytes)
{
    return QStringList{site, versionKindKey(kind), QString::fromLatin1(bytes.toBase64())}.join(u'|');
}

QStringList kinds(const test::ScriptedDialogs &d)
{
    QStringList out;
    for (const auto &s : d.shown)
        out << s.kind;
    return out;
}

} // namespace

class TeamBookWriteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_server;
    QString m_stick;
    std::unique_ptr<test::FakeVolumes> m_volumes;
    test::ScriptedDialogs m_dialogs;
    const QByteArray m_panel = test::zone3Document(false, 8, ua);

    // A main window on `book`, its editor holding the factory configuration.
    struct Desk {
        MainWindow main;
        EditorWindow *editor = nullptr;
        Desk(TeamBookWriteTest &t, const QString &book)
            : main(t.m_dir->filePath("OlvecVORNE.ini"), &t.m_dialogs, t.m_volumes.get())
        {
            main.setSiteBookPath(book);
            main.setBackupFolder(t.m_dir->filePath("panel-backups"));
            main.show();
            main.OlvecVorne(8);
            editor = main.newestEditor();
        }
        // The write as the person answers it: yes to the write, then the
        // site list's `choice`, the names typed, the reason.
        void write(test::ScriptedDialogs &d, int choice, const QStringList &typed)
        {
            d.clear();
            d.answers = {true};
            d.choices = {choice};
            d.inputs.clear();
            for (const QString &s : typed)
                d.inputs.push_back(s);
            editor->toolbar().writeToDevice();
        }
        QByteArray written() const { return exportDocument(editor->configuration()); }
    };

    QString panelFile() const { return m_stick + QStringLiteral("/CONFIG.XML"); }
    static std::unique_ptr<SiteBook> opened(const QString &location)
    {
        auto book = std::make_unique<SiteBook>(location, ua);
        return book->open() ? std::move(book) : nullptr;
    }
    static QString shown(const QString &location) { return SiteBook(location).shownLocation(); }
    // The local book's copies still waiting for `server`.
    static size_t waiting(const QString &server)
    {
        const auto local = opened(SiteBook::defaultPath());
        return local ? local->unshared(shown(server)).size() : 0;
    }

    // The one line of a write made while `server` was away.
    void checkAwayLine(const QString &server)
    {
        const auto warning = std::find_if(m_dialogs.shown.begin(), m_dialogs.shown.end(),
                                          [](const auto &s) { return s.kind == QLatin1String("warning"); });
        QVERIFY(warning != m_dialogs.shown.end());
        const QString line = warning->text;
        QVERIFY2(line.startsWith(bookTexts::unreachable(ua).arg(shown(server), QString())), qPrintable(line));
        QVERIFY2(line.endsWith(QLatin1Char(' ') + bookTexts::keptLocally(ua)), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        QVERIFY2(!line.contains(BookServer::parse(PostgresServer::adminAddress())->password), qPrintable(line));
    }

private slots:
    void initTestCase()
    {
        if (PostgresServer::adminAddress().isEmpty())
            QSKIP(PostgresServer::absence().constData());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = PostgresServer::newDatabase();
        m_stick = m_dir->filePath("stick");
        QVERIFY(QDir().mkpath(m_stick));
        QVERIFY(test::put(panelFile(), m_panel));
        m_volumes = std::make_unique<test::FakeVolumes>();
        m_volumes->add(m_stick, true, QStringLiteral("PANEL"));
        QFile::remove(SiteBook::defaultPath());
        m_dialogs = test::ScriptedDialogs();
    }
    void cleanup()
    {
        PostgresServer::control(QStringLiteral("start"));
        PostgresServer::dropDatabase(m_server);
        QFile::remove(SiteBook::defaultPath());
    }

    // The server reached: both copies on it, none in the local book.
    void writeLandsOnTheServer()
    {
        Desk desk(*this, m_server);
        desk.write(m_dialogs, 0, {hotel, QStringLiteral("заміна плати")});
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        QCOMPARE(kinds(m_dialogs), (QStringList{"question", "choice", "textInput", "textInput"}));
        QCOMPARE(test::bytesOf(panelFile()), desk.written());
        const auto team = opened(m_server);
        QVERIFY(team);
        QCOMPARE(contents(*team), (QStringList{entry(hotel, VersionKind::BeforeWrite, m_panel),
                                               entry(hotel, VersionKind::Written, desk.written())}));
        QVERIFY(!QFile::exists(SiteBook::defaultPath()));
    }

    // A server that wants the password ~/.pgpass does not hold: asked at
    // the first write after the transfer's own questions, kept for the
    // session, never asked again, never in the settings file.
    void passwordAskedOnceForTheSession()
    {
        BookServer server = BookServer::parse(m_server).value();
        const QString password = server.password;
        QVERIFY(!password.isEmpty());
        server.password.clear();
        const QString address = server.address();
        Desk desk(*this, address);
        m_dialogs.passwords = {password};
        desk.write(m_dialogs, 0, {hotel, QStringLiteral("заміна плати")});
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        QCOMPARE(kinds(m_dialogs), (QStringList{"question", "passwordInput", "choice", "textInput", "textInput"}));
        const QByteArray first = desk.written();
        // The same written again: the panel is the hotel's, confirmed.
        m_dialogs.clear();
        m_dialogs.answers = {true, true};
        m_dialogs.inputs = {QString()};
        desk.editor->toolbar().writeToDevice();
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        QCOMPARE(kinds(m_dialogs), (QStringList{"question", "question", "textInput"}));
        const auto team = opened(m_server);
        QVERIFY(team);
        QCOMPARE(contents(*team).mid(0, 2), (QStringList{entry(hotel, VersionKind::BeforeWrite, m_panel),
                                                         entry(hotel, VersionKind::Written, first)}));
        QCOMPARE(contents(*team).size(), qsizetype(4));
        QVERIFY(!QFile::exists(SiteBook::defaultPath()));
        QVERIFY(!test::bytesOf(m_dir->filePath("OlvecVORNE.ini")).contains(password.toUtf8()));
    }

    // The server away, stopped or never listening on its port: the write
    // goes on, one line says so, and both copies wait in the local book, in
    // the site the person made or picked there.
    void writeWhileTheServerIsAway_data()
    {
        QTest::addColumn<bool>("stopped");   // else a port nobody listens on
        QTest::addColumn<bool>("localSite"); // the local book has the site already
        QTest::newRow("server stopped, a new site") << true << false;
        QTest::newRow("no listener, the local book's site") << false << true;
    }
    void writeWhileTheServerIsAway()
    {
        QFETCH(bool, stopped);
        QFETCH(bool, localSite);
        BookServer address = BookServer::parse(m_server).value();
        if (stopped)
            QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        else
            address.port = 1;
        const QString server = stopped ? m_server : PostgresServer::with(address.address(), address.database);
        if (localSite) {
            const auto local = opened(SiteBook::defaultPath());
            QVERIFY(local);
            Site s;
            s.name = QStringLiteral("Школа");
            QVERIFY(local->addSite(s));
            s.name = hotel;
            QVERIFY(local->addSite(s));
        }
        Desk desk(*this, server);
        // The local book's list: its sites by name (the hotel first), then a new one.
        desk.write(m_dialogs, 0, localSite ? QStringList{QString()} : QStringList{hotel, QString()});
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        QCOMPARE(kinds(m_dialogs), localSite
                                       ? QStringList({"question", "choice", "textInput", "warning"})
                                       : QStringList({"question", "choice", "textInput", "textInput", "warning"}));
        checkAwayLine(server);
        QCOMPARE(test::bytesOf(panelFile()), desk.written());
        const auto local = opened(SiteBook::defaultPath());
        QVERIFY(local);
        QCOMPARE(contents(*local), (QStringList{entry(hotel, VersionKind::BeforeWrite, m_panel),
                                                entry(hotel, VersionKind::Written, desk.written())}));
        QCOMPARE(waiting(server), size_t(2));
    }

    // The server away and no local copy: a read (the panel still holds
    // it), or a write whose local book may only be read. Said in the
    // warning the transfer gives for a book it cannot use, and the
    // transfer goes on; the local book is neither made nor changed.
    void awayWithoutALocalCopy_data()
    {
        QTest::addColumn<bool>("read"); // else a write
        QTest::newRow("a read") << true;
        QTest::newRow("a write, the local book read-only") << false;
    }
    void awayWithoutALocalCopy()
    {
        QFETCH(bool, read);
        if (!read) {
            QVERIFY(opened(SiteBook::defaultPath()));
            QVERIFY(QFile::setPermissions(SiteBook::defaultPath(), QFile::ReadOwner));
        }
        const QByteArray localBefore = test::bytesOf(SiteBook::defaultPath());
        test::WithoutPermissionOverride bound;
        if (!read && !bound.active())
            QSKIP("file permissions do not bind here");
        QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        Desk desk(*this, m_server);
        m_dialogs.answers = {true};
        if (read)
            desk.editor->toolbar().readFromDevice();
        else
            desk.editor->toolbar().writeToDevice();
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        QCOMPARE(kinds(m_dialogs), read ? QStringList{"warning"} : QStringList({"question", "warning"}));
        const QString line = m_dialogs.shown.back().text;
        QVERIFY2(line.startsWith(bookTexts::unreachable(ua).arg(shown(m_server), QString())), qPrintable(line));
        QVERIFY2(line.endsWith(transferTexts::withoutBook(ua).arg(QString())), qPrintable(line));
        if (!read)
            QVERIFY2(line.contains(bookTexts::readOnly(ua).arg(SiteBook::defaultPath())), qPrintable(line));
        QCOMPARE(read ? exportDocument(desk.editor->configuration()) : test::bytesOf(panelFile()),
                 read ? m_panel : desk.written());
        QCOMPARE(test::bytesOf(SiteBook::defaultPath()), localBefore);
        QCOMPARE(QFile::exists(SiteBook::defaultPath()), !read);
    }

    // The server back after a write it missed: the next transfer, or the
    // book's window, sends the local copies, oldest first, once each.
    void localCopiesLandOnceTheServerIsBack_data()
    {
        QTest::addColumn<bool>("byWrite"); // else by the book's window
        QTest::newRow("the next write") << true;
        QTest::newRow("the book's window") << false;
    }
    void localCopiesLandOnceTheServerIsBack()
    {
        QFETCH(bool, byWrite);
        QVERIFY(PostgresServer::control(QStringLiteral("stop")));
        QByteArray first;
        {
            Desk desk(*this, m_server);
            desk.write(m_dialogs, 0, {hotel, QString()});
            first = desk.written();
            QCOMPARE(waiting(m_server), size_t(2));
        }
        QVERIFY(PostgresServer::control(QStringLiteral("start")));
        QStringList expected{entry(hotel, VersionKind::BeforeWrite, m_panel),
                             entry(hotel, VersionKind::Written, first)};
        QByteArray onPanel = first;
        for (int round = 0; round < 2; ++round) {
            Desk desk(*this, m_server);
            if (byWrite) {
                desk.editor->configuration().mtZone.editAt(4, [](Zone &z) { z.CHECK = !z.CHECK; });
                m_dialogs.clear();
                // The panel's file is the hotel's latest version by then.
                m_dialogs.answers = {true, true};
                m_dialogs.inputs = {QString()};
                desk.editor->toolbar().writeToDevice();
                QCOMPARE(m_dialogs.unansweredQuestions, 0);
                QCOMPARE(kinds(m_dialogs), round == 0
                                               ? QStringList({"question", "information", "question", "textInput"})
                                               : QStringList({"question", "question", "textInput"}));
                expected << entry(hotel, VersionKind::BeforeWrite, onPanel)
                         << entry(hotel, VersionKind::Written, desk.written());
                onPanel = desk.written();
            } else {
                m_dialogs.clear();
                desk.main.findChild<QAction *>(QStringLiteral("NSites"))->trigger();
                QCOMPARE(kinds(m_dialogs), round == 0 ? QStringList{"information"} : QStringList{});
            }
            if (round == 0 && !m_dialogs.shown.empty()) {
                const auto sent = std::find_if(m_dialogs.shown.begin(), m_dialogs.shown.end(),
                                               [](const auto &s) { return s.kind == QLatin1String("information"); });
                QVERIFY(sent != m_dialogs.shown.end());
                QCOMPARE(sent->text, bookTexts::copiesSent(ua).arg(2));
            }
            const auto team = opened(m_server);
            QVERIFY(team);
            QCOMPARE(contents(*team), expected);
            QCOMPARE(waiting(m_server), size_t(0));
        }
    }

    // The server gone during the write, after the panel's file reached it:
    // what was written waits locally, and lands once behind that file.
    void serverGoneDuringTheWrite()
    {
        QByteArray written;
        {
            Desk desk(*this, m_server);
            PanelTransfer &transfer = desk.editor->toolbar().transfer();
            transfer.afterWrite = [recordIt = transfer.afterWrite](const PanelDrive &drive, const QByteArray &bytes) {
                QVERIFY(PostgresServer::control(QStringLiteral("stop")));
                recordIt(drive, bytes);
            };
            desk.write(m_dialogs, 0, {hotel, QString()});
            QCOMPARE(m_dialogs.unansweredQuestions, 0);
            QCOMPARE(kinds(m_dialogs), (QStringList{"question", "choice", "textInput", "textInput", "warning"}));
            checkAwayLine(m_server);
            written = desk.written();
            QCOMPARE(test::bytesOf(panelFile()), written);
        }
        QCOMPARE(waiting(m_server), size_t(1));
        QVERIFY(PostgresServer::control(QStringLiteral("start")));
        for (int round = 0; round < 2; ++round) {
            Desk desk(*this, m_server);
            m_dialogs.clear();
            desk.main.findChild<QAction *>(QStringLiteral("NSites"))->trigger();
            QCOMPARE(kinds(m_dialogs), round == 0 ? QStringList{"information"} : QStringList{});
        }
        const auto team = opened(m_server);
        QVERIFY(team);
        QCOMPARE(contents(*team), (QStringList{entry(hotel, VersionKind::BeforeWrite, m_panel),
                                               entry(hotel, VersionKind::Written, written)}));
    }
};

QTEST_MAIN(TeamBookWriteTest)
#include "TeamBookWriteTest.moc"
