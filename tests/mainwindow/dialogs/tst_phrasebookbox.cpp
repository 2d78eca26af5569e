/*
 * Drives the phrase book dialog as a user would and compares the three places where phrases live:
 * the list on show, the book the dialog holds and the file on disk. Edits reach the list at once,
 * while the book and the file change on saving. Box bundles a shown dialog with its book and a
 * temporary folder, and phrases are written and compared as short texts. A ScriptedReporter stands
 * in for message boxes: a test gives it the answer before the action that asks, then takes the
 * recorded prompts, as any left over fail in cleanup(). The final test runs the dialog modally
 * from the real window.
 */
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/testfiles.h"
#include "data/phrasebook.h"
#include "data/phrasemodel.h"
#include "data/messageitem.h"
#include "data/messagemodel.h"
#include "mainwindow/dialogs/phrasebookbox.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <memory>

namespace {

using Phrases = QList<Phrase>;

// "source=target=definition" of each phrase: short to write and to compare.
QStringList texts(const Phrases &phrases)
{
    QStringList result;
    for (const Phrase &phrase : phrases)
        result << phrase.source + QLatin1Char('=') + phrase.target + QLatin1Char('=')
                      + phrase.definition;
    return result;
}

// The inverse of texts(). Fields that are left out become empty, so "A=a" gives an empty
// definition; a field cannot itself contain '=', since the text is split there and parts after the
// third are dropped.
Phrases phrasesOf(const QStringList &texts)
{
    Phrases result;
    for (const QString &text : texts) {
        const QStringList fields = text.split(QLatin1Char('='));
        result << Phrase(fields.value(0), fields.value(1), fields.value(2));
    }
    return result;
}

// One dialog over a book of the given phrases, shown, its file in a folder of its own.
class Box
{
public:
    // The book gets a file name but is not written, so the file appears only when the dialog
    // saves. The wait for exposure matters because the tests check focus and send keys; if the
    // window does not come up, qFatal ends the whole run.
    explicit Box(const QStringList &phrases, const QString &name = QStringLiteral("words.qph"))
    {
        book.fileName = dir.filePath(name);
        book.phrases = phrasesOf(phrases);
        dialog = std::make_unique<PhraseBookBox>(book.fileName, book, nullptr);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qFatal("the dialog is not shown");
    }

    template<typename T = QWidget>
    T *widget(const char *name) const
    {
        return child<T>(dialog.get(), name);
    }
    QLineEdit *source() const { return widget<QLineEdit>("sourceLed"); }
    QLineEdit *target() const { return widget<QLineEdit>("targetLed"); }
    QLineEdit *definition() const { return widget<QLineEdit>("definitionLed"); }
    QTreeView *list() const { return widget<QTreeView>("phraseTable"); }
    // Null if the list shows some other kind of model, as the cast is checked at run time.
    PhraseModel *model() const { return qobject_cast<PhraseModel *>(list()->model()); }

    // The list as the dialog holds it, in row order.
    QStringList listed() const
    {
        // Read from the model rather than from phraseBook(), so unsaved and unfinished entries are
        // included.
        Phrases phrases;
        for (int row = 0; row < model()->rowCount(); ++row)
            phrases << model()->phrase(model()->index(row, 0));
        return texts(phrases);
    }
    int currentRow() const { return list()->currentIndex().row(); }
    void selectRow(int row) const { list()->setCurrentIndex(model()->index(row, 1)); }
    void selectSource(const QString &source) const
    {
        // For tests that cannot know the row because sorting has moved it. With no match the
        // current row stays as it is, and among several matches the last one ends up current.
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (model()->phrase(model()->index(row, 0)).source == source)
                selectRow(row);
        }
    }
    void click(const char *button) const
    {
        QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    }
    // True only when the three fields and the Remove button are enabled together. False therefore
    // does not mean that each of them is disabled.
    bool editsEnabled() const
    {
        return source()->isEnabled() && target()->isEnabled() && definition()->isEnabled()
            && widget("removeBut")->isEnabled();
    }

    // Members are destroyed in reverse order: the dialog goes first, then the book, and the folder
    // with the saved file is removed last.
    QTemporaryDir dir;
    PhraseBook book;
    std::unique_ptr<PhraseBookBox> dialog;
};

// A failed load only logs a warning, and the book is returned as load() left it. The callers
// compare it with phrases they expect, so it is there that a missing file fails the test.
PhraseBook readBack(const QString &fileName)
{
    PhraseBook book;
    if (!book.load(fileName))
        qWarning("cannot read back %s", qPrintable(fileName));
    return book;
}

