#pragma once

#include "data/messagemodel.h"
#include "images/resources.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

// A widget or action of a window by its object name; a missing one ends the test program.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The window's action of that object name; a missing one ends the test program.
inline QAction *windowAction(QWidget *window, const char *name)
{
    return child<QAction>(window, name);
}

// The model the window's message tree shows.
inline MessageModel *windowModel(QWidget *window)
{
    return qobject_cast<MessageModel *>(window->findChild<QTreeView *>()->model());
}

// Runs a test of the main window as the program runs it: the program's names and
// images, a fixed locale, and settings in a folder of the test's own, never the user's.
template <typename Test>
int runWindowTest(int argc, char **argv)
{
    QTemporaryDir settingsDir;
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvantic"));
    QCoreApplication::setApplicationName(QStringLiteral("Vernalix"));
    initImageResources();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
