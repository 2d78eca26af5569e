#pragma once

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

// The application of a benchmark that builds windows, made first thing in main: its
// settings go to a folder of its own, never the user's, and the program's names and
// images are those of the program.
class WindowBench
{
public:
    WindowBench(int &argc, char **argv);

private:
    static int &useSettingsIn(const QTemporaryDir &dir, int &argc);

    QTemporaryDir m_settingsDir;
    QApplication m_app;
};
