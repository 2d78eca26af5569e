#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the command line asks of start-up.
struct StartupOptions
{
    QString resourceDir = QStringLiteral("./"); // where the interface translations are
    QStringList fileNames;                      // first-seen order, no exact duplicates
};

// Reads the arguments as QCoreApplication::arguments() gives them, program first.
// "-resourcedir DIR" picks the translation folder (ignored as the last argument);
// everything else is a file name.
StartupOptions parseStartupArguments(const QStringList &arguments);
