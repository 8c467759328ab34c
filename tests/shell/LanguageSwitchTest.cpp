/*
 * Switches the interface language of a real main window and checks what follows for its texts,
 * settings file, catalogs and open editors. makeWindow writes the settings and small catalogs into
 * a temporary folder, builds the window and attaches a LanguageSwitch; the tests then trigger the
 * language items and compare the files' bytes before and after. The bytes matter because a lookup
 * that finds no entry adds the text to the catalog as a key, so an unchanged file shows that
 * nothing was missing. Two tests call the translator directly on a form built by hand. The last
 * one fills a catalog almost to its size limit and starts twice.
 */
#include "AppSettings.h"
#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "ProgressWindow.h"
#include "SelectionWindow.h"
#include "Translator.h"
#include "support/FileBytes.h"
#include "support/WarningGuard.h"

#include "support/ScriptedDialogs.h"

#include "device/CatalogFile.h"
#include "editor/EditorWindow.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/UnsavedChanges.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ZonesPage.h"
#include "model/Configuration.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace olvec;

// Needed so that a Language can be a column of the test tables and be fetched again.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

// Small catalogs: the main window's caption and two menu items in every
// language, and the zones page caption for the editors.
const char *const ukr = "[Ukr]\n"
                        "QUELMAR Программирование пожарного оборудования=QUELMAR Програмування пожежного обладнання\n"
                        "QUELMAR Fire equipment programming=QUELMAR Програмування пожежного обладнання\n"
                        "File=Файл\nФайл=Файл\n";
// Each catalog lists the program title in both other languages, so it can be translated whichever
// language is on show when the switch comes.
const char *const rus = "[Rus]\n"
                        "QUELMAR Програмування пожежного обладнання=QUELMAR Программирование пожарного оборудования\n"
                        "QUELMAR Fire equipment programming=QUELMAR Программирование пожарного оборудования\n"
                        "File=Файл\nФайл=Файл\nЗони=Зоны\n";
// Two lines are spoilt on purpose, one without an equals sign and one without a key; the entries
// after them must still be read. The last entry is bait: were a variant's caption looked up, it
// would turn into "Translated variant", which newEditorsAreBuiltInNewLanguage would notice.
const char *const eng = "[Eng]\n"
                        "QUELMAR Програмування пожежного обладнання=QUELMAR Fire equipment programming\n"
                        "this line is damaged\n"
                        "=so is this one\n"
                        "QUELMAR Программирование пожарного оборудования=QUELMAR Fire equipment programming\n"
                        "Файл=File\nЗони=Zones\n"
                        "Olvec VORNE 16  (VORNE16_1)=Translated variant\n";

const QString uaTitle = QStringLiteral("QUELMAR Програмування пожежного обладнання");
const QString ruTitle = QStringLiteral("QUELMAR Программирование пожарного оборудования");
const QString enTitle = QStringLiteral("QUELMAR Fire equipment programming");

// The expected caption; Ukrainian is the case left over after the two others.
QString titleIn(Language l)
{
    return l == Language::RU ? ruTitle : l == Language::EN ? enTitle : uaTitle;
}

// The keys of section "Eng" that translating added to a catalog that
// started as `catalog` (the application title aside), in their order.
QStringList addedKeys(const QString &path, const QByteArray &catalog)
{
    // New keys are expected after those already there, so skipping as many as the starting catalog
    // holds leaves the learned ones. A catalog of 16 keys that now has 17 gives back just the
    // last. The application's display name is taken out, as it depends on the test program and not
    // on the form.
    const CatalogFile after(path);
    QStringList added = after.keys(QStringLiteral("Eng"));
    added = added.mid(CatalogFile::fromData(catalog).keys(QStringLiteral("Eng")).size());
    added.removeAll(QGuiApplication::applicationDisplayName());
    return added;
}

} // namespace

// The windows made by makeWindow belong to the test functions and are gone before cleanup removes
// the folder and collects the warnings.
class LanguageSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInStoredLanguage_data();
    void startsInStoredLanguage();
    void choosingCurrentLanguageDoesNothing_data();
    void choosingCurrentLanguageDoesNothing();
    void switchWithEditorOpenAsksFirst_data();
    void switchWithEditorOpenAsksFirst();
    void switchWithModifiedEditorWarnsThenAsksToSave_data();
    void switchWithModifiedEditorWarnsThenAsksToSave();
    void switchWithoutEditorAsksNothingAndHidesWindows();
    void newEditorsAreBuiltInNewLanguage();
    void missingCatalogIsReportedAndStartUpGoesOn();
    void translatesEveryKindOfControl();
    void bitButtonIsLookedUpTwice();
    void catalogNearItsLimitIsReadAtTheNextStart_data();
    void catalogNearItsLimitIsReadAtTheNextStart();

