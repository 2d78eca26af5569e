/*
 * Runs TrWindow's find, translate and batch translation commands through their real dialogs and
 * checks the current row, the prompts, the editor and the model. A test loads a small file with
 * open(), or fills the model directly, then enters text and clicks buttons through findThrough()
 * and translateThrough(). Rows are written as short strings such as "2,1", which makeCurrent()
 * reads and currentPosition() writes. ScriptedReporter records the message boxes, and a test has
 * to take them, since cleanup() fails on leftovers. Batch translation opened by its command is
 * modal, so those tests queue a timer that works the dialog from inside its own event loop.
 */
#include "mainwindow/fixtures.h"
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/testfiles.h"
#include "data/longtext.h"
#include "data/messagemodel.h"
#include "editor/editorpage.h"
#include "editor/sourcetextedit.h"
#include "editor/transeditor.h"
#include "images/resources.h"
#include "mainwindow/dialogs/batchtranslationdialog.h"
#include "mainwindow/dialogs/finddialog.h"
#include "mainwindow/dialogs/translatedialog.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>

#include <memory>

namespace {

// Display order: Menu (Open, Open file, Key finished), Empty (no messages),
// Dialogue (open finished, Bye).
const QByteArray searchFile =
    "// **** Menu\n"
    "Open\n\n"
    "Open file\n\n"
    "Key\nSchluessel\n"
    "// **** Empty\n"
    "QT_VERNALIX_INTERNAL_CONTEXT_COMMENT\n\n"
    "// **** Dialogue\n"
    "open\nauf\n"
    "Bye\n\n";

// Display order: Menu (Open., Key), Dialogue (Open., Bye.); an empty translation of a
// source ending in a full stop is in danger.
const QByteArray dangerFile = "// **** Menu\n"
                              "Open.\n\n"
                              "Key\nSchluessel\n"
                              "// **** Dialogue\n"
                              "Open.\n\n"
                              "Bye.\n\n";

// Null if the window has no tree; the callers use the result at once.
QTreeView *tree(QWidget *window)
{
    return window->findChild<QTreeView *>();
}

// "c,m" of the current message row, "c" of a context row, "" for none.
QString currentPosition(QWidget *window)
{
    // The model has two levels: contexts are the top rows, messages their children. In searchFile,
    // Bye is the second message of the third context, so it reads "2,1".
    const QModelIndex current = tree(window)->currentIndex();
    if (!current.isValid())
        return QString();
    // A row without a parent is a context.
    if (!current.parent().isValid())
        return QString::number(current.row());
    return QStringLiteral("%1,%2").arg(current.parent().row()).arg(current.row());
}

// The reverse of currentPosition(): "" clears the current row, "2" selects a context and "2,1" a
// message.
void makeCurrent(QWidget *window, const QString &position)
{
    // Without SkipEmptyParts an empty string would split into one empty part, whose toInt() is 0,
    // and the first context would become current instead of nothing.
    const QStringList numbers = position.split(QLatin1Char(','), Qt::SkipEmptyParts);
    MessageModel *model = windowModel(window);
    if (numbers.isEmpty())
        tree(window)->setCurrentIndex(QModelIndex());
    else if (numbers.size() == 1)
        tree(window)->setCurrentIndex(model->index(numbers.first().toInt(), 1));
    else
        tree(window)->setCurrentIndex(
            model->modelIndex(numbers.first().toInt(), numbers.last().toInt(), 1));
}

// Looked up by object name, because the editor page has other text edits for the source and the
// comment.
QTextEdit *translationField(QWidget *window)
{
    return window->findChild<QTextEdit *>(QStringLiteral("translation editor"));
}

// "kind|title|text" of each prompt, and whether each box had the expected parent.
QStringList describe(const QList<ScriptedReporter::Prompt> &prompts, QWidget *parent)
{
    QStringList result;
    // A beep has no box and so no parent to compare. A box over the wrong parent gives a different
    // string, so a plain list comparison catches it and its failure output names the cause.
    for (const auto &prompt : prompts) {
        if (prompt.kind == QLatin1String("beep"))
            result << prompt.kind;
        else if (prompt.parent == parent)
            result << QStringList{prompt.kind, prompt.title, prompt.text}.join(QLatin1Char('|'));
        else
            result << QStringLiteral("%1 over another parent").arg(prompt.kind);
    }
    return result;
}

// Does not need the dialog on screen: some tests call it without showing the window or opening the
// dialog first. setText() replaces the text of an earlier search.
void findThrough(QWidget *window, const QString &text)
{
    auto *dialog = window->findChild<FindDialog *>();
    child<QLineEdit>(dialog, "led")->setText(text);
    QTest::mouseClick(child<QPushButton>(dialog, "findNxt"), Qt::LeftButton);
}

// Sets both texts and both check boxes on every call, so a second request in the same test
// inherits nothing from the first. The button is an object name: "findNxt", "translate" or
// "translateAll".
void translateThrough(QWidget *window, const QString &text, const QString &translateTo,
                      bool matchCase, bool markFinished, const char *button)
{
    auto *dialog = window->findChild<TranslateDialog *>();
    child<QLineEdit>(dialog, "ledFindWhat")->setText(text);
    child<QLineEdit>(dialog, "ledTranslateTo")->setText(translateTo);
    child<QCheckBox>(dialog, "ckMatchCase")->setChecked(matchCase);
    child<QCheckBox>(dialog, "ckMarkFinished")->setChecked(markFinished);
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

// Every test builds a window of its own; the directory and the reporter are renewed by init(), so
// the order of the tests does not matter to them.
class tst_TrWindowSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findThroughTheDialog();
    void findNextWithoutContextsDoesNothing();
    void findSelectsEachHitInItsField();
    void ctrlFPutsTheFocusInFindWhat();
    void translateRequests_data();
    void translateRequests();
    void translateRequestsChangeWhatFindNextLooksFor();
    void longTextsStayWhole_data();
    void longTextsStayWhole();
    void batchRunShowsInTheWindow();
    void changedMessagesAreCheckedAgain_data();
    void changedMessagesAreCheckedAgain();
    void batchTranslationOffersTheOpenBooksInOpeningOrder();
    void batchTranslationWithoutABookSaysSo();
    void statisticsAreCountedOncePerRequest();

private:
    void open(TrWindow &window, const QByteArray &bytes = searchFile);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void tst_TrWindowSearch::init()
{
    // Emptied before any window is built, so that stored values from an earlier test do not set up
    // this one.
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_reporter = std::make_unique<ScriptedReporter>();
}

void tst_TrWindowSearch::cleanup()
{
    // Reads the results, then destroys the reporter and the directory, and checks last: a failing
    // check returns at once and would skip the release.
    const QStringList unexpected = m_reporter->unexpected();
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    m_dir.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
    for (const auto &prompt : prompts)
        qWarning() << "unchecked prompt" << prompt.kind << prompt.text;
    QVERIFY(prompts.isEmpty());
}

// Writes to the same path on each call, so a second call in one test replaces the first file and
// loads it anew.
void tst_TrWindowSearch::open(TrWindow &window, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("search_de.trs"));
    // A failure here returns from open() only; the calling test is marked as failed but runs on.
    QVERIFY(writeTestFile(path, bytes));
    window.loadTranslationFile(path);
    // No messages are accepted only where the caller passed empty bytes on purpose.
    QVERIFY(windowModel(&window)->messageCount() > 0 || bytes.isEmpty());
}

void tst_TrWindowSearch::findThroughTheDialog()
{
    TrWindow window;
    window.show();
    open(window);
    auto *dialog = window.findChild<FindDialog *>();
    // Find Next has nothing to look for until a first search has been made; the hit below enables
    // it.
    QVERIFY(!windowAction(&window, "actionFindNext")->isEnabled());
    windowAction(&window, "actionFind")->trigger();
    QVERIFY(dialog->isVisible());

    // The search ignores case here: "open" finds "Open" in the first message.
    findThrough(&window, QStringLiteral("open"));
    QCOMPARE(currentPosition(&window), QStringLiteral("0,0"));
    QVERIFY(!dialog->isVisible());
    QVERIFY(windowAction(&window, "actionFindNext")->isEnabled());

    QStringList hits;
    for (int i = 0; i < 3; ++i) {
        // Cleared before each step, so that "Search wrapped." can only come from the step just
        // made.
        window.statusBar()->clearMessage();
        windowAction(&window, "actionFindNext")->trigger();
        hits << currentPosition(&window) + QLatin1Char(' ') + window.statusBar()->currentMessage();
    }
    // From 0,0 the search goes on to "Open file", passes Key and the context without messages, and
    // reaches "open" at 2,0. Bye does not match, so the third step wraps to 0,0 and says so.
    QCOMPARE(hits, (QStringList{"0,1 ", "2,0 ", "0,0 Search wrapped."}));
    QVERIFY(m_reporter->takePrompts().isEmpty());

    // No hit: a beep and the warning over the dialog; the current row stays.
    windowAction(&window, "actionFind")->trigger();
    findThrough(&window, QStringLiteral("zzz"));
    QCOMPARE(describe(m_reporter->takePrompts(), dialog),
             (QStringList{"beep", "warning|Vernalix|Cannot find the string 'zzz'."}));
    QCOMPARE(currentPosition(&window), QStringLiteral("0,0"));
    QVERIFY(dialog->isVisible());
}

void tst_TrWindowSearch::findNextWithoutContextsDoesNothing()
{
    TrWindow window;
    open(window);
    // A successful search first, so that Find Next is enabled and has a text when the contexts are
    // gone.
    findThrough(&window, QStringLiteral("Bye"));
    QCOMPARE(currentPosition(&window), QStringLiteral("2,1"));
    open(window, QByteArray());
    QCOMPARE(windowModel(&window)->contextList().count(), 0);
    // With no contexts there is no row to search from. This is not treated as a failed search:
    // neither a beep nor a warning follows.
    windowAction(&window, "actionFindNext")->trigger();
    QVERIFY(m_reporter->takePrompts().isEmpty());
    QCOMPARE(currentPosition(&window), QString());
}

void tst_TrWindowSearch::findSelectsEachHitInItsField()
{
    TrWindow window;
    window.show();
    // The entry with ContextCommentSource describes the context and is no message, so "Tab\tkey"
    // has position 0,0. The tab characters and the uneven spaces in the comment test that the
    // selection still covers the right letters.
    QVERIFY(fillModel(*windowModel(&window),
                      {{"Menu", ContextCommentSource, QString(), TranslationEntry::Unfinished,
                        "Main window"},
                       {"Menu", "Tab\tkey", "Tab\tTaste", TranslationEntry::Unfinished,
                        "  the   tab key "},
                       {"Menu", "Other", "x"}}));
    const EditorPage *page = window.findChild<EditorPage *>();
    // The three fields in the order in which the search visits them within one message.
    const QList<std::pair<const char *, QTextEdit *>> views = {
        {"source", page->sourceView()},
        {"translation", page->translationEditors().first()->editor()},
        {"comment", page->commentView()}};
    // Where the window stands and what the page shows selected, once the events are through.
    const auto hit = [&] {
        QCoreApplication::processEvents();
        QString result = currentPosition(&window) + QLatin1Char(' ')
                         + window.statusBar()->currentMessage();
        for (const auto &[name, view] : views) {
            if (view->textCursor().hasSelection())
                result += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char(':')
                          + view->textCursor().selectedText();
        }
        // Cleared after reading, so the next hit reports only its own message.
        window.statusBar()->clearMessage();
        return result;
    };

    findThrough(&window, QStringLiteral("TAB"));
    QStringList hits{hit()};
    for (int i = 0; i < 3; ++i) {
        windowAction(&window, "actionFindNext")->trigger();
        hits << hit();
    }
    // One message gives three hits in a row, one per field. The selected text has the spelling of
    // the field, not that of the search: "TAB" selects "Tab", "Tab" and "tab". "Other" has no
    // match, so the fourth hit is back in the source.
    QCOMPARE(hits, (QStringList{"0,0  source:Tab", "0,0  translation:Tab", "0,0  comment:tab",
                                "0,0 Search wrapped. source:Tab"}));

    // The last hit was in the source field, so this search goes on behind it: the "key" in the
    // source is passed over, "Tab\tTaste" has none, and the comment is next. The source follows
    // only after the wrap.
    findThrough(&window, QStringLiteral("key"));
    QCOMPARE(hit(), QStringLiteral("0,0  comment:key")); // on after the field of the last hit
    windowAction(&window, "actionFindNext")->trigger();
    QCOMPARE(hit(), QStringLiteral("0,0 Search wrapped. source:key"));
    QVERIFY(m_reporter->takePrompts().isEmpty());
}

// Every Ctrl+F leaves the dialog ready to be typed into, whatever had the focus before.
void tst_TrWindowSearch::ctrlFPutsTheFocusInFindWhat()
{
    TrWindow window;
    window.show();
    open(window);
    auto *dialog = window.findChild<FindDialog *>();
    auto *led = child<QLineEdit>(dialog, "led");
    auto *findNxt = child<QPushButton>(dialog, "findNxt");
    // The find dialog may hold the activation from the step before, and the shortcut is matched in
    // the active window, so the window is made active first.
    const auto pressCtrlF = [&window] {
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    };

    pressCtrlF();
    QVERIFY(dialog->isVisible());
    // Focus moves while events are processed, so the check retries instead of looking once.
    QTRY_COMPARE(QApplication::focusWidget(), led);
    QTest::keyClicks(led, QStringLiteral("open"));
    QTest::keyClick(led, Qt::Key_Tab);
    // Tab has to lead from the text straight to Find Next, so that a search needs no mouse.
    QCOMPARE(QApplication::focusWidget(), findNxt);
    QTest::keyClick(findNxt, Qt::Key_Space); // a hit: the dialog goes
    QVERIFY(!dialog->isVisible());

    pressCtrlF();
    QTRY_COMPARE(QApplication::focusWidget(), led);
    // The old text comes back selected, so typing replaces it; otherwise the next search would be
    // for "openzzz".
    QCOMPARE(led->selectedText(), QStringLiteral("open"));
    QTest::keyClicks(led, QStringLiteral("zzz"));
    QTest::keyClick(led, Qt::Key_Tab);
    QTest::keyClick(findNxt, Qt::Key_Space); // no hit: the dialog stays, Find Next focused
    QCOMPARE(describe(m_reporter->takePrompts(), dialog),
             (QStringList{"beep", "warning|Vernalix|Cannot find the string 'zzz'."}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), findNxt);

    // This time the dialog is still open with the focus on its button; the shortcut must bring the
    // focus back to the text.
    pressCtrlF();
    QTRY_COMPARE(QApplication::focusWidget(), led);
    QCOMPARE(led->selectedText(), QStringLiteral("zzz"));
}

void tst_TrWindowSearch::translateRequests_data()
{
    // In the notation of makeCurrent(); the column "current" holds what currentPosition() must
    // give afterwards.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("shown"); // the editor's translation field afterwards

    const QStringList none;
    const QStringList notFound = {"beep", "warning|Vernalix|Cannot find the string 'Bye'."};
    // After a load nothing is current, and the search starts with the very first message instead
    // of skipping it.
    QTest::newRow("find next after a load finds the first message")
        << "" << "Open" << true << "findNxt" << "0,0" << none << "";
    // From a context row the search starts at that context's first message, not the one after it.
    // The case matches "open" exactly, and its translation "auf" is shown.
    QTest::newRow("find next from a context row: its first message")
        << "2" << "open" << true << "findNxt" << "2,0" << none << "auf";
    // Translates the current message, as it matches, then looks for the next match. There is none,
    // so the beep and the warning come although the translation was made; the field shows "Zu".
    QTest::newRow("translate the only match") << "2,1" << "Bye" << true << "translate" << "2,1"
                                              << notFound << "Zu";
    // Without a current message there is nothing to translate yet: the button only moves to the
    // first match, whose translation stays empty.
    QTest::newRow("translate with nothing current") << "" << "Bye" << true << "translate" << "2,1"
                                                    << none << "";
    // Two entries, "Open" and "open": the request compares the whole source text, so "Open file"
    // is not counted, unlike in the find dialog, where a part is enough.
    QTest::newRow("translate all from the first message")
        << "0,0" << "open" << false << "translateAll" << "0,0"
        << QStringList{"warning|Translate|Translated 2 entries to 'Zu'"} << "Zu";
    // The current row does not move to the changed messages, and the field still shows the empty
    // translation of Bye.
    QTest::newRow("translate all from elsewhere")
        << "2,1" << "open" << false << "translateAll" << "2,1"
        << QStringList{"warning|Translate|Translated 2 entries to 'Zu'"} << "";
    // The message at 2,0 was already translated as "auf"; it is overwritten too, and the open
    // editor must show the new text.
    QTest::newRow("translate all of the current message")
        << "2,0" << "OPEN" << false << "translateAll" << "2,0"
        << QStringList{"warning|Translate|Translated 2 entries to 'Zu'"} << "Zu";
    // "Bye!" is not the whole text of any source. The row stays where it was, and the box quotes
    // the text searched for.
    QTest::newRow("nothing matches")
        << "0,1" << "Bye!" << false << "findNxt" << "0,1"
        << QStringList{"beep", "warning|Vernalix|Cannot find the string 'Bye!'."} << "";
}

void tst_TrWindowSearch::translateRequests()
{
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QString, button);
    QFETCH(QString, current);
    QFETCH(QStringList, prompts);
    QFETCH(QString, shown);

