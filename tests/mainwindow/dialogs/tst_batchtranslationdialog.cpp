/*
 * Drives the batch translation dialog as a user would, by finding its child widgets by name and
 * clicking them, then reads the outcome from the message model and from the prompts the reporter
 * collected. Each test gets a fresh reporter and a fresh three-message model, offers in-memory
 * phrase books with setPhraseBooks(), and starts a run with the run button. A run completes inside
 * the click, so results are checked straight after it. Prompts must be taken by the test that
 * caused them: cleanup() fails a test that leaves one behind.
 */
#include "mainwindow/fixtures.h"
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "data/messagemodel.h"
#include "mainwindow/dialogs/batchtranslationdialog.h"

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <memory>
#include <utility>

namespace {

// Builds a book with a single phrase and an empty definition, in memory. The file name is just a
// label here: no such file is written, so two books may share a name or have a bare one like "a".
PhraseBook book(const QString &fileName, const QString &source, const QString &target)
{
    PhraseBook result;
    result.fileName = fileName;
    result.phrases = {Phrase(source, target, QString())};
    return result;
}

// All three share one context, so messageItemAt(0, n) is Open, Save and Quit for n = 0, 1, 2. No
// book in these tests has a phrase for Quit, and the empty third field lets an untouched message
// be told by its empty translation.
const QList<FixtureMessage> fixture = {
    {"Menu", "Open", QString()},
    {"Menu", "Save", QString()},
    {"Menu", "Quit", QString()},
};

// "name:checked" of each row, top to bottom.
QStringList rows(QListView *list)
{
    QStringList result;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // A row without a check state reads as "off" too, since an invalid variant converts to 0,
        // which is not Qt::Checked. The two-argument arg() fills both places in one pass, so a
        // percent sign in a file name cannot upset the result.
        result << QStringLiteral("%1:%2").arg(index.data().toString(),
                                              index.data(Qt::CheckStateRole).toInt() == Qt::Checked
                                                  ? QStringLiteral("on")
                                                  : QStringLiteral("off"));
    }
    return result;
}

} // namespace

class tst_BatchTranslationDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two around every test function, and again for each row of its _data
    // function, so no row sees the model or prompts of the row before.
    void init();
    void cleanup();

    void offeredBooksStartChecked();
    void movingCarriesTheRow_data();
    void movingCarriesTheRow();
    void moveButtonsOnlyWhereTheyCanMove_data();
    void moveButtonsOnlyWhereTheyCanMove();
    void booksOfOneFileNameBothApply();
    void theBookMovedToTheTopWins();
    void uncheckedBooksAreLeftOut();
    void runWithoutACheckedBookSaysSo_data();
    void runWithoutACheckedBookSaysSo();
    void whileRunningNothingChangesTheRun();
    void cancelKeepsWhatWasDone();

private:
    // Kept out of the slots, which Qt Test would search for test functions.
    void run(BatchTranslationDialog &dialog);

    std::unique_ptr<ScriptedReporter> m_reporter;
    std::unique_ptr<MessageModel> m_model;
};

void tst_BatchTranslationDialog::init()
{
    m_reporter = std::make_unique<ScriptedReporter>();
    m_model = std::make_unique<MessageModel>();
    // If this check fails, Qt Test skips the test function instead of running it on a half-filled
    // model.
    QVERIFY(fillModel(*m_model, fixture));
}

void tst_BatchTranslationDialog::cleanup()
{
    // The prompts are taken out before the reporter goes. The check on them comes last because a
    // failed QVERIFY returns at once: by then both objects are released and each leftover prompt
    // has been printed.
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    m_model.reset();
    for (const auto &prompt : prompts)
        qWarning() << "unchecked prompt" << prompt.kind << prompt.text;
    QVERIFY(prompts.isEmpty());
}