private:
    // A null settings array leaves the settings file alone, so none exists at a first start.
    // Without catalogs the files already in the folder stay as they are, which lets a test start a
    // second time with what the first start left.
    std::unique_ptr<MainWindow> makeWindow(const QByteArray &settings, bool withCatalogs = true);
    QByteArray settingsBytes() const;
    QByteArray catalogBytes() const;
    QString catalogFolder() const { return m_dir->filePath(QStringLiteral("language")); }

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
};

void LanguageSwitchTest::init()
{
    // Throws away warnings from before this test, so that cleanup judges only its own.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
}

void LanguageSwitchTest::cleanup()
{
    // A box the test did not foresee counts as a failure here, whatever the test itself checked.
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

std::unique_ptr<MainWindow> LanguageSwitchTest::makeWindow(const QByteArray &settings, bool withCatalogs)
{
    const QString path = m_dir->filePath(QStringLiteral("OlvecVORNE.ini"));
    // The test is for null and not for empty: QByteArray() means no file, while an empty but
    // non-null array would write an empty file.
    if (!settings.isNull()) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(settings);
    }
    if (withCatalogs) {
        QDir().mkpath(catalogFolder());
        // The literals are written byte for byte, so the catalogs on disk are UTF-8 with plain
        // line feeds.
        for (auto [name, text] : {std::pair{"main.ukr", ukr}, std::pair{"main.rus", rus}, std::pair{"main.eng", eng}}) {
            QFile f(QDir(catalogFolder()).filePath(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly))
                f.write(text);
        }
    }
    // The language switch is attached before the caller shows the window. Tests use that gap: they
    // can read or replace the catalogs between this call and show, when the first translation
    // takes place.
    auto w = std::make_unique<MainWindow>(path, &m_dialogs);
    new LanguageSwitch(*w, catalogFolder());
    return w;
}

// Raw bytes, and not values read through the settings class, so even a rewrite with the same
// meaning would be seen. A missing file gives an empty array.
QByteArray LanguageSwitchTest::settingsBytes() const
{
    QFile f(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The three catalogs in a fixed order as one array, for comparing before and after. A missing file
// adds a marker of its own, so a catalog that newly appears changes the result even if it is
// empty.
QByteArray LanguageSwitchTest::catalogBytes() const
{
    QByteArray all;
    for (const char *name : {"main.ukr", "main.rus", "main.eng"}) {
        QFile f(QDir(catalogFolder()).filePath(QString::fromLatin1(name)));
        all += f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    return all;
}

void LanguageSwitchTest::startsInStoredLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Language>("expected");

    // The code is matched with its case: "ru" is not "RU", so the program falls back to Ukrainian.
    QTest::newRow("lower-case ru is not Russian") << QByteArray("[Main]\nLanguage=ru\n") << Language::UA;
    // The null array makes makeWindow write no file at all.
    QTest::newRow("no settings file") << QByteArray() << Language::UA;
    QTest::newRow("RU") << QByteArray("[Main]\nLanguage=RU\n") << Language::RU;
    QTest::newRow("EN") << QByteArray("[Main]\nLanguage=EN\n") << Language::EN;
}

void LanguageSwitchTest::startsInStoredLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(Language, expected);

    auto w = makeWindow(settings);
    // Read before show, as translating on show may already add keys.
    const QByteArray catalogsBefore = catalogBytes();
    w->show();
    QCOMPARE(w->language(), expected);
    QVERIFY(w->languageItem(expected)->isChecked());
    QCOMPARE(w->windowTitle(), titleIn(expected));
    // Built-in Ukrainian texts are not looked up at all.
    if (expected == Language::UA)
        QCOMPARE(catalogBytes(), catalogsBefore);
    // A start with all the catalogs in place must show no box, in whichever language.
    QVERIFY(m_dialogs.shown.empty());
    QVERIFY(w->selectionWindow()->isVisible());
}

void LanguageSwitchTest::choosingCurrentLanguageDoesNothing_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Language>("current");

    QTest::newRow("UA") << QByteArray("[Main]\nLanguage=UA\n") << Language::UA;
    QTest::newRow("RU") << QByteArray("[Main]\nLanguage=RU\n") << Language::RU;
    QTest::newRow("EN") << QByteArray("[Main]\nLanguage=EN\n") << Language::EN;
}

