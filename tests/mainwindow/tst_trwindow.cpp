/*
 * Tests TrWindow as a user meets it: commands are triggered through its actions, and the results
 * are read from the title, status bar, menus, tree, editor and files on disk. A ScriptedReporter
 * answers the dialogs and keeps each as a prompt, so a test queues its answers, triggers a
 * command, then takes the prompts and compares them. init() gives each run empty settings, a new
 * folder and a new reporter; cleanup() fails it if a dialog was unexpected, an answer unused or a
 * prompt not taken. Small fixture files and position strings such as "2,1" keep the cases short.
 */
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/filesizelimit.h"
#include "common/testfiles.h"
#include "images/resources.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
#include "data/statusimages.h"
#include "data/translationstore.h"
#include "editor/editorpage.h"
#include "editor/sourcetextedit.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QDir>
#include <QtCore/QLibraryInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>

#include "editor/messageeditor.h"

#include <charconv>
#include <memory>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A source line is followed by its translation line, so the blank line after Quit is its empty
// translation and not a separator. That makes three messages, two of them translated, which is why
// the tests expect "3 source phrase(s) loaded." and the label " 2/3 ".
const QByteArray twoContexts =
    "// **** Menu\n"
    "Start\nLos\n"
    "Quit\n\n"
    "// **** Dialogue\n"
    "Hello\nHallo\n";

// Gives the first message a translation through the model, as an edit would.
void translateFirstMessage(QWidget *window, const QString &text)
{
    // Message 0 of context 0 is "Start" in most fixtures. The change goes past the editor, yet
    // marks the file as modified, so the title gets its star.
    QVERIFY(windowModel(window)->setTranslation(windowModel(window)->messageItemAt(0, 0), text));
}

// Display order: Menu (Start finished, Quit unfinished), Empty (no messages),
// Dialogue (Hello finished, Bye obsolete, Again unfinished).
const QByteArray navigationFile =
    "// **** Menu\n"
    "Start\nLos\n"
    "Quit\n\n"
    "// **** Empty\n"
    "QT_VERNALIX_INTERNAL_CONTEXT_COMMENT\n\n"
    "// **** Dialogue\n"
    "Hello\nHallo\n"
    "Bye\nTschuess\n"
    "Again\n\n";

// The navigation fixture without its empty context, whose pair a save must refuse.
const QByteArray savableNavigationFile = QByteArray(navigationFile).replace(
    "// **** Empty\nQT_VERNALIX_INTERNAL_CONTEXT_COMMENT\n\n", "");

// Loads the navigation fixture and makes "Bye" obsolete, which a .trs file cannot say.
void loadNavigationFixture(TrWindow &window, const QString &path)
{
    // The window loads the file first, so that its title, path and commands are those of an open
    // file. The same file is then read into a store, changed there and put into the window's model
    // under the same path.
    window.loadTranslationFile(path);
    TranslationStore store;
    QVERIFY(store.load(path));
    // The entry is a copy, so the changed type counts only once it is inserted again.
    for (TranslationEntry entry : store.messages()) {
        if (entry.sourceText == "Bye") {
            entry.type = TranslationEntry::Obsolete;
            store.insert(entry);
        }
    }
    QVERIFY(windowModel(&window)->loadStore(store, path));
}

// "context,message" of the current row, "context" for a context row, "" for none.
QString currentPosition(QWidget *window)
{
    // Without a name, findChild() gives the first tree it meets. The tests count on that being the
    // message tree, not the phrase list, which is a QTreeView as well;
    // firstStartSizesTheWindowAndShowsDefaults() checks the tree's dock.
    const QModelIndex current = window->findChild<QTreeView *>()->currentIndex();
    if (!current.isValid())
        return QString();
    if (!current.parent().isValid())
        return QString::number(current.row());
    return QStringLiteral("%1,%2").arg(current.parent().row()).arg(current.row());
}

QModelIndex positionIndex(QWidget *window, const QString &position)
{
    // The reverse of currentPosition(): "" gives an invalid index, "2" the third context's row and
    // "2,1" the second message in it. Skipping empty parts is what turns "" into no numbers rather
    // than one empty number. Column 1 is used for both kinds of row.
    MessageModel *model = windowModel(window);
    const QStringList numbers = position.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        return QModelIndex();
    if (numbers.size() == 1)
        return model->index(numbers.first().toInt(), 1);
    return model->modelIndex(numbers.first().toInt(), numbers.last().toInt(), 1);
}

QString shownSource(QWidget *window)
{
    // Several source views can exist; the first one found shows the source text of the current
    // message.
    return window->findChildren<SourceTextEdit *>().first()->toPlainText();
}

QTextEdit *translationField(QWidget *window)
{
    return window->findChild<QTextEdit *>(QStringLiteral("translation editor"));
}

QString statusText(QMainWindow *window)
{
    // currentMessage() returns the passing message only. The permanent label with the counts is a
    // widget in the bar and doesn't show up here.
    return window->statusBar()->currentMessage();
}

// The entries of the recent-files submenu as the File menu builds them.
QStringList recentMenu(QWidget *window)
{
    // The submenu is filled when the File menu is about to show, so the signal is emitted by hand
    // instead of opening the menu. The path is read from the action's data, because the visible
    // text has its '&' doubled.
    emit child<QMenu>(window, "menuFile")->aboutToShow();
    QStringList paths;
    for (QAction *entry : child<QMenu>(window, "menuRecentlyOpenedFiles")->actions())
        paths << entry->data().toString();
    return paths;
}

} // namespace

class tst_TrWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartSizesTheWindowAndShowsDefaults();
    void settingsRoundTripUnderTheirKeys();
    void menusHoldTheirCommands_data();
    void menusHoldTheirCommands();
    void openAsksToSaveFirst();
    void openLoadsAFile();
    void openReportsWhatCannotBeRead_data();
    void openReportsWhatCannotBeRead();
    void openWarnsOfWhatASaveWouldNotKeep();
    void openOfAFileWithoutContexts();
    void saveQuestion_data();
    void saveQuestion();
    void saveAndSaveAs_data();
    void saveAndSaveAs();
    void saveNamesTheMessageItCannotWrite_data();
    void saveNamesTheMessageItCannotWrite();
    void saveReportsWhyItFailed_data();
    void saveReportsWhyItFailed();
    void release_data();
    void release();
    void recentFilesKeepOrderAndLimit();
    void aHugeStoredRecentListShowsTen();
    void commandsWaitForARunningLoad();
    void auxiliarySourceShowsItsTranslation();
    void auxiliarySourceThatIsNotOpened_data();
    void auxiliarySourceThatIsNotOpened();

    void navigation_data();
    void navigation();
    void nextUnfinishedKeepsTheOnlyUnfinishedMessage();
    void doneAndNext();
    void doneAndNextShortcuts_data();
    void doneAndNextShortcuts();
    void clickInStatusColumnTogglesFinished_data();
    void clickInStatusColumnTogglesFinished();
    void editsFollowTheMessageThroughAReset_data();
    void editsFollowTheMessageThroughAReset();
    void translatingEndToEnd();

    void validationOnLoadAndWhenShown();
    void verboseCheckWritesTheReasonOrClearsTheBar();
    void switchesRevalidateQuietly();
    void switchesTellTheCurrentMessagesVerdictAnew_data();
    void switchesTellTheCurrentMessagesVerdictAnew();
    void openPhraseBook_data();
    void openPhraseBook();
    void openingTheSameBookAgain();
    void openPhraseBookStartsInAFolderThatExists();
    void namesWithAmpersandsShowAsTheyAre();
    void newPhraseBook_data();
    void newPhraseBook();
    void newPhraseBookAsksAgainWhileTheFileExists();
    void newPhraseBookReportsWhatCannotBeWritten();
    void closePhraseBookLeavesAllThreeMenus();
    void suggestionsFollowTheOpeningOrder_data();
    void suggestionsFollowTheOpeningOrder();
    void phraseBookChangesRevalidate();
    void phraseListEmptiesWithTheMessage();

private:
    QString writeBook(const QString &name, const QList<Phrase> &phrases);
    QString writeFile(const QString &name, const QByteArray &bytes = twoContexts);

    // Recreated for each test function and each data row, so files written by one case are not
    // seen by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the dialogs of every window a test makes. It has to exist before the first command
    // that may ask something.
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void tst_TrWindow::init()
{
    // A TrWindow reads its settings when it is made and writes them when it goes. Without this,
    // recent files, toolbars and validator switches would carry over from test to test.
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_reporter = std::make_unique<ScriptedReporter>();
}

void tst_TrWindow::cleanup()
{
    // The state is copied out and both objects are dropped before anything is checked, because a
    // failing QVERIFY returns at once and would leave them in place. An untaken prompt fails the
    // test even if the dialog was expected; its text is printed first, to show which one it was.
    const QStringList unexpected = m_reporter->unexpected();
    const int unanswered = m_reporter->unanswered();
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    m_dir.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
    QCOMPARE(unanswered, 0);
    for (const auto &prompt : prompts)
        qWarning() << "unchecked prompt" << prompt.kind << prompt.text;
    QVERIFY(prompts.isEmpty());
}

