// The delivered catalogs against the program's windows: every text that a
// window shows in its built-in Ukrainian has a Russian and an English
// translation, and the main window can be switched between any two
// languages and back.
#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "ProgressWindow.h"
#include "SelectionWindow.h"
#include "Translator.h"
#include "support/WarningGuard.h"

#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include "device/CatalogFile.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/pages/CheckResultsWindow.h"
#include "editor/pages/CauseEffectWindow.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

// Lets a Language travel in a QVariant, which QFETCH and addColumn need for the language columns
// below. The macro specializes a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

// Folder of the delivered catalogs, set by the build. Tests that translate go through
// copyCatalogs(), so nothing is written here.
const QString catalogDir = QStringLiteral(OLVEC_CATALOG_DIR);

// Texts without a letter (numbers, signs) need no translation.
bool hasLetter(const QString &s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

// Collects through the translator's own walk, so the list holds the texts a translation would
// reach. The callback hands each text back as it came, which keeps the walk from translating.
// Order and repeats are kept, and the comparisons of main windows below rely on both.
QStringList textsOf(QWidget *w)
{
    QStringList out;
    Translator::forEachText(w, [&](const QString &t) {
        out << t;
        return t;
    });
    return out;
}

// Opens every section through the menu and every row detail panel that can
// open, so that whatever a page builds on demand exists.
void openEverything(EditorWindow &e)
{
    Configuration &c = e.configuration();
    for (int id = 1; id <= 8; ++id)
        c.mtMenu.locateId(id);
    // Searched for after the menu loop, because a page built on demand brings its grids with it
    // only once its section has been opened.
    for (RecordGrid *g : e.findChildren<RecordGrid *>())
        g->openDetail();
}

} // namespace

class CatalogCompletenessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyBuiltInTextIsTranslated_data();
    void everyBuiltInTextIsTranslated();
    void translatedEditorShowsNoUkrainian_data();
    void translatedEditorShowsNoUkrainian();
    void mainWindowSwitchesBetweenAnyTwoLanguages_data();
    void mainWindowSwitchesBetweenAnyTwoLanguages();

private:
    QString copyCatalogs();

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    test::RecordingProgress m_progress;
    test::FakeVolumes m_volumes;
};

void CatalogCompletenessTest::init()
{
    // Warnings from before the row are dropped here, so cleanup() judges the row by its own.
    m_guard.take();
    // A new folder for each row: settings and catalog copies left by one row cannot reach the
    // next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
}

