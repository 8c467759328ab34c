// The cause-and-effect window of a real editor, offscreen: opened from the
// title strip, a click on a cell names what lies behind it, an edit in the
// outputs section shows at once, and it prints.
#include "PageTestSupport.h"
#include "support/FakeVolumes.h"
#include "support/PdfText.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/GuardedTest.h"

#include "analysis/ConfigurationFingerprint.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/pages/CauseEffectWindow.h"
#include "editor/pages/OutputsPage.h"
#include "model/Configuration.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

using namespace olvec;

namespace {

struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    std::unique_ptr<EditorWindow> window;

    Editor() : window(std::make_unique<EditorWindow>(newConfiguration(8, Language::UA), dialogs, progress, volumes))
    {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        test::showActive(window.get(), QSize(1000, 700));
    }

    // Opened as the person opens it: the button of the title strip.
    CauseEffectWindow *openMatrix()
    {
        test::click(test::control<QToolButton>(window.get(), "btnCauseEffect"));
        CauseEffectWindow *m = window->causeEffectWindow();
        if (m)
            m->resize(1000, 500);
        return m;
    }
};

int rowOf(const CauseEffectMatrix &m, int zone, int condition)
{
    for (size_t i = 0; i < m.causes().size(); ++i)
        if (m.causes()[i].zone == zone && m.causes()[i].condition == condition)
            return int(i);
    return -1;
}

int columnOf(const CauseEffectMatrix &m, int output)
{
    for (size_t i = 0; i < m.effects().size(); ++i)
        if (m.effects()[i].output == output)
            return int(i);
    return -1;
}

void clickCell(QTableWidget *grid, int row, int column)
{
    QVERIFY(row >= 0 && column >= 0);
    const QModelIndex idx = grid->model()->index(row, column);
    grid->scrollTo(idx);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
}

} // namespace

class CauseEffectWindowTest : public test::GuardedTest {
    Q_OBJECT

private slots:
    void clickNamesTheSourceAndAnEditShows()
    {
        Editor e;
        CauseEffectWindow *m = e.openMatrix();
        QVERIFY(m);
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QTableWidget *grid = m->grid();
        // The defaults: eight zones' fire, the two sirens and two relays.
        QCOMPARE(grid->rowCount(), 8);
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("REL1"));
        QCOMPARE(grid->verticalHeaderItem(0)->text(), QStringLiteral("ЗОНА 1 «ZONE 1»: Пожежа (приписані виходи)"));

