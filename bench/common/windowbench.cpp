/*
 * Sends the settings of a windowed benchmark to a temporary folder before the application object
 * exists, then sets the program's names and image resources.
 */
#include "windowbench.h"

#include "images/resources.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>

// The redirect runs inside m_app's initializer, so m_settingsDir has to stay declared before
// m_app.
WindowBench::WindowBench(int &argc, char **argv)
    : m_app(useSettingsIn(m_settingsDir, argc), argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvantic"));
    QCoreApplication::setApplicationName(QStringLiteral("Vernalix"));
    initImageResources();
}

// Runs before the application exists, which reads the settings' place.
int &WindowBench::useSettingsIn(const QTemporaryDir &dir, int &argc)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    return argc;
}
