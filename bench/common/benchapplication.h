#pragma once

#include "images/resources.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

// The application a benchmark of the main window runs in: the program's names and images,
// and settings in a folder of its own, never the user's.
class BenchApplication
{
public:
    BenchApplication(int &argc, char **argv)
        : m_app(argc, argv)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvantic"));
        QCoreApplication::setApplicationName(QStringLiteral("Vernalix"));
        initImageResources();
    }

private:
    struct OwnSettings
    {
        OwnSettings()
        {
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        }
        QTemporaryDir dir;
    };

    OwnSettings m_settings; // before the application, which may read them
    QApplication m_app;
};