QString tst_TrWindow::writeFile(const QString &name, const QByteArray &bytes)
{
    // Ends the program if the file can't be written: QVERIFY returns nothing and so can't be used
    // in a function with a result. The path returned is the full one, as the tests compare it with
    // titles and messages.
    const QString path = m_dir->filePath(name);
    if (!writeTestFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_TrWindow::firstStartSizesTheWindowAndShowsDefaults()
{
    TrWindow window;
    // The first size is 1000 by 800, or the desktop less 30 pixels where that is smaller, each
    // dimension on its own. A desktop of 1920 by 1080 gives 1000 by 800, one of 800 by 600 gives
    // 770 by 570.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(window.size(), QSize(qMin(desktop.width() - 30, 1000), qMin(desktop.height() - 30, 800)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic)"));
    // All four checks are on when the settings say nothing of them.
    for (const char *name : {"actionAccelerators", "actionEndingPunctuation",
                             "actionPhraseMatches", "actionPlaceMarkerMatches"})
        QVERIFY2(windowAction(&window, name)->isChecked(), name);

    QStringList shown;
    QStringList toolbarMenu;
    // The menu lists a toggle for each toolbar, shown or hidden, in this order.
    for (QAction *toggle : child<QMenu>(&window, "menuToolbars")->actions())
        toolbarMenu << toggle->text();
    QCOMPARE(toolbarMenu, (QStringList{"File", "Edit", "Translation", "Validation", "Help"}));
    for (const char *name : {"FileToolbar", "EditToolbar", "TranslationToolbar",
                             "ValidationToolbar", "HelpToolbar"}) {
        auto *toolbar = window.findChild<QToolBar *>(QLatin1String(name));
        QVERIFY2(toolbar, name);
        if (toolbar->isVisible())
            shown << toolbar->objectName();
    }
    // The edit and help toolbars exist but start hidden, so their toggles are the only way to
    // notice them. Visibility can be asked here because the window itself is shown.
    QCOMPARE(shown, (QStringList{"FileToolbar", "TranslationToolbar", "ValidationToolbar"}));

    QStringList views;
    // A dock widget is the parent of its own toggle action, so the parent's object name tells
    // which dock an entry stands for.
    for (QAction *toggle : child<QMenu>(&window, "menuViewViews")->actions())
        views << toggle->parent()->objectName();
    QCOMPARE(views, (QStringList{"ContextDockWidget", "PhrasesDockwidget"}));

    QStringList enabled;
    // Takes every action whose object name starts with "action", wherever it hangs in the window.
    // Both lists are sorted, so the order of the search doesn't matter. A new command that is
    // enabled without an open file has to be added to the expected list.
    for (QAction *candidate : window.findChildren<QAction *>()) {
        if (candidate->objectName().startsWith(QLatin1String("action")) && candidate->isEnabled())
            enabled << candidate->objectName();
    }
    enabled.sort();
    QStringList expected{"actionNew", "actionOpen", "actionExit", "actionNewPhraseBook",
                         "actionOpenPhraseBook", "actionOpenAltSource", "actionDisplayGuesses",
                         "actionStatistics", "actionManual", "actionAbout", "actionAboutQt",
                         "actionWhatsThis", "actionFile", "actionEdit", "actionTranslation",
                         "actionValidation", "actionHelp"};
    expected.sort();
    QCOMPARE(enabled, expected);

    // Return and the keypad's Enter are different keys to Qt, so the command carries both.
    QCOMPARE(windowAction(&window, "actionDoneAndNext")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Return),
                                  QKeySequence(Qt::CTRL | Qt::Key_Enter)}));
    QCOMPARE(windowAction(&window, "actionOpen")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QVERIFY(!windowAction(&window, "actionOpen")->icon().isNull());
    QVERIFY(!window.windowIcon().isNull());
    // With no recent files the submenu is empty and disabled. recentMenu() emits the signal that
    // brings it up to date, so it has to run before the enabled state is read.
    QVERIFY(recentMenu(&window).isEmpty());
    QVERIFY(!child<QMenu>(&window, "menuRecentlyOpenedFiles")->isEnabled());

    auto *tree = window.findChild<QTreeView *>();
    // Fixes the assumption of the helpers above that the first tree found is the message tree.
    QCOMPARE(tree->parent()->objectName(), QStringLiteral("ContextDockWidget"));
    QCOMPARE(tree->header()->count(), 3);
    QCOMPARE(tree->header()->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(tree->header()->sectionResizeMode(2), QHeaderView::Stretch);
    QVERIFY(tree->allColumnsShowFocus());
    QVERIFY(tree->isSortingEnabled());
}

void tst_TrWindow::settingsRoundTripUnderTheirKeys()
{
    const QString first = writeFile(QStringLiteral("first.trs"));
    const QString second = writeFile(QStringLiteral("second.trs"));
    {
        // The inner block ends the window's life, and that is when its settings are written.
        // Reading them while it still lived would find the old state.
        TrWindow window;
        window.show();
        window.loadTranslationFile(first);
        window.loadTranslationFile(second);
        windowAction(&window, "actionEndingPunctuation")->setChecked(false);
        window.findChild<QToolBar *>(QStringLiteral("ValidationToolbar"))->hide();
        window.findChild<QToolBar *>(QStringLiteral("HelpToolbar"))->show();
    }
    QSettings settings;
    QStringList keys = settings.allKeys();
    keys.sort();
    // The complete list of keys is compared, so a setting added, dropped or renamed fails here.
    // The names are what stored settings of users depend on.
    QCOMPARE(keys, (QStringList{"4.3/Geometry/WindowGeometry", "4.3/MainWindowState",
                                "4.3/RecentlyOpenedFiles", "4.3/Validators/Accelerator",
                                "4.3/Validators/EndingPunctuation", "4.3/Validators/PhraseMatch",
                                "4.3/Validators/PlaceMarkers"}));
    // The file loaded last comes first.
    QCOMPARE(settings.value("4.3/RecentlyOpenedFiles").toStringList(), (QStringList{second, first}));
    QCOMPARE(settings.value("4.3/Validators/EndingPunctuation").toBool(), false);
    QCOMPARE(settings.value("4.3/Validators/PlaceMarkers").toBool(), true);

    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The second window starts from the stored values: the check switched off stays off, another
    // stays on, and the two toolbars have swapped their default visibility.
    QVERIFY(!windowAction(&window, "actionEndingPunctuation")->isChecked());
    QVERIFY(windowAction(&window, "actionAccelerators")->isChecked());
    QVERIFY(!window.findChild<QToolBar *>(QStringLiteral("ValidationToolbar"))->isVisible());
    QVERIFY(window.findChild<QToolBar *>(QStringLiteral("HelpToolbar"))->isVisible());
    QCOMPARE(recentMenu(&window), (QStringList{second, first}));
}

void tst_TrWindow::menusHoldTheirCommands_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries"); // "|" is a separator
    // The first row is the menu bar itself, whose entries are the menus' object names. The other
    // rows name a menu and list its commands from top to bottom.
    QTest::newRow("bar") << "menubar"
                         << QStringList{"menuFile", "menuEdit", "menuTranslation", "menuValidation",
                                        "menuPhrases", "menuTools", "menuView", "menuHelp"};
    QTest::newRow("file") << "menuFile"
                          << QStringList{"actionOpen", "|", "actionSave", "actionSaveAs",
                                         "actionRelease", "actionReleaseAs", "|", "actionPrint",
                                         "|", "menuRecentlyOpenedFiles", "|", "actionExit"};
    QTest::newRow("edit") << "menuEdit"
                          << QStringList{"actionUndo", "actionRedo", "|", "actionCut", "actionCopy",
                                         "actionPaste", "actionSelectAll", "|", "actionFind",
                                         "actionFindNext", "actionSearchAndTranslate",
                                         "actionTranslationFileSettings"};
    QTest::newRow("translation") << "menuTranslation"
                                 << QStringList{"actionPrevUnfinished", "actionNextUnfinished",
                                                "actionPrev", "actionNext", "actionDoneAndNext",
                                                "actionBeginFromSource"};
    QTest::newRow("phrases") << "menuPhrases"
                             << QStringList{"actionNewPhraseBook", "actionOpenPhraseBook",
                                            "menuClosePhraseBook", "|", "menuEditPhraseBook",
                                            "menuPrintPhraseBook", "|", "actionOpenAltSource",
                                            "actionResetAltSource"};
    QTest::newRow("tools") << "menuTools" << QStringList{"actionBatchTranslation", "actionPreviewForm"};
    QTest::newRow("view") << "menuView"
                          << QStringList{"actionRevertSorting", "actionDisplayGuesses",
                                         "actionStatistics", "|", "menuToolbars", "menuViewViews"};
    QTest::newRow("help") << "menuHelp"
                          << QStringList{"actionManual", "actionAbout", "actionAboutQt",
                                         "actionWhatsThis"};
}

void tst_TrWindow::menusHoldTheirCommands()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    TrWindow window;
    // The menu bar and the menus are all widgets with actions, so one search by object name serves
    // every row.
    QWidget *holder = window.findChild<QWidget *>(menu);
    QVERIFY(holder);
    QStringList names;
    for (QAction *entry : holder->actions()) {
        // An entry that opens a submenu is reported by the submenu's name, since its action need
        // not have one of its own. Separators are kept, so moving a command to another group fails
        // the test.
        if (entry->isSeparator())
            names << QStringLiteral("|");
        else if (entry->menu())
            names << entry->menu()->objectName();
        else
            names << entry->objectName();
    }
    QCOMPARE(names, entries);
}

void tst_TrWindow::openAsksToSaveFirst()
{
    const QString path = writeFile(QStringLiteral("game.trs"));
    TrWindow window;
    window.loadTranslationFile(path);
    translateFirstMessage(&window, QStringLiteral("Anfang"));

    // Cancel: no file dialog.
    m_reporter->answerQuestion(Reporter::Cancel);
    windowAction(&window, "actionOpen")->trigger();
    // Taking the prompts also empties the list, so the next call counts only what came after this
    // one.
    auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("question"));

    // No: the dialog comes, and a cancelled one keeps the changes in the window.
    m_reporter->answerQuestion(Reporter::No);
    m_reporter->answerOpen(QString());
    windowAction(&window, "actionOpen")->trigger();
    prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(1).kind, QStringLiteral("open"));
    // The star shows that the edit is still there unsaved, and the file on disk is untouched.
    // Answering No gives up the changes only once another file really replaces them.
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(readTestFile(path), twoContexts);
}

void tst_TrWindow::openLoadsAFile()
{
    const QString path = writeFile(QStringLiteral("game.trs"));
    TrWindow window;
    window.show();
    m_reporter->answerOpen(path);
    windowAction(&window, "actionOpen")->trigger();

    const auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("open"));
    // A file dialog's prompt text is its starting path, a '|' and the filter. Nothing has been
    // opened yet, so the part before the '|' is empty.
    QCOMPARE(prompts.first().text, QStringLiteral("|VEK translation source (*.trs);;All files (*)"));

    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic) - %1").arg(path));
    // The count takes in every message, translated or not: Start, Quit and Hello.
    QCOMPARE(statusText(&window), QStringLiteral("3 source phrase(s) loaded."));
    auto *tree = window.findChild<QTreeView *>();
    QCOMPARE(tree->model()->rowCount(), 2);
    for (const char *name : {"actionSave", "actionSaveAs", "actionRelease", "actionFind",
                             "actionSearchAndTranslate", "actionBatchTranslation",
                             "actionTranslationFileSettings", "actionPreviewForm",
                             "actionNextUnfinished", "actionNext", "actionRevertSorting"})
        QVERIFY2(windowAction(&window, name)->isEnabled(), name);
    // A file is open but no message is current, so there is nothing that could be marked done.
    for (const char *name : {"actionFindNext", "actionDoneAndNext", "actionReleaseAs"})
        QVERIFY2(!windowAction(&window, name)->isEnabled(), name);
    // The label holds finished and total messages. It is found by its text among the bar's labels,
    // spaces included, so no object name is needed.
    const QList<QLabel *> labels = window.statusBar()->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel *label) { return label->text() == QLatin1String(" 2/3 "); }));
    QCOMPARE(recentMenu(&window), QStringList{path});

    // Opening again asks for a file starting at the open one; cancelling changes nothing.
    m_reporter->answerOpen(QString());
    windowAction(&window, "actionOpen")->trigger();
    // The first section before the '|' is where the dialog starts, which is now the open file.
    QCOMPARE(m_reporter->takePrompts().first().text.section(QLatin1Char('|'), 0, 0), path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic) - %1").arg(path));
}

void tst_TrWindow::openReportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing.trs") << "The file does not exist.";
    QTest::newRow("directory") << QStringLiteral("folder.trs") << "It is a folder, not a file.";
    QTest::newRow("no permission") << QStringLiteral("locked.trs")
                                   << "The file cannot be read: Permission denied.";
    // Opens, but no byte of it can be read.
    QTest::newRow("read fails") << QStringLiteral("memory.trs")
                                << "Reading the file failed: Input/output error.";
}

void tst_TrWindow::openReportsWhatCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Every obstacle is set up for each row, and the row's name picks the one that is opened: a
    // folder, a file without any permission, a link whose target can't be read, or nothing at all
    // for missing.trs.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.trs")));
    const QString good = writeFile(QStringLiteral("good.trs"));
    QVERIFY(QFile::setPermissions(writeFile(QStringLiteral("locked.trs")), {}));
    // On Linux a process may open its own memory file, but a read at offset 0 fails with an
    // input/output error. This gives a failure after a successful open, which permissions or a
    // missing file can't.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), m_dir->filePath("memory.trs")));
    const QString bad = m_dir->filePath(name);

    TrWindow window;
    window.loadTranslationFile(good);
    const QString title = window.windowTitle();
    {
        // Root reads any file; as another user the permission counts.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner
                                                         | QFile::ExeOwner | QFile::ExeGroup
                                                         | QFile::ExeOther));
        // Only the row about permission needs another user, and only when the tests run as root. A
        // normal user is already refused.
        const bool asOther = geteuid() == 0 && name == QLatin1String("locked.trs");
        if (asOther) {
            // Only the effective user changes. The real user stays root, which is what allows the
            // way back below. The folder was opened for passing through just before, because a
            // temporary folder is otherwise closed to other users and the wrong step would fail.
            QCOMPARE(seteuid(65534), 0);
            // In a chroot whose root only its owner may enter, no other user reaches any file.
            if (faccessat(AT_FDCWD, QFile::encodeName(m_dir->path()).constData(), X_OK,
                          AT_EACCESS) != 0) {
                // Root has to be restored before QSKIP, which leaves the function at once;
                // otherwise the following tests would run as the other user. AT_EACCESS above
                // makes the check use the effective user, where a plain access check would ask for
                // the real one.
                QCOMPARE(seteuid(0), 0);
                prctl(PR_SET_DUMPABLE, 1);
                QSKIP("another user cannot reach the test folder here");
            }
        }
        window.loadTranslationFile(bad);
        if (asOther) {
            QCOMPARE(seteuid(0), 0);
            // A change of user makes the process undumpable, which the leak checker needs.
            prctl(PR_SET_DUMPABLE, 1);
        }
    }

    const auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts.first().text, QStringLiteral("Cannot open '%1'.\n%2").arg(bad, reason));
    // A failed open leaves the earlier file in place: its title, its two contexts and its entry in
    // the recent list remain, and the failed path isn't added.
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(statusText(&window), QString());
    QCOMPARE(window.findChild<QTreeView *>()->model()->rowCount(), 2);
    QCOMPARE(recentMenu(&window), QStringList{good});
}