// Runs the dialog and checks the one result box it shows over itself.
void tst_BatchTranslationDialog::run(BatchTranslationDialog &dialog)
{
    // The spy must exist before the click, because the whole run happens within it. A failed check
    // in this helper returns from the helper alone; the calling test goes on with its own checks.
    QSignalSpy finished(&dialog, &BatchTranslationDialog::finished);
    QTest::mouseClick(child<QPushButton>(&dialog, "runButton"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    // findChildren() finds hidden widgets as well, so the progress dialog has to be gone by now,
    // not merely hidden.
    QVERIFY(dialog.findChildren<QProgressDialog *>().isEmpty());
    // The finished signal marks the end of a run, not the closing of the dialog. Callers must
    // therefore show() the dialog before they call this.
    QVERIFY(dialog.isVisible());
}

void tst_BatchTranslationDialog::offeredBooksStartChecked()
{
    BatchTranslationDialog dialog(m_model.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("databaseTranslationDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vernalix - Batch Translation"));
    auto *list = child<QListView>(&dialog, "phrasebookList");
    dialog.setPhraseBooks({book("/a/one.qph", "Open", "Auf"), book("/b/two.qph", "Save", "Ab")});
    // Unchecked between two identical offers, so the comparison below proves that a new offer
    // starts with every row checked and does not remember the old marks.
    list->model()->setData(list->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    dialog.setPhraseBooks({book("/a/one.qph", "Open", "Auf"), book("/b/two.qph", "Save", "Ab")});
    QCOMPARE(rows(list), (QStringList{"one.qph:on", "two.qph:on"}));
    // The flags are compared as a whole: a row that gains or loses any one of them fails.
    for (int row = 0; row < 2; ++row)
        QCOMPARE(int(list->model()->flags(list->model()->index(row, 0))), 49);
    // The move tests count on this: they read the selection as one row or none.
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(child<QCheckBox>(&dialog, "ckOnlyUntranslated")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "ckMarkFinished")->isChecked());
}

void tst_BatchTranslationDialog::movingCarriesTheRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");

    // The start is a:on, b:off, c:on. Moving row 1 up swaps b with a, and the selection follows b
    // to row 0. A row of -1 stands for no selection, before as well as after.
    QTest::newRow("up") << 1 << "moveUpButton" << QStringList{"b:off", "a:on", "c:on"} << 0;
    QTest::newRow("down") << 1 << "moveDownButton" << QStringList{"a:on", "c:on", "b:off"} << 2;
    QTest::newRow("not above the top")
        << 0 << "moveUpButton" << QStringList{"a:on", "b:off", "c:on"} << 0;
    QTest::newRow("not below the bottom")
        << 2 << "moveDownButton" << QStringList{"a:on", "b:off", "c:on"} << 2;
    QTest::newRow("nothing selected")
        << -1 << "moveDownButton" << QStringList{"a:on", "b:off", "c:on"} << -1;
}

void tst_BatchTranslationDialog::movingCarriesTheRow()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    QFETCH(int, selected);

    BatchTranslationDialog dialog(m_model.get());
    // b's phrase is the only one that matches: where it goes, its unchecked state goes.
    dialog.setPhraseBooks({book("a", "x", "y"), book("b", "Open", "Auf"), book("c", "x", "z")});
    auto *list = child<QListView>(&dialog, "phrasebookList");
    list->model()->setData(list->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    if (row >= 0)
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect);
    // The click is sent straight to the button, so the dialog need not be shown yet. In the edge
    // rows the button cannot move anything, and the click must leave order and selection alone.
    QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(rows(list), after);
    const QModelIndexList selection = list->selectionModel()->selectedIndexes();
    QCOMPARE(selection.isEmpty() ? -1 : selection.first().row(), selected);

    dialog.show();
    run(dialog);
    // rows() sees names and marks; this checks that the run goes by the same rows. After "up", b
    // is at row 0: had its unchecked state stayed behind at row 1, b would be applied and Open
    // would become "Auf".
    QCOMPARE(m_model->messageItemAt(0, 0)->translation(), QString());
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    // Books a and c are still checked, so a run does take place and reports zero, unlike a run
    // with no checked book, which is refused with another text.
    QCOMPARE(prompts.first().text, QStringLiteral("Batch translated 0 entries"));
}

void tst_BatchTranslationDialog::moveButtonsOnlyWhereTheyCanMove_data()
{
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("row"); // selected, -1 for none
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    // Up needs a row above the selected one, down a row below it. With 3 books, row 2 gives up but
    // not down; with 1 book, row 0 gives neither.
    QTest::newRow("no book") << 0 << -1 << false << false;
    QTest::newRow("the one book") << 1 << 0 << false << false;
    QTest::newRow("nothing selected") << 3 << -1 << false << false;
    QTest::newRow("the first") << 3 << 0 << false << true;
    QTest::newRow("the middle") << 3 << 1 << true << true;
    QTest::newRow("the last") << 3 << 2 << true << false;
}

