/*
 * Drives a TrPreviewTool window through its actions, combo box and forms list, and compares what
 * comes out: label texts, item names, window titles and recorded prompts. Each test run gets a
 * fresh temporary folder, reporter and tool. The helpers write forms and compiled translations
 * into that folder, queue the answer a file dialog is to get, and then trigger the action that
 * asks for it. A translation is observed in two ways: in the labels of a built form, and through
 * the application-wide lookup, which depends on the active window. One test starts this same
 * program again as a child process, so main() has two ways in.
 */
#include "common/formfixtures.h"
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"
#include "preview/formholder.h"
#include "preview/qtwindowlistmenu.h"
#include "preview/trpreviewtool.h"

#include "data/messagemodel.h"
#include "data/messagemodeltranslator.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <cstdio>

namespace {

// Every form of these tests is of class "Greeting": label0 says "Hello", label1 "Bye".
const char greetingContext[] = "Greeting";

// Creation order keeps the indices stable: at(0) is the form opened first, whichever one is active
// or on top.
QList<QMdiSubWindow *> subWindows(QWidget *tool)
{
    return tool->findChild<QMdiArea *>()->subWindowList(QMdiArea::CreationOrder);
}

// The text label shows in the first form of the area.
QString shown(QWidget *tool, int label = 0)
{
    const QList<QMdiSubWindow *> windows = subWindows(tool);
    // The placeholders are texts no form here contains, so a missing form or label shows up as a
    // readable mismatch instead of a null dereference.
    if (windows.isEmpty())
        return QStringLiteral("<no form>");
    auto *found = windows.first()->widget()->findChild<QLabel *>(QStringLiteral("label%1").arg(label));
    return found ? found->text() : QStringLiteral("<no label>");
}

// Item texts in order, with "*" appended to the current one. An unnamed item that is current
// therefore reads as just "*".
QStringList comboItems(QWidget *tool)
{
    auto *combo = tool->findChild<QComboBox *>();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i) + (i == combo->currentIndex() ? QStringLiteral("*") : QString()));
    return items;
}

// Direct children only, so this counts the translators the tool itself owns; one that belongs to a
// MessageModel is left out.
int translatorChildren(QObject *tool)
{
    return int(tool->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size());
}

// Counts the forms the preview's holders build from now on.
class RebuildCounter final : public QObject
{
public:
    // Watches the holders that exist at this moment. A form opened later has no filter, so create
    // the counter after opening the forms and just before the step to be measured.
    explicit RebuildCounter(QWidget *tool)
    {
        for (FormHolder *holder : tool->findChildren<FormHolder *>())
            holder->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A ChildAdded event can arrive while the child is still being constructed, so nothing but
        // its widget flag is looked at. The flag also keeps layouts and other plain objects out of
        // the count.
        if (event->type() == QEvent::ChildAdded
            && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++count;
        // False passes the event on, so the holder behaves as it would without the counter.
        return false;
    }
    int count = 0;
};

// Counts the activation events an object receives.
class ActivationCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
    int count = 0;
};

// The platform's activation, which the widget's follows.
void activate(QWidget *window)
{
    // The request is asynchronous; the wait below runs the event loop until the window is active.
    // A failed QVERIFY leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Looks the text up through the translators installed on the application, not through those the
// tool merely holds. With none installed that knows "Hello", the source text comes back, so the
// result tells whether the preview's selection is in force application-wide.
QString translated()
{
    return QCoreApplication::translate(greetingContext, "Hello");
}

} // namespace

class TestTrPreviewTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and around each row of a
    // data-driven one, so no row sees the files or the tool of another.
    void init();
    // A test may already have deleted the tool, or left prompts taken or not; the checks made here
    // on the reporter apply to all tests.
    void cleanup();

    void looksAsItShould();
    void opensSeveralFormsAndReportsFailuresOnce();
    void windowsMenuListsEachFormOnce();
    void formsListBuildsOnDoubleClick();
    void loadsCompiledTranslations();
    void equalNamesAreTold_data();
    void equalNamesAreTold();
    void liveTranslatorShowsTheModel();
    void rewrittenTranslationFileDoesNotCrash_data();
    void rewrittenTranslationFileDoesNotCrash();
    void reloadReadsExactlyTheChosenFile();
    void failedLoadsKeepNoTranslator_data();
    void failedLoadsKeepNoTranslator();
    void eachSelectionRebuildsOnce_data();
    void eachSelectionRebuildsOnce();
    void selectionIsInForceOnlyWhileActive_data();
    void selectionIsInForceOnlyWhileActive();
    void activationReachesTheWorkspace();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    // Writes a greeting form and opens it in the preview.
    void openGreeting();
    // Leaves the dialog's prompt recorded. The caller has to take it, or count it in when it next
    // looks at the prompts.
    void loadQm(const QString &file);
    void writeGreetingQm(const QString &file, const QString &hello);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedReporter> reporter;
    // A QPointer because the tool can go away during a test, by closing itself or by an explicit
    // delete. It then turns null, and the delete in cleanup() does nothing.
    QPointer<TrPreviewTool> tool;
};