// Once the file is open, one box says all that a save would not keep.
void tst_TrWindow::openWarnsOfWhatASaveWouldNotKeep()
{
    // The text has no context line, so both Start pairs fall into the context "". The second pair
    // repeats the source with another translation and wins, leaving Anfang. The two blank lines
    // then end the data before Help is reached. Each of these three facts gives one line of the
    // box.
    const QString path = writeFile(QStringLiteral("odd.trs"), "Start\nLos\nStart\nAnfang\n\n\nHelp\n");
    TrWindow window;
    window.loadTranslationFile(path);
    const auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts.first().parent, &window);
    QCOMPARE(prompts.first().text,
             QStringLiteral("'%1' was opened, but saving will rewrite it in the translation format:\n"
                            "It does not start like a translation file.\n"
                            "Text follows the two blank lines that end the data; it was not read.\n"
                            "Context \"\", source text \"Start\": it appears more than once with "
                            "other translations; the one kept is \"Anfang\".")
                 .arg(path));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic) - %1").arg(path));
    // Two pairs were read, but the repeated source leaves one message.
    QCOMPARE(windowModel(&window)->messageCount(), 1);
    QCOMPARE(recentMenu(&window), QStringList{path});
}

void tst_TrWindow::openOfAFileWithoutContexts()
{
    // A pair with no context line before it, in a file without the .trs ending, loads as an empty
    // translation. No box is taken in this test, so cleanup() also makes sure that none came.
    const QString empty = writeFile(QStringLiteral("notes.txt"), "Start\nLos\n");
    TrWindow window;
    window.loadTranslationFile(empty);
    QCOMPARE(statusText(&window), QStringLiteral("0 source phrase(s) loaded."));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic) - %1").arg(empty));
    // These commands need at least one message to work on, so an open file alone doesn't enable
    // them.
    for (const char *name : {"actionFind", "actionSearchAndTranslate", "actionBatchTranslation",
                             "actionTranslationFileSettings", "actionNext", "actionPrev",
                             "actionNextUnfinished"})
        QVERIFY2(!windowAction(&window, name)->isEnabled(), name);
    // Saving depends on the open file, not on its contents, and the file counts as opened in the
    // recent list too.
    QVERIFY(windowAction(&window, "actionSave")->isEnabled());
    QCOMPARE(recentMenu(&window), QStringList{empty});
}

void tst_TrWindow::saveQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Yes closes the window only if the save worked. No closes without writing, Cancel neither
    // writes nor closes.
    QTest::newRow("yes") << int(Reporter::Yes) << false << true << true;
    QTest::newRow("yes, save fails") << int(Reporter::Yes) << true << false << false;
    QTest::newRow("no") << int(Reporter::No) << false << true << false;
    QTest::newRow("cancel") << int(Reporter::Cancel) << false << false << false;
}

void tst_TrWindow::saveQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    const QString path = writeFile(QStringLiteral("game.trs"));
    TrWindow window;
    window.show();
    window.loadTranslationFile(path);
    translateFirstMessage(&window, QStringLiteral("Anfang"));
    if (saveFails) // a folder in its place: nothing can be written there, not even by root
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));

    m_reporter->answerQuestion(Reporter::Answer(answer));
    QCOMPARE(window.close(), closes);
    const auto prompts = m_reporter->takePrompts();
    // A failed save adds a warning after the question, so this row has two prompts.
    QCOMPARE(prompts.size(), saveFails ? 2 : 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("question"));
    QCOMPARE(prompts.first().title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts.first().text, QStringLiteral("Do you want to save '%1'?").arg(path));
    if (saveFails)
        QVERIFY(prompts.at(1).text.startsWith(QStringLiteral("Cannot save '%1'.\n").arg(path)));
    else
        QCOMPARE(readTestFile(path).contains("Anfang"), saved);
    // Whether the window went away has to agree with what close() answered.
    QCOMPARE(window.isVisible(), !closes);

    // Unchanged files close without a question.
    if (!closes) {
        // What stands at the path is a file after Cancel and a folder after the failed save, so
        // one of the two calls removes it. Loading another file then replaces the edited one
        // without asking, as the question belongs to the commands and to closing. The next close
        // must succeed without a prompt, or cleanup() fails.
        QVERIFY(QFile::remove(path) || QDir().rmdir(path));
        window.loadTranslationFile(writeFile(QStringLiteral("other.trs")));
        QVERIFY(window.close());
    }
}

void tst_TrWindow::saveAndSaveAs_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("written");
    // The ending decides whether Save As writes at all; a name without .trs is refused, not
    // completed.
    QTest::newRow("with .trs") << QStringLiteral("copy.trs") << true;
    QTest::newRow("without .trs") << QStringLiteral("copy.txt") << false;
}

void tst_TrWindow::saveAndSaveAs()
{
    QFETCH(QString, newName);
    QFETCH(bool, written);

    const QString path = writeFile(QStringLiteral("game.trs"));
    const QString target = m_dir->filePath(newName);
    TrWindow window;
    window.loadTranslationFile(path);
    translateFirstMessage(&window, QStringLiteral("Anfang"));
    QVERIFY(window.windowTitle().endsWith(path + QLatin1Char('*')));

    // Save writes to the open path without a dialog, and the star goes from the title. The title
    // is compared by its end, so a star left behind would be noticed.
    windowAction(&window, "actionSave")->trigger();
    QVERIFY(readTestFile(path).contains("Anfang"));
    QCOMPARE(statusText(&window), QStringLiteral("File saved."));
    QVERIFY(window.windowTitle().endsWith(path));

    // A second edit makes the two files differ: Beginn may reach the new file but not the old one.
    translateFirstMessage(&window, QStringLiteral("Beginn"));
    m_reporter->answerSave(target);
    windowAction(&window, "actionSaveAs")->trigger();
    auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.first().kind, QStringLiteral("save"));
    QCOMPARE(prompts.first().text, path + QLatin1String("|VEK translation source (*.trs);;All files (*)"));
    QCOMPARE(QFileInfo::exists(target), written);
    // Save As must leave the old file with the text of the last save, whether the new name was
    // accepted or not.
    QVERIFY(!readTestFile(path).contains("Beginn"));
    if (written) {
        QCOMPARE(prompts.size(), 1);
        QVERIFY(readTestFile(target).contains("Beginn"));
        QVERIFY(window.windowTitle().endsWith(target));
    } else {
        QCOMPARE(prompts.size(), 2);
        QCOMPARE(prompts.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(prompts.at(1).text,
                 QStringLiteral("Cannot save '%1'.\nThe file name does not end with \".trs\".")
                     .arg(target));
        // The refused name is not taken: the title, Save and Release keep the old one.
        QVERIFY(window.windowTitle().endsWith(path + QLatin1Char('*')));
        windowAction(&window, "actionSave")->trigger();
        QVERIFY(readTestFile(path).contains("Beginn"));
        QCOMPARE(statusText(&window), QStringLiteral("File saved."));
        // The release looks for the compiler on PATH, so PATH holds just the test compiler's
        // folder for that one command and is put back at once. The result is game.tra, named after
        // the old path and not after the refused copy.txt.
        const QByteArray compilerPath = qgetenv("PATH");
        qputenv("PATH", VEKBUILD_DIR);
        windowAction(&window, "actionRelease")->trigger();
        qputenv("PATH", compilerPath);
        QCOMPARE(statusText(&window), QStringLiteral("File created."));
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("game.tra"))));
    }
    QVERIFY(m_reporter->takePrompts().isEmpty());

    // A cancelled dialog changes nothing.
    const QString kept = written ? target : path;
    // In both rows the last state is a saved one, under the new name or the old. The title
    // therefore has to end with that path and no star.
    m_reporter->answerSave(QString());
    windowAction(&window, "actionSaveAs")->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QVERIFY(window.windowTitle().endsWith(kept));
}

void tst_TrWindow::saveNamesTheMessageItCannotWrite_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("reason");
    // The format has one line for a translation, so a line feed inside it would start a new source
    // line when read back. The other row uses the euro sign, U+20AC, which has no place in
    // ISO-8859-1.
    QTest::newRow("line feed") << QStringLiteral("Erste Zeile\nzweite Zeile")
                               << QStringLiteral("line break");
    QTest::newRow("outside ISO-8859-1") << QStringLiteral("Los \u20ac") << QStringLiteral("ISO-8859-1");
}

void tst_TrWindow::saveNamesTheMessageItCannotWrite()
{
    QFETCH(QString, translation);
    QFETCH(QString, reason);
    const QString path = writeFile(QStringLiteral("game.trs"));
    TrWindow window;
    window.loadTranslationFile(path);
    translateFirstMessage(&window, translation);
    windowAction(&window, "actionSave")->trigger();

    const auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    // The first line names the file. The second has to lead the user to the message: its context,
    // its source text and the reason, in whatever wording.
    const QStringList lines = prompts.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Cannot save '%1'.").arg(path));
    QVERIFY2(lines.at(1).contains(QLatin1String("Menu")) && lines.at(1).contains(QLatin1String("Start"))
                 && lines.at(1).contains(reason),
             qPrintable(lines.at(1)));
    // Refusing one message means that nothing of the file is written. The edit stays in the
    // window, still marked as unsaved.
    QCOMPARE(readTestFile(path), twoContexts);
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
}

void tst_TrWindow::saveReportsWhyItFailed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure"); // how the save is kept from succeeding
    QTest::addColumn<QString>("reason");  // the report's second line
    // The 400 pairs make a file of 11103 bytes: 13 for the context line, 25 for each pair and 1090
    // for the digits of the numbers. That is well above the limit of 4096 bytes set in the test.
    QByteArray many = "// **** Menu\n";
    for (int i = 0; i < 400; ++i)
        many += "Source text " + QByteArray::number(i) + "\nTranslation\n";
    QTest::newRow("file too large") << many << "size limit" << "Writing the file failed: File too large.";
    // The reason texts end with the system's own error message, so the rows tell a refused folder
    // from a path that leads through a file.
    QTest::newRow("no permission") << twoContexts << "read-only folder"
                                   << "The file cannot be written: Permission denied.";
    QTest::newRow("folder is a file") << twoContexts << "save as inside a file"
                                      << "The file cannot be written: Not a directory.";
    // The model takes such a pair for a context comment, which the file cannot hold.
    QTest::newRow("pair with the context-comment source")
        << QByteArray("// **** Menu\nStart\nLos\nQT_VERNALIX_INTERNAL_CONTEXT_COMMENT\nx\n") << ""
        << "Context \"Menu\", source text \"QT_VERNALIX_INTERNAL_CONTEXT_COMMENT\": the source text "
           "is the editor's own mark of a context comment, so the pair would be lost.";
}

void tst_TrWindow::saveReportsWhyItFailed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    const QString path = writeFile(QStringLiteral("game.trs"), file);
    TrWindow window;
    window.loadTranslationFile(path);
    // The fixtures load without a complaint; what follows is the save's doing alone.
    QVERIFY(m_reporter->takePrompts().isEmpty());
    QString target = path;

    if (failure == QLatin1String("size limit")) {
        // The limit object lives to the end of this block, so the reading and checking further
        // down are not affected by it. If the limit could not be set, the save would succeed and
        // the test would mislead, hence the check.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        windowAction(&window, "actionSave")->trigger();
    } else if (failure == QLatin1String("read-only folder")) {
        // Root writes anywhere; as another user the folder's permission counts.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                         | QFile::ExeGroup | QFile::ReadOther
                                                         | QFile::ExeOther));
        // The user is changed just around the save. The folder may be read and entered by others
        // but written by nobody, so the file in it can still be read while a save is refused.
        const bool root = geteuid() == 0;
        if (root)
            QCOMPARE(seteuid(65534), 0);
        windowAction(&window, "actionSave")->trigger();
        if (root) {
            QCOMPARE(seteuid(0), 0);
            prctl(PR_SET_DUMPABLE, 1);
        }
        // The folder gets its write permission back, without which a normal user could not remove
        // its contents at the end of the test.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner
                                                         | QFile::ExeOwner));
    } else if (failure == QLatin1String("save as inside a file")) {
        // The name ends with .trs, so it passes the check of the ending; the failure comes from
        // game.trs being a file where a folder is needed.
        target = path + QLatin1String("/inside.trs");
        m_reporter->answerSave(target);
        windowAction(&window, "actionSaveAs")->trigger();
    } else {
        windowAction(&window, "actionSave")->trigger();
    }

    auto prompts = m_reporter->takePrompts();
    // Save As shows its dialog first. That prompt is dropped, so that the same checks serve all
    // rows.
    if (target != path)
        QCOMPARE(prompts.takeFirst().kind, QStringLiteral("save"));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompts.first().text, QStringLiteral("Cannot save '%1'.\n%2").arg(target, reason));
    // The old contents survive every kind of failure, including the one where writing breaks off
    // in the middle. The listing shows that no partial or temporary file stays behind either.
    QCOMPARE(readTestFile(path), file);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"game.trs"});
}

