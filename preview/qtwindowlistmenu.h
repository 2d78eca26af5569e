#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QMenu>

class QActionGroup;
class QMdiArea;
class QMenuBar;

// A menu over the windows of a multiple-document area: Tile, Cascade, Close and Close All,
// then one checkable entry per shown window, at most one of them checked.
class QtWindowListMenu final : public QMenu
{
    Q_OBJECT

public:
    QtWindowListMenu(QMdiArea *workspace, QWidget *parent = nullptr, const char *name = nullptr);

    // Inserts the menu into bar before its entry at index, once; null when it cannot.
    QAction *attachToMenuBar(const QString &title, QMenuBar *bar, int index = -1);

    // The preview gives the fixed items no icons; callers that want them may.
    void setTileIcon(const QIcon &icon);
    void setCascadeIcon(const QIcon &icon);
    void setCloseIcon(const QIcon &icon);
    void setCloseAllIcon(const QIcon &icon);
    void setDefaultIcon(const QIcon &icon);
    void setWindowActionIcon(QWidget *window, const QIcon &icon);

    bool eventFilter(QObject *obj, QEvent *event) override;

public slots:
    void addWindow(QWidget *w);
    void addWindow(QWidget *w, const QIcon &icon);
    // Enables the menu-bar entry; the menu widget itself stays as it is.
    virtual void setEnabled(bool b);
    void windowDestroyed(QObject *obj);

private slots:
    void setSenderChecked(bool checked);

private:
    void removeWindow(QObject *window, bool destroyed);
    void dropEntry(QWidget *window);
    void setCheckedAction(QAction *action, bool checked);
    bool isWindowListEmpty() const;
    // The registered window at this address; found without a cast, as it may be dying.
    QWidget *registeredWindow(const QObject *obj) const;

    QMenuBar *menuBar = nullptr;        // not owned
    QAction *menuBarAction = nullptr;   // owned by menuBar
    QAction *closeAction = nullptr;     // the fixed items are children of the menu
    QAction *closeAllAction = nullptr;
    QAction *cascadeAction = nullptr;
    QAction *tileAction = nullptr;
    QIcon defaultIcon;
    QMap<QWidget *, QAction *> windowActions; // null while registered but not listed
    QMdiArea *workspace;                // not owned
    QPointer<QWidget> viewport;         // the area's; compared, never called, as it may be dying
    QActionGroup *actionGroup;          // child of the menu; parent of every window entry
};
