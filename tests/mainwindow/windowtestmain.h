#pragma once

#include "images/resources.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

// main() of a test that builds windows: settings in a folder of the test's own, never
// the user's; a fixed locale; the program's names and images as the program has them.
template<typename Test>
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