    TrWindow window;
    window.show();
    open(window);
    makeCurrent(&window, start);
    windowAction(&window, "actionSearchAndTranslate")->trigger();
    auto *dialog = window.findChild<TranslateDialog *>();
    QVERIFY(dialog->isVisible());
    translateThrough(&window, text, QStringLiteral("Zu"), matchCase, false, qPrintable(button));
    QCOMPARE(describe(m_reporter->takePrompts(), dialog), prompts);
    QCOMPARE(currentPosition(&window), current);
    QVERIFY(dialog->isVisible());
    QTextEdit *field = translationField(&window);
    QCOMPARE(field->toPlainText(), shown);

    // What the editor shows is what the model holds: a keystroke keeps it.
    if (current.contains(QLatin1Char(','))) {
        // If the editor still held the old text, the keystroke would write that back to the model.
        // "Zu" must become "Zu!" and "auf" become "auf!", which also needs the cursor to stand at
        // the end.
        QTest::keyClicks(field, QStringLiteral("!"));
        const QStringList numbers = current.split(QLatin1Char(','));
        QCOMPARE(windowModel(&window)
                     ->messageItemAt(numbers.first().toInt(), numbers.last().toInt())
                     ->translation(),
                 shown + QLatin1Char('!'));
    }
}

void tst_TrWindowSearch::translateRequestsChangeWhatFindNextLooksFor()
{
    TrWindow window;
    open(window);
    auto *findDialog = window.findChild<FindDialog *>();
    // Gives Find Next a first text through the find dialog, which the request below has to
    // replace.
    findThrough(&window, QStringLiteral("Key"));
    QCOMPARE(currentPosition(&window), QStringLiteral("0,2"));

    // Find Next in the translate dialog passes on both its text and its case setting; the two
    // steps below test one after the other.
    translateThrough(&window, QStringLiteral("bye"), QString(), false, false, "findNxt");
    QCOMPARE(currentPosition(&window), QStringLiteral("2,1"));
    window.statusBar()->clearMessage();
    windowAction(&window, "actionFindNext")->trigger(); // «bye» in any case: only Bye, again
    QCOMPARE(currentPosition(&window), QStringLiteral("2,1"));
    // Bye is the only match, so the search goes once round and ends on the row it left.
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Search wrapped."));
    QVERIFY(m_reporter->takePrompts().isEmpty());

    // With case, "bye" does not match "Bye". The prompts of this request are dropped, as the step
    // that counts is the one after it.
    translateThrough(&window, QStringLiteral("bye"), QString(), true, false, "findNxt");
    m_reporter->takePrompts();
    windowAction(&window, "actionFindNext")->trigger(); // now with case
    // Although the text came from the translate dialog, the warning appears over the find dialog,
    // since Find Next belongs to it.
    QCOMPARE(describe(m_reporter->takePrompts(), findDialog),
             (QStringList{"beep", "warning|Vernalix|Cannot find the string 'bye'."}));
}

