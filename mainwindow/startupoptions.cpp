/*
 * Turns the argument list into start-up options in one pass that begins after the program name.
 */
#include "startupoptions.h"

#include <QtCore/QFile>

StartupOptions parseStartupArguments(const QStringList &arguments)
{
    StartupOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-resourcedir")) {
            // The folder is consumed by ++i, so it never counts as a file name.
            if (i + 1 < arguments.size())
                options.resourceDir = QFile::decodeName(arguments.at(++i).toLocal8Bit());
        } else if (!options.fileNames.contains(argument)) {
            options.fileNames.append(argument);
        }
    }
    return options;
}