void TestTrPreviewTool::init()
{
    dir = std::make_unique<QTemporaryDir>();
    reporter = std::make_unique<ScriptedReporter>();
    // No parent, so cleanup() has to delete the tool, and an empty list as the second argument.
    // The reporter exists before the tool is built.
    tool = new TrPreviewTool(nullptr, {});
}

void TestTrPreviewTool::cleanup()
{
    // The tool goes first, while the reporter and the folder still exist, so whatever its
    // destruction reports is covered by the two checks below.
    delete tool;
    QCOMPARE(reporter->unexpected(), QStringList());
    QCOMPARE(reporter->unanswered(), 0);
    reporter.reset();
    dir.reset();
}

// Expects an empty area, since it checks for exactly one sub-window afterwards. It takes its own
// prompts, so a test that calls it starts with none recorded.
void TestTrPreviewTool::openGreeting()
{
    const QString form = path(QStringLiteral("greeting.ui"));
    QVERIFY(writeForm(form, QString::fromLatin1(greetingContext), QStringLiteral("Greeting"),
                      {QStringLiteral("Hello"), QStringLiteral("Bye")}));
    // The answer is queued before the trigger because the action asks for the files inside
    // trigger(); the sub-window is already there on the next line.
    reporter->answerOpenMany({form});
    windowAction(tool, "actionOpenForm")->trigger();
    QCOMPARE(subWindows(tool).size(), 1);
    reporter->takePrompts();
}

// Translates "Hello" and nothing else, so label1 keeps its source text "Bye" under such a file and
// shows what an untranslated message looks like.
void TestTrPreviewTool::writeGreetingQm(const QString &file, const QString &hello)
{
    QVERIFY(writeQm(file, greetingContext, {{"Hello", hello}}));
}

void TestTrPreviewTool::loadQm(const QString &file)
{
    reporter->answerOpen(file);
    windowAction(tool, "actionLoadTranslation")->trigger();
}

void TestTrPreviewTool::looksAsItShould()
{
    QCOMPARE(tool->windowTitle(), QStringLiteral("Previsto"));
    QCOMPARE(tool->objectName(), QStringLiteral("TrPreviewToolClass"));
    // The last step of this test relies on this attribute: closing the window must delete it.
    QVERIFY(tool->testAttribute(Qt::WA_DeleteOnClose));

    QStringList bar;
    for (QAction *entry : tool->menuBar()->actions())
        bar.append(entry->text());
    QCOMPARE(bar, QStringList({"&File", "&View", "Windows", "&Help"}));
    // Index 2 is the "Windows" menu, disabled as long as no form is open.
    // windowsMenuListsEachFormOnce() checks that it is enabled once there are some.
    QVERIFY(!tool->menuBar()->actions().at(2)->isEnabled());
    QVERIFY(tool->findChild<QtWindowListMenu *>());

    auto *toolBar = tool->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    const QList<QAction *> tools = toolBar->actions();
    // The combo box, a separator, the three named actions and the What's This action: 1 + 1 + 3 +
    // 1 = 6.
    QCOMPARE(tools.size(), 6);
    QCOMPARE(toolBar->widgetForAction(tools.at(0)), tool->findChild<QComboBox *>());
    QVERIFY(tools.at(1)->isSeparator());
    QCOMPARE(tools.at(2), windowAction(tool, "actionOpenForm"));
    QCOMPARE(tools.at(3), windowAction(tool, "actionLoadTranslation"));
    QCOMPARE(tools.at(4), windowAction(tool, "actionReloadTranslations"));
    // This action has no object name, so it can be reached only by its position. The Help menu
    // below must hold the very same action, not a second one.
    QCOMPARE(tools.at(5)->objectName(), QString()); // What's This
    QVERIFY(tools.at(5)->isCheckable());
    const QList<QAction *> help = tool->findChild<QMenu *>(QStringLiteral("menuHelp"))->actions();
    QCOMPARE(help, QList<QAction *>({tools.at(5), windowAction(tool, "actionAbout"),
                                     windowAction(tool, "actionAbout_Qt")}));
    QCOMPARE(tool->findChild<QMenu *>(QStringLiteral("menuViewViews"))->actions(),
             QList<QAction *>({tool->findChild<QDockWidget *>()->toggleViewAction()}));
    QCOMPARE(windowAction(tool, "actionReloadTranslations")->shortcut(), QKeySequence(Qt::Key_F5));

    auto *combo = tool->findChild<QComboBox *>();
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>*"}));
    // The null data tells this item from the others, which carry a file path or, for a live
    // translator, a key made from its address.
    QVERIFY(combo->itemData(0).toString().isNull());
    // With this policy the width follows the minimum length of 16 characters rather than the
    // longest file name loaded.
    QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QCOMPARE(combo->minimumContentsLength(), 16);

    // The form names icons and an about text that are not among our resources.
    for (const char *name : {"actionOpenForm", "actionLoadTranslation", "actionReloadTranslations"})
        QVERIFY2(windowAction(tool, name)->icon().pixmap(16).isNull(), name);
    for (const char *resource : {":/images/open_form.png", ":/images/load_translation.png",
                                 ":/images/reload_translations.png", ":/about.html"})
        QVERIFY2(!QFile::exists(QLatin1String(resource)), resource);
    windowAction(tool, "actionAbout")->trigger();
    const QList<ScriptedReporter::Prompt> prompts = reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("about"));
    QCOMPARE(prompts.first().title, QStringLiteral("About Previsto"));
    // The about text would come from the resource checked above; as that does not exist, the box
    // is still shown, with an empty text.
    QCOMPARE(prompts.first().text, QString());
    QCOMPARE(prompts.first().parent, tool.data());
    windowAction(tool, "actionAbout_Qt")->trigger();
    QCOMPARE(reporter->takePrompts().first().kind, QStringLiteral("aboutQt"));

    windowAction(tool, "actionClose")->trigger();
    // Deletion on close is deferred to the event loop, so the check is retried until the QPointer
    // turns null.
    QTRY_VERIFY(!tool);
}

