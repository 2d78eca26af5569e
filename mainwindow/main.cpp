#include "messageboxreporter.h"
#include "startupoptions.h"
#include "trwindow.h"
#include "version.h"
#include "mainwindow/units/windowsettings.h"

#include "images/resources.h"

#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplashScreen>

namespace {

// The screen the window was last shown on, read from the saved geometry through a
// window that is never shown; the primary screen when that names none.
QScreen *lastWindowScreen()
{
    WindowSettings settings;
    settings.read(settingsPrefix());
    QWidget scratch;
    scratch.restoreGeometry(settings.geometry);
    QScreen *screen = QGuiApplication::screenAt(scratch.geometry().center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

int main(int argc, char **argv)
{
    initImageResources();
    QApplication app(argc, argv);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const StartupOptions options = parseStartupArguments(QCoreApplication::arguments());

    // Installed even when no file was found: the interface then keeps its English texts.
    const QString localeName = QLocale::system().name();
    QTranslator translator;
    (void)translator.load(QLatin1String("vernalix_") + localeName, options.resourceDir);
    app.installTranslator(&translator);
    QTranslator qtTranslator;
    (void)qtTranslator.load(QLatin1String("qt_") + localeName, options.resourceDir);
    app.installTranslator(&qtTranslator);

    QCoreApplication::setOrganizationName(QStringLiteral("Norvantic"));
    QCoreApplication::setApplicationName(QStringLiteral("Vernalix"));

    MessageBoxReporter reporter;
    Reporter::setInstance(&reporter);

    QScreen *screen = lastWindowScreen();
    auto *splash = new QSplashScreen(screen, QPixmap(QStringLiteral(":/images/splash.png")));
    splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();

    TrWindow window;
    window.show();
    splash->finish(&window);

    if (!options.fileNames.isEmpty())
        window.loadTranslationFile(options.fileNames.last());

    QApplication::restoreOverrideCursor();
    const int result = QApplication::exec();
    Reporter::setInstance(nullptr);
    return result;
}
