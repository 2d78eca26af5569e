#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Writes bytes to a file and returns whether every byte reached it.
bool writeTestFile(const QString &path, const QByteArray &bytes);
// The whole content of a file, or a null array when it cannot be read.
QByteArray readTestFile(const QString &path);
