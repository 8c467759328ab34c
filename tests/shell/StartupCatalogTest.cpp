// The program started as a person starts it reads the texts' wordings from
// the catalogs beside it (the test's executable has a copy of the shipped
// ones in its "language" folder).
#include "MainWindow.h"
#include "Startup.h"

#include "analysis/ComparisonTexts.h"
#include "device/CatalogFile.h"
#include "model/MessageCatalog.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

class StartupCatalogTest : public QObject {
    Q_OBJECT

private slots:
    void shippedWordingsRead_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::newRow("Ukrainian") << Language::UA;
        QTest::newRow("Russian") << Language::RU;
        QTest::newRow("English") << Language::EN;
    }

    void shippedWordingsRead()
    {
        QFETCH(Language, lang);
        MessageCatalog::clear();
        auto window = startShell();
        QVERIFY(window);
        const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("language"));
        const CatalogFile file(QDir(folder).filePath(CatalogFile::fileName(lang)));
        QVERIFY(file.exists());
        const QString key = comparisonTexts::noChanges.key();
        const QString shipped = file.value(CatalogFile::sectionName(lang), key);
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(MessageCatalog::find(lang, key), shipped);
    }
};

QTEST_MAIN(StartupCatalogTest)
#include "StartupCatalogTest.moc"
