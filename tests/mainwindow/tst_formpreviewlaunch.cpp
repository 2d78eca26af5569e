/*
 * Drives a real TrWindow through its Form Preview action and checks the separate TrPreviewTool
 * window that results. Each test writes its files into a fresh temporary folder, loads them into
 * the window, triggers the action and finds the preview among the application's top-level widgets.
 * Dialogs are answered by a ScriptedReporter, so an answer must be queued before the action that
 * asks for it. Screen placement depends on screens fixed at program start, so that test runs the
 * program again as a child with a marker argument, which main() turns into a run of
 * PreviewPlacement.
 */
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/childprocess.h"
#include "common/formfixtures.h"
#include "data/messageiterator.h"
#include "data/messagemodel.h"
#include "data/translationstore.h"
#include "mainwindow/trwindow.h"
#include "preview/trpreviewtool.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

// The form preview as the main window's Form Preview command (F5) opens and refreshes it.

namespace {

// One finished pair, Hello to Hallo, and Bye with an empty translation line. A form showing both
// therefore reads "Hallo|Bye": the second label falls back to its source text.
const QByteArray greetingTrs = "// **** Greeting\nHello\nHallo\nBye\n\n";

QList<TrPreviewTool *> previews()
{
    // The preview has no parent, so findChild on the main window can't reach it; the application's
    // top-level widgets are searched instead, hidden ones included.
    QList<TrPreviewTool *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<TrPreviewTool *>(widget))
            found.append(preview);
    }
    return found;
}

TrPreviewTool *thePreview()
{
    // Null stands for none as well as for two or more, so a QVERIFY on the result also proves that
    // no second preview was opened.
    const QList<TrPreviewTool *> found = previews();
    return found.size() == 1 ? found.first() : nullptr;
}

QStringList comboItems(QWidget *preview)
{
    // The current entry gets a trailing star, so one comparison covers both the list and the
    // selection: "game.trs*" means that game.trs is chosen.
    auto *combo = preview->findChild<QComboBox *>();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i) + (i == combo->currentIndex() ? QStringLiteral("*") : QString()));
    return items;
}

// label0 and label1 of the preview's first form.
QString shown(QWidget *preview)
{
    // Creation order puts the form opened first at the front, whichever one is active. The form
    // needs labels with both of the object names below.
    const QList<QMdiSubWindow *> windows =
        preview->findChild<QMdiArea *>()->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return QStringLiteral("<no form>");
    QStringList texts;
    for (const char *name : {"label0", "label1"})
        texts.append(windows.first()->widget()->findChild<QLabel *>(QLatin1String(name))->text());
    return texts.join(QLatin1Char('|'));
}

void activate(QWidget *window)
{
    // A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling
    // test runs on.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QString translatedHello()
{
    // Asks the application, not a preview, so the answer shows whether a translator is installed
    // application-wide. With none installed, translate() returns the source text "Hello".
    return QCoreApplication::translate("Greeting", "Hello");
}

} // namespace

class TestFormPreviewLaunch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewShowsTheOpenFileEndToEnd();
    void formsNamedByTheMessagesAreListed();
    void closingTheMainWindowDeletesThePreview_data();
    void closingTheMainWindowDeletesThePreview();
    void refreshBehindTheMainWindowLeavesItsTextsAlone();
    void previewWaitsForARunningLoad();
    void previewOpensInsideTheMainWindowsScreen_data();
    void previewOpensInsideTheMainWindowsScreen();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeGreetingForm();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void TestFormPreviewLaunch::init()
{
    // Settings outlive a window, so they are emptied first; otherwise what one test's window
    // stored would reach the next.
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_reporter = std::make_unique<ScriptedReporter>();
}

void TestFormPreviewLaunch::cleanup()
{
    // The test's own window is gone by now. Previews left over are deleted so that the next test
    // doesn't count them. The comparisons then fail a test that met a dialog it had not scripted
    // or left a scripted answer unused.
    qDeleteAll(previews());
    QCOMPARE(m_reporter->unexpected(), QStringList());
    QCOMPARE(m_reporter->unanswered(), 0);
    m_reporter.reset();
    m_dir.reset();
}