void tst_TrWindowSearch::longTextsStayWhole_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("prompts"); // with the long text as <long>

    const QStringList notFound = {"beep", "warning|Vernalix|Cannot find the string '<long>'."};
    QTest::newRow("find what") << "FindDialog" << "led" << "findNxt" << notFound;
    QTest::newRow("find source text") << "TranslateDialog" << "ledFindWhat" << "findNxt" << notFound;
    QTest::newRow("translate to") << "TranslateDialog" << "ledTranslateTo" << "translateAll"
                                  << QStringList{"warning|Translate|Translated 1 entry to '<long>'"};
}

// A pasted text of a megabyte reaches the window whole, not cut at a line edit's default length.
void tst_TrWindowSearch::longTextsStayWhole()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QStringList, prompts);

    TrWindow window;
    window.show();
    open(window);
    windowAction(&window, "actionFind")->trigger();
    windowAction(&window, "actionSearchAndTranslate")->trigger();
    auto *shown = child<QDialog>(&window, qPrintable(dialog));
    // In the "translate to" row the long text is the translation, so the request needs a source
    // that exists: Bye, hence the one translated entry. In the other rows the long text itself is
    // what is searched for.
    if (field != QLatin1String("ledFindWhat") && dialog == QLatin1String("TranslateDialog"))
        child<QLineEdit>(shown, "ledFindWhat")->setText(QStringLiteral("Bye"));

    // "lang " has 5 characters, and 1048576 / 5 + 1 is 209716, so the text has 1048580 characters,
    // just over 1 << 20. That is far beyond the 32767 a QLineEdit takes by default.
    const QString text = QStringLiteral("lang ").repeated((1 << 20) / 5 + 1);
    // Goes through the clipboard and Ctrl+V, as a user's paste would.
    QApplication::clipboard()->setText(text);
    auto *edit = child<QLineEdit>(shown, qPrintable(field));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), text.size());
    // QVERIFY instead of QCOMPARE, which would try to print both texts on a mismatch; the sizes
    // compared before give a readable hint.
    QVERIFY(edit->text() == text);

    QTest::mouseClick(child<QPushButton>(shown, qPrintable(button)), Qt::LeftButton);
    // The box quotes the text shortened, as laying out a megabyte would take seconds.
    QCOMPARE(describe(m_reporter->takePrompts(), shown)
                 .replaceInStrings(quotedText(text), QStringLiteral("<long>")),
             prompts);
    // The box holds only the shortened text and so proves nothing about what was stored; the model
    // is searched for the full translation.
    if (field == QLatin1String("ledTranslateTo")) {
        bool whole = false;
        for (MessageIterator it(windowModel(&window)); *it; ++it)
            whole = whole || (*it)->translation() == text;
        QVERIFY(whole);
    }
}