void CatalogCompletenessTest::cleanup()
{
    // Removed before the warnings are taken, so one raised by the removal still counts against the
    // row.
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Translating writes missing keys: the tests work on copies.
QString CatalogCompletenessTest::copyCatalogs()
{
    const QString folder = m_dir->filePath(QStringLiteral("language"));
    // QFile::copy creates no folders and does not replace an existing file, so the folder has to
    // be made first and be new in the row.
    QDir().mkpath(folder);
    for (Language l : {Language::UA, Language::RU, Language::EN}) {
        const QString name = CatalogFile::fileName(l);
        QFile::copy(QDir(catalogDir).filePath(name), QDir(folder).filePath(name));
    }
    return folder;
}

void CatalogCompletenessTest::everyBuiltInTextIsTranslated_data()
{
    // Either a name that has its own branch in the test or a firmware number as text, which the
    // last branch converts.
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("selection window") << "selection";
    QTest::newRow("progress window") << "progress";
    QTest::newRow("editor VORNE 4") << "4";
    QTest::newRow("editor VORNE 8") << "8";
    QTest::newRow("editor VORNE 16") << "16";
    QTest::newRow("configuration check window") << "check";
    QTest::newRow("cause-and-effect window") << "matrix";
}

void CatalogCompletenessTest::everyBuiltInTextIsTranslated()
{
    QFETCH(QString, window);

    const CatalogFile rus(QDir(catalogDir).filePath(QStringLiteral("main.rus")));
    const CatalogFile eng(QDir(catalogDir).filePath(QStringLiteral("main.eng")));
    QVERIFY(rus.exists() && rus.readable());
    QVERIFY(eng.exists() && eng.readable());

    QStringList texts;
    MainWindow main(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs, &m_volumes);
    if (window == QLatin1String("main")) {
        texts = textsOf(&main);
        texts << QStringLiteral("OlvecVORNE"); // the application title
    } else if (window == QLatin1String("selection")) {
        main.N2Click();
        texts = textsOf(main.selectionWindow());
    } else if (window == QLatin1String("progress")) {
        texts = textsOf(&main.progressWindow());
    } else if (window == QLatin1String("check")) {
        EditorWindow e(newConfiguration(8, Language::UA), m_dialogs, m_progress, m_volumes);
        e.checkConfiguration();
        texts = textsOf(e.checkResults());
    } else if (window == QLatin1String("matrix")) {
        EditorWindow e(newConfiguration(8, Language::UA), m_dialogs, m_progress, m_volumes);
        e.show();
        e.openCauseEffect();
        texts = textsOf(e.causeEffectWindow());
    } else {
        // "16" becomes 16 here. A name without its own branch would give 0, so a new window needs
        // a branch above.
        const int fw = window.toInt();
        EditorWindow e(newConfiguration(fw, Language::UA), m_dialogs, m_progress, m_volumes);
        e.VersionFirmware(fw);
        e.show();
        openEverything(e);
        texts = textsOf(&e);
    }
    // The progress window has no text until an operation gives it one.
    if (window != QLatin1String("progress"))
        QVERIFY(!texts.isEmpty());

    QStringList missing;
    for (const QString &t : std::as_const(texts)) {
        if (!hasLetter(t))
            continue;
        // Such a text, for example one with a line break, could not get an entry through
        // translate(), so it is reported rather than looked up.
        if (!CatalogFile::canBeKey(t)) {
            missing << QStringLiteral("cannot be a key: \"%1\"").arg(t);
            continue;
        }
        // Looked up trimmed, as translate() does: outer blanks belong to the window, not to the
        // key. value() is empty for an absent key and for a key without a translation alike, so
        // both count as missing.
        for (const CatalogFile *c : {&rus, &eng})
            if (c->value(c == &rus ? QStringLiteral("Rus") : QStringLiteral("Eng"), t.trimmed()).isEmpty())
                missing << QStringLiteral("%1: \"%2\"").arg(c == &rus ? "main.rus" : "main.eng", t.trimmed());
    }
    missing.removeDuplicates();
    for (const QString &m : std::as_const(missing))
        qInfo().noquote() << "untranslated" << m;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\n") + missing.join(QLatin1Char('\n'))));
}

void CatalogCompletenessTest::translatedEditorShowsNoUkrainian_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("fw");
    QTest::newRow("English, VORNE 4") << Language::EN << 4;
    QTest::newRow("English, VORNE 16") << Language::EN << 16;
    QTest::newRow("Russian, VORNE 8") << Language::RU << 8;
    QTest::newRow("Russian, VORNE 16") << Language::RU << 16;
}