QString TestFormPreviewLaunch::writeGreetingForm()
{
    // The two texts become label0 and label1 in this order, which shown() relies on. A failed
    // write ends the program, since QVERIFY can't return from a function with a result.
    const QString form = path(QStringLiteral("greeting.ui"));
    if (!writeForm(form, QStringLiteral("Greeting"), QStringLiteral("Greeting"),
                   {QStringLiteral("Hello"), QStringLiteral("Bye")}))
        qFatal("cannot write the form");
    return form;
}

void TestFormPreviewLaunch::previewShowsTheOpenFileEndToEnd()
{
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    const QString qm = path(QStringLiteral("game.qm"));
    // The .qm file translates Hello and says nothing of Bye, so with it chosen label1 keeps its
    // source text.
    QVERIFY(writeQm(qm, "Greeting", {{"Hello", QStringLiteral("Servus")}}));
    const QString form = writeGreetingForm();

    TrWindow window;
    window.show();
    window.loadTranslationFile(trs);
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QPointer<TrPreviewTool> preview = thePreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(!preview->parent());
    // Messages read from a .trs file name no form.
    QCOMPARE(preview->findChild<QListView *>(QStringLiteral("viewForms"))->model()->rowCount(), 0);
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs*"}));

    // The dialog is answered while trigger() is still running, so the answer has to be queued
    // before it.
    m_reporter->answerOpenMany({form});
    windowAction(preview, "actionOpenForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Hallo|Bye"));
    m_reporter->answerOpen(qm);
    windowAction(preview, "actionLoadTranslation")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Servus|Bye"));
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs", "game.qm*"}));

    // F5 shows what the main model holds now, unsaved; a second F5 adds nothing.
    preview->findChild<QComboBox *>()->setCurrentIndex(1);
    // Entry 1, just chosen, is game.trs. With game.qm still current, the edit made here would not
    // show in the form.
    MessageModel *model = windowModel(&window);
    model->setTranslation(MessageIterator(model, 0, 0), QStringLiteral("Gr\u00fc\u00df dich"));
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Gr\u00fc\u00df dich|Bye"));
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(previews().size(), 1);
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs*", "game.qm"}));
    // The two prompts are the form dialog and the translation dialog; three presses of F5 have
    // added none.
    QCOMPARE(m_reporter->takePrompts().size(), 2);

    // Closed by the user, it goes; the next F5 makes a new one.
    preview->close();
    // Deletion may wait for the event loop, so the check polls until the QPointer is null.
    QTRY_VERIFY(!preview);
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QVERIFY(thePreview());
    QCOMPARE(comboItems(thePreview()), QStringList({"<No Translation>", "game.trs*"}));
    QCOMPARE(shown(thePreview()), QStringLiteral("<no form>"));
}

void TestFormPreviewLaunch::formsNamedByTheMessagesAreListed()
{
    const QString form = writeGreetingForm();
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    TrWindow window;
    window.loadTranslationFile(trs);
    // Only a store read from another format names files; the model takes it as it is.
    TranslationStore store;
    // Of these four names the first alone is expected in the list. The missing file is left out,
    // the repeated path is listed once, and greeting.UI is left out although the copy below makes
    // it exist. That copy needs a file system that tells upper from lower case, since QFile::copy
    // doesn't overwrite.
    const QString names[] = {form, path(QStringLiteral("missing.ui")), form,
                             path(QStringLiteral("greeting.UI"))};
    for (int i = 0; i < 4; ++i) {
        const QByteArray source = "Text " + QByteArray::number(i);
        store.insert(TranslationEntry("Greeting", source.constData(), "", names[i], i, {QString()}));
    }
    QVERIFY(QFile::copy(form, names[3]));
    QVERIFY(windowModel(&window)->loadStore(store, trs));

    windowAction(&window, "actionPreviewForm")->trigger();
    QAbstractItemModel *forms = thePreview()->findChild<QListView *>(QStringLiteral("viewForms"))->model();
    QCOMPARE(forms->rowCount(), 1);
    QCOMPARE(forms->index(0, 0).data(Qt::ToolTipRole).toString(), form);
    QCOMPARE(forms->index(0, 0).data().toString(), QStringLiteral("greeting.ui"));
}