void tst_TrWindowSearch::batchRunShowsInTheWindow()
{
    TrWindow window;
    window.show();
    open(window);
    makeCurrent(&window, QStringLiteral("2,1"));
    QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
    MessageModel *model = windowModel(&window);
    QTreeView *view = tree(&window);
    // Two contexts open and the middle one closed: a tree that was reset, whether to all closed or
    // all open, would differ from this pattern.
    view->expand(model->index(0, 0));
    view->expand(model->index(2, 0));
    const auto expanded = [model, view] {
        QList<bool> result;
        for (int row = 0; row < model->rowCount(); ++row)
            result << view->isExpanded(model->index(row, 0));
        return result;
    };
    QCOMPARE(expanded(), (QList<bool>{true, false, true}));
    auto *dialog = window.findChild<BatchTranslationDialog *>();
    PhraseBook book;
    book.fileName = QStringLiteral("words.qph");
    book.phrases = {Phrase(QStringLiteral("Bye"), QStringLiteral("Tschuess"), QString()),
                    Phrase(QStringLiteral("Open"), QStringLiteral("Auf"), QString())};
    // The book is handed to the dialog directly and the dialog shown without exec(), so the click
    // below can be made straight from the test.
    dialog->setPhraseBooks({book});
    dialog->show();
    QTest::mouseClick(child<QPushButton>(dialog, "runButton"), Qt::LeftButton);
    QCOMPARE(describe(m_reporter->takePrompts(), dialog),
             (QStringList{"information|Vernalix batch translator|Batch translated 2 entries"}));
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
    const QList<QLabel *> labels = window.statusBar()->findChildren<QLabel *>();
    // Key and "open" were finished in the file, and the run adds Open and Bye: 4 of 5, with "Open
    // file" left.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel *label) { return label->text() == QLatin1String(" 4/5 "); }));
    // The tree stays as it was, and the current message shows its new translation.
    QCOMPARE(expanded(), (QList<bool>{true, false, true}));
    QCOMPARE(currentPosition(&window), QStringLiteral("2,1"));
    // The run changed the model behind the editor, which must follow without the row being
    // selected again.
    QCOMPARE(translationField(&window)->toPlainText(), QStringLiteral("Tschuess"));
}