// The three ways out of the dialog, as the user takes them.
enum class Leave { Close, Escape, WindowClose };

void leave(const Box &box, Leave how)
{
    switch (how) {
    case Leave::Close:
        box.click("closeBut");
        break;
    case Leave::Escape:
        // The key goes to the widget with the focus, as a real one would. A line edit does not
        // consume Escape, so it travels up to the dialog, which rejects.
        QTest::keyClick(box.dialog->focusWidget(), Qt::Key_Escape);
        break;
    case Leave::WindowClose:
        // A widget has a window handle only once its native window exists, so the dialog must have
        // been shown.
        box.dialog->windowHandle()->close(); // as the title bar's close button does
        break;
    }
}

} // namespace

class tst_PhraseBookBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensSortedWithNothingCurrent();
    void newPhraseInAnEmptyBook();
    void everyKeystrokeResortsAndTheEditStays();
    void editingAFieldReplacesOnlyThatField_data();
    void editingAFieldReplacesOnlyThatField();
    void blanksShowSimplifiedButStayUntilEdited();
    void ofTwoEqualPhrasesTheFirstBecomesCurrent();
    void removeShowsWhatBecomesCurrent_data();
    void removeShowsWhatBecomesCurrent();
    void saveSkipsUnfinishedEntriesAndKeepsThemListed();
    void failedSaveWarnsAndKeepsThePhrases_data();
    void failedSaveWarnsAndKeepsThePhrases();
    void closingWithUnsavedEditsAsks_data();
    void closingWithUnsavedEditsAsks();
    void closingWithoutUnsavedEditsAsksNothing_data();
    void closingWithoutUnsavedEditsAsksNothing();
    void fieldsKeepLongTextsWhole_data();
    void fieldsKeepLongTextsWhole();
    void windowTakesBackWhatTheDialogSaved_data();
    void windowTakesBackWhatTheDialogSaved();

private:
    // Renewed for each test function and each data row, since Qt Test calls init() and cleanup()
    // around every one of them. Answers and prompts cannot leak from one row into the next.
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void tst_PhraseBookBox::init()
{
    m_reporter = std::make_unique<ScriptedReporter>();
}

void tst_PhraseBookBox::cleanup()
{
    // Everything is taken out and the reporter destroyed before the first check, because a failing
    // QVERIFY2 leaves the function at once and would skip whatever follows it.
    const QStringList unexpected = m_reporter->unexpected();
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
    // The leftover prompts are logged one by one first, as the check below could only say that
    // there were some.
    for (const auto &prompt : prompts)
        qWarning() << "unchecked prompt" << prompt.kind << prompt.text;
    QVERIFY(prompts.isEmpty());
}

void tst_PhraseBookBox::opensSortedWithNothingCurrent()
{
    const Phrases phrases = phrasesOf({"Mango=b=", "&Apple=a=fruit", "Zebra=z="});
    // This dialog is deliberately not shown, as showing it would give the list the focus and so a
    // current row. It is the only way to see the state with nothing current, in which the fields
    // and Remove are disabled.
    PhraseBookBox unshown(QStringLiteral("words.qph"), {phrases, QStringLiteral("words.qph")},
                          nullptr);
    QCOMPARE(unshown.objectName(), QStringLiteral("phrase book box"));
    auto *list = unshown.findChild<QTreeView *>(QStringLiteral("phraseTable"));
    QVERIFY(list);
    QVERIFY(!list->currentIndex().isValid());
    for (const char *name : {"sourceLed", "targetLed", "definitionLed", "removeBut"})
        QVERIFY2(!unshown.findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);

    // Shown, the list takes the focus, and with it Qt makes its first row current.
    Box box({"Mango=b=", "&Apple=a=fruit", "Zebra=z="});
    QCOMPARE(box.listed(), (QStringList{"&Apple=a=fruit", "Mango=b=", "Zebra=z="}));
    QCOMPARE(box.currentRow(), 0);
    // Row 0 is current already, so the test moves away from it first; selecting it below is then a
    // real change.
    box.selectRow(1);
    QCOMPARE(box.source()->text(), QStringLiteral("Mango"));

    // A phrase made current shows its fields; the focus goes to its translation.
    box.selectRow(0);
    QVERIFY(box.editsEnabled());
    QCOMPARE(box.source()->text(), QStringLiteral("&Apple"));
    QCOMPARE(box.target()->text(), QStringLiteral("a"));
    QCOMPARE(box.definition()->text(), QStringLiteral("fruit"));
    QCOMPARE(box.dialog->focusWidget(), box.target());
    // The translation is selected as a whole, so typing replaces it. Tests that want to append
    // must first move the cursor to the end.
    QCOMPARE(box.target()->selectedText(), QStringLiteral("a"));
    // The held book still has the order it was given, Mango first: sorting on opening concerns the
    // list alone.
    QCOMPARE(box.dialog->phraseBook().phrases, box.book.phrases); // nothing changed by showing
}