void LanguageSwitchTest::choosingCurrentLanguageDoesNothing()
{
    QFETCH(QByteArray, settings);
    QFETCH(Language, current);

    auto w = makeWindow(settings);
    w->show();
    // An editor is open on purpose: a real change of language would then have to ask, so silence
    // shows that the click was taken as no change.
    w->OlvecVorne(8);
    // Taken after the editor was built, since building one may itself teach the catalog new keys.
    const QByteArray catalogsBefore = catalogBytes();
    m_dialogs.clear();

    w->languageItem(current)->trigger();
    QVERIFY(m_dialogs.shown.empty());
    QCOMPARE(settingsBytes(), settings);
    QCOMPARE(catalogBytes(), catalogsBefore);
    QCOMPARE(w->editors().size(), 1);
    // Triggering a checkable item can toggle it; the item of the current language has to stay
    // checked.
    QVERIFY(w->languageItem(current)->isChecked());
}

void LanguageSwitchTest::switchWithEditorOpenAsksFirst_data()
{
    QTest::addColumn<Language>("from");
    QTest::addColumn<Language>("to");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("warning");

    // The warning appears in the language being left, not in the one chosen, so each row pairs its
    // "from" with that language's text.
    const QString ua = QStringLiteral("Зміни мови інтерфейсу не зберігають налаштування приладу!");
    const QString ru = QStringLiteral("Изменение языка интерфейса не сохраняет настройки прибора !");
    const QString en = QStringLiteral("Changing the interface language does not store the device configuration !");
    QTest::newRow("RU to EN, No") << Language::RU << Language::EN << false << ru;
    QTest::newRow("RU to EN, Yes") << Language::RU << Language::EN << true << ru;
    QTest::newRow("UA to RU, No") << Language::UA << Language::RU << false << ua;
    QTest::newRow("EN to UA, Yes") << Language::EN << Language::UA << true << en;
}

void LanguageSwitchTest::switchWithEditorOpenAsksFirst()
{
    QFETCH(Language, from);
    QFETCH(Language, to);
    QFETCH(bool, answer);
    QFETCH(QString, warning);

    // For Russian this gives "[Main]", a line break and "Language=RU", the same form the start-up
    // test uses.
    const QByteArray settings = "[Main]\nLanguage=" + languageCode(from).toLatin1() + "\n";
    auto w = makeWindow(settings);
    w->show();
    w->OlvecVorne(4);
    // A QPointer turns null when its object is destroyed, which is how the end of the test can
    // tell a deleted editor from one merely closed.
    QPointer<EditorWindow> editor = w->newestEditor();
    QVERIFY(editor);
    m_dialogs.clear();

    const QString titleBefore = w->windowTitle();
    // One reply for the one question expected; a second question would be counted as unanswered in
    // cleanup.
    m_dialogs.answers = {answer};
    w->languageItem(to)->trigger();
    QCOMPARE(int(m_dialogs.shown.size()), 1);
    QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("warningQuestion"));
    QCOMPARE(m_dialogs.shown[0].text, warning);

    if (!answer) {
        // Everything as it was.
        QCOMPARE(w->language(), from);
        // Exactly one item may be checked. The item clicked must have lost its check mark again
        // after the No.
        for (Language l : {Language::UA, Language::RU, Language::EN})
            QCOMPARE(w->languageItem(l)->isChecked(), l == from);
        QCOMPARE(settingsBytes(), settings);
        QCOMPARE(w->windowTitle(), titleBefore);
        // Only the start is compared, because with an editor open the caption may go on after the
        // program's title.
        QVERIFY(titleBefore.startsWith(titleIn(from)));
        QVERIFY(editor);
        QCOMPARE(w->editors().size(), 1);
        return;
    }
    QCOMPARE(w->language(), to);
    for (Language l : {Language::UA, Language::RU, Language::EN})
        QCOMPARE(w->languageItem(l)->isChecked(), l == to);
    // Read by a second settings object, so the value is known to have reached the file and not
    // just the window's memory.
    AppSettings reread(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")));
    QCOMPARE(reread.readLanguage(), to);
    QCOMPARE(w->windowTitle(), titleIn(to));
    // The catalog has "Файл" without an ampersand while the item's text has one. The accelerator
    // mark must therefore survive the translation: "&Файл" becomes "&File".
    QCOMPARE(w->findChild<QAction *>(QStringLiteral("N1"))->text(),
             to == Language::EN ? QStringLiteral("&File") : QStringLiteral("&Файл"));
    // The editor and its configuration are gone.
    QVERIFY(w->editors().isEmpty());
    // Deferred deletes wait for the event loop, which does not run here, so they are delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor);
    QVERIFY(!w->newestEditor());
}

