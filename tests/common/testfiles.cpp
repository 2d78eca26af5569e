/*
 * Writes and reads whole files for tests; writing replaces earlier content, and a failed open or
 * short write makes it return false.
 */
#include "testfiles.h"

#include <QtCore/QFile>

bool writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