void CatalogCompletenessTest::translatedEditorShowsNoUkrainian()
{
    QFETCH(Language, lang);
    QFETCH(int, fw);

    // Built in the language, translated on first show as the program does.
    const QString folder = copyCatalogs();
    EditorWindow e(newConfiguration(fw, lang), m_dialogs, m_progress, m_volumes);
    // Set before show(), since the translation happens on the first show. The lambda holds folder
    // and lang by reference; both are declared before the editor and so outlive it.
    e.translate = [&](QWidget *w) {
        Translator::TranslateForm(w, CatalogFile::sectionName(lang), Translator::catalogPath(folder, lang), m_dialogs);
    };
    e.VersionFirmware(fw);
    e.show();
    openEverything(e);
    QVERIFY(m_dialogs.shown.empty());

    // English: no Cyrillic word (the model's own English lists mix in single
    // Cyrillic letters, as in "Type А", or within a Latin word); Russian:
    // none of the letters that only Ukrainian has.
    const QRegularExpression foreign(lang == Language::EN
                                         ? QStringLiteral("(?<![A-Za-z])[\\x{0400}-\\x{04FF}]{2,}(?![A-Za-z])")
                                                          : QStringLiteral("[іїєґІЇЄҐ]"));
    // The check's window too: its captions from the catalog, its column
    // titles and findings in the editor's language.
    e.checkConfiguration();
    QStringList shown = textsOf(&e) + textsOf(e.checkResults());
    const QTableWidget *findings = e.checkResults()->table();
    // Titles and cells are read from the table itself. Both calls return null for a position
    // without an item, so the check has to fill each header and cell.
    for (int col = 0; col < findings->columnCount(); ++col) {
        shown << findings->horizontalHeaderItem(col)->text();
        for (int row = 0; row < findings->rowCount(); ++row)
            shown << findings->item(row, col)->text();
    }
    QStringList left;
    // Examples: in an English row "Зони" is reported, while "Type А" passes with its single
    // Cyrillic letter; in a Russian row "Вихід" is reported for its "і".
    for (const QString &t : std::as_const(shown))
        if (t.contains(foreign))
            left << t;
    left.removeDuplicates();
    for (const QString &t : std::as_const(left))
        qInfo().noquote() << "left" << t;
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("\n") + left.join(QLatin1Char('\n'))));
}

void CatalogCompletenessTest::mainWindowSwitchesBetweenAnyTwoLanguages_data()
{
    QTest::addColumn<Language>("from");
    QTest::addColumn<Language>("to");
    for (Language f : {Language::UA, Language::RU, Language::EN})
        for (Language t : {Language::UA, Language::RU, Language::EN})
            if (f != t)
                QTest::addRow("%s to %s", qPrintable(languageCode(f)), qPrintable(languageCode(t))) << f << t;
}

void CatalogCompletenessTest::mainWindowSwitchesBetweenAnyTwoLanguages()
{
    QFETCH(Language, from);
    QFETCH(Language, to);

    const QString folder = copyCatalogs();
    // Writes a settings file naming the language, then builds a window on it. Each window gets its
    // own file name, so neither reads the other's settings.
    auto started = [&](Language l, const QString &name) {
        const QString ini = m_dir->filePath(name);
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Main]\nLanguage=" + languageCode(l).toLatin1() + "\n");
        // Closed first, so the text is on disk when the window reads its settings.
        f.close();
        auto w = std::make_unique<MainWindow>(ini, &m_dialogs, &m_volumes);
        new LanguageSwitch(*w, folder);
        w->show();
        return w;
    };

    // Started directly in the target language...
    auto direct = started(to, QStringLiteral("direct.ini"));
    const QStringList expected = textsOf(direct.get());
    // ...and switched there from another one.
    auto switched = started(from, QStringLiteral("switched.ini"));
    // If both already showed the same texts, the switch below would prove nothing.
    QVERIFY(textsOf(switched.get()) != expected);
    switched->languageItem(to)->trigger();
    // Compared as whole lists, so a text left in the first language, lost or moved fails.
    QCOMPARE(textsOf(switched.get()), expected);
    QVERIFY(m_dialogs.shown.empty());

    // Ukrainian: the built-in texts again.
    if (to == Language::UA) {
        // No LanguageSwitch and no settings file here, so these are the texts as built in.
        MainWindow builtIn(m_dir->filePath(QStringLiteral("builtin.ini")), &m_dialogs, &m_volumes);
        QCOMPARE(expected, textsOf(&builtIn));
    }
}

// Widgets need a QApplication, which this macro creates. The moc output is included below because
// the class is defined in a .cpp file.
QTEST_MAIN(CatalogCompletenessTest)
#include "CatalogCompletenessTest.moc"