void TestTrPreviewTool::opensSeveralFormsAndReportsFailuresOnce()
{
    const QString one = path(QStringLiteral("one.ui"));
    const QString two = path(QStringLiteral("two.ui"));
    const QString broken = path(QStringLiteral("broken.ui"));
    const QString missing = path(QStringLiteral("missing.ui"));
    QVERIFY(writeForm(one, QStringLiteral("One"), QStringLiteral("One"), {QStringLiteral("1")}));
    QVERIFY(writeForm(two, QStringLiteral("Two"), QStringLiteral("Two"), {QStringLiteral("2")}));
    QVERIFY(writeTestFile(broken, "<ui"));
    tool->show();

    // Good and bad files alternate, which shows that a failure neither stops the files after it
    // nor discards those before it.
    reporter->answerOpenMany({one, broken, two, missing});
    windowAction(tool, "actionOpenForm")->trigger();
    QList<ScriptedReporter::Prompt> prompts = reporter->takePrompts();
    // One prompt for the dialog and one warning for both failures together, not a warning per
    // file.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(0).title, QStringLiteral("Open Forms"));
    // The recorded text of a file dialog is its start folder, a "|" and its filters. The folder is
    // left out here, as nothing has been opened yet; it is checked further down.
    QVERIFY(prompts.at(0).text.endsWith(QLatin1String("|User interface form files (*.ui);;All files (*.*)")));
    QCOMPARE(prompts.at(1).kind, QStringLiteral("warning"));
    QCOMPARE(prompts.at(1).title, QStringLiteral("Previsto: Warning"));
    // Each failed file on its line, with why.
    QCOMPARE(prompts.at(1).text,
             QStringLiteral("Could not load form file(s):\n"
                            "%1: Parse error at line 1, column 0 (Premature end of document.).\n"
                            "%2: The file does not exist.\n")
                 .arg(QDir::toNativeSeparators(broken), QDir::toNativeSeparators(missing)));
    QCOMPARE(prompts.at(1).parent, tool.data());

    QList<QMdiSubWindow *> windows = subWindows(tool);
    QCOMPARE(windows.size(), 2);
    // The sub-window's title is the form's own window title with " [Preview Form]" appended.
    QCOMPARE(windows.at(0)->windowTitle(), QStringLiteral("One [Preview Form]"));
    QCOMPARE(qobject_cast<FormHolder *>(windows.at(1)->widget())->formFilePath(), two);
    QVERIFY(windows.at(0)->isVisible() && windows.at(1)->isVisible());

    // An open path is brought forward, not loaded again; the dialog starts where the last ended.
    reporter->answerOpenMany({one});
    windowAction(tool, "actionOpenForm")->trigger();
    prompts = reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QVERIFY(prompts.first().text.startsWith(dir->path() + QLatin1Char('|')));
    // Compares pointers, so it also proves that the sub-windows are the same objects and were not
    // closed and built anew.
    QCOMPARE(subWindows(tool), windows);
    QCOMPARE(tool->findChild<QMdiArea *>()->activeSubWindow(), windows.at(0));

    // An empty answer, as from a dismissed dialog: the dialog is the single prompt, no warning
    // follows and the area stays as it was.
    reporter->answerOpenMany({});
    windowAction(tool, "actionOpenForm")->trigger();
    QCOMPARE(reporter->takePrompts().size(), 1);
    QCOMPARE(subWindows(tool), windows);
}