void LanguageSwitchTest::switchWithModifiedEditorWarnsThenAsksToSave_data()
{
    QTest::addColumn<Language>("from");
    QTest::addColumn<bool>("warningAnswer");
    // The enum travels as an int so that -1 can say that the save question must not appear.
    QTest::addColumn<int>("saveAnswer"); // -1: not asked
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("saveQuestionStart");

    const QString ua = QStringLiteral("Зміни мови інтерфейсу не зберігають налаштування приладу!");
    const QString ru = QStringLiteral("Изменение языка интерфейса не сохраняет настройки прибора !");
    const QString en = QStringLiteral("Changing the interface language does not store the device configuration !");
    // With No to the warning the second question is never reached, so no start of its text is
    // given.
    QTest::newRow("UA, warning No") << Language::UA << false << -1 << ua << QString();
    QTest::newRow("UA, Discard") << Language::UA << true << int(Dialogs::SaveAnswer::Discard) << ua
                                 << QStringLiteral("Налаштування ");
    QTest::newRow("RU, Cancel") << Language::RU << true << int(Dialogs::SaveAnswer::Cancel) << ru
                                << QStringLiteral("Настройки ");
    QTest::newRow("EN, Discard") << Language::EN << true << int(Dialogs::SaveAnswer::Discard) << en
                                 << QStringLiteral("The configuration ");
}

// A modified and an unmodified editor: the warning comes first, always; the
// question about saving the modified one comes after a Yes.
void LanguageSwitchTest::switchWithModifiedEditorWarnsThenAsksToSave()
{
    QFETCH(Language, from);
    QFETCH(bool, warningAnswer);
    QFETCH(int, saveAnswer);
    QFETCH(QString, warning);
    QFETCH(QString, saveQuestionStart);

    const QByteArray settings = "[Main]\nLanguage=" + languageCode(from).toLatin1() + "\n";
    auto w = makeWindow(settings);
    w->show();
    // Model 4 stays unchanged and model 8 is modified. The checks on VORNE8_1 and VORNE4_1 below
    // rely on this to see that only the modified one is named.
    w->OlvecVorne(4);
    w->OlvecVorne(8);
    EditorWindow *modified = w->newestEditor();
    modified->outputsPage()->logic().outsCheckColumnClick(5);
    // Pending events are handled before isModified is asked, as the change may be noticed only
    // then.
    QCoreApplication::processEvents();
    QVERIFY(modified->isModified());
    m_dialogs.clear();

    // Any language other than the current one will do: English goes to Ukrainian, the others go to
    // English.
    const Language to = from == Language::EN ? Language::UA : Language::EN;
    m_dialogs.answers = {warningAnswer};
    // A save answer is scripted only where the question is expected. If the question came after a
    // No, it would go unanswered and the test would fail.
    if (saveAnswer >= 0)
        m_dialogs.saveAnswers = {Dialogs::SaveAnswer(saveAnswer)};
    w->languageItem(to)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(int(m_dialogs.shown.size()), saveAnswer >= 0 ? 2 : 1);
    QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("warningQuestion"));
    QCOMPARE(m_dialogs.shown[0].text, warning);
    if (saveAnswer >= 0) {
        QCOMPARE(m_dialogs.shown[1].kind, QStringLiteral("saveQuestion"));
        QVERIFY2(m_dialogs.shown[1].text.startsWith(saveQuestionStart), qPrintable(m_dialogs.shown[1].text));
        QVERIFY2(m_dialogs.shown[1].text.contains(QStringLiteral("VORNE8_1")), qPrintable(m_dialogs.shown[1].text));
        QVERIFY2(!m_dialogs.shown[1].text.contains(QStringLiteral("VORNE4_1")), qPrintable(m_dialogs.shown[1].text));
        // The buttons are still in the old language, because the question comes before the switch
        // is carried out.
        QCOMPARE(m_dialogs.shown[1].items, UnsavedChanges::buttonTexts(from));
    }
    // Among these rows only Discard lets the switch through; No to the warning and Cancel both
    // stop it.
    const bool switched = saveAnswer == int(Dialogs::SaveAnswer::Discard);
    QCOMPARE(w->language(), switched ? to : from);
    // The target always differs from the stored language, so a switch has to change the file, and
    // a stopped one must leave it byte for byte.
    QCOMPARE(settingsBytes() == settings, !switched);
    // All or nothing: Cancel keeps both editors, the unmodified one included, and a switch closes
    // both.
    QCOMPARE(w->editors().size(), switched ? 0 : 2);
}