void tst_TrWindowSearch::changedMessagesAreCheckedAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("translateTo");
    QTest::addColumn<bool>("endingPunctuation");
    // One character per message of dangerFile: Open., Key, Open., Bye. Key has '!' in every row,
    // because the test marks it by hand and no command changes it.
    QTest::addColumn<QString>("flags"); // of each message in display order: '!' in danger

    // "Auf." ends in a full stop like its source, so both Open. messages pass. Bye. is still empty
    // and keeps its mark: "-!-!".
    QTest::newRow("translate all: a passing text clears the mark")
        << "translateAll" << "Auf." << true << "-!-!";
    // "Auf" lacks the full stop, so the two changed messages stay in danger.
    QTest::newRow("translate all: a failing text keeps it")
        << "translateAll" << "Auf" << true << "!!!!";
    // "Zu." has the right ending, but the open book gives "Auf." for "Open.", so the phrase check
    // fails.
    QTest::newRow("translate all: the open phrase books count")
        << "translateAll" << "Zu." << true << "!!!!";
    // The same "Auf" as two rows above passes here, because the ending is no longer looked at.
    QTest::newRow("translate all: a validator switched off stays off")
        << "translateAll" << "Auf" << false << "-!-!";
    // Only the current message, 0,0, is changed and checked; the second Open. keeps its mark.
    QTest::newRow("translate: the one message") << "translate" << "Auf." << true << "-!!!";
    // The texts come from the book, so translateTo is not used. "Auf." clears both Open. messages,
    // but "Tschuess" has no full stop, so Bye. is checked and fails again.
    QTest::newRow("batch translation") << "batch" << QString() << true << "-!-!";
}