void tst_BatchTranslationDialog::moveButtonsOnlyWhereTheyCanMove()
{
    QFETCH(int, books);
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);

    BatchTranslationDialog dialog(m_model.get());
    QList<PhraseBook> offered;
    for (int i = 0; i < books; ++i)
        offered << book(QString::number(i), "x", "y");
    auto *list = child<QListView>(&dialog, "phrasebookList");
    auto *upButton = child<QPushButton>(&dialog, "moveUpButton");
    auto *downButton = child<QPushButton>(&dialog, "moveDownButton");
    // Reads the buttons anew at every call, and as a pair, so one comparison covers both.
    const auto enabled = [&] { return std::pair(upButton->isEnabled(), downButton->isEnabled()); };
    // A book selected in an earlier showing is gone with its row.
    dialog.setPhraseBooks({book("a", "x", "y"), book("b", "x", "y"), book("c", "x", "z")});
    // The middle of three rows is the one place where both buttons are enabled, so a state left
    // over from it would show in the check after the new offer.
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect);
    dialog.setPhraseBooks(offered);
    QCOMPARE(enabled(), std::pair(false, false));

    if (row >= 0)
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect);
    QCOMPARE(enabled(), std::pair(up, down));
    dialog.show();
    // Clicked directly and not through run(), which insists on a finished signal: the row without
    // books never starts a run. Either way exactly one prompt appears, a result or a refusal.
    QTest::mouseClick(child<QPushButton>(&dialog, "runButton"), Qt::LeftButton);
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QCOMPARE(enabled(), std::pair(up, down)); // the end of a run enables only what can move
}

