/*
 * Writes, reads and creates the files that tests work on; failure is reported through the return
 * value alone.
 */
#include "testfiles.h"

#include <QtCore/QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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

bool makeSpecialFile(const QString &path, const QByteArray &kind)
{
    // The system calls below take the path as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray name = QFile::encodeName(path);
    if (kind == "pipe")
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == "device")
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // An unknown kind creates nothing.
    return false;
}