void tst_PhraseBookBox::newPhraseInAnEmptyBook()
{
    Box box({});
    QCOMPARE(box.model()->rowCount(), 0);
    QVERIFY(!box.editsEnabled());
    // editsEnabled() is already false when one of its four widgets is disabled, so the source
    // field is checked by itself as well.
    QVERIFY(!box.source()->isEnabled());

    box.click("newBut");
    QCOMPARE(box.listed(), QStringList{"(New Phrase)=="});
    QCOMPARE(box.currentRow(), 0);
    QVERIFY(box.editsEnabled());
    QCOMPARE(box.dialog->focusWidget(), box.source());
    QCOMPARE(box.source()->selectedText(), QStringLiteral("(New Phrase)"));

    // A second one goes to the end, unsorted, and becomes current.
    box.source()->setText(QStringLiteral("Zebra"));
    box.click("newBut");
    QCOMPARE(box.listed(), (QStringList{"Zebra==", "(New Phrase)=="}));
    QCOMPARE(box.currentRow(), 1);
    QCOMPARE(box.source()->selectedText(), QStringLiteral("(New Phrase)"));

    // Typed into, it goes to its sorted place: a book that started empty sorts as well.
    QTest::keyClicks(box.source(), QStringLiteral("Apple"));
    // The new phrase moves from row 1 to row 0 while it is being typed. The cursor at 5, behind
    // "Apple", shows that the move neither reset the field nor selected its text again.
    QCOMPARE(box.listed(), (QStringList{"Apple==", "Zebra=="}));
    QCOMPARE(box.currentRow(), 0);
    QCOMPARE(box.dialog->focusWidget(), box.source());
    QCOMPARE(box.source()->cursorPosition(), 5);
}

void tst_PhraseBookBox::everyKeystrokeResortsAndTheEditStays()
{
    Box box({"Apple==", "Mango==", "Zebra=="});
    box.click("newBut");
    // The new phrase waits unsorted behind Zebra until the first key changes it.
    QCOMPARE(box.currentRow(), 3);

    // Typing replaces the selected "(New Phrase)"; after every key the phrase sits at its
    // sorted place, stays current and selected, and the field keeps focus and cursor.
    struct Step
    {
        const char *typed; // or, when null, the key
        Qt::Key key;
        const char *source;
        int row;
        int cursor;
    };
    // Each step builds on the field left by the one before. "Z" sorts ahead of Zebra at row 2 and
    // "Zz" behind it at row 3; Home changes nothing; "BZz" lands between Apple and Mango at row 1.
    // The lower-case steps show that case is ignored: "z" comes before Zebra at row 2, and "az"
    // comes after Apple at row 1, where comparing character codes would put both last.
    const Step steps[] = {
        {"Z", {}, "Z", 2, 1},          {"z", {}, "Zz", 3, 2},
        {nullptr, Qt::Key_Home, "Zz", 3, 0}, {"B", {}, "BZz", 1, 1},
        {nullptr, Qt::Key_Delete, "Bz", 1, 1}, {nullptr, Qt::Key_Backspace, "z", 2, 0},
        {"a", {}, "az", 1, 1},
    };
    QSignalSpy changed(box.model(), &PhraseModel::dataChanged);
    for (const Step &step : steps) {
        // Cleared per step, so that the changes checked below come from this key alone.
        changed.clear();
        if (step.typed)
            QTest::keyClicks(box.source(), QLatin1String(step.typed));
        else
            QTest::keyClick(box.source(), step.key);
        const QString source = QString::fromLatin1(step.source);
        QCOMPARE(box.source()->text(), source);
        QCOMPARE(box.currentRow(), step.row);
        // The row number alone would not prove that the current entry is the edited one, so its
        // source is compared too.
        QCOMPARE(box.model()->phrase(box.list()->currentIndex()).source, source);
        // Exactly one row may be selected: a row that moves must not leave its old place selected
        // as well.
        QCOMPARE(box.list()->selectionModel()->selectedRows(),
                 QModelIndexList{box.model()->index(step.row, 0)});
        QCOMPARE(box.source()->cursorPosition(), step.cursor);
        QCOMPARE(box.dialog->focusWidget(), box.source());
        QCOMPARE(box.model()->rowCount(), 4);
        // Only the edited phrase is announced as changed, however large the book.
        for (const QList<QVariant> &change : std::as_const(changed))
            QCOMPARE(change.at(0).toModelIndex().row(), change.at(1).toModelIndex().row());
    }
}