// Their flags were computed for the old texts; the others keep theirs, even a wrong one.
void tst_TrWindowSearch::changedMessagesAreCheckedAgain()
{
    QFETCH(QString, command);
    QFETCH(QString, translateTo);
    QFETCH(bool, endingPunctuation);
    QFETCH(QString, flags);

    TrWindow window;
    window.show();
    open(window, dangerFile);
    PhraseBook book;
    book.phrases = {Phrase(QStringLiteral("Open."), QStringLiteral("Auf."), QString()),
                    Phrase(QStringLiteral("Bye."), QStringLiteral("Tschuess"), QString())};
    const QString bookName = m_dir->filePath(QStringLiteral("words.qph"));
    QVERIFY(book.save(bookName));
    // Opened through the command, so that the window's checks and its batch dialog both know the
    // book.
    m_reporter->answerOpen(bookName);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    if (!endingPunctuation)
        windowAction(&window, "actionEndingPunctuation")->trigger();
    MessageModel *model = windowModel(&window);
    // Set shortly before the command, so it is the command that would clear it: a check of the
    // whole model would turn this '!' into '-'.
    model->setDanger(model->messageItemAt(0, 1), true); // Key: wrong, but no command changed it
    makeCurrent(&window, QStringLiteral("0,0"));

    if (command == QLatin1String("batch")) {
        // Queued before the trigger, because the command opens a modal dialog and returns only
        // when that is closed. The timer fires in the dialog's own event loop, where the dialog is
        // the active modal widget.
        QTimer::singleShot(0, &window, [] {
            auto *dialog = qobject_cast<BatchTranslationDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTest::mouseClick(child<QPushButton>(dialog, "runButton"), Qt::LeftButton);
            // Ends the dialog's loop; without it the trigger below would not return.
            dialog->reject();
        });
        windowAction(&window, "actionBatchTranslation")->trigger();
    } else {
        translateThrough(&window, QStringLiteral("Open."), translateTo, true, false,
                         qPrintable(command));
    }
    // The flags are the subject here, so the result boxes are dropped unchecked.
    m_reporter->takePrompts();
    QString shown;
    for (MessageIterator it(model); *it; ++it)
        shown += (*it)->danger() ? QLatin1Char('!') : QLatin1Char('-');
    QCOMPARE(shown, flags);
}

