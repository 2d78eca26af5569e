#pragma once

#include <QtCore/QChar>

#include <functional>
#include <vector>

class QElapsedTimer;
class QObject;

// Runs step(0) .. step(count - 1), each followed by the events it posted, and returns the
// time each took in milliseconds.
std::vector<double> timeEach(int count, const std::function<void(int)> &step);
// The milliseconds since the timer was started.
double msSince(const QElapsedTimer &timer);
// Prints "what: median …, worst … over n", the times with that many decimals.
void reportSteps(const char *what, std::vector<double> times, int decimals = 2);
// Types the i-th letter of a..z into the receiver as a key press and release; returns it.
QChar typeLetter(QObject *receiver, int i);