void tst_PhraseBookBox::editingAFieldReplacesOnlyThatField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("after");
    // The "x" is typed at the end of one field of the Mango phrase. The other two fields and the
    // Apple phrase must come out untouched.
    QTest::newRow("source") << "sourceLed" << QStringList{"Apple=a=", "Mangox=m=ripe"};
    QTest::newRow("target") << "targetLed" << QStringList{"Apple=a=", "Mango=mx=ripe"};
    QTest::newRow("definition") << "definitionLed" << QStringList{"Apple=a=", "Mango=m=ripex"};
}

void tst_PhraseBookBox::editingAFieldReplacesOnlyThatField()
{
    QFETCH(QString, field);
    QFETCH(QStringList, after);
    Box box({"Mango=m=ripe", "Apple=a="});
    // The book is given as Mango, Apple but listed sorted, so row 1 is Mango.
    box.selectRow(1);
    auto *edit = box.widget<QLineEdit>(field.toLatin1().constData());
    edit->setFocus();
    // Drops the selection as well as moving the cursor. With the translation still selected, the
    // key would replace "m" by "x" instead of giving "mx".
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(box.listed(), after);
    QCOMPARE(box.currentRow(), 1);
}

void tst_PhraseBookBox::blanksShowSimplifiedButStayUntilEdited()
{
    Box box({"open   the\tfile=  Datei   oeffnen =def  with  blanks"});
    box.selectRow(0);
    // Source and translation are shown with runs of blanks and tabs made into one blank and the
    // ends trimmed. The definition keeps its double blanks.
    QCOMPARE(box.source()->text(), QStringLiteral("open the file"));
    QCOMPARE(box.target()->text(), QStringLiteral("Datei oeffnen"));
    QCOMPARE(box.definition()->text(), QStringLiteral("def  with  blanks"));
    // Filling the fields must not count as an edit, or merely looking at a phrase would rewrite
    // its blanks.
    QCOMPARE(box.listed(), QStringList{"open   the\tfile=  Datei   oeffnen =def  with  blanks"});

    // Editing the definition leaves the blanks of the other two alone...
    box.definition()->setFocus();
    QTest::keyClick(box.definition(), Qt::Key_Backspace);
    QCOMPARE(box.listed(), QStringList{"open   the\tfile=  Datei   oeffnen =def  with  blank"});
    // ...and an edit of the source puts the field's whole text in its place.
    box.source()->setFocus();
    box.source()->end(false);
    QTest::keyClick(box.source(), Qt::Key_S);
    // Only now does the source lose its extra blanks, since the field held the simplified text.
    // The translation keeps its own because its field has not been edited.
    QCOMPARE(box.listed(), QStringList{"open the files=  Datei   oeffnen =def  with  blank"});
}

void tst_PhraseBookBox::ofTwoEqualPhrasesTheFirstBecomesCurrent()
{
    Box box({"Same=t=d", "Other=x=", "Same=t=d"});
    QCOMPARE(box.listed(), (QStringList{"Other=x=", "Same=t=d", "Same=t=d"}));
    box.selectRow(2);
    box.definition()->setFocus();
    box.definition()->end(false);
    QTest::keyClick(box.definition(), Qt::Key_Exclam);
    // Read through the current index, as the test does not assume which of the two rows the
    // changed phrase sits in.
    QCOMPARE(box.model()->phrase(box.list()->currentIndex()).definition, QStringLiteral("d!"));
    QTest::keyClick(box.definition(), Qt::Key_Backspace);
    // Taking the "!" away makes both phrases equal again, and nothing in their content tells them
    // apart. The first match, row 1, becomes current although the edit began in row 2.
    QCOMPARE(box.currentRow(), 1);
    QCOMPARE(box.listed(), (QStringList{"Other=x=", "Same=t=d", "Same=t=d"}));
    QCOMPARE(box.dialog->focusWidget(), box.definition());
}

