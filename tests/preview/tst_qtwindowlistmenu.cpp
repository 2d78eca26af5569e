/*
 * Checks that QtWindowListMenu keeps one entry for each shown sub-window of an MDI area and that
 * its fixed items act on that area. Host supplies a main window with area, bar and attached menu,
 * and turns the window entries into one string such as "One,Two*". A data-driven test plays short
 * step scripts against it, so a new case is one more row. The last two tests work without Host, as
 * they need other ways of attaching the menu or no area at all.
 */
#include "preview/qtwindowlistmenu.h"

#include <QtCore/QMap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>

#include <memory>

namespace {

// A main window with an area and the bar File, Edit, Help; the menu goes in before Help.
struct Host
{
    // The bar has three entries when the menu is attached at index 2, so Help moves on to position
    // 3 and the order becomes File, Edit, Windows, Help.
    Host()
    {
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        bar = window.menuBar();
        for (const char *title : {"File", "Edit", "Help"})
            bar->addMenu(QString::fromLatin1(title));
        menu = new QtWindowListMenu(area, bar);
        barEntry = menu->attachToMenuBar(QStringLiteral("Windows"), bar, 2);
        window.resize(600, 400);
        // Which sub-window is active depends on the area's own window being visible and active, so
        // both are arranged before a test adds anything.
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // addSubWindow() wraps the plain widget in a new QMdiSubWindow, which becomes a child of the
    // area and is returned still hidden. Tests show, move and close the wrapper but rename the
    // inner widget, whose title the wrapper follows.
    QMdiSubWindow *add(const QString &title)
    {
        auto *widget = new QWidget;
        widget->setWindowTitle(title);
        return area->addSubWindow(widget);
    }

    // The window entries, "*" after the checked one.
    QString entries() const
    {
        QStringList texts;
        const QList<QAction *> actions = menu->actions();
        // The six fixed items come first: Tile, Cascade, a separator, Close, Close All, a
        // separator. With no window listed mid(6) is empty and so is the result. A new fixed item
        // would shift this index here, in entry() and in the test of the preview tool.
        for (QAction *action : actions.mid(6))
            texts.append(action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
        return texts.join(QLatin1Char(','));
    }

    // The first match wins, so of two windows with equal titles the later one cannot be reached
    // this way. Callers use the result without a null check and must pass the exact text of a
    // listed window.
    QAction *entry(const QString &text) const
    {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions.mid(6)) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // The window owns the area and the bar, which are destroyed with it; the members below are
    // plain pointers and end with it too.
    QMainWindow window;
    QMdiArea *area;
    QMenuBar *bar;
    QtWindowListMenu *menu;
    QAction *barEntry;
};

} // namespace

class TestQtWindowListMenu : public QObject
{
    Q_OBJECT

private slots:
    void fixedItemsDriveTheArea();
    void entriesFollowTheWindows_data();
    void entriesFollowTheWindows();
    void choosingAnEntryBringsItsWindowForward();
    void attachesOnceBeforeTheGivenEntry_data();
    void attachesOnceBeforeTheGivenEntry();
    void withoutAreaTheMenuIsEmpty();
};

void TestQtWindowListMenu::fixedItemsDriveTheArea()
{
    Host host;
    QStringList texts;
    for (QAction *action : host.menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // The order matters beyond this check, as the tests reach these items by position: 0 Tile, 1
    // Cascade, 3 Close, 4 Close All.
    QCOMPARE(texts.join(QLatin1Char(',')), QStringLiteral("Tile,Cascade,-,Close,Close All,-"));
    QCOMPARE(host.bar->actions().at(2), host.barEntry);
    QCOMPARE(host.barEntry->text(), QStringLiteral("Windows"));
    // With no window listed, both the entry in the bar and Close are disabled; the first shown
    // window enables them.
    QVERIFY(!host.barEntry->isEnabled());
    QAction *close = host.menu->actions().at(3);
    QVERIFY(!close->isEnabled());

    QMdiSubWindow *first = host.add(QStringLiteral("One"));
    QMdiSubWindow *second = host.add(QStringLiteral("Two"));
    first->show();
    second->show();
    QTRY_COMPARE(host.area->activeSubWindow(), second);
    QVERIFY(close->isEnabled());
    QVERIFY(host.barEntry->isEnabled());

    // Moved away first, so that the position (0, 0) below can only come from Cascade.
    first->move(300, 300);
    host.menu->actions().at(1)->trigger(); // Cascade
    QCOMPARE(first->pos(), QPoint(0, 0));
    host.menu->actions().at(0)->trigger(); // Tile
    // Tiled windows share no area, while cascaded ones overlap, so this also shows that Tile undid
    // the cascade.
    QVERIFY(first->geometry().intersected(second->geometry()).isEmpty());

    close->trigger();
    // Closing may hide the sub-window or delete it, and deletion comes later through the event
    // loop; either outcome will do here.
    QTRY_VERIFY(second->isHidden() || !host.area->subWindowList().contains(second));
    // The asterisk shows that the remaining window has become the active one after the close.
    QCOMPARE(host.entries(), QStringLiteral("One*"));

    host.menu->actions().at(4)->trigger(); // Close All
    QTRY_VERIFY(host.area->subWindowList().isEmpty());
    QCOMPARE(host.entries(), QString());
    QVERIFY(!host.barEntry->isEnabled());
    QVERIFY(!close->isEnabled());
}

// Steps on windows named by a letter: "add a Title" (hidden), "show a", "hide a",
// "rename a Title", "close a", "destroy a", "activate a".
void TestQtWindowListMenu::entriesFollowTheWindows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("entries");
    // Whether the entry in the menu bar is enabled after the last step: true as long as some
    // window is listed.
    QTest::addColumn<bool>("barEnabled");

    // Adding a window to the area is not enough to list it; the entry appears with its first show.
    QTest::newRow("hidden window is not listed")
        << QStringList{"add a Form"} << QString() << false;
    QTest::newRow("first show lists and checks it")
        << QStringList{"add a Form", "show a"} << "Form*" << true;
    QTest::newRow("each form once")
        << QStringList{"add a One", "show a", "add b Two", "show b"} << "One,Two*" << true;
    QTest::newRow("activation checks")
        << QStringList{"add a One", "show a", "add b Two", "show b", "activate a"}
        << "One*,Two" << true;
    // Entries belong to windows, not to titles, so equal titles must not be merged. Only the
    // window shown last is checked.
    QTest::newRow("equal titles, two entries")
        << QStringList{"add a Same", "show a", "add b Same", "show b"} << "Same,Same*" << true;
    QTest::newRow("rename follows")
        << QStringList{"add a Old", "show a", "rename a New"} << "New*" << true;
    // The entry must take the title the window has when it is shown, not the one it had when it
    // was added.
    QTest::newRow("rename while hidden")
        << QStringList{"add a Old", "rename a New", "show a"} << "New*" << true;
    // A hidden window leaves no window active; a deleted one hands over to the next.
    QTest::newRow("close drops the entry")
        << QStringList{"add a One", "show a", "add b Two", "show b", "close b"} << "One" << true;
    QTest::newRow("last close disables the bar entry")
        << QStringList{"add a One", "show a", "close a"} << QString() << false;
    // The close drops the entry and the next show appends a new one, so the list goes from One,Two
    // to Two and then to Two,One.
    QTest::newRow("shown again after close goes to the end")
        << QStringList{"add a One", "show a", "add b Two", "show b", "close a", "show a"}
        << "Two,One*" << true;
    QTest::newRow("destroy drops the entry")
        << QStringList{"add a One", "show a", "add b Two", "show b", "destroy b"} << "One*" << true;
    QTest::newRow("last destroy disables the bar entry")
        << QStringList{"add a One", "show a", "destroy a"} << QString() << false;
    // The window goes before it has had an entry. Nothing of it may turn up later, when another
    // window is listed.
    QTest::newRow("destroyed while never shown")
        << QStringList{"add a One", "destroy a", "add b Two", "show b"} << "Two*" << true;
}

void TestQtWindowListMenu::entriesFollowTheWindows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, entries);
    QFETCH(bool, barEnabled);

