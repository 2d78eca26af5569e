/*
 * Keeps a menu with one checkable entry per window of an MDI area, next to commands that arrange
 * and close them. Windows arrive through the viewport's event filter or the area's activation
 * signal, and both lead to addWindow, which then watches the window itself for show, close and
 * title changes. windowActions is the shared state: a key means the window is registered, and a
 * null value means it has no entry at present. The menu bar title is enabled while there are
 * entries to show.
 */
#include "qtwindowlistmenu.h"

#include <QtCore/QEvent>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>

QtWindowListMenu::QtWindowListMenu(QMdiArea *workspace, QWidget *parent, const char *name)
    : QMenu(parent), workspace(workspace), actionGroup(new QActionGroup(this))
{
    // Exclusion is done by setCheckedAction instead.
    actionGroup->setExclusive(false);
    setObjectName(QString::fromLatin1(name));
    // Without an area the menu gets no commands, which is why the icon setters test their actions
    // first.
    if (!workspace)
        return;

    // Sub-windows are children of the viewport, and only sub-windows once polished.
    viewport = workspace->viewport();
    viewport->installEventFilter(this);
    connect(workspace, &QMdiArea::subWindowActivated, this,
            qOverload<QWidget *>(&QtWindowListMenu::addWindow));

    tileAction = addAction(tr("Tile"));
    connect(tileAction, &QAction::triggered, workspace, &QMdiArea::tileSubWindows);
    cascadeAction = addAction(tr("Cascade"));
    connect(cascadeAction, &QAction::triggered, workspace, &QMdiArea::cascadeSubWindows);
    addSeparator();
    closeAction = addAction(tr("Close"));
    connect(closeAction, &QAction::triggered, workspace, &QMdiArea::closeActiveSubWindow);
    closeAction->setEnabled(false);
    closeAllAction = addAction(tr("Close All"));
    connect(closeAllAction, &QAction::triggered, workspace, &QMdiArea::closeAllSubWindows);
    addSeparator();
}

QAction *QtWindowListMenu::attachToMenuBar(const QString &title, QMenuBar *bar, int index)
{
    // A menu can be attached once; a second call changes nothing and returns null.
    if (!bar || menuBar)
        return nullptr;
    menuBar = bar;
    const QList<QAction *> entries = bar->actions();
    // An index out of range gives a null action, and insertMenu then appends the menu at the end.
    QAction *before = index >= 0 && index < entries.size() ? entries.at(index) : nullptr;
    setTitle(title);
    menuBarAction = bar->insertMenu(before, this);
    setEnabled(false);
    return menuBarAction;
}

void QtWindowListMenu::setTileIcon(const QIcon &icon)
{
    if (tileAction)
        tileAction->setIcon(icon);
}

void QtWindowListMenu::setCascadeIcon(const QIcon &icon)
{
    if (cascadeAction)
        cascadeAction->setIcon(icon);
}

void QtWindowListMenu::setCloseIcon(const QIcon &icon)
{
    if (closeAction)
        closeAction->setIcon(icon);
}

void QtWindowListMenu::setCloseAllIcon(const QIcon &icon)
{
    if (closeAllAction)
        closeAllAction->setIcon(icon);
}

void QtWindowListMenu::setDefaultIcon(const QIcon &icon)
{
    defaultIcon = icon;
    for (QAction *entry : std::as_const(windowActions)) {
        if (entry)
            entry->setIcon(icon);
    }
}

void QtWindowListMenu::setWindowActionIcon(QWidget *window, const QIcon &icon)
{
    // value() yields null for an unknown window without registering it, as operator[] would.
    if (QAction *entry = windowActions.value(window))
        entry->setIcon(icon);
}

void QtWindowListMenu::setEnabled(bool b)
{
    // Acts on the title in the menu bar, so it does nothing before attachToMenuBar.
    if (menuBarAction)
        menuBarAction->setEnabled(b);
}