void tst_PhraseBookBox::removeShowsWhatBecomesCurrent_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("shown"); // the translation field; empty: nothing current

    const QStringList three{"A=a=", "B=b=", "C=c="};
    // The phrase that follows the removed one becomes current, and after the last row the one
    // before it. Removing B from A, B, C shows "c", removing C shows "b", and removing the sole
    // phrase leaves the fields empty and disabled.
    QTest::newRow("first") << three << 0 << QStringList{"B=b=", "C=c="} << "b";
    QTest::newRow("middle") << three << 1 << QStringList{"A=a=", "C=c="} << "c";
    QTest::newRow("last") << three << 2 << QStringList{"A=a=", "B=b="} << "b";
    QTest::newRow("only") << QStringList{"A=a="} << 0 << QStringList() << "";
}

void tst_PhraseBookBox::removeShowsWhatBecomesCurrent()
{
    QFETCH(QStringList, phrases);
    QFETCH(int, row);
    QFETCH(QStringList, after);
    QFETCH(QString, shown);

    Box box(phrases);
    box.selectRow(row);
    box.click("removeBut");
    QCOMPARE(box.listed(), after);
    QCOMPARE(box.target()->text(), shown);
    QCOMPARE(box.editsEnabled(), !shown.isEmpty());
    // The field must show the phrase that is really current in the list, not just a plausible
    // text. With nothing current there is no phrase to ask for.
    if (!shown.isEmpty())
        QCOMPARE(box.model()->phrase(box.list()->currentIndex()).target, shown);
    QCOMPARE(box.dialog->phraseBook().phrases, box.book.phrases); // only Save changes it
}

void tst_PhraseBookBox::saveSkipsUnfinishedEntriesAndKeepsThemListed()
{
    Box box({"Open=Oeffnen=", "Close=Schliessen=menu"});
    box.click("newBut"); // left as it is
    box.click("newBut");
    // The placeholder is selected after New, so one Backspace deletes all of it and leaves a
    // phrase with an empty source.
    QTest::keyClick(box.source(), Qt::Key_Backspace); // emptied
    QCOMPARE(box.source()->text(), QString());
    // Found by its source, because the emptied phrase has been sorted among the others and shifts
    // their rows.
    box.selectSource(QStringLiteral("Close"));
    box.target()->setText(QStringLiteral("Zumachen"));

    box.click("saveBut");
    QVERIFY(box.dialog->isVisible());
    // What is saved follows the sorted list, Close before Open, although the book was given the
    // other way round. Both the entry still called "(New Phrase)" and the one without a source are
    // left out.
    const QStringList kept{"Close=Zumachen=menu", "Open=Oeffnen="};
    QCOMPARE(texts(box.dialog->phraseBook().phrases), kept);
    QCOMPARE(box.dialog->phraseBook().fileName, box.book.fileName);
    QCOMPARE(texts(readBack(box.book.fileName).phrases), kept);
    // Two finished and two unfinished entries: leaving an entry out of the file must not take it
    // off the list, where the user can still complete it.
    QCOMPARE(box.model()->rowCount(), 4);
    QVERIFY(box.listed().contains(QStringLiteral("(New Phrase)==")));
    QVERIFY(box.listed().contains(QStringLiteral("==")));
}

void tst_PhraseBookBox::failedSaveWarnsAndKeepsThePhrases_data()
{
    QTest::addColumn<bool>("onClosing"); // Yes to the question on closing, else Save
    QTest::newRow("Save") << false;
    QTest::newRow("Yes on closing") << true;
}

void tst_PhraseBookBox::failedSaveWarnsAndKeepsThePhrases()
{
    QFETCH(bool, onClosing);
    QTemporaryDir dir;
    // A plain file stands where the path needs a folder, so writing below it fails whatever rights
    // the test runs with.
    const QString blocker = dir.filePath(QStringLiteral("plain file"));
    QVERIFY(writeTestFile(blocker, "not a folder"));
    const QString fileName = blocker + QStringLiteral("/words.qph");
    PhraseBook book;
    book.fileName = fileName;
    book.phrases = phrasesOf({"Open=Oeffnen="});
    PhraseBookBox dialog(fileName, book, nullptr);
    dialog.show();
    auto *newButton = dialog.findChild<QPushButton *>(QStringLiteral("newBut"));
    // The added entry is an unsaved change; without one, closing would ask nothing and the save
    // would not be tried.
    QTest::mouseClick(newButton, Qt::LeftButton);

    if (onClosing)
        m_reporter->answerQuestion(Reporter::Yes);
    const char *button = onClosing ? "closeBut" : "saveBut";
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    // On closing, the question comes first and the warning follows from answering Yes. With Save
    // the warning is the sole prompt, so both cases continue with one.
    if (onClosing) {
        QVERIFY(!prompts.isEmpty());
        QCOMPARE(prompts.takeFirst().kind, QStringLiteral("question"));
    }
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix"));
    const QString text = prompts.first().text;
    QVERIFY2(text.startsWith(
                 QStringLiteral("Cannot save phrase book '%1'.\nThe file cannot be written: ").arg(fileName)),
             qPrintable(text));
    QCOMPARE(prompts.first().parent, &dialog);
    // A failed save keeps the dialog open even when it was on its way out, so the edits can still
    // be rescued: the list has both entries while the held book stays as it was.
    QVERIFY(dialog.isVisible());
    QCOMPARE(texts(dialog.phraseBook().phrases), QStringList{"Open=Oeffnen="});
    QCOMPARE(dialog.findChild<QTreeView *>(QStringLiteral("phraseTable"))->model()->rowCount(), 2);
    QVERIFY(!QFileInfo::exists(fileName));
}

