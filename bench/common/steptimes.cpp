/*
 * Measures repeated steps together with the events they leave pending, prints their median and
 * worst time, and simulates typing by sending key events straight to an object.
 */
#include "steptimes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QKeyEvent>

#include <algorithm>
#include <cstdio>

std::vector<double> timeEach(int count, const std::function<void(int)> &step)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        // Runs the repaints and other events the step has queued, so their cost counts towards it.
        QCoreApplication::processEvents();
        times.push_back(msSince(timer));
    }
    return times;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Needs at least one time; sorts its own copy.
void reportSteps(const char *what, std::vector<double> times, int decimals)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.*f ms, worst %.*f ms over %zu\n", what, decimals,
                times[times.size() / 2], decimals, times.back(), times.size());
}

// Cycles through the alphabet, so i = 27 types 'b'. Returns the letter so the caller can check
// what arrived.
QChar typeLetter(QObject *receiver, int i)
{
    const QChar letter(QLatin1Char(char('a' + i % 26)));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, letter);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, letter);
    QCoreApplication::sendEvent(receiver, &press);
    QCoreApplication::sendEvent(receiver, &release);
    return letter;
}
