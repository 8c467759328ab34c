// The command-line tool's texts in the wording of the catalogs it finds
// beside it (or installed beside bin/), the code's wording without them.
#include "support/CliTool.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace olvec;


// Runs the real command-line tool from a folder tree built for each row and compares the last line
// of its diff output with the expected wording. A row sets the language, where the catalogs lie,
// one catalog's content and whether the two documents differ. The tool is copied first, then the
// catalogs are written, then it makes a.xml, from which the test derives b.xml for the comparison.
class CliCatalogTest : public QObject {
    Q_OBJECT

private slots:
    void wordingOfTheCatalog_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("layout"); // where the tool and its catalogs are
        QTest::addColumn<QByteArray>("catalog");
        QTest::addColumn<bool>("differ");
        QTest::addColumn<QString>("lastLine");

        // A catalog line has the Ukrainian text as its key and the translation after the equals
        // sign, under a section named for the language.
        QTest::newRow("English") << "EN" << "beside" << QByteArray("[Eng]\nЗмін немає.=Nothing changed at all.\n")
                                 << false << "Nothing changed at all.";
        QTest::newRow("Russian") << "RU" << "beside" << QByteArray("[Rus]\nЗмін немає.=Никаких изменений.\n")
                                 << false << "Никаких изменений.";
        QTest::newRow("installed") << "EN" << "installed"
                                   << QByteArray("[Eng]\nЗмін немає.=Nothing changed at all.\n") << false
                                   << "Nothing changed at all.";
        // The documents differ in one zone name, so %1 becomes 1.
        QTest::newRow("with a placeholder") << "EN" << "beside" << QByteArray("[Eng]\nЗмін: %1.=%1 change(s).\n")
                                            << true << "1 change(s).";
        // The code's wording.
        QTest::newRow("key missing") << "EN" << "beside" << QByteArray("[Eng]\nЗміни=Changes\n") << false
                                     << "No changes.";
        QTest::newRow("no catalogs") << "RU" << "none" << QByteArray() << false << "Изменений нет.";
        // The translation has %2 where the key has %1, so it is passed over for the code's own
        // text.
        QTest::newRow("placeholder renumbered") << "EN" << "beside" << QByteArray("[Eng]\nЗмін: %1.=Changes: %2.\n")
                                                << true << "Changes: 1.";
        // Used as it stands, this translation would drop the number of changes.
        QTest::newRow("placeholder lost") << "RU" << "beside" << QByteArray("[Rus]\nЗмін: %1.=Изменения.\n")
                                          << true << "Изменений: 1.";
    }

    void wordingOfTheCatalog()
    {
        QFETCH(QString, lang);
        QFETCH(QString, layout);
        QFETCH(QByteArray, catalog);
        QFETCH(bool, differ);
        QFETCH(QString, lastLine);

        test::CliTool t;
        const QString bin = layout == QLatin1String("installed") ? t.path(QStringLiteral("bin")) : t.path(QStringLiteral("tool"));
        const QString tool = bin + QStringLiteral("/olvec-vorne-cli");
        QVERIFY(QDir().mkpath(bin));
        // The tool finds its catalogs relative to its own place, so a copy is run instead of the
        // built file.
        QVERIFY(QFile::copy(QStringLiteral(OLVEC_CLI_PATH), tool));
        const QString folder = layout == QLatin1String("installed")
                                   ? t.path(QStringLiteral("share/olvec-vorne/language"))
                                   : bin + QStringLiteral("/language");
        if (layout != QLatin1String("none")) {
            QVERIFY(QDir().mkpath(folder));
            // All three files are created, but only the one for the row's language has content.
            // Any language other than EN selects main.rus, so a row in a third language needs this
            // choice extended.
            for (const char *name : {"main.ukr", "main.rus", "main.eng"})
                QVERIFY(test::put(folder + QLatin1Char('/') + QLatin1String(name),
                                  QByteArray(name) == (lang == QLatin1String("EN") ? "main.eng" : "main.rus")
                                      ? catalog
                                      : QByteArray()));
        }

        QCOMPARE(t.run({"new", "--model", "8", "-o", "a.xml"}, {}, tool), 0);
        // b differs from a by one zone's name.
        QByteArray b = test::bytesOf(t.path(QStringLiteral("a.xml")));
        // Without this check a changed default name would leave b.xml equal to a.xml, and the
        // failure would show up only in the exit status.
        QVERIFY(b.contains("<name>ZONE 1</name>"));
        QVERIFY(test::put(t.path(QStringLiteral("b.xml")), b.replace("<name>ZONE 1</name>", "<name>ZONE 9</name>")));
        // diff exits with 1 when it finds differences and 0 when it finds none; the latter case
        // compares a.xml with itself.
        QCOMPARE(t.run({"diff", "--lang", lang, "a.xml", differ ? "b.xml" : "a.xml"}, {}, tool), differ ? 1 : 0);
        // The output ends in a line break, so keeping empty parts would make the last element an
        // empty string.
        const QStringList lines = QString::fromUtf8(t.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), lastLine);
    }
};

QTEST_GUILESS_MAIN(CliCatalogTest)
#include "CliCatalogTest.moc"
