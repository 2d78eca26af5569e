#pragma once

#include <QtCore/QString>

class QByteArray;
class QFile;

// Why a file could not be opened for reading: missing, a folder, or the system's
// reason (permission, ...).
QString openFailureReason(const QFile &file);
// Why reading an opened file failed part way, with the system's reason.
QString readFailureReason(const QFile &file);

// Writes bytes as the whole new content of fileName through a save file, so the old
// file stays unless every byte reached the disk. False with the system's reason (disk
// full, file too large, permission) in error.
bool saveWholeFile(const QString &fileName, const QByteArray &bytes, QString *error);

// A failure report: its first line, then the reason on the lines below when there is one.
QString withReason(const QString &firstLine, const QString &reason);