        clickCell(grid, rowOf(m->matrix(), 2, -1), columnOf(m->matrix(), 3));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("●"));
        QCOMPARE(m->sourceText()->toPlainText(), QStringLiteral("REL1: приписані зони 1,2,3,4 (Загальний)"));
        // An empty cell names nothing.
        clickCell(grid, rowOf(m->matrix(), 6, -1), columnOf(m->matrix(), 3));
        QCOMPARE(m->sourceText()->toPlainText(), QString());
        clickCell(grid, rowOf(m->matrix(), 2, -1), columnOf(m->matrix(), 3));

        // Zone 2 taken from REL1 in the outputs section: the window follows.
        Configuration &c = e.window->configuration();
        c.mtMenu.locateId(2);
        OutputsPage *outputs = e.window->outputsPage();
        test::openRow(*outputs->grid(), c.mtOuts.indexOfId(3));
        test::click(test::control<QCheckBox>(outputs, "cbAddedZone2"));
        test::click(test::control<QPushButton>(outputs, "btnOutsWriteOK"));
        QTRY_VERIFY(!m->matrix().cellAt(rowOf(m->matrix(), 2, -1), columnOf(m->matrix(), 3)));
        QCOMPARE(grid->item(rowOf(m->matrix(), 2, -1), columnOf(m->matrix(), 3)), nullptr);
        QVERIFY(m->matrix().cellAt(rowOf(m->matrix(), 1, -1), columnOf(m->matrix(), 3)));
        // The cell chosen before is still chosen, and now empty.
        QCOMPARE(grid->currentRow(), rowOf(m->matrix(), 2, -1));
        QCOMPARE(grid->currentColumn(), columnOf(m->matrix(), 3));
        QCOMPARE(m->sourceText()->toPlainText(), QString());

        // Opening again shows the same window.
        QCOMPARE(e.openMatrix(), m);
    }

    // A name from a file that looks like markup shows in the cell's tooltip
    // as it is, line breaks kept, as Qt renders tooltips.
    void tooltipShowsMarkupAsText()
    {
        Editor e;
        Configuration &c = e.window->configuration();
        const int rel1 = c.mtOuts.indexOfId(3);
        c.mtOuts.editAt(rel1, [](Output &o) { o.NAMEOUTS = QStringLiteral("<h1><u>BIG</u></h1>"); });
        CauseEffectWindow *m = e.openMatrix();
        QVERIFY(m);
        const int row = rowOf(m->matrix(), 2, -1);
        const int column = columnOf(m->matrix(), 3);
        QVERIFY(row >= 0 && column >= 0);
        const QString source = m->matrix().cellSource(*m->matrix().cellAt(row, column));
        QVERIFY2(source.contains(QStringLiteral("<h1><u>BIG</u></h1>")), qPrintable(source));

        const QString tip = m->grid()->item(row, column)->toolTip();
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        QCOMPARE(shown.toPlainText(), source);
        QCOMPARE(shown.blockCount(), 1 + int(source.count(u'\n')));
    }

    // An edit writes only the cells it changes, the others keep their
    // items; each cell tells what lies behind it; every column holds its
    // widest text; an output taken out of use takes its column along.
    void anEditRewritesOnlyTheCellsItChanges()
    {
        Editor e;
        CauseEffectWindow *m = e.openMatrix();
        QVERIFY(m);
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QTableWidget *grid = m->grid();
        Configuration &c = e.window->configuration();
        const auto fits = [grid] {
            for (int col = 0; col < grid->columnCount(); ++col) {
                if (grid->columnWidth(col) < grid->horizontalHeader()->sectionSizeHint(col))
                    return false;
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->item(row, col)
                        && grid->columnWidth(col) < grid->fontMetrics().horizontalAdvance(grid->item(row, col)->text()))
                        return false;
            }
            return true;
        };
        QVERIFY(fits());
        const int rel1 = columnOf(m->matrix(), 3);
        const int zone1 = rowOf(m->matrix(), 1, -1);
        QTableWidgetItem *kept = grid->item(zone1, rel1);
        QVERIFY(kept);
        QCOMPARE(kept->toolTip(), QStringLiteral("REL1: приписані зони 1,2,3,4 (Загальний)"));

        // Zone 5 given to REL1: one cell more, the others as they were.
        const int out = c.mtOuts.indexOfId(3);
        c.mtOuts.editAt(out, [](Output &o) { o.ADDEDZONE |= 1 << 4; });
        const int zone5 = rowOf(m->matrix(), 5, -1);
        QTRY_VERIFY(m->matrix().cellAt(zone5, rel1));
        QCOMPARE(grid->item(zone5, rel1)->text(), QStringLiteral("●"));
        QCOMPARE(grid->item(zone5, rel1)->toolTip(), QStringLiteral("REL1: приписані зони 1,2,3,4,5 (Загальний)"));
        QCOMPARE(grid->item(zone1, rel1), kept);
        QCOMPARE(kept->toolTip(), QStringLiteral("REL1: приписані зони 1,2,3,4,5 (Загальний)"));
        QVERIFY(fits());

        // REL2 out of use: its column goes, REL1's cells stay right.
        const int columns = grid->columnCount();
        const int rel2 = c.mtOuts.indexOfId(4);
        c.mtOuts.editAt(rel2, [](Output &o) { o.CHECK = false; });
        QTRY_COMPARE(grid->columnCount(), columns - 1);
        QCOMPARE(columnOf(m->matrix(), 4), -1);
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col) {
                const auto *cell = m->matrix().cellAt(row, col);
                QCOMPARE(grid->item(row, col) ? grid->item(row, col)->text() : QString(),
                         cell ? m->matrix().cellText(*cell) : QString());
            }
        for (int col = 0; col < grid->columnCount(); ++col)
            QCOMPARE(grid->horizontalHeaderItem(col)->text(), m->matrix().effects()[size_t(col)].label);
        QVERIFY(fits());
    }

    void printsAndPreviews()
    {
        Editor e;
        CauseEffectWindow *m = e.openMatrix();
        QVERIFY(m);
        QTemporaryDir dir;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("matrix.pdf")));
        QCOMPARE(m->print(pdf), 1);
        QVERIFY(QFileInfo(pdf.outputFileName()).size() > 1000);
        // The page names the configuration it shows, and is its owner's.
        const QString fingerprint = configurationFingerprint(e.window->configuration());
        const QStringList pages = test::pdfPages(pdf.outputFileName());
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains(fingerprint), qPrintable(pages[0]));
        QVERIFY2(pages[0].contains(QStringLiteral("Сторінка 1 з 1")), qPrintable(pages[0]));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(pdf.outputFileName()).permissions() & others, QFileDevice::Permissions());

        test::click(test::control<QPushButton>(m, "btnPrintCauseEffect"));
        QPrintPreviewDialog *preview = m->printPreview();
        QVERIFY(preview);
        QTRY_VERIFY(preview->isVisible());
        preview->close();
        QTRY_VERIFY(!m->printPreview());
    }

    void closingTheEditorTakesTheWindowAlong()
    {
        Editor e;
        QPointer<CauseEffectWindow> m = e.openMatrix();
        QVERIFY(m);
        e.window.reset();
        QVERIFY(!m);
    }
};

QTEST_MAIN(CauseEffectWindowTest)
#include "CauseEffectWindowTest.moc"