void tst_TrWindow::release_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("compiler"); // "ok", "missing", "broken", "fails" or "crashes"
    QTest::addColumn<QString>("released");    // empty when the release fails
    QTest::addColumn<QString>("reason");      // %1: the compiler's path
    // The last .trs is replaced by .tra, and just the last: game.trs.trs becomes game.trs.tra.
    QTest::newRow("trs") << QStringLiteral("game.trs") << QByteArray("ok") << QStringLiteral("game.tra")
                         << QString();
    QTest::newRow("trs twice in the name") << QStringLiteral("game.trs.trs") << QByteArray("ok")
                                           << QStringLiteral("game.trs.tra") << QString();
    // The stand-in finds no game.TRS.trs and says so with its code.
    QTest::newRow("other case") << QStringLiteral("game.TRS") << QByteArray("ok") << QString()
                                << "\"%1\" ended with the exit code 66.";
    // When no compiler is found the box gives its bare name, as there is no path to tell. The
    // later rows name the full path of the program that was found.
    QTest::newRow("no compiler") << QStringLiteral("game.trs") << QByteArray("missing") << QString()
                                 << "\"vekbuild.exe\" was not found on the program search path.";
    QTest::newRow("compiler cannot start")
        << QStringLiteral("game.trs") << QByteArray("broken") << QString()
        << "\"%1\" could not be started: execvp: No such file or directory.";
    QTest::newRow("compiler fails") << QStringLiteral("game.trs") << QByteArray("fails") << QString()
                                    << "\"%1\" ended with the exit code 3.";
    QTest::newRow("compiler crashes") << QStringLiteral("game.trs") << QByteArray("crashes")
                                      << QString() << "\"%1\" crashed.";
}

void tst_TrWindow::release()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, compiler);
    QFETCH(QString, released);
    QFETCH(QString, reason);

    const QString path = writeFile(name);
    // An executable whose interpreter does not exist: found, but it cannot start.
    const QString brokenDir = m_dir->filePath(QStringLiteral("broken"));
    // The broken program is prepared for every row but lies in a folder of its own, so it matters
    // only when PATH points there. The missing interpreter makes the system report "No such file
    // or directory" although the script itself exists.
    QVERIFY(QDir().mkdir(brokenDir));
    QVERIFY(writeTestFile(brokenDir + "/vekbuild.exe", "#!/nonexistent/interpreter\n"));
    QVERIFY(QFile::setPermissions(brokenDir + "/vekbuild.exe", QFile::ReadOwner | QFile::ExeOwner));
    // PATH is reduced to a single folder, so a compiler installed elsewhere on the machine can't
    // be picked up by chance.
    QString compilerDir = QStringLiteral(VEKBUILD_DIR);
    if (compiler == "missing")
        compilerDir = QStringLiteral("/nonexistent");
    else if (compiler == "broken")
        compilerDir = brokenDir;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(compilerDir));
    // The variables reach the test compiler through the inherited environment and tell it to fail
    // or crash.
    if (compiler == "fails")
        qputenv("VEKBUILD_EXIT", "3");
    if (compiler == "crashes")
        qputenv("VEKBUILD_CRASH", "1");
    TrWindow window;
    window.loadTranslationFile(path);
    windowAction(&window, "actionRelease")->trigger();
    // The environment is restored right after the command, before any check can leave the
    // function, so a failing row doesn't disturb the next one.
    qputenv("PATH", oldPath);
    qunsetenv("VEKBUILD_EXIT");
    qunsetenv("VEKBUILD_CRASH");

    // The expected name is worked out from the row's name. The comparison of the ending minds
    // case, so game.TRS isn't shortened but becomes game.TRS.tra.
    const QString expectedName = name.endsWith(QLatin1String(".trs"))
        ? m_dir->filePath(name.chopped(4) + QLatin1String(".tra"))
        : m_dir->filePath(name + QLatin1String(".tra"));
    const auto prompts = m_reporter->takePrompts();
    if (released.isEmpty()) {
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
        QCOMPARE(prompts.first().text,
                 QStringLiteral("Cannot save '%1'.\n").arg(expectedName)
                     + reason.arg(compilerDir + QStringLiteral("/vekbuild.exe")));
        // The old message may still stand in the bar, but success must not be claimed.
        QVERIFY(statusText(&window) != QLatin1String("File created."));
    } else {
        // Checks the row against the rule above, so a mistake in the data doesn't pass unseen.
        QCOMPARE(m_dir->filePath(released), expectedName);
        QVERIFY(prompts.isEmpty());
        QCOMPARE(statusText(&window), QStringLiteral("File created."));
        QVERIFY(QFileInfo::exists(expectedName));
    }
}

void tst_TrWindow::recentFilesKeepOrderAndLimit()
{
    // Twelve files for a list of ten: eleven are loaded one after the other and the last is kept
    // for the second part.
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << writeFile(QStringLiteral("file%1.trs").arg(i));
    {
        TrWindow window;
        for (int i = 0; i < 11; ++i)
            window.loadTranslationFile(paths.at(i));
        QStringList newestFirst;
        // After loading 0 to 10 the list runs from 10 down to 1, and file 0 has dropped out.
        for (int i = 10; i > 0; --i)
            newestFirst << paths.at(i);
        QCOMPARE(recentMenu(&window), newestFirst);
        QVERIFY(child<QMenu>(&window, "menuRecentlyOpenedFiles")->isEnabled());

        // A file already listed stays where it is.
        window.loadTranslationFile(paths.at(5));
        QCOMPARE(recentMenu(&window), newestFirst);

        // Choosing an entry loads it.
        QAction *entry = child<QMenu>(&window, "menuRecentlyOpenedFiles")->actions().at(3);
        // The entries are 10, 9, 8 and 7, so the one at index 3 opens file 7.
        entry->trigger();
        QVERIFY(window.windowTitle().endsWith(paths.at(7)));
    }
    // A longer list from the settings is cut to the newest ten when read.
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("/elsewhere/old%1.trs").arg(i);
    // Written after the first window is gone, since that window stores its own list at its end.
    // The next one reads the value when it is made.
    QSettings().setValue(QStringLiteral("4.3/RecentlyOpenedFiles"), twelve);
    TrWindow window;
    window.loadTranslationFile(paths.at(11));
    // The twelve are first cut to old0 to old9. Loading a new file puts it in front and pushes out
    // old9, which leaves the new one and the first nine.
    QCOMPARE(recentMenu(&window), QStringList{paths.at(11)} + twelve.mid(0, 9));
}

// However many the settings hold, the File menu lists the ten kept, and the window's
// settings keep no more.
void tst_TrWindow::aHugeStoredRecentListShowsTen()
{
    // Written as the store writes a list, which is many times faster than through QSettings.
    QByteArray list = "[4.3]\nRecentlyOpenedFiles=/r/0.trs";
    // The longest piece, ", /r/199999.trs", has 15 bytes, so 16 for each entry are enough and the
    // array needn't grow while it is filled.
    list.reserve(200000 * 16);
    char number[16];
    for (int i = 1; i < 200000; ++i) {
        list += ", /r/";
        // to_chars() writes no terminating null; the length is the distance from the start to the
        // end pointer it returns.
        list.append(number, std::to_chars(number, number + sizeof number, i).ptr - number);
        list += ".trs";
    }
    list += '\n';
    // The file is written where QSettings keeps its own, in its group and list syntax. The folder
    // may not exist yet after init() has cleared everything, so it is made first.
    const QString store = QSettings().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    QVERIFY(writeTestFile(store, list));
    QStringList newest;
    for (int i = 0; i < 10; ++i)
        newest << QStringLiteral("/r/%1.trs").arg(i);
    {
        TrWindow window;
        // The window lists the first ten of the stored entries. The block then ends it, so that
        // the comparison below sees what it wrote back.
        QCOMPARE(recentMenu(&window), newest);
    }
    QCOMPARE(QSettings().value(QStringLiteral("4.3/RecentlyOpenedFiles")).toStringList(), newest);
}

void tst_TrWindow::commandsWaitForARunningLoad()
{
    const QByteArray original = "// **** Old\nKeep\nBehalten\n";
    const QString first = writeFile(QStringLiteral("first.trs"), original);
    // Two hundred contexts make a load long enough to handle events on the way, which is when the
    // queued commands arrive.
    QByteArray big;
    for (int i = 0; i < 200; ++i)
        big += "// **** Context " + QByteArray::number(i) + "\nText\nTranslation\n";
    const QString second = writeFile(QStringLiteral("second.trs"), big);
    const QString compilerPath = qEnvironmentVariable("PATH");
    // The compiler can be found, so a release that wrongly ran would leave first.tra behind and be
    // noticed below.
    qputenv("PATH", VEKBUILD_DIR);

    TrWindow window;
    window.show();
    window.loadTranslationFile(first);
    // Commands that arrive while the second file loads: each would write, compile or
    // replace the half-built model if it ran.
    for (const char *name : {"actionSave", "actionSaveAs", "actionRelease", "actionOpen",
                             "actionTranslationFileSettings", "actionOpenAltSource"})
        QTimer::singleShot(0, windowAction(&window, name), &QAction::trigger);
    // Closing and loading yet another file come on top of the commands. Both have to be refused
    // while the load runs, not carried out after it.
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, &window, [&window, first] { window.loadTranslationFile(first); });
    // The zero timers are already waiting when the load starts, so they fire as soon as it lets
    // events through.
    window.loadTranslationFile(second);
    qputenv("PATH", compilerPath.toLocal8Bit());

    // No answers were queued. A command that ran as far as its dialog would show up here or as
    // unexpected in cleanup().
    QVERIFY(m_reporter->takePrompts().isEmpty());
    QCOMPARE(readTestFile(first), original);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("first.tra"))));
    QVERIFY(window.isVisible());
    QVERIFY(window.windowTitle().endsWith(second));
    // All 200 contexts are there, so the interrupted load went on to its end and nothing replaced
    // its model.
    QCOMPARE(window.findChild<QTreeView *>()->model()->rowCount(), 200);
}

namespace {

// The other file's translations of twoContexts: French, as its name says.
const QByteArray frenchContexts = "// **** Menu\n"
                                  "Start\nD\xe9marrer\n"
                                  "Quit\nQuitter\n"
                                  "// **** Dialogue\n"
                                  "Hello\n\n";

QString shownAltSource(QWidget *window)
{
    // isVisibleTo() asks whether the view would show if the page did. The windows in these tests
    // are often not shown at all, and then isVisible() would be false in every case.
    const EditorPage *page = window->findChild<EditorPage *>();
    return page->altSourceView()->isVisibleTo(page) ? page->altSourceView()->toPlainText()
                                                    : QStringLiteral("(hidden)");
}

} // namespace

