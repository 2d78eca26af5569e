#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// ELF symbol-table hash of a zero-terminated byte sequence; 0 becomes 1, and an
// absent sequence hashes to 1.
quint32 elfHash(const char *bytes);

// One message as a translation file knows it.
class MessageRecord
{
public:
    MessageRecord() = default;
    MessageRecord(const char *context, const char *sourceText, const char *comment,
                  const QString &fileName, int lineNumber, const QStringList &translations);

    quint32 hash = 0;       // elfHash(sourceText + comment), never 0 once constructed
    QByteArray context;     // null only in a default record
    QByteArray sourceText;
    QByteArray comment;
    QStringList translations; // one per plural form
    QString fileName;
    int lineNumber = -1;
};
