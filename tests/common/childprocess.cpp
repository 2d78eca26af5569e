/*
 * Starts the running test program again with other arguments and collects its exit state and
 * output, and reads the caller's own peak memory from /proc. Failures show as the defaults of
 * ChildRun or as -1.
 */
#include "childprocess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <sys/resource.h>

ChildRun runTestChild(const QStringList &arguments, int timeoutMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is executed, so the test keeps its own stack limit. A
    // lower hard limit wins: where 4 MB is the maximum, both values become 4 MB.
    child.setChildProcessModifier([] {
        rlimit stack{8 * 1024 * 1024, 8 * 1024 * 1024};
        rlimit current{};
        if (getrlimit(RLIMIT_STACK, &current) == 0 && current.rlim_max < stack.rlim_max)
            stack.rlim_cur = stack.rlim_max = current.rlim_max;
        setrlimit(RLIMIT_STACK, &stack);
    });
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    // Also false when the program could not be started; finished then stays false.
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.finished = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.output = child.readAllStandardOutput();
    return run;
}

double peakMemoryMiB()
{
    // VmHWM starts afresh with each program; the rusage figure would carry over the
    // parent's peak through fork and exec.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmHWM: 2048 kB" the number 2048 is left, which gives 2.0.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
    }
    return -1;
}