void TestTrPreviewTool::windowsMenuListsEachFormOnce()
{
    tool->show();
    openGreeting();
    const QString other = path(QStringLiteral("other.ui"));
    QVERIFY(writeForm(other, QStringLiteral("Other"), QStringLiteral("Other"), {QStringLiteral("x")}));
    reporter->answerOpenMany({other});
    windowAction(tool, "actionOpenForm")->trigger();

    auto *menu = tool->findChild<QtWindowListMenu *>();
    // The menu's first six actions are skipped; from the seventh on there is one entry per form.
    // The lambda reads the menu afresh on each call, so it can be used after every change.
    auto entries = [menu] {
        QStringList texts;
        for (QAction *entry : menu->actions().mid(6))
            texts.append(entry->text() + (entry->isChecked() ? QStringLiteral("*") : QString()));
        return texts;
    };
    // The form opened last is the active one and carries the check mark.
    QCOMPARE(entries(), QStringList({"Greeting [Preview Form]", "Other [Preview Form]*"}));
    QVERIFY(tool->menuBar()->actions().at(2)->isEnabled());

    // A rebuild under a translation renames the sub-window, and the entry follows.
    const QString qm = path(QStringLiteral("game.qm"));
    // The file translates the window title, not a label, and only in the context "Greeting". The
    // other form is of class "Other", so its title must stay as it is.
    QVERIFY(writeQm(qm, greetingContext, {{"Greeting", QStringLiteral("Gru\u00df")}}));
    loadQm(qm);
    reporter->takePrompts();
    QCOMPARE(entries(), QStringList({"Gru\u00df [Preview Form]", "Other [Preview Form]*"}));

    // Closing a form deletes its sub-window and holder and drops the entry.
    QPointer<QMdiSubWindow> closed = subWindows(tool).at(1);
    // Both pointers are taken before closing, because the sub-window could not be asked for its
    // widget afterwards.
    QPointer<QWidget> holder = closed->widget();
    closed->close();
    QTRY_VERIFY(!closed && !holder);
    // With the active form gone, the remaining one becomes active and takes over the check mark.
    QCOMPARE(entries(), QStringList({"Gru\u00df [Preview Form]*"}));
}

void TestTrPreviewTool::formsListBuildsOnDoubleClick()
{
    const QString form = path(QStringLiteral("greeting.ui"));
    const QString missing = QStringLiteral("sub/missing.ui");
    QVERIFY(writeForm(form, QString::fromLatin1(greetingContext), QStringLiteral("Greeting"),
                      {QStringLiteral("Hello")}));
    QVERIFY(tool->addFormFile(form));
    // Accepted although no such file exists: adding a row does not read the form. The failure
    // comes with the double-click.
    QVERIFY(tool->addFormFile(missing));
    tool->show();

    auto *view = tool->findChild<QListView *>(QStringLiteral("viewForms"));
    QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), 1);
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data(Qt::DisplayRole).toString(), QStringLiteral("greeting.ui"));
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), form);
    // Null until the row is first built. From then on this role holds a guarded pointer to the
    // holder, which the row uses to find its form again.
    QVERIFY(first.data(Qt::UserRole).isNull());

    // Joined by name to the view's double-click.
    emit view->doubleClicked(first);
    QCOMPARE(subWindows(tool).size(), 1);
    QPointer<FormHolder> holder = first.data(Qt::UserRole).value<QPointer<FormHolder>>();
    QVERIFY(holder);
    // The exact type matters to whoever reads the role: value<QPointer<FormHolder>>() gives a null
    // pointer when the variant holds an unrelated type.
    QCOMPARE(QByteArray(first.data(Qt::UserRole).typeName()), QByteArray("QPointer<FormHolder>"));
    QVERIFY(holder->isVisible());
    // The second double-click finds the holder still alive and must not build another, so both the
    // count and the pointer stay the same.
    emit view->doubleClicked(first);
    QCOMPARE(subWindows(tool).size(), 1);
    QCOMPARE(first.data(Qt::UserRole).value<QPointer<FormHolder>>(), holder);

    subWindows(tool).first()->close();
    QTRY_VERIFY(!holder);
    // The row keeps its QPointer, which turned null by itself when the holder was deleted. That is
    // how the next double-click knows it has to build the form again.
    QVERIFY(!first.data(Qt::UserRole).value<QPointer<FormHolder>>());
    emit view->doubleClicked(first);
    QCOMPARE(subWindows(tool).size(), 1);
    QVERIFY(first.data(Qt::UserRole).value<QPointer<FormHolder>>());

    // A row whose form cannot be built shows nothing and says why; the next try reads again.
    emit view->doubleClicked(model->index(1, 0));
    QCOMPARE(subWindows(tool).size(), 1);
    const QList<ScriptedReporter::Prompt> prompts = reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompts.first().title, QStringLiteral("Previsto: Warning"));
    QCOMPARE(prompts.first().text, QStringLiteral("Could not load form file(s):\n%1: The file does not exist.\n")
                                       .arg(QDir::toNativeSeparators(missing)));
    QCOMPARE(prompts.first().parent, tool.data());
    QVERIFY(!model->index(1, 0).data(Qt::UserRole).value<QPointer<FormHolder>>());
}