void tst_TrWindow::auxiliarySourceShowsItsTranslation()
{
    const QString path = writeFile(QStringLiteral("game.trs"));
    const QString french = writeFile(QStringLiteral("game_fr.trs"), frenchContexts);
    TrWindow window;
    window.loadTranslationFile(path);
    // A message has to be current, as the auxiliary source shows the other file's translation of
    // that message.
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, "0,0")); // Start
    QCOMPARE(shownAltSource(&window), QStringLiteral("(hidden)"));

    m_reporter->answerOpen(french);
    windowAction(&window, "actionOpenAltSource")->trigger();
    const auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("open"));
    QCOMPARE(prompts.first().title, QStringLiteral("Open auxiliary source"));
    QCOMPARE(prompts.first().text,
             m_dir->path() + QLatin1String("|VEK translation source (*.trs);;All files (*)"));
    // The three include Hello, whose line in the French file is empty.
    QCOMPARE(statusText(&window), QStringLiteral("3 alternative translation(s) loaded."));
    QVERIFY(windowAction(&window, "actionResetAltSource")->isEnabled());
    // The language comes from the first '_' of the path, which the temporary folder may hold.
    if (!m_dir->path().contains(QLatin1Char('_')))
        QCOMPARE(window.findChild<EditorPage *>()->altSourceLabel()->text(),
                 QStringLiteral("Existing French translation"));
    QCOMPARE(shownAltSource(&window), QString::fromUtf8("Démarrer"));

    // It follows the current message; one the other file leaves open shows none.
    windowAction(&window, "actionNext")->trigger();
    QCOMPARE(shownAltSource(&window), QStringLiteral("Quitter"));
    // From Quit the command goes on into the next context. Hello is in the French file without a
    // translation, so the view hides instead of showing an empty text.
    windowAction(&window, "actionNext")->trigger();
    QCOMPARE(shownSource(&window), QStringLiteral("Hello"));
    QCOMPARE(shownAltSource(&window), QStringLiteral("(hidden)"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vernalix (Vernalix by Norvantic) - %1").arg(path));

    // Going back to Quit shows Quitter again, so that the reset has something to take away.
    windowAction(&window, "actionPrev")->trigger();
    windowAction(&window, "actionResetAltSource")->trigger();
    QCOMPARE(shownAltSource(&window), QStringLiteral("(hidden)"));
    QVERIFY(!windowAction(&window, "actionResetAltSource")->isEnabled());
}

void tst_TrWindow::auxiliarySourceThatIsNotOpened_data()
{
    QTest::addColumn<QString>("name"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("reason");
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("missing") << "missing.trs" << "The file does not exist.";
    QTest::newRow("folder") << "folder.trs" << "It is a folder, not a file.";
}

// The open file stays as it was, and so does the auxiliary source: none.
void tst_TrWindow::auxiliarySourceThatIsNotOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // The folder has the ending of a translation file, so its name alone can't give it away.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.trs")));
    const QString path = writeFile(QStringLiteral("game.trs"));
    TrWindow window;
    window.loadTranslationFile(path);
    translateFirstMessage(&window, QStringLiteral("Anfang"));
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, "0,0"));
    const QString title = window.windowTitle();

    const QString chosen = name.isEmpty() ? QString() : m_dir->filePath(name);
    m_reporter->answerOpen(chosen);
    windowAction(&window, "actionOpenAltSource")->trigger();
    const auto prompts = m_reporter->takePrompts();
    // The first prompt is the file dialog. A cancelled one ends the matter, whereas a chosen file
    // that can't be opened adds a warning.
    QCOMPARE(prompts.size(), chosen.isEmpty() ? 1 : 2);
    if (!chosen.isEmpty()) {
        QCOMPARE(prompts.last().kind, QStringLiteral("warning"));
        QCOMPARE(prompts.last().title, QStringLiteral("Vernalix"));
        QCOMPARE(prompts.last().parent, &window);
        QCOMPARE(prompts.last().text, QStringLiteral("Cannot open '%1'.\n%2").arg(chosen, reason));
    }
    QCOMPARE(window.windowTitle(), title);
    // The unsaved edit is kept and no question about saving was asked, because an auxiliary source
    // doesn't replace the open file.
    QVERIFY(title.endsWith(path + QLatin1Char('*')));
    QCOMPARE(windowModel(&window)->messageCount(), 3);
    QCOMPARE(windowModel(&window)->messageItemAt(0, 0)->translation(), QStringLiteral("Anfang"));
    QVERIFY(!windowAction(&window, "actionResetAltSource")->isEnabled());
    QCOMPARE(shownAltSource(&window), QStringLiteral("(hidden)"));
}

// The walks themselves are tested without a window (tst_messagenavigation); here each
// command moves the tree's current row and the editor follows, wrap-around included.
void tst_TrWindow::navigation_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    // Positions count all contexts, so the empty one is context 1 though no row ends there:
    // walking on from Menu leads to "2,0", and back from "0,0" to "2,2".
    QTest::newRow("next from nothing") << "" << "actionNext" << "0,0";
    QTest::newRow("prev from nothing") << "" << "actionPrev" << "2,2";
    QTest::newRow("next includes obsolete") << "2,0" << "actionNext" << "2,1";
    // Bye at "2,1" is obsolete. The plain commands stop there, but the search for unfinished
    // messages passes it by.
    QTest::newRow("next unfinished skips obsolete") << "2,0" << "actionNextUnfinished" << "2,2";
    QTest::newRow("next wraps from the last") << "2,2" << "actionNext" << "0,0";
    QTest::newRow("prev wraps from the first") << "0,0" << "actionPrev" << "2,2";
    // The search starts over at the top, passes the finished Start at "0,0" and stops at Quit.
    QTest::newRow("next unfinished wraps") << "2,2" << "actionNextUnfinished" << "0,1";
    QTest::newRow("prev unfinished wraps") << "0,1" << "actionPrevUnfinished" << "2,2";
}

void tst_TrWindow::navigation()
{
    QFETCH(QString, start);
    QFETCH(QString, command);
    QFETCH(QString, expected);

    TrWindow window;
    window.show();
    loadNavigationFixture(window, writeFile(QStringLiteral("navigation.trs"), navigationFile));
    // An empty start position gives an invalid index, which leaves the tree without a current row.
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, start));
    windowAction(&window, qPrintable(command))->trigger();

    QCOMPARE(currentPosition(&window), expected);
    const QModelIndex current = window.findChild<QTreeView *>()->currentIndex();
    // The editor has to follow the tree, so the source text it shows is compared with that of the
    // current message.
    QCOMPARE(shownSource(&window), windowModel(&window)->messageItem(current)->sourceText());
    // The obsolete message at "2,1" is the one end position where the command must be off.
    QCOMPARE(windowAction(&window, "actionDoneAndNext")->isEnabled(),
             expected != QLatin1String("2,1"));
}

void tst_TrWindow::nextUnfinishedKeepsTheOnlyUnfinishedMessage()
{
    TrWindow window;
    window.show();
    window.loadTranslationFile(writeFile(QStringLiteral("one.trs"), "// **** Menu\nStart\nLos\nQuit\n\n"));
    // Quit at "0,1" is the sole unfinished message. Both searches wrap around and come back to it,
    // which counts as found and so makes no sound.
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, "0,1"));
    windowAction(&window, "actionNextUnfinished")->trigger();
    windowAction(&window, "actionPrevUnfinished")->trigger();
    QCOMPARE(currentPosition(&window), QStringLiteral("0,1"));
    QVERIFY(m_reporter->takePrompts().isEmpty()); // no beep

    // With every message finished the unfinished commands, the page curl's too, do nothing.
    windowAction(&window, "actionDoneAndNext")->trigger();
    // Done and Next has finished Quit, so no unfinished message is left and the command is
    // disabled.
    QVERIFY(!windowAction(&window, "actionNextUnfinished")->isEnabled());
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, "0,0"));
    windowAction(&window, "actionNextUnfinished")->trigger();
    // The editor's signals don't pass through the disabled actions, so the window has to cope with
    // a search that finds nothing by itself.
    emit window.findChild<MessageEditor *>()->nextUnfinished();
    emit window.findChild<MessageEditor *>()->prevUnfinished();
    QCOMPARE(currentPosition(&window), QStringLiteral("0,0"));
    QVERIFY(m_reporter->takePrompts().isEmpty());
}

void tst_TrWindow::doneAndNext()
{
    TrWindow window;
    window.show();
    loadNavigationFixture(window, writeFile(QStringLiteral("navigation.trs"), navigationFile));
    MessageModel *model = windowModel(&window);
    auto *tree = window.findChild<QTreeView *>();

    // A doubtful message only beeps.
    tree->setCurrentIndex(positionIndex(&window, "0,1"));
    // The flag is set on the item directly, not by validation, so the fixture doesn't need a
    // doubtful text.
    model->messageItemAt(0, 1)->setDanger(true);
    windowAction(&window, "actionDoneAndNext")->trigger();
    QCOMPARE(currentPosition(&window), QStringLiteral("0,1"));
    QVERIFY(!model->messageItemAt(0, 1)->isFinished());
    auto prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("beep"));
    // The refused command leaves the file unmodified, and so did setting the flag.
    QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));

    // Otherwise it finishes the message and moves to the next unfinished one.
    model->messageItemAt(0, 1)->setDanger(false);
    windowAction(&window, "actionDoneAndNext")->trigger();
    QVERIFY(model->messageItemAt(0, 1)->isFinished());
    // The walk from "0,1" passes Hello, which is finished, and Bye, which is obsolete, and ends at
    // Again.
    QCOMPARE(currentPosition(&window), QStringLiteral("2,2"));
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
    // Column 2 of a context row counts its finished messages; Menu has Start and now Quit.
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("2/2"));

    // On the last unfinished message it finishes it and stays, silently.
    windowAction(&window, "actionDoneAndNext")->trigger();
    QVERIFY(model->messageItemAt(2, 2)->isFinished());
    QCOMPARE(currentPosition(&window), QStringLiteral("2,2"));
    QVERIFY(m_reporter->takePrompts().isEmpty());
    QVERIFY(!windowAction(&window, "actionNextUnfinished")->isEnabled());
    // There are five messages in the fixture. Bye is obsolete and counts neither as finished nor
    // in the total, hence 4/4.
    const QList<QLabel *> labels = window.statusBar()->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel *label) { return label->text() == QLatin1String(" 4/4 "); }));

    // An obsolete message cannot be done.
    tree->setCurrentIndex(positionIndex(&window, "2,1"));
    QVERIFY(!windowAction(&window, "actionDoneAndNext")->isEnabled());
    QVERIFY(!windowAction(&window, "actionSelectAll")->isEnabled());
    // A context row has no message: the command is off and the editor shows no source text.
    tree->setCurrentIndex(positionIndex(&window, "2"));
    QVERIFY(!windowAction(&window, "actionDoneAndNext")->isEnabled());
    QCOMPARE(shownSource(&window), QString());
}

void tst_TrWindow::doneAndNextShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The values are stored as plain integers and cast back in the test. The keypad's Enter has
    // its own key code and comes with the keypad modifier.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("keypad Ctrl+Enter") << int(Qt::Key_Enter)
                                       << int(Qt::ControlModifier | Qt::KeypadModifier);
}

void tst_TrWindow::doneAndNextShortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TrWindow window;
    window.show();
    window.activateWindow();
    // Shortcuts work only in the active window, so the test waits for activation before it sends a
    // key.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.loadTranslationFile(writeFile(QStringLiteral("keys.trs"), navigationFile));
    window.findChild<QTreeView *>()->setCurrentIndex(positionIndex(&window, "0,1"));
    // The key goes to the translation field, where a plain Return would insert a line. With Ctrl
    // it has to reach the command instead.
    QTest::keyClick(translationField(&window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(windowModel(&window)->messageItemAt(0, 1)->isFinished());
    QCOMPARE(currentPosition(&window), QStringLiteral("2,2"));
}

void tst_TrWindow::clickInStatusColumnTogglesFinished_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("danger");
    QTest::addColumn<bool>("finishedAfter");
    // A finished message can be reopened whatever its flag, but an unfinished one in danger can't
    // be finished by a click. The obsolete message ignores clicks altogether.
    QTest::newRow("finished becomes unfinished") << "0,0" << 0 << false << false;
    QTest::newRow("finished in danger becomes unfinished") << "0,0" << 0 << true << false;
    QTest::newRow("unfinished becomes finished") << "0,1" << 0 << false << true;
    QTest::newRow("unfinished in danger stays") << "0,1" << 0 << true << false;
    // Starts from an unfinished message in one row and a finished one in the next, so a toggle by
    // the wrong column would show in both directions.
    QTest::newRow("column 1 changes nothing") << "0,1" << 1 << false << false;
    QTest::newRow("column 2 changes nothing") << "0,0" << 2 << false << true;
    QTest::newRow("obsolete stays") << "2,1" << 0 << false << false;
}