void LanguageSwitchTest::switchWithoutEditorAsksNothingAndHidesWindows()
{
    auto w = makeWindow(QByteArray("[Main]\nLanguage=RU\n"));
    w->show();
    QVERIFY(w->selectionWindow()->isVisible());
    // The progress window is started only to have it on screen, so that the switch has something
    // to hide.
    w->progressWindow().start(QStringLiteral("Чтение данных "), 100);
    QVERIFY(w->progressWindow().isVisible());

    w->languageItem(Language::EN)->trigger();
    QVERIFY(m_dialogs.shown.empty());
    QCOMPARE(w->language(), Language::EN);
    QVERIFY(!w->selectionWindow()->isVisible());
    QVERIFY(!w->progressWindow().isVisible());
    QCOMPARE(w->windowTitle(), enTitle);
    // The whole file is compared: the switch changes the language's value and adds nothing else.
    QCOMPARE(settingsBytes(), QByteArray("[Main]\nLanguage=EN\n"));

    // "Прилади" brings the same window back, captioned in the new language.
    SelectionWindow *s = w->selectionWindow();
    w->N2Click();
    // The pointer was taken before the click, so this tells a window shown again from a new one
    // made in its place.
    QCOMPARE(w->selectionWindow(), s);
    QVERIFY(s->isVisible());
    // No entry of the small English catalog yields this caption, so it does not come from there.
    QCOMPARE(s->windowTitle(), QStringLiteral("Device selection"));
}

void LanguageSwitchTest::newEditorsAreBuiltInNewLanguage()
{
    // No settings file, so the program starts in Ukrainian and the first editor's page keeps its
    // built-in caption.
    auto w = makeWindow(QByteArray());
    w->show();
    w->OlvecVorne(8);
    QCOMPARE(w->newestEditor()->zonesPage()->windowTitle(), QStringLiteral("Зони"));

    // The open editor makes the switch ask; the Yes closes it, and the editors built later are the
    // ones of interest.
    m_dialogs.answers = {true};
    w->languageItem(Language::EN)->trigger();
    QVERIFY(w->editors().isEmpty());

    w->OlvecVorne(16);
    EditorWindow *e = w->newestEditor();
    QVERIFY(e);
    // The configuration takes the new language as well, not only the texts on screen.
    QCOMPARE(e->configuration().language(), Language::EN);
    // Translated on its first show from the English catalog.
    QCOMPARE(e->zonesPage()->windowTitle(), QStringLiteral("Zones"));
    // The variant's texts replace the design-time ones after the
    // translation: they never pass through the catalog, and the catalog
    // learns the design-time texts instead.
    QCOMPARE(e->windowTitle(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("TitleText"))->text(), QStringLiteral(" Olvec VORNE 16  (VORNE16_1)"));
    // The key is sought with its equals sign, so it has to be an entry of its own in one of the
    // catalogs.
    QVERIFY(catalogBytes().contains("Olvec VORNE 4 (OV4-1)="));

    // Back to Russian: the next editor reads the Russian catalog.
    m_dialogs.answers = {true};
    // The model 16 editor is still open, hence the second Yes scripted above.
    w->languageItem(Language::RU)->trigger();
    w->OlvecVorne(4);
    QCOMPARE(w->newestEditor()->configuration().language(), Language::RU);
    QCOMPARE(w->newestEditor()->zonesPage()->windowTitle(), QStringLiteral("Зоны"));
}