void TestTrPreviewTool::loadsCompiledTranslations()
{
    openGreeting();
    QCOMPARE(shown(tool), QStringLiteral("Hello"));
    const QString qm = path(QStringLiteral("game_de.qm"));
    writeGreetingQm(qm, QStringLiteral("Hallo"));

    loadQm(qm);
    QList<ScriptedReporter::Prompt> prompts = reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("Load Translation"));
    QVERIFY(prompts.first().text.endsWith(QLatin1String("|Translation files (*.qm);;All files (*.*)")));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game_de.qm*"}));
    // The visible text is the bare file name; the full path sits in the item data, where files of
    // equal names can still be told apart.
    QCOMPARE(tool->findChild<QComboBox *>()->itemData(1).toString(), qm);
    QCOMPARE(shown(tool, 0), QStringLiteral("Hallo"));
    QCOMPARE(shown(tool, 1), QStringLiteral("Bye")); // no translation: the source

    tool->findChild<QComboBox *>()->setCurrentIndex(0);
    QCOMPARE(shown(tool), QStringLiteral("Hello"));

    // The same path again only selects its item.
    loadQm(qm);
    // The dialog now starts in the folder of the file loaded before.
    QVERIFY(reporter->takePrompts().first().text.startsWith(dir->path() + QLatin1Char('|')));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game_de.qm*"}));
    QCOMPARE(shown(tool), QStringLiteral("Hallo"));

    const QString broken = path(QStringLiteral("broken.qm"));
    QVERIFY(writeTestFile(broken, "not a compiled file"));
    loadQm(broken);
    prompts = reporter->takePrompts();
    // The dialog and the warning. The failed file gets no item, and the previous selection stays
    // in force, both in the combo box and in the form.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(1).title, QStringLiteral("Previsto: Warning"));
    QCOMPARE(prompts.at(1).text, QStringLiteral("Could not load translation file:\n")
                                     + QDir::toNativeSeparators(broken));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game_de.qm*"}));
    QCOMPARE(shown(tool), QStringLiteral("Hallo"));
}

// The expected items fit one rule: a name already in the list gets the index of the first item
// with that name appended. "game.qm" stands at index 1, so the second and the third such file both
// read "game.qm(1)".
void TestTrPreviewTool::equalNamesAreTold_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("different names")
        << QStringList{"a/game.qm", "b/other.qm"}
        << QStringList{"<No Translation>", "game.qm", "other.qm*"};
    QTest::newRow("second of a name")
        << QStringList{"a/game.qm", "b/game.qm"}
        << QStringList{"<No Translation>", "game.qm", "game.qm(1)*"};
    QTest::newRow("third of a name is told like the second")
        << QStringList{"a/game.qm", "b/game.qm", "c/game.qm"}
        << QStringList{"<No Translation>", "game.qm", "game.qm(1)", "game.qm(1)*"};
    // Names are compared with case, so "Game.qm" counts as a new name and gets no number.
    QTest::newRow("names differ in case")
        << QStringList{"a/game.qm", "b/Game.qm"}
        << QStringList{"<No Translation>", "game.qm", "Game.qm*"};
}

void TestTrPreviewTool::equalNamesAreTold()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, items);
    for (const QString &file : files) {
        // The files lie in subfolders, which must exist before writing. Equal names in different
        // folders give different paths, so each file gets an item of its own.
        QVERIFY(QDir(dir->path()).mkpath(QFileInfo(file).path()));
        writeGreetingQm(path(file), file);
        loadQm(path(file));
    }
    QCOMPARE(comboItems(tool), items);
    reporter->takePrompts();
}

void TestTrPreviewTool::liveTranslatorShowsTheModel()
{
    const QString trs = path(QStringLiteral("game.trs"));
    // The "****" line opens the context; below it each source text is followed by its translation.
    // The empty line after "Bye" leaves it untranslated, so the form must fall back to the source
    // text.
    QVERIFY(writeTestFile(trs, "// **** Greeting\nHello\nHallo\nBye\n\n"));
    MessageModel model;
    QVERIFY(model.load(trs));
    openGreeting();
    const QString qm = path(QStringLiteral("game.qm"));
    writeGreetingQm(qm, QStringLiteral("Servus"));
    loadQm(qm);

    MessageModelTranslator *live = model.translator();
    QVERIFY(tool->addTranslator(live, QStringLiteral("game.trs")));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game.qm", "game.trs*"}));
    // A live translator has no path, so its item is keyed by "#:" and the object's address. The
    // name plays no part in recognising it.
    QCOMPARE(tool->findChild<QComboBox *>()->itemData(2).toString(),
             QString::asprintf("#:%p", static_cast<void *>(live)));
    QCOMPARE(shown(tool, 0), QStringLiteral("Hallo"));
    QCOMPARE(shown(tool, 1), QStringLiteral("Bye"));

    // The live entry is never read from disk: a reload shows the model as it is now.
    QVERIFY(model.setTranslation(model.messageItemAt(0, 0), QStringLiteral("Guten Tag")));
    tool->reloadTranslations();
    QCOMPARE(shown(tool), QStringLiteral("Guten Tag"));
    QCOMPARE(reporter->takePrompts().size(), 1); // the dialog of loadQm

    // Handed over again, it is only selected; another live translator of that name is told apart.
    tool->findChild<QComboBox *>()->setCurrentIndex(1);
    // The key is already in the list, so the call succeeds, selects the existing item and drops
    // the new name.
    QVERIFY(tool->addTranslator(live, QStringLiteral("ignored")));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game.qm", "game.trs*"}));
    MessageModel second;
    MessageModel third;
    QVERIFY(tool->addTranslator(second.translator(), QStringLiteral("game.trs")));
    QVERIFY(tool->addTranslator(third.translator(), QString()));
    // "game.trs" already stands at index 2, hence "game.trs(2)". The last item has an empty name,
    // and its "*" is the mark comboItems() adds for the current one.
    QCOMPARE(comboItems(tool),
             QStringList({"<No Translation>", "game.qm", "game.trs", "game.trs(2)", "*"}));
    // The single child is the translator loaded from game.qm.
    QCOMPARE(translatorChildren(tool), 1); // live translators stay their models'
    // The models are locals and end with this function, before cleanup() runs, so leaving the
    // deletion to cleanup() would be too late.
    delete tool; // before the models, as the main window does
}