void tst_PhraseBookBox::closingWithUnsavedEditsAsks_data()
{
    QTest::addColumn<Leave>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("inFile"); // and in the book the window takes back
    QTest::addColumn<int>("result");

    // The file after the first save, and the file if the later edits are saved too. No and Cancel
    // must both leave the first state.
    const QStringList saved{"Open=Aufmachen="};
    const QStringList edited{"Close=Zu=", "Open=Auf="};
    const struct
    {
        const char *name;
        Leave how;
        // The result tells how the dialog was left, not whether anything was saved: Escape
        // answered with Yes writes the file and still gives Rejected, while Close answered with No
        // gives Accepted.
        int result;
    } ways[] = {{"Close", Leave::Close, QDialog::Accepted},
                {"Escape", Leave::Escape, QDialog::Rejected},
                {"window close", Leave::WindowClose, QDialog::Rejected}};
    for (const auto &way : ways) {
        QTest::addRow("%s, Yes saves", way.name)
            << way.how << int(Reporter::Yes) << true << edited << way.result;
        QTest::addRow("%s, No drops", way.name)
            << way.how << int(Reporter::No) << true << saved << way.result;
        QTest::addRow("%s, Cancel stays", way.name)
            << way.how << int(Reporter::Cancel) << false << saved << way.result;
    }
}

void tst_PhraseBookBox::closingWithUnsavedEditsAsks()
{
    QFETCH(Leave, how);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, inFile);
    QFETCH(int, result);

    Box box({"Open=Oeffnen="});
    box.selectRow(0);
    box.target()->setText(QStringLiteral("Aufmachen"));
    // This save puts "Aufmachen" into the file, so that dropping the later edits can be told from
    // never having saved. What follows, "Auf" and a second phrase, stays unsaved.
    box.click("saveBut");
    box.target()->setText(QStringLiteral("Auf"));
    box.click("newBut");
    QTest::keyClicks(box.source(), QStringLiteral("Close"));
    // Tab leads from the source to the translation, and the phrase stays current while the focus
    // moves.
    QTest::keyClick(box.source(), Qt::Key_Tab);
    QTest::keyClicks(box.target(), QStringLiteral("Zu"));
    // Taken before leaving, to compare with the list after Cancel.
    const QStringList listed = box.listed();

    m_reporter->answerQuestion(Reporter::Answer(answer));
    leave(box, how);
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("question"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts.first().text,
             QStringLiteral("Do you want to save '%1'?").arg(box.book.fileName));
    QCOMPARE(prompts.first().parent, box.dialog.get());

    QCOMPARE(box.dialog->isVisible(), !closes);
    if (closes)
        QCOMPARE(box.dialog->result(), result);
    // File and held book are compared separately, since a save that updated just one of them would
    // leave the two disagreeing.
    QCOMPARE(texts(readBack(box.book.fileName).phrases), inFile);
    QCOMPARE(texts(box.dialog->phraseBook().phrases), inFile);
    if (!closes) {
        // Nothing lost: the edits are still there to be saved, and still asked about.
        QCOMPARE(box.listed(), listed);
        // The first answer has been used up, so the second attempt needs one of its own. No lets
        // the dialog go this time, with the result of the way it was left.
        m_reporter->answerQuestion(Reporter::No);
        leave(box, how);
        QCOMPARE(m_reporter->takePrompts().size(), 1);
        QVERIFY(!box.dialog->isVisible());
        QCOMPARE(box.dialog->result(), result);
    }
}