void LanguageSwitchTest::missingCatalogIsReportedAndStartUpGoesOn()
{
    // Neither the catalogs nor their folder are made, while the settings ask for English.
    auto w = makeWindow(QByteArray("[Main]\nLanguage=EN\n"), false);
    w->show();
    const QString path = QDir(catalogFolder()).filePath(QStringLiteral("main.eng"));
    QCOMPARE(int(m_dialogs.shown.size()), 1);
    QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("message"));
    // One box only, though several texts need the catalog: the missing file is reported once per
    // start. The path is shown with the platform's own separators.
    QCOMPARE(m_dialogs.shown[0].text, QStringLiteral("Отсувствует файл ") + QDir::toNativeSeparators(path));
    // The window keeps its texts and the program goes on to the selection.
    QCOMPARE(w->windowTitle(), uaTitle);
    QVERIFY(w->selectionWindow()->isVisible());

    // The texts it met are now keys of a new catalog, ready to translate.
    const CatalogFile written(path);
    // The file was not there at the start, so the translator must have made both the folder and
    // the file.
    QVERIFY(written.exists());
    for (const char *key : {"QUELMAR Програмування пожежного обладнання", "Файл", "Прилади", "Мова інтерфейсу"}) {
        // The menu texts are learned without their ampersand. The key is checked on its own first,
        // because a value that reads as empty could also mean that there is no such key.
        QVERIFY2(written.contains(QStringLiteral("Eng"), QString::fromUtf8(key)), key);
        QCOMPARE(written.value(QStringLiteral("Eng"), QString::fromUtf8(key)), QString());
    }
}