// The compiled file is rewritten while loaded, then looked up and the forms rebuilt, in a
// child process: read in place, this ended the program with a bus error.
void TestTrPreviewTool::rewrittenTranslationFileDoesNotCrash_data()
{
    QTest::addColumn<QString>("rewrite");
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("rewritten with other content") << "other";
}

void TestTrPreviewTool::rewrittenTranslationFileDoesNotCrash()
{
    QFETCH(QString, rewrite);
    QVERIFY(writeForm(path(QStringLiteral("greeting.ui")), QString::fromLatin1(greetingContext),
                      QStringLiteral("Greeting"), {QStringLiteral("Hello")}));
    writeGreetingQm(path(QStringLiteral("game.qm")), QStringLiteral("Hallo"));
    QList<QPair<QByteArray, QString>> many;
    // 2000 extra messages make other.qm far larger than game.qm and lay it out differently, so
    // data still read from the rewritten file would not match what was loaded.
    for (int i = 0; i < 2000; ++i)
        many.append({"Text " + QByteArray::number(i), QStringLiteral("Anders %1").arg(i)});
    many.append({"Hello", QStringLiteral("Servus")});
    QVERIFY(writeQm(path(QStringLiteral("other.qm")), greetingContext, many));

    QProcess child;
    // With the program name these make four arguments, which is what main() checks before it takes
    // the child's path.
    child.start(QCoreApplication::applicationFilePath(), {"-rewrite-child", dir->path(), rewrite});
    QVERIFY(child.waitForFinished(30000));
    // Checked first, because the exit code means nothing after a crash. Code 2 says the file could
    // not be opened for rewriting, 3 that the reporter saw something unexpected.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // The direct lookup and the rebuilt label both still give the text loaded before the rewrite,
    // even when the new content says "Servus".
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), QStringLiteral("Hallo|Hallo\n"));
}

void TestTrPreviewTool::reloadReadsExactlyTheChosenFile()
{
    openGreeting();
    const QString chosen = path(QStringLiteral("game_de.qm"));
    writeGreetingQm(chosen, QStringLiteral("Hallo"));
    // A trap for QTranslator's search by file name: when "game_de.qm" cannot be found, it cuts the
    // name at "_" and would come to "game.qm". Seeing "Sibling" in the form would mean that this
    // search was used.
    writeGreetingQm(path(QStringLiteral("game.qm")), QStringLiteral("Sibling"));
    loadQm(chosen);
    reporter->takePrompts();

    writeGreetingQm(chosen, QStringLiteral("Guten Tag"));
    windowAction(tool, "actionReloadTranslations")->trigger();
    QCOMPARE(shown(tool), QStringLiteral("Guten Tag"));
    // A successful reload is silent, and the file is not asked for again.
    QCOMPARE(reporter->takePrompts().size(), 0);

    // Gone from disk: the sibling is not taken in its place, the item keeps what it had.
    QVERIFY(QFile::remove(chosen));
    windowAction(tool, "actionReloadTranslations")->trigger();
    const QList<ScriptedReporter::Prompt> prompts = reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("Previsto: Warning"));
    QCOMPARE(prompts.first().text, QStringLiteral("Could not reload translation file(s):\n%1\n")
                                       .arg(QDir::toNativeSeparators(chosen)));
    QCOMPARE(shown(tool), QStringLiteral("Guten Tag"));
    QCOMPARE(comboItems(tool), QStringList({"<No Translation>", "game_de.qm*"}));
}

void TestTrPreviewTool::failedLoadsKeepNoTranslator_data()
{
    QTest::addColumn<QByteArray>("content"); // what the file holds at the failing load
    QTest::addColumn<bool>("reload");        // loaded first, then reloaded

    // A null QByteArray means that there is no file at all, an empty one that the file exists with
    // no content. The test tells them apart with isNull(), so the two are not interchangeable.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("not a compiled file") << QByteArray("plain text") << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("reload of a deleted file") << QByteArray() << true;
    QTest::newRow("reload of a spoilt file") << QByteArray("plain text") << true;
}

