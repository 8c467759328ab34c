// The program's messages in the wording of the catalogs loaded at start-up:
// a person opening a recent file that is gone reads the catalog's message
// in Russian and English, the code's where the catalog has none or its
// translation lost the file's name.
#include "MainWindow.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include "device/CatalogFile.h"
#include "device/CatalogFolder.h"
#include "model/MessageCatalog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

// Lets QTest keep a Language in a data column, since addColumn<Language> and QFETCH go through
// Qt's meta-type system.
Q_DECLARE_METATYPE(olvec::Language)

class MessageWordingTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row. The catalog is shared by the whole process, so it is emptied here or
    // one row's translations would reach the next. It is cleared before the check because a
    // failing QVERIFY2 returns at once.
    void cleanup()
    {
        MessageCatalog::clear();
        const QStringList warnings = m_guard.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void recentFileGone_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QByteArray>("catalog");
        QTest::addColumn<QString>("expected");

        // The Ukrainian text itself is the catalog key. The rows put it in front of "=", so it has
        // to match the program's own wording exactly.
        const QByteArray key("Файл %1 не знайдено. Його прибрано зі списку останніх файлів.");
        QTest::newRow("Russian") << Language::RU << QByteArray("[Rus]\n" + key + "=Нет файла %1, он убран из списка.\n")
                                 << QString::fromUtf8("Нет файла %1, он убран из списка.");
        QTest::newRow("English") << Language::EN << QByteArray("[Eng]\n" + key + "=No file %1 any more.\n")
                                 << QStringLiteral("No file %1 any more.");
        QTest::newRow("Ukrainian") << Language::UA << QByteArray("[Ukr]\n" + key + "=Файлу %1 немає.\n")
                                   << QString::fromUtf8("Файлу %1 немає.");
        QTest::newRow("English, key missing") << Language::EN << QByteArray("[Eng]\nФайл=File\n")
                                              << QStringLiteral("The file %1 was not found. It has been removed "
                                                                "from the list of recent files.");
        QTest::newRow("Russian, name lost") << Language::RU << QByteArray("[Rus]\n" + key + "=Файла нет.\n")
                                            << QString::fromUtf8("Файл %1 не найден. Он убран из списка последних "
                                                                 "файлов.");
        // An empty array means that no folder is made at all. Loading from a path that does not
        // exist must then leave the built-in text and raise no warning, or cleanup() fails the
        // row.
        QTest::newRow("English, no catalogs") << Language::EN << QByteArray()
                                              << QStringLiteral("The file %1 was not found. It has been removed "
                                                                "from the list of recent files.");
    }

    void recentFileGone()
    {
        QFETCH(Language, lang);
        QFETCH(QByteArray, catalog);
        QFETCH(QString, expected);

        // Drops warnings gathered earlier, so that cleanup() judges only what this row causes.
        m_guard.take();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("language"));
        if (!catalog.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(test::put(QDir(folder).filePath(CatalogFile::fileName(lang)), catalog));
        }
        CatalogFolder::loadMessages(folder);

        // Declared before the window, which holds a pointer to it, so that it is destroyed after
        // the window.
        test::ScriptedDialogs dialogs;
        auto w = std::make_unique<MainWindow>(dir.filePath(QStringLiteral("OlvecVORNE.ini")), &dialogs);
        w->setLanguage(lang);
        w->show();
        // This file is never created, so openRecentFile() finds an entry in the list with nothing
        // behind it.
        const QString gone = dir.filePath(QStringLiteral("gone.xml"));
        w->addRecentFile(gone);
        w->openRecentFile(gone);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        // The path takes the place of %1 in the platform's own separators, so a translation that
        // lost %1 could not give this text.
        QCOMPARE(dialogs.shown.front().text, expected.arg(QDir::toNativeSeparators(gone)));
    }

private:
    test::WarningGuard m_guard;
};

QTEST_MAIN(MessageWordingTest)
#include "MessageWordingTest.moc"
