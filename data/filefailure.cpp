#include "filefailure.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <sys/stat.h>

namespace {

QString tr(const char *text)
{
    // The lookup context is fixed, so translations of these texts must be filed under that name.
    return QCoreApplication::translate("TranslationStore", text);
}

} // namespace

bool isRegularOrAbsent(const QString &fileName, QString *error)
{
    // stat follows links. A name that cannot be looked at (missing, or in a folder the
    // user may not enter) is left to the open, which then says why.
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return true;
    if (S_ISDIR(status.st_mode))
        return failWith(error, tr("It is a folder, not a file."));
    return failWith(error, tr("It is not a regular file but a pipe, a device or a socket."));
}

QString openFailureReason(const QFile &file)
{
    const QFileInfo info(file.fileName());
    // Tested before existence, because a folder exists too and would get the system's message
    // instead.
    if (info.isDir())
        return tr("It is a folder, not a file.");
    if (!info.exists())
        return tr("The file does not exist.");
    return tr("The file cannot be read: %1.").arg(file.errorString());
}

QString readFailureReason(const QFile &file)
{
    return tr("Reading the file failed: %1.").arg(file.errorString());
}

QString writeFailureReason(const QFileDevice &file, bool opening)
{
    return opening ? tr("The file cannot be written: %1.").arg(file.errorString())
                   : tr("Writing the file failed: %1.").arg(file.errorString());
}

bool saveWholeFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    if (!isRegularOrAbsent(fileName, error))
        return false;
    // Unbuffered, and a short write tried again: the system names its reason (a full
    // disk, a size limit) only for the write that takes nothing.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWith(error, writeFailureReason(file, true));
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failWith(error, writeFailureReason(file, false));
        written += n;
    }
    if (!file.commit())
        return failWith(error, writeFailureReason(file, false));
    return succeed(error);
}

bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool succeed(QString *error)
{
    if (error)
        error->clear();
    return true;
}

QString withReason(const QString &firstLine, const QString &reason)
{
    return reason.isEmpty() ? firstLine : firstLine + QLatin1Char('\n') + reason;
}