void TestTrPreviewTool::failedLoadsKeepNoTranslator()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, reload);
    const QString qm = path(QStringLiteral("game.qm"));
    if (reload) {
        writeGreetingQm(qm, QStringLiteral("Hallo"));
        loadQm(qm);
    }
    // 0 for a plain load and 1 for a reload, where the translator loaded first must survive
    // without a second one left beside it.
    const int before = translatorChildren(tool);
    // Removing a file that is not there merely returns false, so this serves both kinds of rows.
    QFile::remove(qm);
    if (!content.isNull())
        QVERIFY(writeTestFile(qm, content));
    if (reload)
        tool->reloadTranslations();
    else
        loadQm(qm);
    // The last prompt, because the file dialog of loadQm() is recorded ahead of the warning.
    QCOMPARE(reporter->takePrompts().last().kind, QStringLiteral("warning"));
    QCOMPARE(translatorChildren(tool), before);
}

// The strings name the branches taken in the tests. selectionIsInForceOnlyWhileActive() uses the
// same rows, so a new one needs handling in both places.
void TestTrPreviewTool::eachSelectionRebuildsOnce_data()
{
    QTest::addColumn<QString>("selection");
    QTest::newRow("a new file") << "new";
    QTest::newRow("a loaded file again") << "again";
    QTest::newRow("reload") << "reload";
    QTest::newRow("the combo box") << "combo";
    QTest::newRow("no translation") << "none";
    QTest::newRow("a live translator") << "live";
}

void TestTrPreviewTool::eachSelectionRebuildsOnce()
{
    QFETCH(QString, selection);
    openGreeting();
    const QString first = path(QStringLiteral("first.qm"));
    const QString second = path(QStringLiteral("second.qm"));
    writeGreetingQm(first, QStringLiteral("Hallo"));
    writeGreetingQm(second, QStringLiteral("Servus"));
    // After both loads the list is "<No Translation>", first.qm, second.qm, with index 2 current.
    // Index 0, index 1 and loading first.qm again are therefore real changes of selection.
    loadQm(first);
    loadQm(second);
    // Declared outside the branches because its translator stays in the tool until the tool is
    // deleted at the end of this function.
    MessageModel model;

    // Created after the loads, so their rebuilds are not counted. One form is open, so one rebuild
    // adds exactly one widget.
    RebuildCounter rebuilds(tool);
    QSignalSpy changes(tool->findChild<QComboBox *>(), &QComboBox::currentIndexChanged);
    if (selection == QLatin1String("new")) {
        const QString third = path(QStringLiteral("third.qm"));
        loadQm(third); // not there yet: no selection at all
        reporter->takePrompts();
        // A load that fails must leave the forms alone. The count is still 0 when the real load
        // follows, so that load alone accounts for the 1 expected below.
        QCOMPARE(rebuilds.count, 0);
        writeGreetingQm(third, QStringLiteral("Moin"));
        loadQm(third);
    } else if (selection == QLatin1String("again")) {
        loadQm(first);
    } else if (selection == QLatin1String("reload")) {
        windowAction(tool, "actionReloadTranslations")->trigger();
    } else if (selection == QLatin1String("combo")) {
        tool->findChild<QComboBox *>()->setCurrentIndex(1);
    } else if (selection == QLatin1String("none")) {
        tool->findChild<QComboBox *>()->setCurrentIndex(0);
    } else {
        tool->addTranslator(model.translator(), QStringLiteral("live"));
    }
    QCOMPARE(rebuilds.count, 1);
    // Not an exact 1, since a reload rebuilds the form without changing the current index.
    QVERIFY(changes.size() <= 1);
    reporter->takePrompts();
    delete tool;
}

void TestTrPreviewTool::selectionIsInForceOnlyWhileActive_data()
{
    eachSelectionRebuildsOnce_data();
}