    Host host;
    // QPointer turns null when a step destroys the window, so a letter never leads to a deleted
    // object.
    QMap<QString, QPointer<QMdiSubWindow>> windows;
    for (const QString &step : steps) {
        // "rename a New" becomes the words rename, a and New. A title must therefore be a single
        // word, and a step that misses a needed word runs past the end of the list.
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.at(0);
        // Null for "add", whose letter is not known yet. The other verbs use the pointer
        // unchecked, so a script has to add a letter before it uses it and leave it alone after
        // "destroy".
        QMdiSubWindow *window = windows.value(words.at(1));
        if (verb == QLatin1String("add")) {
            windows.insert(words.at(1), host.add(words.at(2)));
        } else if (verb == QLatin1String("show")) {
            window->show();
        } else if (verb == QLatin1String("rename")) {
            window->widget()->setWindowTitle(words.at(2));
        } else if (verb == QLatin1String("close")) {
            // The widget survives the close, as the window-list keeps it registered.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
        } else if (verb == QLatin1String("destroy")) {
            delete window;
        } else if (verb == QLatin1String("activate")) {
            host.area->setActiveSubWindow(window);
        } else {
            // A misspelt verb fails the row with the step as its message instead of being skipped.
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(host.entries(), entries);
    QCOMPARE(host.barEntry->isEnabled(), barEnabled);
    // A dropped entry is deleted, not kept until the menu goes.
    QCOMPARE(host.menu->findChildren<QAction *>().size(), host.menu->actions().size() + 1); // and its menuAction()
}

void TestQtWindowListMenu::choosingAnEntryBringsItsWindowForward()
{
    Host host;
    QMdiSubWindow *one = host.add(QStringLiteral("One"));
    QMdiSubWindow *two = host.add(QStringLiteral("Two"));
    one->show();
    two->show();
    QTRY_COMPARE(host.area->activeSubWindow(), two);

    // The entry is already checked, and triggering a checkable action can switch it off. Choosing
    // the current window must leave its entry checked and the window active.
    host.entry(QStringLiteral("Two"))->trigger();
    QCOMPARE(host.entries(), QStringLiteral("One,Two*"));
    QCOMPARE(host.area->activeSubWindow(), two);

    // The check mark has to move within the trigger; for the activation of the sub-window the test
    // allows some time.
    host.entry(QStringLiteral("One"))->trigger();
    QCOMPARE(host.entries(), QStringLiteral("One*,Two"));
    QTRY_COMPARE(host.area->activeSubWindow(), one);
    QVERIFY(one->isVisible());
}

void TestQtWindowListMenu::attachesOnceBeforeTheGivenEntry_data()
{
    // The index passed to attachToMenuBar(), next to the position at which the entry must then be
    // found.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");

    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("last") << 2 << 2;
    // The bar holds three entries, at 0 to 2. An index outside that range, whether 3, 99 or -1,
    // puts the new entry behind them, at position 3.
    QTest::newRow("one past the end appends") << 3 << 3;
    QTest::newRow("far outside appends") << 99 << 3;
    QTest::newRow("negative appends") << -1 << 3;
}

void TestQtWindowListMenu::attachesOnceBeforeTheGivenEntry()
{
    QFETCH(int, index);
    QFETCH(int, position);

    // Locals are destroyed in reverse order, so the menu goes before the bar it is attached to and
    // the area it follows.
    QMdiArea area;
    QMenuBar bar;
    for (const char *title : {"File", "Edit", "Help"})
        bar.addMenu(QString::fromLatin1(title));
    QtWindowListMenu menu(&area, nullptr, "windows");
    QCOMPARE(menu.objectName(), QStringLiteral("windows"));
    // Without a bar the call returns null. It must not use up the menu's one attachment, since the
    // next call has to succeed.
    QVERIFY(!menu.attachToMenuBar(QStringLiteral("Windows"), nullptr, 0));

    QAction *entry = menu.attachToMenuBar(QStringLiteral("Windows"), &bar, index);
    QVERIFY(entry);
    QCOMPARE(bar.actions().indexOf(entry), position);
    QCOMPARE(entry->menu(), &menu);
    QVERIFY(!entry->isEnabled());

    QMenuBar other;
    // Once attached, the menu refuses a further bar and its own bar alike. A refused call changes
    // nothing: the bar keeps its four entries, the other bar stays empty and the title is still
    // "Windows", not "Again".
    QVERIFY(!menu.attachToMenuBar(QStringLiteral("Again"), &other, 0));
    QVERIFY(!menu.attachToMenuBar(QStringLiteral("Again"), &bar, 0));
    QCOMPARE(bar.actions().size(), 4);
    QCOMPARE(bar.actions().indexOf(entry), position);
    QVERIFY(other.actions().isEmpty());
    QCOMPARE(menu.title(), QStringLiteral("Windows"));
}

void TestQtWindowListMenu::withoutAreaTheMenuIsEmpty()
{
    QMenuBar bar;
    QtWindowListMenu menu(nullptr);
    QVERIFY(menu.attachToMenuBar(QStringLiteral("Windows"), &bar, 0));
    // The fixed items act on an area, so without one they are left out and window entries start at
    // index 0 instead of 6.
    QVERIFY(menu.actions().isEmpty());
    QWidget window;
    // Shown before it is registered, since a hidden window is not listed.
    window.show();
    // Windows can be registered directly, without an area to announce them. This one is destroyed
    // before the menu at the end of the test, so the menu also lives through the loss of a listed
    // window.
    menu.addWindow(&window);
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(bar.actions().first()->isEnabled());
}

QTEST_MAIN(TestQtWindowListMenu)
#include "tst_qtwindowlistmenu.moc"
