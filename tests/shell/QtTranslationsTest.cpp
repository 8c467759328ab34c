// Qt's own texts in the running program: the standard buttons of the
// program's boxes and the print preview's title speak the interface
// language from start-up and after a switch; English stays English.

#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "support/WarningGuard.h"

#include "editor/EditorWindow.h"
#include "editor/logic/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

namespace {
// What the next box offers, by button: "Yes", "No", and the details button.
struct SeenButtons {
    bool messageBox = false;
    QString yes, no, details;
};

// Notes the buttons of the next modal box and presses No; any other kind of
// box is noted as not a message box and closed.
void answerNextBox(SeenButtons *seen)
{
    QTimer::singleShot(0, [seen] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (modal)
                modal->close();
            return;
        }
        seen->messageBox = true;
        seen->yes = box->button(QMessageBox::Yes)->text();
        seen->no = box->button(QMessageBox::No)->text();
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            if (box->buttonRole(b) == QMessageBox::ActionRole)
                seen->details = b->text();
        box->button(QMessageBox::No)->click();
    });
}
} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_guard.take();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        m_dir.reset();
        const QStringList warnings = m_guard.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
    void standardButtonsSpeakTheInterfaceLanguage_data();
    void standardButtonsSpeakTheInterfaceLanguage();

private:
    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void QtTranslationsTest::standardButtonsSpeakTheInterfaceLanguage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("switchTo"); // the language item chosen, or none
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("preview");

    const QString ua[] = {QStringLiteral("Т&ак"), QStringLiteral("&Ні"), QStringLiteral("Показати деталі..."),
                          QStringLiteral("Попередній перегляд друку: Olvec VORNE 4")};
    const QString ru[] = {QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("Показать подробности..."),
                          QStringLiteral("Просмотр печати: Olvec VORNE 4")};
    const QString en[] = {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Show Details..."),
                          QStringLiteral("Print Preview: Olvec VORNE 4")};
    QTest::newRow("Ukrainian at start") << QByteArray("UA") << QString() << ua[0] << ua[1] << ua[2] << ua[3];
    QTest::newRow("Russian at start") << QByteArray("RU") << QString() << ru[0] << ru[1] << ru[2] << ru[3];
    QTest::newRow("English at start") << QByteArray("EN") << QString() << en[0] << en[1] << en[2] << en[3];
    QTest::newRow("Ukrainian, then Russian") << QByteArray("UA") << QStringLiteral("N9") << ru[0] << ru[1] << ru[2]
                                             << ru[3];
    QTest::newRow("Russian, then English") << QByteArray("RU") << QStringLiteral("N10") << en[0] << en[1] << en[2]
                                           << en[3];
    QTest::newRow("English, then Ukrainian") << QByteArray("EN") << QStringLiteral("N8") << ua[0] << ua[1] << ua[2]
                                             << ua[3];
}

void QtTranslationsTest::standardButtonsSpeakTheInterfaceLanguage()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, switchTo);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, details);
    QFETCH(QString, preview);

    const QString settings = m_dir->filePath(QStringLiteral("OlvecVORNE.ini"));
    {
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nLanguage=" + stored + "\n");
    }
    // The program's own boxes, and catalogs that translate nothing.
    const QString catalogs = m_dir->filePath(QStringLiteral("language"));
    QVERIFY(QDir().mkpath(catalogs));
    for (const char *name : {"main.ukr", "main.rus", "main.eng"}) {
        QFile f(catalogs + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    MainWindow w(settings);
    new LanguageSwitch(w, catalogs);
    if (!switchTo.isEmpty())
        w.findChild<QAction *>(switchTo)->trigger();

    SeenButtons seen;
    answerNextBox(&seen);
    QVERIFY(!w.dialogs().questionWithDetails(QStringLiteral("?"), QStringLiteral("details")));
    QVERIFY(seen.messageBox);
    QCOMPARE(seen.yes, yes);
    QCOMPARE(seen.no, no);
    QCOMPARE(seen.details, details);

    // The print preview is Qt's window too.
    w.OlvecVorne(4);
    EditorWindow *e = w.newestEditor();
    QVERIFY(e);
    e->openPrintPreview();
    QVERIFY(e->printPreview());
    QCOMPARE(e->printPreview()->windowTitle(), preview);
    e->printPreview()->close();
}

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