void TestTrPreviewTool::selectionIsInForceOnlyWhileActive()
{
    QFETCH(QString, selection);
    QWidget other;
    other.resize(200, 100);
    other.show();
    tool->show();
    // The other window is made active before anything is loaded, so each selection below is made
    // while the preview is inactive.
    activate(&other);

    openGreeting();
    const QString qm = path(QStringLiteral("game.qm"));
    writeGreetingQm(qm, QStringLiteral("Hallo"));
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, "// **** Greeting\nHello\nHallo\n"));
    MessageModel model;
    QVERIFY(model.load(trs));

    if (selection == QLatin1String("live")) {
        tool->addTranslator(model.translator(), QStringLiteral("live"));
    } else {
        // The "new" row needs no more than this first load; the other rows continue from it.
        loadQm(qm);
        if (selection == QLatin1String("again"))
            loadQm(qm);
        else if (selection == QLatin1String("reload"))
            tool->reloadTranslations();
        else if (selection == QLatin1String("combo") || selection == QLatin1String("none"))
            tool->findChild<QComboBox *>()->setCurrentIndex(selection == QLatin1String("none") ? 0 : 1);
    }
    reporter->takePrompts();
    const QString expected = selection == QLatin1String("none") ? QStringLiteral("Hello")
                                                                : QStringLiteral("Hallo");
    // The form is built under the selection; the other window's texts are not.
    QCOMPARE(shown(tool), expected);
    QCOMPARE(translated(), QStringLiteral("Hello"));
    // So is a form opened afterwards, and a form built from the forms list.
    const QString later = path(QStringLiteral("later.ui"));
    QVERIFY(writeForm(later, QString::fromLatin1(greetingContext), QStringLiteral("Later"),
                      {QStringLiteral("Hello")}));
    reporter->answerOpenMany({later});
    windowAction(tool, "actionOpenForm")->trigger();
    QVERIFY(tool->addFormFile(later));
    emit tool->findChild<QListView *>(QStringLiteral("viewForms"))->doubleClicked(
        tool->findChild<QListView *>(QStringLiteral("viewForms"))->model()->index(0, 0));
    // greeting.ui, later.ui from the dialog and later.ui from the list. The forms list builds a
    // form of its own even though the dialog has already opened the same path.
    QCOMPARE(subWindows(tool).size(), 3);
    for (QMdiSubWindow *window : subWindows(tool))
        QCOMPARE(window->widget()->findChild<QLabel *>(QStringLiteral("label0"))->text(), expected);
    QCOMPARE(translated(), QStringLiteral("Hello"));
    reporter->takePrompts();
    activate(tool);
    // Activating the tool puts the selection into force for the whole application; giving up the
    // activation below must take it out again.
    QCOMPARE(translated(), expected);
    activate(&other);
    QCOMPARE(translated(), QStringLiteral("Hello"));
    // And once again: activation keeps exactly one copy installed.
    activate(tool);
    activate(&other);
    QCOMPARE(translated(), QStringLiteral("Hello"));
    activate(tool);
    // Deleted while active, with the selection in force: the destructor has to end that too, or
    // the lookup below would still give the translation.
    delete tool;
    QCOMPARE(translated(), QStringLiteral("Hello"));
}

void TestTrPreviewTool::activationReachesTheWorkspace()
{
    QWidget other;
    other.show();
    tool->show();
    openGreeting();
    writeGreetingQm(path(QStringLiteral("game.qm")), QStringLiteral("Hallo"));
    loadQm(path(QStringLiteral("game.qm")));
    reporter->takePrompts();

    ActivationCounter counter;
    // The filter watches the area, not the tool, so it counts only activations that are passed on
    // to the workspace. It returns false and so leaves the area's own handling as it is.
    tool->findChild<QMdiArea *>()->installEventFilter(&counter);
    // Moving away first makes the next call a real change; a window that is already active would
    // get no new activation event.
    activate(&other);
    activate(tool);
    QVERIFY(counter.count >= 1);
    QCOMPARE(translated(), QStringLiteral("Hallo"));
}

// Loads a translation and a form, rewrites the file in place, then looks up and rebuilds.
static int rewriteChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    const QString qm = dir.filePath(QStringLiteral("game.qm"));
    ScriptedReporter reporter;
    TrPreviewTool tool(nullptr, {});
    // This tool lives on the stack, so closing it must not delete it.
    tool.setAttribute(Qt::WA_DeleteOnClose, false);
    reporter.answerOpenMany({dir.filePath(QStringLiteral("greeting.ui"))});
    windowAction(&tool, "actionOpenForm")->trigger();
    reporter.answerOpen(qm);
    windowAction(&tool, "actionLoadTranslation")->trigger();

    QFile file(qm);
    if (!file.open(QIODevice::WriteOnly)) // truncates the same file in place
        return 2;
    if (qstrcmp(argv[3], "other") == 0)
        file.write(readTestFile(dir.filePath(QStringLiteral("other.qm"))));
    // Closing flushes the new content to disk, so the lookup and the rebuild below happen with the
    // file already changed. For "truncate" nothing was written and the file stays empty.
    file.close();

    // Asks the loaded translator directly, because nothing here activates the tool and an
    // application-wide lookup would depend on that.
    const QString looked = tool.findChild<QTranslator *>()->translate(greetingContext, "Hello");
    // Index 1 is the file just loaded, index 0 being "<No Translation>". Selecting it once more
    // rebuilds the form from the translator in memory.
    tool.translationSelected(1);
    std::printf("%s|%s\n", looked.toUtf8().constData(), shown(&tool).toUtf8().constData());
    return reporter.unexpected().isEmpty() ? 0 : 3;
}

int main(int argc, char **argv)
{
    // Decided before the QApplication below is created, because the child's path creates its own
    // and a process can have only one at a time.
    if (argc == 4 && qstrcmp(argv[1], "-rewrite-child") == 0)
        return rewriteChild(argc, argv);
    QApplication app(argc, argv);
    // Sets the default locale to C, so that locale-dependent formatting does not vary with the
    // machine the tests run on.
    QLocale::setDefault(QLocale::c());
    TestTrPreviewTool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trpreviewtool.moc"
