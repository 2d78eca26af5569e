#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// The test program started again as a child process with a normal 8 MB stack, so
// that a crash or a stack overflow ends the child and fails the test instead of
// ending it. The program's main runs the child's job when it sees the arguments.
struct ChildRun
{
    bool finished = false; // in time and by itself, not by a signal
    int exitCode = -1;
    QByteArray output;     // standard output and standard error
};
ChildRun runTestChild(const QStringList &arguments, int timeoutMs = 120000);

// The peak resident memory of this process so far, in MiB.
double peakMemoryMiB();
