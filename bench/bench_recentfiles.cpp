// Starts an offscreen main window over settings that hold 200,000 recent files, as a hand
// edit or another program may leave them, and reports:
// - the time to build the window, which reads the settings;
// - the time to prepare the File menu, three times;
// - the time to destroy the window, which writes the settings back.
#include "common/steptimes.h"
#include "common/windowbench.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QMenu>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    const WindowBench bench(argc, argv);
    // Written as the store writes a list, so that the window's read parses it from the file.
    QByteArray list;
    for (int i = 0; i < 200000; ++i)
        list += (i ? ", " : "") + QByteArrayLiteral("/games/harbour/translations/file")
                + QByteArray::number(i) + "_de.trs";
    const QString store = QSettings().fileName();
    QDir().mkpath(QFileInfo(store).path());
    QFile file(store);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("[4.3]\nRecentlyOpenedFiles=" + list + '\n') < 0) {
        std::fprintf(stderr, "cannot write the settings\n");
        return 1;
    }
    file.close();

    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<TrWindow>();
    std::printf("window built over 200000 recent files: %.0f ms\n", msSince(timer));

    auto *fileMenu = window->findChild<QMenu *>(QStringLiteral("menuFile"));
    auto *recentMenu = window->findChild<QMenu *>(QStringLiteral("menuRecentlyOpenedFiles"));
    reportSteps("File menu prepared", timeEach(3, [fileMenu](int) { emit fileMenu->aboutToShow(); }),
                1);
    std::printf("recent-files entries: %lld\n", static_cast<long long>(recentMenu->actions().size()));

    timer.restart();
    window.reset();
    std::printf("window destroyed, settings written: %.0f ms\n", msSince(timer));
    std::printf("recent files left in the settings: %lld\n",
                static_cast<long long>(QSettings()
                                           .value(QStringLiteral("4.3/RecentlyOpenedFiles"))
                                           .toStringList()
                                           .size()));
    return 0;
}