void tst_BatchTranslationDialog::booksOfOneFileNameBothApply()
{
    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks(
        {book("/a/words.qph", "Open", "Auf"), book("/b/words.qph", "Save", "Ab")});
    dialog.show();
    run(dialog);
    QCOMPARE(m_model->messageItemAt(0, 0)->translation(), QStringLiteral("Auf"));
    QCOMPARE(m_model->messageItemAt(0, 1)->translation(), QStringLiteral("Ab"));
    // The options are left as they start, with ckMarkFinished checked.
    QVERIFY(m_model->messageItemAt(0, 1)->isFinished());
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("information"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix batch translator"));
    QCOMPARE(prompts.first().text, QStringLiteral("Batch translated 2 entries"));
    QCOMPARE(prompts.first().parent, &dialog);
}

// Each row carries its book: two books of one name are told apart after a move.
void tst_BatchTranslationDialog::theBookMovedToTheTopWins()
{
    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks(
        {book("/a/words.qph", "Open", "Auf"), book("/b/words.qph", "Open", "Offen")});
    auto *list = child<QListView>(&dialog, "phrasebookList");
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(child<QPushButton>(&dialog, "moveUpButton"), Qt::LeftButton);
    dialog.show();
    run(dialog);
    // Both books translate Open and both rows read "words.qph", so the list could not show which
    // is on top. The translation does: "Offen" comes from the /b book, moved from row 1 to row 0.
    QCOMPARE(m_model->messageItemAt(0, 0)->translation(), QStringLiteral("Offen"));
    // One entry, although two checked books match: the message is counted once, for the book that
    // won.
    QCOMPARE(m_reporter->takePrompts().first().text, QStringLiteral("Batch translated 1 entry"));
}

void tst_BatchTranslationDialog::uncheckedBooksAreLeftOut()
{
    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks({book("one", "Open", "Auf"), book("two", "Save", "Ab")});
    auto *list = child<QListView>(&dialog, "phrasebookList");
    list->model()->setData(list->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    // Made after the model was filled, so it counts resets from the run alone.
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    dialog.show();
    run(dialog);
    QCOMPARE(m_model->messageItemAt(0, 0)->translation(), QString());
    QCOMPARE(m_model->messageItemAt(0, 1)->translation(), QStringLiteral("Ab"));
    QCOMPARE(reset.size(), 0); // rows repaint as they change: a reset collapses a tree
    QCOMPARE(m_reporter->takePrompts().first().text, QStringLiteral("Batch translated 1 entry"));
}

void tst_BatchTranslationDialog::runWithoutACheckedBookSaysSo_data()
{
    QTest::addColumn<QList<PhraseBook>>("books");
    QTest::addColumn<int>("unchecked"); // how many rows, from the top, to uncheck

    QTest::newRow("none open") << QList<PhraseBook>() << 0;
    QTest::newRow("none checked")
        << QList<PhraseBook>{book("one", "Open", "Auf"), book("two", "Save", "Ab")} << 2;
}

void tst_BatchTranslationDialog::runWithoutACheckedBookSaysSo()
{
    QFETCH(QList<PhraseBook>, books);
    QFETCH(int, unchecked);

    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks(books);
    auto *list = child<QListView>(&dialog, "phrasebookList");
    for (int row = 0; row < unchecked; ++row)
        list->model()->setData(list->model()->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    // Not run() here either, since that helper expects one finished signal and this test expects
    // none.
    QSignalSpy finished(&dialog, &BatchTranslationDialog::finished);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "runButton"), Qt::LeftButton);
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("information"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix batch translator"));
    QCOMPARE(prompts.first().text,
             QStringLiteral("No phrase book is checked: open a phrase book or check one first."));
    QCOMPARE(prompts.first().parent, &dialog);
    QCOMPARE(finished.size(), 0); // nothing ran
    QVERIFY(!m_model->isModified());
    QVERIFY(dialog.isVisible());
    // The user can check a book and press Run again without reopening the dialog.
    QVERIFY(child<QPushButton>(&dialog, "runButton")->isEnabled());
}

// Events run during a run: a second Run, the list, the options and closing must wait.
void tst_BatchTranslationDialog::whileRunningNothingChangesTheRun()
{
    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks({book("one", "Open", "Auf"), book("two", "Save", "Ab")});
    dialog.show();
    auto *runButton = child<QPushButton>(&dialog, "runButton");
    auto *list = child<QListView>(&dialog, "phrasebookList");
    QStringList disabled;
    bool progressEnabled = false;
    // The timer fires when events are next processed, which is inside the click that run() makes.
    // If the run never processed events, the lambda would not have been called by then, and the
    // list of disabled widgets would be empty in the comparison below.
    QTimer::singleShot(0, &dialog, [&] {
        for (QWidget *widget :
             {static_cast<QWidget *>(runButton), static_cast<QWidget *>(list),
              static_cast<QWidget *>(child<QGroupBox>(&dialog, "groupBox")),
              static_cast<QWidget *>(child<QPushButton>(&dialog, "moveUpButton")),
              static_cast<QWidget *>(child<QPushButton>(&dialog, "moveDownButton")),
              static_cast<QWidget *>(child<QPushButton>(&dialog, "cancelButton"))}) {
            if (!widget->isEnabled())
                disabled << widget->objectName();
        }
        const QList<QProgressDialog *> progress = dialog.findChildren<QProgressDialog *>();
        // The progress dialog is a child of the dialog but must stay usable while the rest is
        // disabled, or the run could not be cancelled.
        progressEnabled = progress.size() == 1 && progress.first()->isEnabled()
                       && progress.first()->isVisible();
        // A second run started here would show as a second finished signal in run() or as a second
        // prompt.
        runButton->click();
        // This goes to the model directly, so the disabled view does not stop it. Book "two" is
        // unchecked in mid-run, yet its "Ab" must still arrive: the run keeps to the books it
        // began with.
        list->model()->setData(list->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        // Three ways to close: the Escape key, reject() and close(). run() finds out whether one
        // of them worked when it checks that the dialog is still visible.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.reject();
        dialog.close();
    });
    run(dialog);
    // The comparison is ordered, so the names must follow the order of the widget list in the
    // lambda.
    QCOMPARE(disabled, (QStringList{"runButton", "phrasebookList", "groupBox", "moveUpButton",
                                    "moveDownButton", "cancelButton"}));
    QVERIFY(progressEnabled);
    QCOMPARE(m_model->messageItemAt(0, 1)->translation(), QStringLiteral("Ab"));
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QVERIFY(runButton->isEnabled());
}

void tst_BatchTranslationDialog::cancelKeepsWhatWasDone()
{
    BatchTranslationDialog dialog(m_model.get());
    dialog.setPhraseBooks({book("one", "Open", "Auf"), book("two", "Save", "Ab")});
    dialog.show();
    // Fires during the run, as in the test before. If it found no progress dialog, nothing would
    // be cancelled and Save would be translated as well.
    QTimer::singleShot(0, &dialog, [&dialog] {
        for (QProgressDialog *progress : dialog.findChildren<QProgressDialog *>())
            progress->cancel();
    });
    // A cancelled run must still meet the checks in run(): one finished signal, no progress dialog
    // left, the dialog still open.
    run(dialog);
    // Stopped after the first book tried on the first message.
    QCOMPARE(m_model->messageItemAt(0, 0)->translation(), QStringLiteral("Auf"));
    // Cancelling ends the run but takes nothing back: Open keeps "Auf", Save was not reached, and
    // the report counts the 1 entry done.
    QCOMPARE(m_model->messageItemAt(0, 1)->translation(), QString());
    QCOMPARE(m_reporter->takePrompts().first().text, QStringLiteral("Batch translated 1 entry"));
}

// Supplies a main() with the QApplication that widgets need. The .moc include must follow because
// the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(tst_BatchTranslationDialog)
#include "tst_batchtranslationdialog.moc"