void tst_TrWindow::clickInStatusColumnTogglesFinished()
{
    QFETCH(QString, position);
    QFETCH(int, column);
    QFETCH(bool, danger);
    QFETCH(bool, finishedAfter);

    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    loadNavigationFixture(window, writeFile(QStringLiteral("navigation.trs"), navigationFile));
    auto *tree = window.findChild<QTreeView *>();
    // Rows of a collapsed context have no rectangle, and there would be nothing to click on.
    tree->expandAll();
    MessageModel *model = windowModel(&window);
    const QModelIndex index = positionIndex(&window, position).siblingAtColumn(column);
    MessageItem *message = model->messageItem(index);
    // Set before the click and past the model, so the star in the title can come only from the
    // click.
    message->setDanger(danger);
    const bool wasFinished = message->isFinished();

    // visualRect() is in the coordinates of the viewport, so the click is sent there and not to
    // the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QCOMPARE(currentPosition(&window), position);
    QCOMPARE(message->isFinished(), finishedAfter);
    // The file counts as modified exactly when the message's state has changed. The clicked row
    // becomes current in every case, also where nothing is toggled.
    QCOMPARE(window.windowTitle().endsWith(QLatin1Char('*')), wasFinished != finishedAfter);
}

void tst_TrWindow::editsFollowTheMessageThroughAReset_data()
{
    QTest::addColumn<bool>("byHeader");
    QTest::newRow("revert sorting") << false;
    QTest::newRow("header sort") << true;
}

void tst_TrWindow::editsFollowTheMessageThroughAReset()
{
    QFETCH(bool, byHeader);
    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadTranslationFile(writeFile(QStringLiteral("sort.trs"), navigationFile));
    auto *tree = window.findChild<QTreeView *>();
    MessageModel *model = windowModel(&window);
    tree->setCurrentIndex(positionIndex(&window, "2,2")); // Dialogue: Again
    // The item is remembered by pointer. Positions change with the sorting, but the message must
    // remain the same object, or the comparison further down fails.
    MessageItem *again = model->messageItem(tree->currentIndex());

    if (byHeader) {
        // The rectangle of header section 1, in the header's viewport, whose centre is clicked as
        // a user would to sort by name.
        const QRect section(tree->header()->sectionViewportPosition(1), 0,
                            tree->header()->sectionSize(1), tree->header()->height());
        QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {}, section.center());
    } else {
        windowAction(&window, "actionRevertSorting")->trigger();
        QCOMPARE(tree->header()->sortIndicatorSection(), 1);
        QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Sorted by name, Dialogue precedes Menu, and Again is the first of its messages.
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Dialogue"));
        QCOMPARE(model->index(0, 1, model->index(0, 0)).data().toString(), QStringLiteral("Again"));
    }
    // Again has moved from position "2,2". The current row and the editor have to follow it, not
    // stay with the old row number.
    QCOMPARE(model->messageItem(tree->currentIndex()), again);
    QCOMPARE(shownSource(&window), QStringLiteral("Again"));

    // Typing after the sort is the real proof: an editor still tied to the old position would
    // change another message.
    QTest::keyClicks(translationField(&window), QStringLiteral("Nochmal"));
    QCOMPARE(again->translation(), QStringLiteral("Nochmal"));
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
}

void tst_TrWindow::translatingEndToEnd()
{
    // This fixture can be saved, as it has no empty context. Dialogue is therefore context 1 here,
    // and Again is at (1, 2).
    const QString path = writeFile(QStringLiteral("game.trs"), savableNavigationFile);
    {
        TrWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        m_reporter->answerOpen(path);
        windowAction(&window, "actionOpen")->trigger();
        m_reporter->takePrompts();

        windowAction(&window, "actionNextUnfinished")->trigger(); // Menu: Quit
        QCOMPARE(shownSource(&window), QStringLiteral("Quit"));
        QTest::keyClicks(translationField(&window), QStringLiteral("Beenden"));
        // Finishes Quit and moves on. Hello and Bye have translations, so the next unfinished
        // message is Again.
        QTest::keyClick(translationField(&window), Qt::Key_Return, Qt::ControlModifier);

        QCOMPARE(shownSource(&window), QStringLiteral("Again")); // Dialogue: Again
        QTest::keyClicks(translationField(&window), QStringLiteral("Noch"));
        // Without Ctrl, Return is an ordinary key of the editor and puts a line feed into the
        // translation.
        QTest::keyClick(translationField(&window), Qt::Key_Return);
        QTest::keyClicks(translationField(&window), QStringLiteral("mal"));
        QCOMPARE(windowModel(&window)->messageItemAt(1, 2)->translation(),
                 QStringLiteral("Noch\nmal"));

        // A line feed cannot be written: the save names the message and writes nothing.
        const QByteArray before = readTestFile(path);
        // Quit is finished by now and could be written, but the save is refused as a whole because
        // of the one message.
        windowAction(&window, "actionSave")->trigger();
        const auto prompts = m_reporter->takePrompts();
        QCOMPARE(prompts.size(), 1);
        QVERIFY(prompts.first().text.startsWith(QStringLiteral("Cannot save '%1'.\n").arg(path)));
        QVERIFY(prompts.first().text.contains(QLatin1String("Dialogue")));
        QVERIFY(prompts.first().text.contains(QLatin1String("Again")));
        QCOMPARE(readTestFile(path), before);

        // Mended by selecting all and typing again, then done and saved.
        QTest::keyClick(translationField(&window), Qt::Key_A, Qt::ControlModifier);
        // The failed save has left Again current, so typing goes on in the same field.
        QTest::keyClicks(translationField(&window), QStringLiteral("Nochmal"));
        QTest::keyClick(translationField(&window), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(windowModel(&window)->messageItemAt(1, 2)->translation(),
                 QStringLiteral("Nochmal"));
        // Every message is finished, Bye included: loaded from a .trs file it is an ordinary
        // translated message.
        QVERIFY(!windowAction(&window, "actionNextUnfinished")->isEnabled());
        windowAction(&window, "actionSave")->trigger();
        QCOMPARE(statusText(&window), QStringLiteral("File saved."));
        QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
    }
    // A new window reads the file again, so that the result is checked as it was stored and not as
    // the first window remembers it.
    TrWindow window;
    window.loadTranslationFile(path);
    QStringList translated;
    for (MessageIterator it(windowModel(&window)); *it; ++it) {
        if ((*it)->translation().isEmpty())
            continue;
        QVERIFY2((*it)->isFinished(), qPrintable((*it)->sourceText()));
        translated << (*it)->sourceText() + QLatin1Char('=') + (*it)->translation();
    }
    // All five pairs are there and finished. The walk meets Dialogue before Menu, the reverse of
    // the fixture, so the order of this list matters.
    QCOMPARE(translated, (QStringList{"Hello=Hallo", "Bye=Tschuess", "Again=Nochmal",
                                      "Start=Los", "Quit=Beenden"}));
}

// --- validation and phrase books ---------------------------------------------------

namespace {

// Menu: "&Open" lacks its accelerator; "Open file" and "Page %1" pass every check.
const QByteArray validationFile =
    "// **** Menu\n"
    "&Open\n\xd6" "ffnen\n"
    "Open file\n\xd6" "ffne Datei\n"
    "Page %1\nSeite %1\n";

QString dangers(QWidget *window)
{
    // One character for each message in model order, running on across contexts: "x.." means that
    // of three messages the first is in danger.
    QString flags;
    for (MessageIterator it(windowModel(window)); *it; ++it)
        flags += (*it)->danger() ? QLatin1Char('x') : QLatin1Char('.');
    return flags;
}

QStringList entryTexts(QWidget *window, const char *menuName)
{
    // Gives the visible texts, in which an '&' of a file name is doubled.
    QStringList texts;
    for (QAction *entry : child<QMenu>(window, menuName)->actions())
        texts << entry->text();
    return texts;
}

// The three submenus of the Phrases menu that have one entry for each open book. They are checked
// together, as a book has to appear in and vanish from all of them.
const char *const bookMenus[] = {"menuClosePhraseBook", "menuEditPhraseBook",
                                 "menuPrintPhraseBook"};

QStringList shownPhraseTargets(QWidget *window)
{
    // The phrase list is a tree view as well, so it is found by its object name. The target text
    // is in column 1.
    const QAbstractItemModel *phrases =
        window->findChild<QTreeView *>(QStringLiteral("phrase list view"))->model();
    QStringList targets;
    for (int row = 0; row < phrases->rowCount(); ++row)
        targets << phrases->index(row, 1).data().toString();
    return targets;
}

void selectMessage(QWidget *window, int contextNo, int messageNo)
{
    // Goes through the tree's current index, as a click on the row would, so the editor, the
    // phrase list and the status bar follow.
    window->findChild<QTreeView *>()->setCurrentIndex(
        windowModel(window)->modelIndex(contextNo, messageNo, 1));
}

const QString phraseBookFilter = QStringLiteral("Qt phrase books (*.qph);;All files (*)");

} // namespace

QString tst_TrWindow::writeBook(const QString &name, const QList<Phrase> &phrases)
{
    PhraseBook book;
    book.phrases = phrases;
    const QString path = m_dir->filePath(name);
    // Saved in the format of PhraseBook itself, so the tests needn't spell out the file. As in
    // writeFile(), a failure ends the program.
    if (!book.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_TrWindow::validationOnLoadAndWhenShown()
{
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), validationFile));
    // Loading validates every message at once. Öffnen has no '&' while its source has one; the
    // other two are in order.
    QCOMPARE(dangers(&window), QStringLiteral("x.."));
    QCOMPARE(windowModel(&window)->contextItemAt(0)->dangerCount(), 1);
    // The flags are findings and not edits, so the file isn't marked as modified.
    QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));

    // Showing a doubtful message reports why; showing a sound one clears the bar.
    selectMessage(&window, 0, 0);
    QCOMPARE(statusText(&window), QStringLiteral("Accelerator possibly missing in translation."));
    selectMessage(&window, 0, 2);
    QCOMPARE(statusText(&window), QString());

    // Clicking the status column of a doubtful message reports and keeps it unfinished.
    window.statusBar()->showMessage(QStringLiteral("other"));
    // Column 0 of the doubtful message. The window isn't shown, so there is no row to click with
    // the mouse; the tree's signal is emitted instead, after the row has been made current.
    const QModelIndex status = windowModel(&window)->modelIndex(0, 0, 0);
    window.findChild<QTreeView *>()->setCurrentIndex(status);
    emit window.findChild<QTreeView *>()->clicked(status);
    QCOMPARE(statusText(&window), QStringLiteral("Accelerator possibly missing in translation."));
    // Status column clicks report the danger but leave the message's state alone.
    QVERIFY(!windowModel(&window)->messageItemAt(0, 0)->isFinished());
    QCOMPARE(dangers(&window), QStringLiteral("x.."));
}

void tst_TrWindow::verboseCheckWritesTheReasonOrClearsTheBar()
{
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), validationFile));
    auto *editor = window.findChild<MessageEditor *>();
    selectMessage(&window, 0, 2);

    // The editor's signal is sent by hand with the new text, one translation in the list. It
    // stands for typing and checks the current message, here "Page %1".
    emit editor->translationChanged({QStringLiteral("Seite")});
    QCOMPARE(statusText(&window),
             QStringLiteral("Translation does not refer to the same place markers as in the source text."));
    // The third message has lost its marker %1 and is flagged. The first keeps its own flag, so
    // the check touches just the edited message.
    QCOMPARE(dangers(&window), QStringLiteral("x.x"));

    emit editor->translationChanged({QStringLiteral("Seite %1")});
    QCOMPARE(statusText(&window), QString());
    QCOMPARE(dangers(&window), QStringLiteral("x.."));
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*'))); // the edit, not the check
}