void tst_PhraseBookBox::closingWithoutUnsavedEditsAsksNothing_data()
{
    QTest::addColumn<Leave>("how");
    QTest::addColumn<bool>("edited"); // and saved
    QTest::addColumn<int>("result");
    // The results are the same as with unsaved edits, so a caller cannot tell from them whether a
    // question was asked.
    QTest::newRow("Close") << Leave::Close << false << int(QDialog::Accepted);
    QTest::newRow("Escape") << Leave::Escape << false << int(QDialog::Rejected);
    QTest::newRow("window close") << Leave::WindowClose << false << int(QDialog::Rejected);
    QTest::newRow("Close after saving") << Leave::Close << true << int(QDialog::Accepted);
    QTest::newRow("Escape after saving") << Leave::Escape << true << int(QDialog::Rejected);
}

void tst_PhraseBookBox::closingWithoutUnsavedEditsAsksNothing()
{
    QFETCH(Leave, how);
    QFETCH(bool, edited);
    QFETCH(int, result);

    Box box({"Open=Oeffnen=", "Close=Zu="});
    box.selectRow(1); // showing a phrase changes nothing
    if (edited) {
        // The translation is selected once the phrase is current, so typing turns "Oeffnen" into
        // "Auf".
        QTest::keyClicks(box.target(), QStringLiteral("Auf"));
        // The placeholder is left out of the file by the save. Closing must still ask nothing, so
        // an unfinished entry that was skipped no longer counts as an unsaved change.
        box.click("newBut");
        box.click("saveBut");
    }
    leave(box, how);
    QVERIFY(!box.dialog->isVisible());
    QCOMPARE(box.dialog->result(), result);
    QCOMPARE(m_reporter->takePrompts().size(), 0);
}

// A field holds what a book holds: a text loaded or pasted must not be cut at a length.
void tst_PhraseBookBox::fieldsKeepLongTextsWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column"); // source, target, definition
    QTest::addColumn<bool>("pasted"); // else loaded with the book
    // In the order of the column numbers: the index picks both the widget to edit and the part of
    // the phrase to replace.
    const char *const fields[] = {"sourceLed", "targetLed", "definitionLed"};
    for (int column = 0; column < 3; ++column) {
        QTest::addRow("%s, loaded", fields[column]) << fields[column] << column << false;
        QTest::addRow("%s, pasted", fields[column]) << fields[column] << column << true;
    }
}

void tst_PhraseBookBox::fieldsKeepLongTextsWhole()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(bool, pasted);

    // A mebibyte of words, blanks single, so that showing it simplified changes nothing.
    QString text;
    // Each piece carries the length reached so far, so the text does not simply repeat itself.
    while (text.size() < (1 << 20))
        text += QStringLiteral("fenster tuer %1 ").arg(text.size());
    // Cut to exactly 1048576 characters, which may end in a blank. The "!" makes the last
    // character visible, since a trailing blank would be trimmed on showing, and brings the length
    // to 1048577.
    text.resize(1 << 20);
    text.append(QLatin1Char('!'));
    QStringList fields{"Open", "Auf", "door"};
    if (!pasted)
        fields[column] = text;
    Box box({fields.join(QLatin1Char('='))});
    box.selectRow(0);
    auto *edit = box.widget<QLineEdit>(field.toLatin1().constData());
    edit->setFocus();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        edit->selectAll();
        // Pasted with the keyboard shortcut rather than set from code, so the text takes the route
        // of user input, where a length limit of the field would apply.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QCOMPARE(edit->text().size(), text.size());
        edit->end(false);
        // An unedited field does not write back to its phrase. One more key makes the field's
        // whole text replace the loaded one, so a text cut on loading would show up in the phrase.
        QTest::keyClick(edit, Qt::Key_Question);
        text.append(QLatin1Char('?'));
    }
    // Comparing sizes, and the phrases with QVERIFY, keeps a mebibyte of text out of a failure
    // message.
    QCOMPARE(edit->text().size(), text.size());
    fields[column] = text;
    const Phrase whole(fields.at(0), fields.at(1), fields.at(2));
    QVERIFY(box.model()->phrase(box.model()->index(0, 0)) == whole);
    box.click("saveBut");
    QVERIFY(readBack(box.book.fileName).phrases == Phrases{whole});
}

void tst_PhraseBookBox::windowTakesBackWhatTheDialogSaved_data()
{
    QTest::addColumn<int>("answer"); // to the question on closing with an unsaved change
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("danger"); // of the message "Open file", translated "Datei laden"
    // The warning follows from comparing the book with the message. "never saved before" differs
    // from "Datei laden" and sets it; the dropped change leaves the earlier save, "Datei laden",
    // which agrees with the message and clears it.
    QTest::newRow("the change saved on closing")
        << int(Reporter::Yes) << "never saved before" << true;
    QTest::newRow("the change dropped") << int(Reporter::No) << "Datei laden" << false;
}

