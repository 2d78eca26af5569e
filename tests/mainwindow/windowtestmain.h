#pragma once

#include "images/resources.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

// Runs a test of the main window as the program would start: its organisation and
// application names, its images, a fixed locale, and settings in a folder of the
// test's own, never the user's.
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