void tst_TrWindowSearch::batchTranslationOffersTheOpenBooksInOpeningOrder()
{
    TrWindow window;
    window.show();
    open(window);
    // Two books of one file name in two folders, and a third opened last.
    const QList<std::pair<QString, Phrase>> books = {
        {QStringLiteral("b/words.qph"), Phrase(QStringLiteral("Open"), QStringLiteral("Auf"), {})},
        {QStringLiteral("a/words.qph"),
         Phrase(QStringLiteral("Bye"), QStringLiteral("Tschuess"), {})},
        {QStringLiteral("c/more.qph"),
         Phrase(QStringLiteral("Open file"), QStringLiteral("Datei oeffnen"), {})},
    };
    for (const auto &[name, phrase] : books) {
        QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(name).path()));
        PhraseBook book;
        book.phrases = {phrase};
        QVERIFY(book.save(m_dir->filePath(name)));
        // Queued right before its trigger, so that each book answers its own open dialog.
        m_reporter->answerOpen(m_dir->filePath(name));
        windowAction(&window, "actionOpenPhraseBook")->trigger();
    }
    m_reporter->takePrompts();

    QStringList offered;
    BatchTranslationDialog *shown = nullptr;
    QTimer::singleShot(0, &window, [&offered, &shown] {
        auto *dialog = qobject_cast<BatchTranslationDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Kept to compare the box's parent after the dialog has closed; describe() compares the
        // address and does not look into the object.
        shown = dialog;
        auto *list = child<QListView>(dialog, "phrasebookList");
        for (int row = 0; row < list->model()->rowCount(); ++row)
            offered << list->model()->index(row, 0).data().toString();
        // Row 2 is the book opened last, more.qph. Unchecking it also tests the order: had another
        // book been in that row, different messages would be translated.
        list->model()->setData(list->model()->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
        QTest::mouseClick(child<QPushButton>(dialog, "runButton"), Qt::LeftButton);
        dialog->reject();
    });
    windowAction(&window, "actionBatchTranslation")->trigger();
    // Opened as b, a, c, which is neither the order of the folders nor of the names. The first two
    // entries look alike, so the messages below have to show that both books were used.
    QCOMPARE(offered, (QStringList{"words.qph", "words.qph", "more.qph"}));
    QVERIFY(shown);
    QCOMPARE(describe(m_reporter->takePrompts(), shown),
             (QStringList{"information|Vernalix batch translator|Batch translated 2 entries"}));
    // "Auf" comes from the first book and "Tschuess" from the second, both marked finished. "Open
    // file" stays empty, as only the unchecked book has it.
    QCOMPARE(messageStates(*windowModel(&window)),
             (QStringList{"Auf+", "", "Schluessel+", "auf+", "Tschuess+"}));
}