void tst_PhraseBookBox::windowTakesBackWhatTheDialogSaved()
{
    QFETCH(int, answer);
    QFETCH(QString, taken);
    QFETCH(bool, danger);
    QTemporaryDir dir;
    const QString bookPath = dir.filePath(QStringLiteral("harbour.qph"));
    PhraseBook written;
    // The book starts with "Datei oeffnen" where the message has "Datei laden", so the message is
    // in danger until the dialog changes the phrase.
    written.phrases = phrasesOf({"Open file=Datei oeffnen=", "Quit=Beenden="});
    QVERIFY(written.save(bookPath));
    const QString filePath = dir.filePath(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(filePath, "// **** Menu\nOpen file\nDatei laden\nAnchor\nAnker\n"));

    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadTranslationFile(filePath);
    m_reporter->answerOpen(bookPath);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    // Discards the prompts of opening the book, so that the count further down covers the dialog
    // alone.
    m_reporter->takePrompts();
    windowAction(&window, "actionDisplayGuesses")->trigger(); // phrases only
    auto *model = windowModel(&window);
    QVERIFY(model->messageItemAt(0, 0)->danger()); // the book's phrase is not used

    // Inside the dialog's own event loop: one change saved, one more left to the question.
    QString title;
    QSize size;
    bool modal = false;
    // Triggering the menu entry does not return until the modal dialog closes, so the steps are
    // queued beforehand and run in its event loop. The captured locals outlive them, because this
    // function is still waiting at trigger().
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<PhraseBookBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        size = box->size();
        modal = box->isModal();
        auto *list = box->findChild<QTreeView *>(QStringLiteral("phraseTable"));
        auto *target = box->findChild<QLineEdit *>(QStringLiteral("targetLed"));
        list->setCurrentIndex(list->model()->index(0, 0)); // "Open file"
        target->setText(QStringLiteral("Datei laden"));
        // Saves "Datei laden" to the file. The change after it is the one the question decides
        // about, which makes the two rows end with different books.
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("saveBut")), Qt::LeftButton);
        target->setText(QStringLiteral("never saved before"));
        m_reporter->answerQuestion(Reporter::Answer(answer));
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("closeBut")), Qt::LeftButton);
    });
    QMenu *edit = window.findChild<QMenu *>(QStringLiteral("menuEditPhraseBook"));
    // Blocks here until the queued steps have closed the dialog; title, size and modal are filled
    // in when it returns.
    edit->actions().first()->trigger();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(title, QStringLiteral("Vernalix - harbour.qph"));
    QCOMPARE(size, QSize(500, 300));
    QVERIFY(modal);
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    // One question for the second change and nothing for the first, which had been saved already.
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("Do you want to save '%1'?").arg(bookPath));

    // All three entries hold the saved book, and the window works from it.
    const QStringList saved{"Open file=" + taken + '=', "Quit=Beenden="};
    QCOMPARE(texts(readBack(bookPath).phrases), saved);
    QCOMPARE(texts(window.phraseBookList().books().first().phrases), saved);
    for (const char *name : {"menuClosePhraseBook", "menuEditPhraseBook", "menuPrintPhraseBook"}) {
        // The same book is reachable from an entry in each of the three menus. Looking it up
        // through each one would reveal a menu still tied to the book as it was before editing.
        QAction *entry = window.findChild<QMenu *>(QLatin1String(name))->actions().first();
        QCOMPARE(texts(window.phraseBookList().book(entry).phrases), saved);
    }
    QCOMPARE(model->messageItemAt(0, 0)->danger(), danger);
    // The phrase list follows the current message, so "Open file" has to be made current before
    // its guesses can be read.
    window.findChild<QTreeView *>()->setCurrentIndex(model->modelIndex(0, 0, 1));
    const QAbstractItemModel *shown =
        window.findChild<QTreeView *>(QStringLiteral("phrase list view"))->model();
    // The "Quit" phrase does not match this message, which leaves one guess; column 1 holds its
    // translation, which must be the saved one and not the one first loaded.
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->index(0, 1).data().toString(), taken);
}

// Takes the place of QTEST_MAIN, handing the test class to the shared runner for window tests,
// whose return value becomes the exit code.
int main(int argc, char **argv)
{
    return runWindowTest<tst_PhraseBookBox>(argc, argv);
}

#include "tst_phrasebookbox.moc"
