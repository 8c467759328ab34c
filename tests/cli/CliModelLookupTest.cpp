// How each command that reads a document finds the panel model, from the
// one parse of the document: named by its ppkp, given by --model, named by
// none, unknown, not a configuration, not well-formed. In process, on real
// files.

#include "CliCommands.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using namespace olvec::cli;

class CliModelLookupTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QByteArray four = exportDocument(*newConfiguration(4, Language::UA));
        QVERIFY(four.contains("ppkp=\"Olvec-4\""));
        const struct {
            const char *name;
            QByteArray bytes;
        } files[] = {
            {"four.xml", four},
            {"eight.xml", exportDocument(*newConfiguration(8, Language::UA))},
            {"noppkp.xml", "<document><zones/></document>"},
            {"ppkp12.xml", "<document ppkp=\"Olvec-12\" ver=\"1\"><zones/></document>"},
            {"page8.xml", "<html ppkp=\"Olvec-8\"/>"},
            {"page.xml", "<html/>"},
            {"broken.xml", "<document ppkp=\"Olvec-8\"><zones>"},
        };
        for (const auto &f : files)
            QVERIFY(test::put(path(QString::fromLatin1(f.name)), f.bytes));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("drive")));
        QVERIFY(test::put(path(QStringLiteral("drive/CONFIG.XML")),
                               exportDocument(*newConfiguration(8, Language::UA))));
    }

    void modelFound_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("where"); // "out", "err" or the file written
        QTest::addColumn<QString>("text");

        const auto row = [](const char *name, QStringList args, int status, const char *where, const char *text) {
            QTest::newRow(name) << args << status << QString::fromLatin1(where) << QString::fromUtf8(text);
        };
        const char *noModel = "the document names no panel model (ppkp); give --model 4, 8 or 16";
        const char *notConfiguration = "не є конфігурацією приладу";
        const char *notWellFormed = "Помилка в документі";

        row("check, named", {"check", "four.xml"}, 0, "out", "Olvec-4: 4 of 4 zones");
        row("check, given over named", {"check", "--model", "8", "four.xml"}, 0, "out", "Olvec-8: 8 of 8 zones");
        row("check, given, none named", {"check", "--model", "16", "noppkp.xml"}, 0, "out", "Olvec-16: ");
        row("check, none named", {"check", "noppkp.xml"}, 1, "err", noModel);
        row("check, unknown", {"check", "ppkp12.xml"}, 1, "err", noModel);
        row("check, not a configuration", {"check", "page8.xml"}, 1, "err", notConfiguration);
        row("check, not well-formed", {"check", "broken.xml"}, 1, "err", notWellFormed);
        row("dump, none named", {"dump", "noppkp.xml"}, 1, "err", noModel);
        row("convert, named", {"convert", "four.xml", "-o", "four-out.xml"}, 0, "four-out.xml", "ppkp=\"Olvec-4\"");
        row("convert, unknown", {"convert", "ppkp12.xml", "-o", "x.xml"}, 1, "err", noModel);

        row("matrix, named", {"matrix", "four.xml", "-o", "m4.html"}, 0, "m4.html", "Olvec-4");
        row("matrix, given over named", {"matrix", "--model", "16", "four.xml", "-o", "m16.html"}, 0, "m16.html",
            "Olvec-16");
        row("matrix, none named", {"matrix", "noppkp.xml"}, 1, "err",
            "noppkp.xml: the document names no panel model (ppkp \"\"); give --model");
        row("matrix, unknown", {"matrix", "ppkp12.xml"}, 1, "err", "(ppkp \"Olvec-12\"); give --model");
        // A document naming none is refused before it is read, whatever it is.
        row("matrix, not a configuration naming none", {"matrix", "page.xml"}, 1, "err", "(ppkp \"\"); give --model");
        row("matrix, not a configuration naming one", {"matrix", "page8.xml"}, 1, "err", notConfiguration);
        row("matrix, not well-formed", {"matrix", "broken.xml"}, 1, "err", "(ppkp \"\"); give --model");
        row("matrix, not well-formed, given", {"matrix", "--model", "8", "broken.xml"}, 1, "err", notWellFormed);

        row("report, named", {"report", "four.xml", "-o", "r4.html"}, 0, "r4.html", "Olvec-4");
        row("report, none named: the largest", {"report", "noppkp.xml", "-o", "r16.html"}, 0, "r16.html", "Olvec-16");
        row("report, unknown: the largest", {"report", "ppkp12.xml", "-o", "r12.html"}, 0, "r12.html", "Olvec-16");
        row("report, given", {"report", "--model", "8", "noppkp.xml", "-o", "r8.html"}, 0, "r8.html", "Olvec-8");
        row("report, not a configuration", {"report", "page.xml", "-o", "x.html"}, 1, "err", notConfiguration);
        row("report, not well-formed", {"report", "broken.xml", "-o", "x.html"}, 1, "err", notWellFormed);

        row("panel write, named", {"panel", "write", "four.xml", "--drive", "drive", "--dry-run"}, 0, "out",
            "Olvec-8 і Olvec-4");
        row("panel write, given", {"panel", "write", "--model", "8", "noppkp.xml", "--drive", "drive", "--dry-run"}, 0,
            "out", "CONFIG.XML");
        row("panel write, none named", {"panel", "write", "noppkp.xml", "--drive", "drive", "--dry-run"}, 1, "err",
            "(ppkp \"\"); give --model");
        row("panel write, not a configuration", {"panel", "write", "page8.xml", "--drive", "drive", "--dry-run"}, 1,
            "err", notConfiguration);

        row("diff, named alike", {"diff", "--json", "four.xml", "four.xml"}, 0, "out", "\"model\": \"Olvec-4\"");
        row("diff, given", {"diff", "--json", "--model", "8", "noppkp.xml", "noppkp.xml"}, 0, "out",
            "\"model\": \"Olvec-8\"");
        row("diff, named apart", {"diff", "eight.xml", "four.xml"}, 2, "err", "Olvec-8 і Olvec-4");
        row("diff, none named", {"diff", "noppkp.xml", "noppkp.xml"}, 2, "err", "(ppkp \"\")");
        row("diff, not well-formed second", {"diff", "eight.xml", "broken.xml"}, 2, "err", notWellFormed);
        row("diff, not a configuration first", {"diff", "page.xml", "eight.xml"}, 2, "err", "не є конфігурацією");
    }
    void modelFound()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, where);
        QFETCH(QString, text);
        // Relative names, as typed in the folder.
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString err;
        QTextStream errStream(&err);
        const int got = runCli(args, {out, errStream});
        errStream.flush();
        QVERIFY(QDir::setCurrent(here));
        QVERIFY2(got == status, qPrintable(err));
        const QString shown = where == QLatin1String("out")   ? QString::fromUtf8(out.data())
                              : where == QLatin1String("err") ? err
                                                              : QString::fromUtf8(test::bytesOf(path(where)));
        QVERIFY2(shown.contains(text), qPrintable(shown.left(2000)));
    }
};

QTEST_MAIN(CliModelLookupTest)
#include "CliModelLookupTest.moc"