// With no message current a switch re-checks every message quietly: the bar keeps its
// text, flags only that validator had set go, and the modified flag stays as it was.
void tst_TrWindow::switchesRevalidateQuietly()
{
    // The literal is split after \xd6, the Ö of ISO-8859-1, because a hex escape would otherwise
    // swallow the letters f that follow.
    const QByteArray file = "// **** Menu\n"
                            "&Open\n\xd6" "ffnen\n"        // accelerator only
                            "&Page %1\nSeite\n"            // accelerator and marker
                            "// **** Dialog\n"
                            "&Quit\nBeenden\n";            // accelerator only
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), file));
    QCOMPARE(dangers(&window), QStringLiteral("xxx"));
    window.statusBar()->showMessage(QStringLiteral("kept"));

    // Triggering the action turns the check off, as it is on by default. Open and Quit failed that
    // check alone and are cleared, while Page is still held by its missing marker.
    windowAction(&window, "actionAccelerators")->trigger();
    QVERIFY(!windowAction(&window, "actionAccelerators")->isChecked());
    QCOMPARE(dangers(&window), QStringLiteral(".x."));
    MessageModel *model = windowModel(&window);
    // The contexts' own counts have to follow the messages': Menu keeps one doubtful message, the
    // second context none.
    QCOMPARE(model->contextItemAt(0)->dangerCount(), 1);
    QCOMPARE(model->contextItemAt(1)->dangerCount(), 0);
    // Identifies the status image of a message by the cache key of its pixmap, which copies share.
    const auto icon = [model](int context, int message) {
        return qvariant_cast<QPixmap>(model->modelIndex(context, message, 0).data(Qt::DecorationRole))
            .cacheKey();
    };
    QCOMPARE(icon(0, 0), StatusImages::instance().checkOnPixmap.cacheKey()); // finished
    // Finished but in danger, which has an image of its own.
    QCOMPARE(icon(0, 1), StatusImages::instance().checkWarningPixmap.cacheKey());

    // With both checks off nothing is left to object to. Turning accelerators back on flags all
    // three again, Page too, since it lacks its '&' as well as its marker.
    windowAction(&window, "actionPlaceMarkerMatches")->trigger();
    QCOMPARE(dangers(&window), QStringLiteral("..."));
    windowAction(&window, "actionAccelerators")->trigger();
    QCOMPARE(dangers(&window), QStringLiteral("xxx"));
    QCOMPARE(model->contextItemAt(1)->dangerCount(), 1);
    // No message was current, so no reason was written and the text put there before is still in
    // the bar.
    QCOMPARE(statusText(&window), QStringLiteral("kept"));
    QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
}

void tst_TrWindow::switchesTellTheCurrentMessagesVerdictAnew_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("message");   // in the Menu context of the fixture below
    QTest::addColumn<QString>("reason"); // with every check on
    QTest::addColumn<QString>("left");   // with that check off
    const QString accelerator = QStringLiteral("Accelerator possibly missing in translation.");
    const QString markers =
        QStringLiteral("Translation does not refer to the same place markers as in the source text.");
    // Each row names a switch and a message that fails its check. Turning the check off empties
    // the bar, unless another check objects as well.
    QTest::newRow("accelerators") << "actionAccelerators" << 0 << accelerator << "";
    QTest::newRow("ending punctuation")
        << "actionEndingPunctuation" << 1
        << "Translation does not end with the same punctuation as the source text." << "";
    QTest::newRow("place markers") << "actionPlaceMarkerMatches" << 2 << markers << "";
    QTest::newRow("phrase matches") << "actionPhraseMatches" << 3
                                    << "A phrase book suggestion for 'open' was ignored." << "";
    // "&Page %1" lacks both the accelerator and the marker. The accelerator is reported first, and
    // the marker takes its place when that check is off.
    QTest::newRow("another check still fails") << "actionAccelerators" << 4 << accelerator << markers;
}

// The reason in the bar goes with its check, and comes back with it.
void tst_TrWindow::switchesTellTheCurrentMessagesVerdictAnew()
{
    QFETCH(QString, action);
    QFETCH(int, message);
    QFETCH(QString, reason);
    QFETCH(QString, left);
    // The index of a message here is the number in the rows above. The string is split after \xd6,
    // so that the following f isn't read as part of the escape.
    const QByteArray file = "// **** Menu\n"
                            "&Open\n\xd6" "ffnen\n"
                            "Done.\nFertig\n"
                            "Page %1\nSeite\n"
                            "Open file\n\xd6" "ffne Datei\n"
                            "&Page %1\nSeite\n";
    // The book offers "Datei öffnen" for "Open file", whereas the file has "Öffne Datei". That
    // makes message 3 fail the phrase check once the book is open.
    const QString book = writeBook(QStringLiteral("words.qph"),
                                   {Phrase("Open file", QString::fromUtf8("Datei öffnen"), {})});
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), file));
    m_reporter->answerOpen(book);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();
    // Making the message current is what puts its reason into the bar; the switch then has to
    // renew it without a new selection.
    selectMessage(&window, 0, message);
    QCOMPARE(statusText(&window), reason);

    QAction *check = windowAction(&window, qPrintable(action));
    check->trigger();
    QCOMPARE(statusText(&window), left);
    // An empty bar has to mean that the danger is gone, and another reason that it is still there.
    QCOMPARE(windowModel(&window)->messageItemAt(0, message)->danger(), !left.isEmpty());
    check->trigger();
    QCOMPARE(statusText(&window), reason);
}

void tst_TrWindow::openPhraseBook_data()
{
    // A null array and an empty one differ: null means that the file isn't written at all.
    QTest::addColumn<QByteArray>("bytes"); // null: no such file
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason"); // how the box's second line starts

    PhraseBook book;
    book.phrases = {Phrase("Open", QString::fromUtf8("Öffnen"), {}), Phrase("Quit", "Beenden", {})};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.qph"));
    // The bytes are read into the row before this folder goes at the end of the function, and each
    // test writes them to its own.
    QVERIFY(book.save(path));
    QTest::newRow("good") << readTestFile(path) << QStringList{"open"}
                          << QStringLiteral("2 phrase(s) loaded.") << QString();
    // A book without phrases is valid: it opens, and the bar says that nothing was in it.
    QTest::newRow("empty") << QByteArray("<!DOCTYPE QPH><QPH>\n</QPH>\n") << QStringList{"open"}
                           << QStringLiteral("0 phrase(s) loaded.") << QString();
    // The dialog is followed by a single warning, and the status bar stays empty.
    QTest::newRow("missing") << QByteArray() << QStringList{"open", "warning"} << QString()
                             << QStringLiteral("The file does not exist.");
    // One box, which holds the parse error.
    QTest::newRow("not well-formed") << QByteArray("<QPH><phrase><source>a</phrase>")
                                     << QStringList{"open", "warning"} << QString()
                                     << QStringLiteral("Parse error at line 1");
}

void tst_TrWindow::openPhraseBook()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, prompts);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    // For the missing file the path is still chosen in the dialog, so the window finds out by
    // itself that nothing is there.
    const QString path = bytes.isNull() ? m_dir->filePath(QStringLiteral("words.qph"))
                                        : writeFile(QStringLiteral("words.qph"), bytes);
    TrWindow window;
    m_reporter->answerOpen(path);
    windowAction(&window, "actionOpenPhraseBook")->trigger();

    const auto shown = m_reporter->takePrompts();
    QStringList kinds;
    for (const auto &prompt : shown)
        kinds << prompt.kind;
    QCOMPARE(kinds, prompts);
    QCOMPARE(shown.first().title, QStringLiteral("Open Phrase Book"));
    // Qt's own books where they are installed; with no file open, nothing else is known.
    const QString qtBooks = QLibraryInfo::path(QLibraryInfo::DataPath) + QLatin1String("/phrasebooks");
    QCOMPARE(shown.first().text,
             (QFileInfo(qtBooks).isDir() ? qtBooks : QString()) + QLatin1Char('|') + phraseBookFilter);
    // A row with a status text is one whose book opens; the others expect a box and unchanged
    // menus.
    const bool opened = !status.isEmpty();
    if (!opened) {
        QCOMPARE(shown.last().parent, &window);
        QCOMPARE(shown.last().title, QStringLiteral("Vernalix"));
        const QString first = QStringLiteral("Cannot read from phrase book '%1'.\n").arg(path);
        // Compared by its start, since the parser's message goes on with words of its own.
        QVERIFY2(shown.last().text.startsWith(first + reason), qPrintable(shown.last().text));
    }
    QCOMPARE(statusText(&window), status);
    for (const char *name : bookMenus)
        QCOMPARE(entryTexts(&window, name), opened ? QStringList{"words.qph"} : QStringList());
    // No translation file is open here, so a phrase book is enough to enable batch translation,
    // and a failed one isn't.
    QCOMPARE(windowAction(&window, "actionBatchTranslation")->isEnabled(), opened);
    if (opened) {
        QCOMPARE(child<QMenu>(&window, "menuClosePhraseBook")->actions().first()->whatsThis(),
                 QStringLiteral("Close this phrase book."));
        QCOMPARE(child<QMenu>(&window, "menuEditPhraseBook")->actions().first()->whatsThis(),
                 QStringLiteral("Allow you to add, modify, or delete phrases of this phrase book."));
        QCOMPARE(child<QMenu>(&window, "menuPrintPhraseBook")->actions().first()->whatsThis(),
                 QStringLiteral("Print the entries of the phrase book."));
    }
}

// The identical path opens once, silently; another spelling of it is a second book.
void tst_TrWindow::openingTheSameBookAgain()
{
    const QString path = writeBook(QStringLiteral("words.qph"), {Phrase("Open", "Auf", {})});
    TrWindow window;
    m_reporter->answerOpen(path);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();

    // A text of the test's own in the bar shows that opening the same path again reports nothing.
    window.statusBar()->showMessage(QStringLiteral("kept"));
    m_reporter->answerOpen(path);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QCOMPARE(statusText(&window), QStringLiteral("kept"));
    // The one prompt was the dialog. The book isn't added a second time.
    QCOMPARE(window.phraseBookList().count(), 1);

    // The added "/./" leads to the same file, but the paths are compared as they are written, so
    // it counts as another book.
    const QString otherSpelling = m_dir->path() + QLatin1String("/./words.qph");
    m_reporter->answerOpen(otherSpelling);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QCOMPARE(statusText(&window), QStringLiteral("1 phrase(s) loaded."));
    QCOMPARE(window.phraseBookList().count(), 2);
    for (const char *name : bookMenus)
        QCOMPARE(entryTexts(&window, name), (QStringList{"words.qph", "words.qph"}));
}

// Qt's folder of books is not installed everywhere; without it the dialog starts in the
// open file's folder, else in the one a book was last opened from.
void tst_TrWindow::openPhraseBookStartsInAFolderThatExists()
{
    const QString qtBooks = QLibraryInfo::path(QLibraryInfo::DataPath) + QLatin1String("/phrasebooks");
    const bool qtBooksThere = QFileInfo(qtBooks).isDir();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("books")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("game")));
    const QString book = writeBook(QStringLiteral("books/words.qph"), {Phrase("Open", "Auf", {})});
    const QString game = writeFile(QStringLiteral("game/de.trs"));
    // Runs the command with the given answer and returns where its dialog started, the part before
    // the '|'. "no dialog" keeps a command that asked nothing apart from a dialog with an empty
    // start. An empty answer cancels and opens no book.
    const auto startOfNextOpen = [this](TrWindow &window, const QString &answer) {
        m_reporter->answerOpen(answer);
        windowAction(&window, "actionOpenPhraseBook")->trigger();
        const auto shown = m_reporter->takePrompts();
        return shown.isEmpty() ? QStringLiteral("no dialog")
                               : shown.first().text.section(QLatin1Char('|'), 0, 0);
    };

    TrWindow window;
    // Nothing is open and nothing was opened before, so without Qt's folder the start is empty.
    // This call also opens the book whose folder the next one expects.
    QCOMPARE(startOfNextOpen(window, book), qtBooksThere ? qtBooks : QString());
    QCOMPARE(window.phraseBookList().count(), 1);
    // Still without a translation file, the dialog comes back to the folder of the last book.
    QCOMPARE(startOfNextOpen(window, QString()),
             qtBooksThere ? qtBooks : m_dir->filePath(QStringLiteral("books")));
    // From here on the open file's folder goes before that of the last book.
    window.loadTranslationFile(game);
    QCOMPARE(startOfNextOpen(window, QString()),
             qtBooksThere ? qtBooks : m_dir->filePath(QStringLiteral("game")));
}