void TestFormPreviewLaunch::closingTheMainWindowDeletesThePreview_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    // The -1 is not used: the test queues an answer only for a modified file.
    QTest::newRow("unmodified") << false << -1 << true;
    QTest::newRow("modified, not saved") << true << int(Reporter::No) << true;
    QTest::newRow("modified, cancelled") << true << int(Reporter::Cancel) << false;
}

void TestFormPreviewLaunch::closingTheMainWindowDeletesThePreview()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    auto window = std::make_unique<TrWindow>();
    window->show();
    window->loadTranslationFile(trs);
    windowAction(window.get(), "actionPreviewForm")->trigger();
    QPointer<TrPreviewTool> preview = thePreview();
    QVERIFY(preview);
    if (modified) {
        MessageModel *model = windowModel(window.get());
        model->setTranslation(MessageIterator(model, 0, 1), QStringLiteral("Tschüss"));
        m_reporter->answerQuestion(Reporter::Answer(answer));
    }

    // close() answers false when Cancel keeps the window, and then the preview has to live on as
    // well. In the other rows it is already gone when close() returns, with no event loop in
    // between.
    QCOMPARE(window->close(), closes);
    QCOMPARE(preview.isNull(), closes);
    QCOMPARE(window->isVisible(), !closes);
    m_reporter->takePrompts();

    // The window's end takes the preview with it, before the model its translator belongs to.
    window.reset();
    QVERIFY(!preview);
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
}

void TestFormPreviewLaunch::refreshBehindTheMainWindowLeavesItsTextsAlone()
{
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    TrWindow window;
    window.show();
    window.loadTranslationFile(trs);
    windowAction(&window, "actionPreviewForm")->trigger();
    TrPreviewTool *preview = thePreview();
    m_reporter->answerOpenMany({writeGreetingForm()});
    windowAction(preview, "actionOpenForm")->trigger();
    m_reporter->takePrompts();

    // Which translation the application uses depends on the active window. A refresh while the
    // main window is active updates the form's labels but leaves translate() at Hello; activating
    // the preview makes it Hallo, and going back restores Hello.
    activate(&window);
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Hallo|Bye"));
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
    activate(preview);
    QCOMPARE(translatedHello(), QStringLiteral("Hallo"));
    activate(&window);
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
}

void TestFormPreviewLaunch::previewWaitsForARunningLoad()
{
    const QString first = path(QStringLiteral("first.trs"));
    QVERIFY(writeTestFile(first, greetingTrs));
    TrWindow window;
    window.show();
    window.loadTranslationFile(first);
    // Arrives while the second file loads: the preview would take the half-built model.
    QTimer::singleShot(0, &window, [&window] {
        // The slot is called by name, past the action, so a disabled action can't be what holds it
        // back. invokeMethod() answers true once the slot was found and called, even if it did
        // nothing.
        QVERIFY(QMetaObject::invokeMethod(&window, "previewForm"));
    });
    window.loadTranslationFile(first);
    // The request made during the load is dropped, not kept for later: no preview exists until F5
    // is triggered again.
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(previews().size(), 1);
}