void LanguageSwitchTest::translatesEveryKindOfControl()
{
    // The catalog also has entries for the texts that must stay as they are, such as Статус, Зони
    // and Вікно. If they are unchanged at the end, their controls were passed over, not merely
    // without a translation.
    const QByteArray catalog = "[Eng]\n"
                               "Форма=Form\nМітка=Label\nПідказка=Hint\nКнопка=Button\nПрапорець=Check\n"
                               "Перемикач=Option\nГрупа=Group\nПерший=First\nДругий=Second\nВузол=Node\n"
                               "Лист=Leaf\nСторінка=Page\nПункт=Item\nСтатус=Status\nЗони=Zones\n"
                               "Вікно=Window\n";
    const QString path = m_dir->filePath(QStringLiteral("main.eng"));
    QVERIFY(test::put(path, catalog));

    // The form lives on the stack and owns the controls created below, so they go with it at the
    // end of the test.
    QWidget form;
    form.setWindowTitle(QStringLiteral("Форма"));
    auto *layout = new QVBoxLayout(&form);
    auto *label = new QLabel(QStringLiteral("Мітка"), &form);
    label->setToolTip(QStringLiteral("Підказка"));
    auto *button = new QPushButton(QStringLiteral("Кнопка"), &form);
    button->setToolTip(QStringLiteral("Підказка"));
    button->setStatusTip(QStringLiteral("Підказка"));
    auto *group = new QGroupBox(QStringLiteral("Група"), &form);
    auto *check = new QCheckBox(QStringLiteral("Прапорець"), group);
    auto *radio = new QRadioButton(QStringLiteral("Перемикач"), group);
    // The text equals a catalog key on purpose, to show that an edit's contents are left alone
    // while its hint is translated.
    auto *edit = new QLineEdit(QStringLiteral("Зони"), &form);
    edit->setToolTip(QStringLiteral("Підказка"));
    auto *combo = new QComboBox(&form);
    // "Третій" is the one text here that the catalog lacks. It must stay as it is and turn up as a
    // new key.
    combo->addItems({QStringLiteral("Перший"), QStringLiteral("Другий"), QStringLiteral("Третій")});
    // The selection is moved off the first entry before the signal is connected, so the counter
    // sees only changes made by the translation, and a reset to entry 0 would show.
    combo->setCurrentIndex(1);
    int comboSignals = 0;
    connect(combo, &QComboBox::currentIndexChanged, &form, [&] { ++comboSignals; });
    auto *tree = new QTreeWidget(&form);
    // The node and its leaf check that the translation goes down into a tree and does not stop at
    // the top level.
    auto *node = new QTreeWidgetItem(tree, {QStringLiteral("Вузол")});
    new QTreeWidgetItem(node, {QStringLiteral("Лист")});
    auto *tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("Сторінка"));
    // A child widget with a window title but without the window flag: it counts as part of the
    // form, so its title is translated.
    auto *page = new QWidget(&form);
    page->setWindowTitle(QStringLiteral("Сторінка"));
    auto *menu = new QMenu(&form);
    QAction *item = menu->addAction(QStringLiteral("Пункт"));
    item->setStatusTip(QStringLiteral("Підказка"));
    // Not translated: a grid's cells, a status bar, another window.
    auto *grid = new QTreeView(&form);
    auto *model = new QStandardItemModel(&form);
    model->appendRow(new QStandardItem(QStringLiteral("Зони")));
    grid->setModel(model);
    auto *status = new QStatusBar(&form);
    auto *statusLabel = new QLabel(QStringLiteral("Статус"), status);
    status->addWidget(statusLabel);
    // This one has the window flag. Though it is a child of the form it is a window of its own, so
    // neither its title nor its label may change.
    auto *other = new QWidget(&form, Qt::Window);
    auto *otherLabel = new QLabel(QStringLiteral("Мітка"), other);
    other->setWindowTitle(QStringLiteral("Вікно"));
    // The other window is left out, since a window has no place in a layout. The check box and the
    // radio button sit in the group box, and the menu is a popup.
    for (QWidget *x : std::initializer_list<QWidget *>{label, button, group, edit, combo, tree, tabs, page, grid, status})
        layout->addWidget(x);

    Translator::TranslateForm(&form, QStringLiteral("Eng"), path, m_dialogs);
    QVERIFY(m_dialogs.shown.empty());

    QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(label->text(), QStringLiteral("Label"));
    QCOMPARE(label->toolTip(), QStringLiteral("Hint"));
    QCOMPARE(button->text(), QStringLiteral("Button"));
    QCOMPARE(button->toolTip(), QStringLiteral("Hint"));
    QCOMPARE(button->statusTip(), QStringLiteral("Hint"));
    QCOMPARE(group->title(), QStringLiteral("Group"));
    QCOMPARE(check->text(), QStringLiteral("Check"));
    QCOMPARE(radio->text(), QStringLiteral("Option"));
    QCOMPARE(edit->text(), QStringLiteral("Зони")); // an edit's text is data
    QCOMPARE(edit->toolTip(), QStringLiteral("Hint"));
    QCOMPARE(combo->itemText(0), QStringLiteral("First"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Second"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Третій"));
    QCOMPARE(combo->currentIndex(), 1);
    // Code listening to the combo box would take a signal for a choice by the user, so the entries
    // must be replaced without one.
    QCOMPARE(comboSignals, 0);
    QCOMPARE(node->text(0), QStringLiteral("Node"));
    QCOMPARE(node->child(0)->text(0), QStringLiteral("Leaf"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Page"));
    QCOMPARE(page->windowTitle(), QStringLiteral("Page"));
    QCOMPARE(item->text(), QStringLiteral("Item"));
    QCOMPARE(item->statusTip(), QStringLiteral("Hint"));
    QCOMPARE(model->item(0)->text(), QStringLiteral("Зони"));
    QCOMPARE(statusLabel->text(), QStringLiteral("Статус"));
    QCOMPARE(other->windowTitle(), QStringLiteral("Вікно"));
    QCOMPARE(otherLabel->text(), QStringLiteral("Мітка"));

    // The one text the catalog lacked is now a key without a value; the
    // texts of the parts left alone are not.
    QCOMPARE(addedKeys(path, catalog), QStringList{QStringLiteral("Третій")});
}

// A bit button goes through the catalog as a button and then once more
// with its translated texts: a translation of the translation applies, and
// a translated caption the catalog lacks is added as a key.
void LanguageSwitchTest::bitButtonIsLookedUpTwice()
{
    // "Cancel" is both a value and a key here. Looked up once, Скасувати gives Cancel; looked up
    // twice, it gives Dismiss.
    const QByteArray catalog = "[Eng]\nВидалити=Delete\nСкасувати=Cancel\nCancel=Dismiss\nПідказка=Hint\n";
    const QString path = m_dir->filePath(QStringLiteral("main.eng"));
    QVERIFY(test::put(path, catalog));
    QWidget form;
    auto *bitDelete = new QPushButton(QStringLiteral("Видалити"), &form);
    // The object name is what sets the buttons apart: all three are plain QPushButtons, and those
    // named BitBtn with a number get the second lookup.
    bitDelete->setObjectName(QStringLiteral("BitBtn3"));
    bitDelete->setToolTip(QStringLiteral("Підказка"));
    auto *bitCancel = new QPushButton(QStringLiteral("Скасувати"), &form);
    bitCancel->setObjectName(QStringLiteral("BitBtn1"));
    auto *plainCancel = new QPushButton(QStringLiteral("Скасувати"), &form);
    plainCancel->setObjectName(QStringLiteral("btnCancel"));

    Translator::TranslateForm(&form, QStringLiteral("Eng"), path, m_dialogs);

    QCOMPARE(bitDelete->text(), QStringLiteral("Delete"));
    QCOMPARE(bitDelete->toolTip(), QStringLiteral("Hint"));
    QCOMPARE(bitCancel->text(), QStringLiteral("Dismiss"));
    // The same caption as on the button before, but with another object name, so it stops after
    // the first step.
    QCOMPARE(plainCancel->text(), QStringLiteral("Cancel"));
    QStringList added = addedKeys(path, catalog);
    added.sort();
    // The second lookup asked for Delete and Hint, found neither and added both. Cancel was a key
    // already, and Dismiss is missing from the list because there is no third lookup. Sorting
    // makes the check independent of the order in which they were added.
    QCOMPARE(added, (QStringList{QStringLiteral("Delete"), QStringLiteral("Hint")}));
    QVERIFY(CatalogFile(path).value(QStringLiteral("Eng"), QStringLiteral("Delete")).isEmpty());
}

void LanguageSwitchTest::catalogNearItsLimitIsReadAtTheNextStart_data()
{
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::addColumn<int>("room");    // bytes below the limit
    QTest::addColumn<bool>("learns"); // keys fit into that room
    // With no room left no key may be added, so the file must keep its size.
    QTest::newRow("at the limit") << QByteArray("\n") << 0 << false;
    // Sixty bytes hold a short key with its line break but not all the texts the window has, so
    // the file grows and must still stop in time.
    QTest::newRow("room for a key or two") << QByteArray("\n") << 60 << true;
    QTest::newRow("at the limit, CR LF") << QByteArray("\r\n") << 0 << false;
    // A single byte cannot hold even the line break of a new entry, so nothing may be learned.
    QTest::newRow("one byte below, CR LF") << QByteArray("\r\n") << 1 << false;
}

// The English catalog lacks most of the main window's texts and is close
// to the largest catalog read: the keys it learns never take it past that,
// so the next start reads it again, without the missing-file message.
void LanguageSwitchTest::catalogNearItsLimitIsReadAtTheNextStart()
{
    QFETCH(QByteArray, lineBreak);
    QFETCH(int, room);
    QFETCH(bool, learns);
    // The catalog is brought to the row's line breaks before its size is measured, because CR LF
    // makes each line a byte longer.
    QByteArray english = QByteArray(eng).replace("\n", lineBreak);
    // Starts a filler line that has no equals sign, so it takes up space without adding an entry.
    english += ';';
    // The filler is what remains after the room, the text so far and the closing line break. Were
    // the limit 1000, with 400 bytes so far, a room of 60 and a one-byte break, 539 letters would
    // be added, and 400 + 539 + 1 gives 940.
    english += QByteArray(CatalogFile::maxFileSize - room - english.size() - lineBreak.size(), 'x') + lineBreak;
    QCOMPARE(english.size(), CatalogFile::maxFileSize - room);
    {
        // The block ends the first window before the file is measured, so anything written as late
        // as its destruction is included.
        auto w = makeWindow(QByteArray("[Main]\nLanguage=EN\n"));
        // makeWindow has just written the small catalog, so the large one must be put in its place
        // afterwards, and before show reads it.
        QVERIFY(test::put(QDir(catalogFolder()).filePath(QStringLiteral("main.eng")), english));
        w->show();
        QCOMPARE(w->windowTitle(), enTitle);
    }
    const QString path = QDir(catalogFolder()).filePath(QStringLiteral("main.eng"));
    QVERIFY(QFileInfo(path).size() <= CatalogFile::maxFileSize);
    // Tells both outcomes apart: the file grows exactly in the row where a key fits.
    QCOMPARE(QFileInfo(path).size() > english.size(), learns);
    QVERIFY(CatalogFile(path).readable());
    // Called without catalogs, so that the file the first start left is used and not overwritten
    // by the small one.
    auto again = makeWindow(QByteArray("[Main]\nLanguage=EN\n"), false);
    again->show();
    // The dialogs were not cleared in between, so this covers both starts: neither may report a
    // missing catalog.
    QCOMPARE(m_dialogs.texts(), QStringList{});
    QCOMPARE(again->windowTitle(), enTitle);
}

QTEST_MAIN(LanguageSwitchTest)
#include "LanguageSwitchTest.moc"
