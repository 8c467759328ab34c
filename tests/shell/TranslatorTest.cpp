/*
 * Checks how the folder of translation catalogs is chosen between two candidate paths. A table
 * names what stands at each path, the test builds that state in a temporary folder and compares
 * the path that comes back. A last test asks for the default folder of the running executable.
 */
#include "Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

// Where the catalogs are looked for: the folder beside the executable (a
// build, an unpacked copy) before the installed data folder.
class TranslatorTest : public QObject {
    Q_OBJECT

private slots:
    void catalogFolder_data();
    void catalogFolder();
    void defaultFolderIsBesideThisExecutableWithoutInstalledOne();
};

void TranslatorTest::catalogFolder_data()
{
    QTest::addColumn<QString>("beside");    // "dir", "file" or "" (nothing)
    QTest::addColumn<QString>("installed"); // the same
    QTest::addColumn<bool>("expectInstalled");

    QTest::newRow("both folders") << "dir" << "dir" << false;
    QTest::newRow("beside only") << "dir" << "" << false;
    QTest::newRow("installed only") << "" << "dir" << true;
    // With nothing at either path the answer is still the path beside the executable, so a caller
    // gets a definite folder to name.
    QTest::newRow("neither: beside, named in the message") << "" << "" << false;
    // Existence alone is not enough: a plain file beside the executable loses to a real folder at
    // the installed path.
    QTest::newRow("a file named language beside") << "file" << "dir" << true;
    QTest::newRow("a file named language installed") << "" << "file" << false;
}

void TranslatorTest::catalogFolder()
{
    QFETCH(QString, beside);
    QFETCH(QString, installed);
    QFETCH(bool, expectInstalled);

    QTemporaryDir root;
    // An empty kind matches neither branch, so nothing is created at that path.
    const auto make = [&](const QString &path, const QString &kind) {
        if (kind == QLatin1String("dir"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("file")) {
            QFile f(path);
            // Opening for writing creates the file but not its parent folders, so these come
            // first.
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    };
    const QString besidePath = root.filePath(QStringLiteral("bin/language"));
    const QString installedPath = root.filePath(QStringLiteral("share/olvec-vorne/language"));
    make(besidePath, beside);
    make(installedPath, installed);

    QCOMPARE(Translator::catalogFolderFor(besidePath, installedPath), expectInstalled ? installedPath : besidePath);
}

void TranslatorTest::defaultFolderIsBesideThisExecutableWithoutInstalledOne()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    // An installed folder here could rightly be chosen instead, and the expectation below would
    // not hold.
    if (QFileInfo(QDir(exeDir).filePath(QStringLiteral("../share/olvec-vorne/language"))).isDir())
        QSKIP("an installed catalog folder lies beside this build");
    QCOMPARE(Translator::defaultCatalogFolder(), QDir(exeDir).filePath(QStringLiteral("language")));
}

QTEST_GUILESS_MAIN(TranslatorTest)
#include "TranslatorTest.moc"