// The command stays enabled; Run says what is missing and changes nothing.
void tst_TrWindowSearch::batchTranslationWithoutABookSaysSo()
{
    TrWindow window;
    window.show();
    open(window);
    QVERIFY(windowAction(&window, "actionBatchTranslation")->isEnabled());
    BatchTranslationDialog *shown = nullptr;
    // The dialog is modal here as well, so Run is clicked and the dialog closed from within its
    // event loop.
    QTimer::singleShot(0, &window, [&shown] {
        shown = qobject_cast<BatchTranslationDialog *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        QTest::mouseClick(child<QPushButton>(shown, "runButton"), Qt::LeftButton);
        shown->reject();
    });
    windowAction(&window, "actionBatchTranslation")->trigger();
    // Fails if the timer did not find the dialog, in which case the click was not made either.
    QVERIFY(shown);
    QCOMPARE(describe(m_reporter->takePrompts(), shown),
             (QStringList{"information|Vernalix batch translator|No phrase book is checked: open "
                          "a phrase book or check one first."}));
    QVERIFY(!windowModel(&window)->isModified());
}

// With the statistics shown, a request recounts once at its end, finished texts included.
void tst_TrWindowSearch::statisticsAreCountedOncePerRequest()
{
    TrWindow window;
    window.show();
    open(window);
    windowAction(&window, "actionStatistics")->trigger();
    // Set up after the statistics are switched on, so that a count made for showing them is not
    // recorded.
    QSignalSpy statistics(windowModel(&window), &MessageModel::statsChanged);

    makeCurrent(&window, QStringLiteral("0,1"));
    translateThrough(&window, QStringLiteral("open"), QStringLiteral("Zu"), false, true,
                     "translateAll");
    m_reporter->takePrompts();
    // Two messages were changed, both "Open" and "open", but the signal came once.
    QCOMPARE(statistics.size(), 1);
    // Finished: Zu, Schluessel, Zu: three words of 14 characters.
    const QList<QVariant> counts = statistics.takeFirst();
    // Value 3 is the number of words in the finished translations and value 4 their characters: 2
    // + 10 + 2 = 14. takeFirst() has emptied the spy, so the count after the batch run starts from
    // zero.
    QCOMPARE(counts.at(3).toInt(), 3);
    QCOMPARE(counts.at(4).toInt(), 14);

    auto *dialog = window.findChild<BatchTranslationDialog *>();
    PhraseBook book;
    book.phrases = {Phrase(QStringLiteral("Bye"), QStringLiteral("Tschuess"), QString()),
                    Phrase(QStringLiteral("Open file"), QStringLiteral("Datei"), QString())};
    dialog->setPhraseBooks({book});
    dialog->show();
    QTest::mouseClick(child<QPushButton>(dialog, "runButton"), Qt::LeftButton);
    m_reporter->takePrompts();
    QCOMPARE(statistics.size(), 1);
    // The batch run adds "Tschuess" and "Datei" to the three finished words, again with a single
    // signal for both.
    QCOMPARE(statistics.takeFirst().at(3).toInt(), 5);
}

int main(int argc, char **argv)
{
    return runWindowTest<tst_TrWindowSearch>(argc, argv);
}

#include "tst_trwindowsearch.moc"
