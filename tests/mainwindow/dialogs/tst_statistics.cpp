#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/testfiles.h"
#include "data/messagemodel.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <memory>

namespace {

// Sources: 3 words, 14 characters. All three finished on load; translations
// "Los geht's" (3 words, 9 characters, 10 with spaces), "Ende" and "Hallo".
const QByteArray threeFinished =
    "// **** Menu\n"
    "Start\nLos geht's\n"
    "Quit\nEnde\n"
    "// **** Dialogue\n"
    "Hello\nHallo\n";

// The window's statistics dialog, null until it was first shown.
QDialog *statisticsDialog(QWidget *window)
{
    return window->findChild<QDialog *>(QStringLiteral("vernalix_stats"));
}

// Source words, characters, with spaces, then the same for the translations.
QList<int> shownNumbers(QWidget *dialog)
{
    QList<int> numbers;
    for (const char *name : {"untrWords", "untrChars", "untrCharsSpc", "trWords", "trChars",
                             "trCharsSpc"})
        numbers << child<QLabel>(dialog, name)->text().toInt();
    return numbers;
}

void clickClose(QWidget *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
}

QAction *statisticsAction(QWidget *window)
{
    return windowAction(window, "actionStatistics");
}

// What the View menu shows as it opens.
bool statisticsChecked(QWidget *window)
{
    emit window->findChild<QMenu *>(QStringLiteral("menuView"))->aboutToShow();
    return statisticsAction(window)->isChecked();
}

// A click into the status column of a message, which toggles its finished state.
void clickStatus(QWidget *window, int context, int message)
{
    auto *tree = window->findChild<QTreeView *>();
    tree->expandAll();
    const QModelIndex index = windowModel(window)->modelIndex(context, message, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

} // namespace

class tst_Statistics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbersLandInTheirColumnsAndRows();
    void firstCheckMakesShowsAndFills();
    void togglingAgainMakesNoSecondDialogOrConnection();
    void countingFollowsFinishedStatesOnlyWhileShown();
    void viewMenuMarkFollowsClose();

private:
    QString writeFile(const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void tst_Statistics::init()
{
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_reporter = std::make_unique<ScriptedReporter>();
}

void tst_Statistics::cleanup()
{
    const QStringList unexpected = m_reporter->unexpected();
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    m_dir.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
    QVERIFY(prompts.isEmpty());
}

QString tst_Statistics::writeFile(const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("stats.trs"));
    if (!writeTestFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_Statistics::numbersLandInTheirColumnsAndRows()
{
    TrWindow window;
    statisticsAction(&window)->trigger();
    QDialog *dialog = statisticsDialog(&window);
    QVERIFY(dialog);
    emit windowModel(&window)->statsChanged(1, 2, 3, 4, 5, 6);
    QCOMPARE(shownNumbers(dialog), (QList<int>{1, 2, 3, 4, 5, 6}));

    // "Source" heads the column of the first three, "Translation" that of the last three.
    auto *grid = qobject_cast<QGridLayout *>(dialog->findChild<QFrame *>(QStringLiteral("frame4"))->layout());
    QVERIFY(grid);
    const auto cellText = [grid](int row, int column) {
        return qobject_cast<QLabel *>(grid->itemAtPosition(row, column)->widget())->text();
    };
    QCOMPARE(cellText(0, 1), QStringLiteral("Source"));
    QCOMPARE(cellText(0, 2), QStringLiteral("Translation"));
    const QStringList rows{"Words:", "Characters:", "Characters (with spaces):"};
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(cellText(row, 0), rows.at(row - 1));
        QCOMPARE(cellText(row, 1), QString::number(row));
        QCOMPARE(cellText(row, 2), QString::number(row + 3));
    }

    // A change of interface language sets the form's texts again but keeps the numbers.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(dialog, &change);
    QCOMPARE(shownNumbers(dialog), (QList<int>{1, 2, 3, 4, 5, 6}));
}

void tst_Statistics::firstCheckMakesShowsAndFills()
{
    TrWindow window;
    QVERIFY(!statisticsDialog(&window));
    QSignalSpy counted(windowModel(&window), &MessageModel::statsChanged);

    // Six zeros without a file, from one count (the form's own zeros are no proof).
    statisticsAction(&window)->trigger();
    QDialog *dialog = statisticsDialog(&window);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(counted.size(), 1);
    QCOMPARE(shownNumbers(dialog), (QList<int>{0, 0, 0, 0, 0, 0}));

    // With a file, the first showing fills all six at once.
    TrWindow loaded;
    loaded.loadTranslationFile(writeFile(threeFinished));
    statisticsAction(&loaded)->trigger();
    QCOMPARE(shownNumbers(statisticsDialog(&loaded)), (QList<int>{3, 14, 14, 5, 18, 19}));
}

void tst_Statistics::togglingAgainMakesNoSecondDialogOrConnection()
{
    TrWindow window;
    window.loadTranslationFile(writeFile(threeFinished));
    QAction *toggle = statisticsAction(&window);
    toggle->trigger();
    QDialog *dialog = statisticsDialog(&window);

    // A mark written after the window's connection: a second connection, made by a later
    // toggle, would run after it and overwrite it.
    QObject::connect(windowModel(&window), &MessageModel::statsChanged, dialog, [dialog] {
        child<QLabel>(dialog, "untrWords")->setText(QStringLiteral("mark"));
    });
    toggle->trigger();
    QVERIFY(!dialog->isVisible());
    toggle->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(window.findChildren<QDialog *>(QStringLiteral("vernalix_stats")).size(), 1);
    QCOMPARE(child<QLabel>(dialog, "untrWords")->text(), QStringLiteral("mark"));
    QCOMPARE(child<QLabel>(dialog, "trWords")->text(), QStringLiteral("5"));
}

void tst_Statistics::countingFollowsFinishedStatesOnlyWhileShown()
{
    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadTranslationFile(writeFile(threeFinished));
    MessageModel *model = windowModel(&window);
    QSignalSpy counted(model, &MessageModel::statsChanged);

    // Hidden (never made): nothing is counted.
    clickStatus(&window, 0, 1); // Quit: unfinished
    QVERIFY(!model->messageItemAt(0, 1)->isFinished());
    QCOMPARE(counted.size(), 0);

    QAction *toggle = statisticsAction(&window);
    toggle->trigger();
    QDialog *dialog = statisticsDialog(&window);
    QCOMPARE(shownNumbers(dialog), (QList<int>{3, 14, 14, 4, 14, 15}));
    counted.clear();

    // Done and Next on Quit, still current from the click: "Ende" counts again.
    windowAction(&window, "actionDoneAndNext")->trigger();
    QVERIFY(model->messageItemAt(0, 1)->isFinished());
    QCOMPARE(counted.size(), 1);
    QCOMPARE(shownNumbers(dialog), (QList<int>{3, 14, 14, 5, 18, 19}));
    clickStatus(&window, 1, 0); // Hello: unfinished, "Hallo" leaves
    QCOMPARE(shownNumbers(dialog), (QList<int>{3, 14, 14, 4, 13, 14}));

    // Hidden again: no counting, and the numbers stay those of the last count.
    toggle->trigger();
    counted.clear();
    clickStatus(&window, 0, 0);
    QCOMPARE(counted.size(), 0);
    QCOMPARE(shownNumbers(dialog), (QList<int>{3, 14, 14, 4, 13, 14}));
    // Showing it again counts afresh.
    toggle->trigger();
    QCOMPARE(counted.size(), 1);
    QCOMPARE(shownNumbers(dialog), (QList<int>{3, 14, 14, 1, 4, 4}));
}

void tst_Statistics::viewMenuMarkFollowsClose()
{
    TrWindow window;
    QVERIFY(!statisticsChecked(&window));
    statisticsAction(&window)->trigger();
    QVERIFY(statisticsChecked(&window));
    QDialog *dialog = statisticsDialog(&window);
    clickClose(dialog);
    QVERIFY(!dialog->isVisible()); // hidden, not deleted
    QCOMPARE(statisticsDialog(&window), dialog);
    QVERIFY(!statisticsChecked(&window));
    // The next check shows the same dialog again.
    statisticsAction(&window)->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(statisticsChecked(&window));
}

int main(int argc, char **argv)
{
    return runWindowTest<tst_Statistics>(argc, argv);
}

#include "tst_statistics.moc"
