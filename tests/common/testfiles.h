#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Writes bytes to a file and returns whether every byte reached it.
bool writeTestFile(const QString &path, const QByteArray &bytes);
// The whole content of a file, or a null array when it cannot be read.
QByteArray readTestFile(const QString &path);

// A file that is not regular, made in the test's own folder: kind "pipe" (a FIFO) or
// "device" (reads and writes like /dev/null, but a writer that wrongly puts a file in
// its place replaces only this copy, never the system's own). False where the system
// refuses.
bool makeSpecialFile(const QString &path, const QByteArray &kind);
