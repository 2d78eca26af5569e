#pragma once

#include <QtCore/QString>

class QByteArray;
class QFile;
class QFileDevice;

// True when fileName names a regular file or nothing yet (a link counts as what it
// points to); else false with why in error (may be null). Readers ask before they open,
// since a FIFO or a device would block the read or never end; writers ask, so that a
// save does not put a regular file in the place of something else.
bool isRegularOrAbsent(const QString &fileName, QString *error);

// Why a file could not be opened for reading: missing, a folder, or the system's
// reason (permission, ...).
QString openFailureReason(const QFile &file);
// Why reading an opened file failed part way, with the system's reason.
QString readFailureReason(const QFile &file);
// Why a file could not be opened for writing, or writing it failed, with the system's reason.
QString writeFailureReason(const QFileDevice &file, bool opening);

// Writes bytes as the whole new content of fileName through a save file, so the old
// file stays unless every byte reached the disk; refuses a name that is not a regular
// file or nothing yet. False with the reason (not a file, disk full, file too large,
// permission) in error, which may be null.
bool saveWholeFile(const QString &fileName, const QByteArray &bytes, QString *error);

// Readers and writers return success and hand their reason out through error, which
// may be null: this sets it (when given) and answers false.
bool failWith(QString *error, const QString &reason);
// Clears error (when given) and answers true.
bool succeed(QString *error);

// A failure report: its first line, then the reason on the lines below when there is one.
QString withReason(const QString &firstLine, const QString &reason);