// An '&' in a file name is shown, not taken for a mnemonic; the recent entry still
// opens its file.
void tst_TrWindow::namesWithAmpersandsShowAsTheyAre()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("R&D")));
    // Both the folder and the file have an '&' in their names, for the recent list shows whole
    // paths and the book menus just the file name.
    const QString book = writeBook(QStringLiteral("R&D/salt&pepper.qph"), {Phrase("Open", "Auf", {})});
    const QString game = writeFile(QStringLiteral("R&D/game.trs"));
    TrWindow window;
    window.loadTranslationFile(game);
    m_reporter->answerOpen(book);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();

    QCOMPARE(recentMenu(&window), QStringList{game});
    const QList<QAction *> recent = child<QMenu>(&window, "menuRecentlyOpenedFiles")->actions();
    // Qt takes "&&" in an action's text for a plain '&', so the stored text has it doubled and the
    // shown one doesn't.
    QCOMPARE(recent.first()->text(), QString(game).replace(QLatin1String("&"), QLatin1String("&&")));
    QCOMPARE(recent.first()->iconText(), game); // the text without its mnemonics
    for (const char *name : bookMenus) {
        const QList<QAction *> entries = child<QMenu>(&window, name)->actions();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->text(), QStringLiteral("salt&&pepper.qph"));
        QCOMPARE(entries.first()->iconText(), QStringLiteral("salt&pepper.qph"));
    }

    window.loadTranslationFile(writeFile(QStringLiteral("other.trs")));
    const QString other = m_dir->filePath(QStringLiteral("other.trs"));
    QCOMPARE(recentMenu(&window), (QStringList{other, game}));
    // The older file is now second. It opens because the path comes with the entry and isn't taken
    // from the doubled text.
    child<QMenu>(&window, "menuRecentlyOpenedFiles")->actions().at(1)->trigger();
    QVERIFY(window.windowTitle().endsWith(game));
}

void tst_TrWindow::newPhraseBook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");

    // The suffix .qph is added when the chosen path has no dot. This relies on the temporary
    // folder's path having none either.
    QTest::newRow("plain name") << "words" << "words.qph";
    QTest::newRow("name with a dot") << "my.words" << "my.words";
    // A dot anywhere in the path keeps the suffix off, even one in a folder's name, so this book
    // is written as plain "words".
    QTest::newRow("dot in a folder name") << "my.books/words" << "my.books/words";
}

void tst_TrWindow::newPhraseBook()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("my.books")));
    TrWindow window;
    m_reporter->answerSave(m_dir->filePath(name));
    windowAction(&window, "actionNewPhraseBook")->trigger();

    const auto shown = m_reporter->takePrompts();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("save"));
    QCOMPARE(shown.first().title, QStringLiteral("Create New Phrase Book"));
    QCOMPARE(shown.first().text, QLatin1Char('|') + phraseBookFilter);
    // The new book exists on disk from the start, as a valid file without phrases.
    QCOMPARE(readTestFile(m_dir->filePath(written)), QByteArray("<!DOCTYPE QPH><QPH>\n</QPH>\n"));
    QCOMPARE(statusText(&window), QStringLiteral("Phrase book created."));
    // The window keeps the path that was written, suffix included, and not the one typed in the
    // dialog.
    QCOMPARE(window.phraseBookList().books().first().fileName, m_dir->filePath(written));
    for (const char *menuName : bookMenus)
        QCOMPARE(entryTexts(&window, menuName), QStringList{QFileInfo(written).fileName()});

    m_reporter->answerSave(QString()); // cancelled: nothing happens
    windowAction(&window, "actionNewPhraseBook")->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QCOMPARE(window.phraseBookList().count(), 1);
}

void tst_TrWindow::newPhraseBookAsksAgainWhileTheFileExists()
{
    const QByteArray old = "<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>a</source>\n"
                           "    <target>b</target>\n</phrase>\n</QPH>\n";
    const QString existing = writeFile(QStringLiteral("words.qph"), old);
    TrWindow window;
    // The first answer becomes words.qph, which exists, so the name is tested after the suffix is
    // added. The second names that file outright, and only the third is free.
    m_reporter->answerSave(m_dir->filePath(QStringLiteral("words")));
    m_reporter->answerSave(existing);
    m_reporter->answerSave(m_dir->filePath(QStringLiteral("fresh")));
    windowAction(&window, "actionNewPhraseBook")->trigger();

    // Three dialogs and no box between them. An answer left over would fail in cleanup(), and so
    // would a fourth dialog.
    QCOMPARE(m_reporter->takePrompts().size(), 3);
    QCOMPARE(readTestFile(existing), old);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("fresh.qph"))));
    QCOMPARE(entryTexts(&window, "menuClosePhraseBook"), QStringList{"fresh.qph"});
}

void tst_TrWindow::newPhraseBookReportsWhatCannotBeWritten()
{
    // A plain file stands where the chosen path needs a folder, so creating the book fails even
    // for root.
    writeFile(QStringLiteral("file"), "x");
    TrWindow window;
    m_reporter->answerSave(m_dir->filePath(QStringLiteral("file/words")));
    windowAction(&window, "actionNewPhraseBook")->trigger();

    const auto shown = m_reporter->takePrompts();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().kind, QStringLiteral("warning"));
    QCOMPARE(shown.last().parent, &window);
    QCOMPARE(shown.last().title, QStringLiteral("Vernalix"));
    QCOMPARE(shown.last().text, QStringLiteral("Cannot create phrase book '%1'.")
                                    .arg(m_dir->filePath(QStringLiteral("file/words.qph"))));
    // The book that could not be written isn't kept open, and the bar claims nothing.
    QVERIFY(window.phraseBookList().isEmpty());
    QCOMPARE(statusText(&window), QString());
}

void tst_TrWindow::closePhraseBookLeavesAllThreeMenus()
{
    const QString a = writeBook(QStringLiteral("a.qph"), {Phrase("Open", "Auf", {})});
    const QString b = writeBook(QStringLiteral("b.qph"), {Phrase("Quit", "Beenden", {})});
    TrWindow window;
    QMenu *phrases = child<QMenu>(&window, "menuPhrases");
    // The submenus are enabled or disabled when the Phrases menu is about to show, so the signal
    // is emitted before each look at them.
    emit phrases->aboutToShow();
    for (const char *name : bookMenus)
        QVERIFY2(!child<QMenu>(&window, name)->isEnabled(), name);
    for (const QString &path : {a, b}) {
        m_reporter->answerOpen(path);
        windowAction(&window, "actionOpenPhraseBook")->trigger();
    }
    m_reporter->takePrompts();
    emit phrases->aboutToShow();
    for (const char *name : bookMenus)
        QVERIFY2(child<QMenu>(&window, name)->isEnabled(), name);

    // Guarded pointers, because the entries are to be deleted and a plain pointer could not tell.
    QList<QPointer<QAction>> entriesOfA;
    for (const char *name : bookMenus)
        entriesOfA << child<QMenu>(&window, name)->actions().first();
    // The first of the three is the entry in the close menu. Triggering it closes the first book,
    // which has to leave the edit and print menus as well.
    entriesOfA.first()->trigger();
    for (const char *name : bookMenus)
        QCOMPARE(entryTexts(&window, name), QStringList{"b.qph"});
    QCOMPARE(window.phraseBookList().books().first().fileName, b);
    QVERIFY(windowAction(&window, "actionBatchTranslation")->isEnabled());
    // The entries are deleted later, through the event loop, because one of them is still sending
    // its signal while the book closes. No loop runs here, so the deletions are carried out by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QAction> &entry : std::as_const(entriesOfA))
        QVERIFY(entry.isNull());

    child<QMenu>(&window, "menuClosePhraseBook")->actions().first()->trigger();
    for (const char *name : bookMenus)
        QVERIFY2(child<QMenu>(&window, name)->actions().isEmpty(), name);
    // The last book is gone and no file is open, so batch translation has nothing to work with.
    QVERIFY(!windowAction(&window, "actionBatchTranslation")->isEnabled());
    for (const char *name : bookMenus)
        QVERIFY2(child<QMenu>(&window, name)->isEnabled(), name); // until the menu opens again
    emit phrases->aboutToShow();
    for (const char *name : bookMenus)
        QVERIFY2(!child<QMenu>(&window, name)->isEnabled(), name);
}

void tst_TrWindow::suggestionsFollowTheOpeningOrder_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::newRow("first, then second") << false;
    QTest::newRow("second, then first") << true;
}

// Two books sharing a key word: their phrases come in the order the books were opened.
void tst_TrWindow::suggestionsFollowTheOpeningOrder()
{
    QFETCH(bool, reversed);
    // The message shown later is "Open file". Each book has a phrase for it, and the second also
    // has one for the word Open alone.
    const QString first = writeBook(QStringLiteral("first.qph"),
                                    {Phrase("Open file", "Datei laden", {})});
    const QString second = writeBook(QStringLiteral("second.qph"),
                                     {Phrase("Open", "Auf", {}), Phrase("Open file", "Datei auf", {})});
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), validationFile));
    for (const QString &path : reversed ? QStringList{second, first} : QStringList{first, second}) {
        m_reporter->answerOpen(path);
        windowAction(&window, "actionOpenPhraseBook")->trigger();
    }
    m_reporter->takePrompts();
    // Guesses from other messages share the list with the phrases. They are on by default, so one
    // trigger turns them off and leaves only what the books offer.
    windowAction(&window, "actionDisplayGuesses")->trigger(); // only the phrases

    selectMessage(&window, 0, 1); // "Open file"
    // The phrases of a book stay together in the book's own order; only the books change places.
    const QStringList expected = reversed ? QStringList{"Auf", "Datei auf", "Datei laden"}
                                          : QStringList{"Datei laden", "Auf", "Datei auf"};
    QCOMPARE(shownPhraseTargets(&window), expected);
}

void tst_TrWindow::phraseBookChangesRevalidate()
{
    // The phrase differs from the file's "Öffne Datei", so opening the book makes a message
    // doubtful that was in order before.
    const QString book = writeBook(QStringLiteral("words.qph"),
                                   {Phrase("Open file", QString::fromUtf8("Datei öffnen"), {})});
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), validationFile));
    QCOMPARE(dangers(&window), QStringLiteral("x.."));

    m_reporter->answerOpen(book);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();
    // Opening the book checked every message again: the second is flagged now, and the count of
    // its context has gone up with it.
    QCOMPARE(dangers(&window), QStringLiteral("xx."));
    QCOMPARE(windowModel(&window)->contextItemAt(0)->dangerCount(), 2);
    selectMessage(&window, 0, 1);
    QCOMPARE(statusText(&window), QStringLiteral("A phrase book suggestion for 'open' was ignored."));

    windowAction(&window, "actionPhraseMatches")->trigger(); // switched off: the flag goes
    QCOMPARE(dangers(&window), QStringLiteral("x.."));
    windowAction(&window, "actionPhraseMatches")->trigger();
    QCOMPARE(dangers(&window), QStringLiteral("xx."));

    // Closing the book takes the suggestion away, and with it the flag. None of this is an edit,
    // so the title has no star.
    child<QMenu>(&window, "menuClosePhraseBook")->actions().first()->trigger();
    QCOMPARE(dangers(&window), QStringLiteral("x.."));
    QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
}

// Another file's messages get their own suggestions; until one is shown, none.
void tst_TrWindow::phraseListEmptiesWithTheMessage()
{
    const QString book = writeBook(QStringLiteral("words.qph"),
                                   {Phrase("Open file", QString::fromUtf8("Datei öffnen"), {})});
    TrWindow window;
    window.loadTranslationFile(writeFile(QStringLiteral("game.trs"), validationFile));
    m_reporter->answerOpen(book);
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();
    selectMessage(&window, 0, 1); // "Open file": the phrase and guesses
    QVERIFY(shownPhraseTargets(&window).contains(QString::fromUtf8("Datei öffnen")));

    window.loadTranslationFile(writeFile(QStringLiteral("other.trs")));
    // Loading another file leaves no message current, so suggestions for the earlier one must not
    // stay in the list.
    QCOMPARE(shownPhraseTargets(&window), QStringList());
    selectMessage(&window, 0, 0);
    // The new file has no phrase for Start in the open book; the list is filled by the guesses,
    // which search the file's own messages.
    QVERIFY(!shownPhraseTargets(&window).isEmpty()); // "Start" finds itself
    window.findChild<QTreeView *>()->setCurrentIndex(windowModel(&window)->index(0, 1));
    QCOMPARE(shownPhraseTargets(&window), QStringList()); // a context row shows no message
}

int main(int argc, char **argv)
{
    return runWindowTest<tst_TrWindow>(argc, argv);
}

#include "tst_trwindow.moc"