void QtWindowListMenu::addWindow(QWidget *w)
{
    const bool attached = menuBar != nullptr;
    if (!w) {
        // The area reports no window when none is active.
        if (attached && closeAction)
            closeAction->setEnabled(false);
        return;
    }
    if (attached && closeAction)
        closeAction->setEnabled(true);

    if (!windowActions.contains(w)) {
        windowActions.insert(w, nullptr);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, &QtWindowListMenu::windowDestroyed);
    }
    // A hidden window is registered but gets no entry yet; its later Show event leads back here
    // through the event filter.
    if (!w->isVisible() && !w->isMinimized())
        return;

    // A reference into the container, so nothing may be inserted or removed while entry is in use.
    QAction *&entry = windowActions[w];
    if (!entry) {
        entry = new QAction(w->windowTitle(), actionGroup);
        entry->setCheckable(true);
        if (!defaultIcon.isNull())
            entry->setIcon(defaultIcon);
        addAction(entry);
        // Clicking the entry that is already checked would uncheck it; the toggled signal then
        // makes setSenderChecked check it again.
        connect(entry, &QAction::toggled, this, &QtWindowListMenu::setSenderChecked);
        connect(entry, &QAction::triggered, w, qOverload<>(&QWidget::setFocus));
        connect(entry, &QAction::triggered, w, &QWidget::show);
    }
    setCheckedAction(entry, true);
    setEnabled(true);
}

void QtWindowListMenu::addWindow(QWidget *w, const QIcon &icon)
{
    addWindow(w);
    // The entry must exist by now. For a window still hidden there is none, and the icon is not
    // kept for later.
    setWindowActionIcon(w, icon);
}

bool QtWindowListMenu::eventFilter(QObject *obj, QEvent *event)
{
    if (viewport && obj == viewport.data()) {
        if (event->type() == QEvent::ChildPolished) {
            auto *child = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child());
            if (child)
                addWindow(child);
        }
        // Every path returns false: the filter only observes, and the events go on to their
        // receivers.
        return false;
    }
    const QEvent::Type type = event->type();
    // Tested before the lookup, because registeredWindow walks all windows and a filter sees many
    // other events.
    if (type != QEvent::Show && type != QEvent::Close && type != QEvent::WindowTitleChange)
        return false;
    QWidget *window = registeredWindow(obj);
    if (!window)
        return false;
    if (type == QEvent::Show) {
        addWindow(window);
    } else if (type == QEvent::Close) {
        dropEntry(window);
        if (isWindowListEmpty())
            setEnabled(false);
    } else if (QAction *entry = windowActions.value(window)) {
        entry->setText(window->windowTitle());
    }
    return false;
}

void QtWindowListMenu::windowDestroyed(QObject *obj)
{
    // destroyed() is emitted when the QWidget part of the object is already gone, so obj may serve
    // only as an address from here on.
    removeWindow(obj, true);
}

void QtWindowListMenu::removeWindow(QObject *window, bool destroyed)
{
    QWidget *registered = registeredWindow(window);
    if (!registered)
        return;
    // A dying object drops its filters and connections by itself; only a living window has to be
    // released by hand.
    if (!destroyed) {
        window->removeEventFilter(this);
        disconnect(window, nullptr, this, nullptr);
    }
    dropEntry(registered);
    windowActions.remove(registered);
    if (isWindowListEmpty())
        setEnabled(false);
}

// The entry goes at once: a window closed and shown again gets a new one.
void QtWindowListMenu::dropEntry(QWidget *window)
{
    delete windowActions.value(window);
    // The key stays with a null value, so the window remains registered; removeWindow takes the
    // key out afterwards.
    windowActions[window] = nullptr;
}

void QtWindowListMenu::setSenderChecked(bool checked)
{
    Q_UNUSED(checked);
    setCheckedAction(qobject_cast<QAction *>(sender()), true);
}

void QtWindowListMenu::setCheckedAction(QAction *action, bool checked)
{
    if (!action)
        return;
    for (QAction *entry : std::as_const(windowActions)) {
        if (entry && entry != action) {
            // Unblocked, setChecked would emit toggled, and setSenderChecked would check this
            // entry again and uncheck the wanted one.
            const QSignalBlocker blocker(entry);
            entry->setChecked(false);
        }
    }
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

bool QtWindowListMenu::isWindowListEmpty() const
{
    // Counts entries, not registered windows, so a list of closed windows is empty.
    for (const QAction *entry : windowActions) {
        if (entry)
            return false;
    }
    return true;
}

QWidget *QtWindowListMenu::registeredWindow(const QObject *obj) const
{
    for (auto it = windowActions.cbegin(); it != windowActions.cend(); ++it) {
        // Compares bare addresses, since a cast to QWidget fails for an object being destroyed.
        // This works because QObject is QWidget's first base and shares its address.
        if (static_cast<const void *>(it.key()) == static_cast<const void *>(obj))
            return it.key();
    }
    return nullptr;
}
