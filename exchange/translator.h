#pragma once

#include "data/messagerecord.h"

#include <QtCore/QObject>

#include <memory>

class QDataStream;
class QIODevice;
class TranslatorPrivate;

// Key order of the compiled file: hash, then context, source text and comment (strcmp).
bool operator<(const MessageRecord &a, const MessageRecord &b);
// Same key; a record with empty source text matches by context, comment and location.
bool operator==(const MessageRecord &a, const MessageRecord &b);
// Number of leading key fields (hash, context, source text, comment) two records share.
int commonPrefixLevel(const MessageRecord &a, const MessageRecord &b);
// One message of the messages block: its translations, the key fields the prefix asks for, the end tag.
void writeQm(const MessageRecord &record, QDataStream &stream, bool compact, int prefix);

// Collects message records and writes them as a compiled Qt message file.
class Translator : public QObject
{
    Q_OBJECT

public:
    // A plain integer: any value other than SaveCompact saves everything.
    typedef int SaveMode;
    enum { SaveAll = 0, SaveCompact = 1 };

    explicit Translator(QObject *parent = nullptr);
    ~Translator() override;

    virtual MessageRecord findMessage(const char *context, const char *sourceText,
                                      const char *comment, const QString &fileName,
                                      int lineNumber) const;
    void insert(const MessageRecord &record);
    // remove, contains, containsAt, messages, isEmpty and save: nothing in the program
    // calls them; they complete the writer for other callers.
    void remove(const MessageRecord &record);
    bool contains(const char *context, const char *sourceText, const char *comment) const;
    bool containsAt(const char *context, const char *comment, const QString &fileName,
                    int lineNumber) const;
    QList<MessageRecord> messages() const;
    void clear();
    void setPluralRules(const QByteArray &rules);
    bool isEmpty() const;

    void squeeze(SaveMode mode);
    void unsqueeze() const;
    // Write errors of the device (or of the file, for save) make these return false.
    bool saveToDevice(QIODevice *device, SaveMode mode);
    bool save(const QString &fileName, SaveMode mode);

private:
    std::unique_ptr<TranslatorPrivate> d;
};