void TestFormPreviewLaunch::previewOpensInsideTheMainWindowsScreen_data()
{
    QTest::addColumn<QList<QRect>>("screens"); // the main window goes on the last one

    // Each rectangle is x, y, width and height. In the rows with two screens the second starts at
    // x 1024, so a preview placed on the first screen fails them.
    QTest::newRow("one screen, not at the origin") << QList<QRect>{{100, 50, 1024, 768}};
    QTest::newRow("on a second screen") << QList<QRect>{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    QTest::newRow("a screen lower than the window: shrunk")
        << QList<QRect>{{0, 0, 1024, 768}, {1024, 100, 640, 400}};
    QTest::newRow("a screen narrower than the window: shrunk")
        << QList<QRect>{{0, 0, 1024, 768}, {1024, 0, 500, 700}};
}

// In a child on offscreen screens of these geometries, which a program takes only as it starts.
void TestFormPreviewLaunch::previewOpensInsideTheMainWindowsScreen()
{
    QFETCH(QList<QRect>, screens);
    QStringList entries;
    // The number of entries before the append becomes the screen's index, so the first row yields
    // "screen0" at 100, 50.
    for (const QRect &screen : screens)
        entries.append(QStringLiteral("{\"name\": \"screen%1\", \"x\": %2, \"y\": %3, "
                                      "\"width\": %4, \"height\": %5}")
                           .arg(entries.size()).arg(screen.x()).arg(screen.y())
                           .arg(screen.width()).arg(screen.height()));
    const QString configFile = path(QStringLiteral("screens.json"));
    QVERIFY(writeTestFile(configFile, "{\"screens\": [" + entries.join(QStringLiteral(", ")).toUtf8()
                                          + "]}"));

    // The marker must come last, because main() looks for it only there.
    const ChildRun child = runTestChild({QStringLiteral("-platform"),
                                         QStringLiteral("offscreen:configfile=") + configFile,
                                         QStringLiteral("-preview-placement")});
    QVERIFY2(child.finished && child.exitCode == 0, child.output.constData());
    // The one test plus QTest's own initTestCase and cleanupTestCase make three passes, so the
    // total shows that the placement test ran, which the exit code alone would not.
    QVERIFY2(child.output.contains("Totals: 3 passed, 0 failed"), child.output.constData());
}

// The child's test: the main window on the last screen opens the preview.
class PreviewPlacement : public QObject
{
    Q_OBJECT

private slots:
    void opensInsideTheAvailableArea()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        QVERIFY(screens.size() >= 1);
        QScreen *target = screens.last();
        const QRect area = target->availableGeometry();
        QTemporaryDir dir;
        const QString trs = dir.filePath(QStringLiteral("game.trs"));
        QVERIFY(writeTestFile(trs, greetingTrs));

        TrWindow window;
        // Half the area's size, 10 pixels in from its corner, keeps the main window wholly on the
        // target screen.
        window.setGeometry(QRect(area.topLeft() + QPoint(10, 10), area.size() / 2));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), target);
        window.loadTranslationFile(trs);
        windowAction(&window, "actionPreviewForm")->trigger();
        TrPreviewTool *preview = thePreview();
        QVERIFY(preview);
        // The frame's margins are known only once the platform has shown the window, so this wait
        // comes before the geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(preview));

        const QRect frame = preview->frameGeometry();
        QString where;
        QDebug(&where) << "frame" << frame << "in" << area;
        QVERIFY2(area.contains(frame), qPrintable(where));
        // The form's size where it fits; else as much of it as fits.
        const QSize formSize(593, 466);
        const QMargins margins = preview->windowHandle()->frameMargins();
        // Width and height are limited separately. Without a frame, 593 by 466 becomes 593 by 400
        // on a 640 by 400 area, and 500 by 466 on one of 500 by 700.
        QCOMPARE(preview->size(), formSize.boundedTo(area.size().shrunkBy(margins)));
        delete preview;
    }
};

int main(int argc, char **argv)
{
    // Any other arguments the platform has taken by the time the test reads them.
    if (argc > 1 && qstrcmp(argv[argc - 1], "-preview-placement") == 0) {
        // The marker is removed before the test library parses the arguments, as it would reject
        // an option it doesn't know. The null keeps argv terminated at the new count.
        argv[--argc] = nullptr;
        return runWindowTest<PreviewPlacement>(argc, argv);
    }
    return runWindowTest<TestFormPreviewLaunch>(argc, argv);
}

#include "tst_formpreviewlaunch.moc"
