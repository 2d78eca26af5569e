/*
 * Keeps message records in a map ordered by hash and key fields, and turns them into the blocks of
 * a compiled Qt message file. saveToDevice lets squeeze move the records out of messageMap into
 * messageBlock, hashBlock and contextBlock, then writes the signature and the blocks that are not
 * empty. There is no way back: once records are squeezed, insert, remove and messages end the
 * program through unsqueeze until clear has run. findMessage reads the map alone, so it finds
 * nothing after a save.
 */
#include "translator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QEvent>
#include <QtCore/QFileDevice>
#include <QtCore/QMap>
#include <QtCore/QSaveFile>

#include <cstring>

namespace {

// Field tags inside one message. Qt's reader knows these values and steps from tag to tag until
// TagEnd.
enum Tag : quint8 {
    TagEnd = 1,
    TagTranslation = 3,
    TagSourceText = 6,
    TagContext = 7,
    TagComment = 8
};

enum BlockTag : quint8 {
    BlockHashes = 0x42,
    BlockMessages = 0x69,
    BlockContexts = 0x2f,
    BlockPluralRules = 0x88
};

// The magic number of Qt's compiled message files.
const uchar qmSignature[16] = { 0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd };

// Qt's reader scans the pool with 16-bit offsets counted in pairs of bytes.
const int maxContextPool = 0x20000;
// The reader stores a context's length in one byte and ends a bucket at length 0.
const int maxContextLength = 255;

// Compares unsigned bytes up to the first zero byte; a null array equals an empty one.
int compareBytes(const QByteArray &a, const QByteArray &b)
{
    return qstrcmp(a.constData(), b.constData());
}

// The number of hash buckets for n contexts, kept well above n so that buckets stay short: 100
// contexts get 503. The result is cut to 16 bits, the width it has in the file.
quint16 contextTableSize(int n)
{
    const int size = n < 60 ? 151 : n < 200 ? 503 : n < 750 ? 1511 : n < 2500 ? 5003
                   : n < 10000 ? 15013 : n * 3 / 2;
    return quint16(size);
}

// The contexts block, or an empty array when it could not lead Qt's reader to every
// context: then the messages must carry all their key fields.
QByteArray contextsBlock(const QList<QByteArray> &contexts)
{
    const quint16 tableSize = contextTableSize(int(contexts.size()));
    if (tableSize == 0) {
        qWarning("Translator::squeeze: Too many contexts");
        return QByteArray();
    }
    // Length 0 would read as the end of a bucket, and a length above 255 does not fit its byte, so
    // one such context rules out the whole block.
    for (const QByteArray &context : contexts) {
        if (context.isEmpty() || context.size() > maxContextLength)
            return QByteArray();
    }

    // Later contexts go in front, so each bucket lists its names in descending order.
    QList<QList<QByteArray>> buckets(tableSize);
    for (const QByteArray &context : contexts)
        buckets[elfHash(context.constData()) % tableSize].prepend(context);

    QList<quint16> bucketOffsets(tableSize, 0);
    QByteArray pool(2, '\0'); // offset 0 means an empty bucket
    for (int b = 0; b < tableSize; ++b) {
        if (buckets.at(b).isEmpty())
            continue;
        // Offsets count pairs of bytes. With "Foo" as the first name the pool holds 2 bytes, so
        // its bucket starts at 1; length, name and end byte bring the pool to 7, the padding to 8,
        // and the next bucket starts at 4.
        bucketOffsets[b] = quint16(pool.size() / 2);
        for (const QByteArray &context : std::as_const(buckets.at(b))) {
            pool += char(context.size());
            pool += context;
        }
        pool += '\0';
        if (pool.size() & 1)
            pool += '\0';
        // This also catches an offset that no longer fits 16 bits: it can only occur once the pool
        // has reached the limit, and the bucket just added then takes it past.
        if (pool.size() > maxContextPool) {
            qWarning("Translator::squeeze: Too many contexts");
            return QByteArray();
        }
    }

    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    // The reader takes the hash modulo this number, so it must be the size the buckets were built
    // with.
    stream << tableSize;
    for (const quint16 offset : std::as_const(bucketOffsets))
        stream << offset;
    stream.writeRawData(pool.constData(), int(pool.size()));
    return block;
}

// Writes tag, 32-bit length and bytes. An empty payload leaves no trace in the file, not even its
// tag.
void writeBlock(QDataStream &stream, quint8 tag, const QByteArray &payload)
{
    if (payload.isEmpty())
        return;
    stream << tag << quint32(payload.size());
    stream.writeRawData(payload.constData(), int(payload.size()));
}

} // namespace

// Qt's reader finds a hash by binary search, so the hash must lead the order. Location and
// translations take no part: records that differ only there share one place in the map.
bool operator<(const MessageRecord &a, const MessageRecord &b)
{
    if (a.hash != b.hash)
        return a.hash < b.hash;
    int c = compareBytes(a.context, b.context);
    if (c == 0)
        c = compareBytes(a.sourceText, b.sourceText);
    if (c == 0)
        c = compareBytes(a.comment, b.comment);
    return c < 0;
}

bool operator==(const MessageRecord &a, const MessageRecord &b)
{
    if (a.hash == b.hash && a.context == b.context && a.sourceText == b.sourceText
        && a.comment == b.comment)
        return true;
    return a.sourceText.isEmpty() && a.context == b.context && a.comment == b.comment
        && a.lineNumber == b.lineNumber && a.fileName == b.fileName;
}

int commonPrefixLevel(const MessageRecord &a, const MessageRecord &b)
{
    if (a.hash != b.hash)
        return 0;
    if (a.context != b.context)
        return 1;
    if (a.sourceText != b.sourceText)
        return 2;
    if (a.comment != b.comment)
        return 3;
    return 4;
}

void writeQm(const MessageRecord &record, QDataStream &stream, bool compact, int prefix)
{
    // One tagged string per plural form, in list order, since the reader picks a form by its
    // position.
    for (const QString &translation : record.translations)
        stream << quint8(TagTranslation) << translation;
    if (!compact)
        prefix = 4;
    // The cases fall through, so a prefix of 3 writes source text and context, 2 the context
    // alone, and 1 no key field at all.
    switch (prefix) {
    case 4:
        stream << quint8(TagComment) << record.comment;
        Q_FALLTHROUGH();
    case 3:
        stream << quint8(TagSourceText) << record.sourceText;
        Q_FALLTHROUGH();
    case 2:
        stream << quint8(TagContext) << record.context;
        break;
    default:
        break;
    }
    stream << quint8(TagEnd);
}

// Records live either in messageMap, where they can be looked up and changed, or squeezed in the
// three blocks.
class TranslatorPrivate
{
public:
    Translator *owner = nullptr;
    std::unique_ptr<uchar[]> rawData; // image of a loaded file; never filled here
    int rawLength = 0;
    QByteArray messageBlock;
    QByteArray hashBlock;
    QByteArray contextBlock;
    // Used as a sorted set: the record is the key and the value stays null.
    QMap<MessageRecord, void *> messageMap;
    QByteArray pluralRules;
};

Translator::Translator(QObject *parent)
    : QObject(parent), d(std::make_unique<TranslatorPrivate>())
{
    d->owner = this;
}

Translator::~Translator()
{
    clear();
}

MessageRecord Translator::findMessage(const char *context, const char *sourceText,
                                      const char *comment, const QString &fileName,
                                      int lineNumber) const
{
    if (!context)
        context = "";
    if (!sourceText)
        sourceText = "";
    if (!comment)
        comment = "";
    if (d->messageMap.isEmpty())
        return MessageRecord();

    // Searches by the map's order, so a hit needs the same hash, context, source text and comment.
    const auto lookUp = [&](const char *source, const char *note, MessageRecord *found) {
        const auto it = d->messageMap.constFind(
            MessageRecord(context, source, note, fileName, lineNumber, QStringList()));
        if (it == d->messageMap.constEnd())
            return false;
        *found = it.key();
        return true;
    };

    MessageRecord found;
    // From exact to general: first the full key, then the source text without comment, then the
    // same two steps with an empty source text, which serves as an entry for the context as a
    // whole. The steps without comment are skipped when the comment was empty from the start, as
    // they would repeat the search before them.
    if (lookUp(sourceText, comment, &found))
        return found;
    if (*comment && lookUp(sourceText, "", &found))
        return found;
    if (lookUp("", comment, &found))
        return found;
    if (*comment && lookUp("", "", &found))
        return found;
    return MessageRecord();
}

void Translator::insert(const MessageRecord &record)
{
    unsqueeze();
    // The map would keep the stored key; the new record must replace it whole.
    d->messageMap.remove(record);
    d->messageMap.insert(record, nullptr);
}

void Translator::remove(const MessageRecord &record)
{
    unsqueeze();
    d->messageMap.remove(record);
}

bool Translator::contains(const char *context, const char *sourceText, const char *comment) const
{
    const MessageRecord record = findMessage(context, sourceText, comment, QString(""), -1);
    // A record whose first translation is a null string counts as absent; an empty but non-null
    // one counts as present.
    return !record.translations.isEmpty() && !record.translations.first().isNull();
}

bool Translator::containsAt(const char *context, const char *comment, const QString &fileName,
                            int lineNumber) const
{
    const MessageRecord record = findMessage(context, nullptr, comment, fileName, lineNumber);
    return !(record.sourceText.isNull() && record.lineNumber == -1
             && record.translations.isEmpty());
}

QList<MessageRecord> Translator::messages() const
{
    unsqueeze();
    return d->messageMap.keys();
}

// Drops the records and blocks but keeps the plural rules: squeeze calls this in the middle of a
// save, and saveToDevice still has to write them.
void Translator::clear()
{
    d->rawData.reset();
    d->rawLength = 0;
    d->messageBlock.clear();
    d->hashBlock.clear();
    d->contextBlock.clear();
    d->messageMap.clear();
    // Sent and handled before clear returns, also when the call comes from squeeze or the
    // destructor. Without an application object nothing is sent.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &event);
    }
}

void Translator::setPluralRules(const QByteArray &rules)
{
    d->pluralRules = rules;
}

bool Translator::isEmpty() const
{
    return !d->rawData && d->rawLength == 0 && d->messageBlock.isEmpty()
        && d->hashBlock.isEmpty() && d->contextBlock.isEmpty() && d->messageMap.isEmpty();
}

void Translator::squeeze(SaveMode mode)
{
    // With an empty map, SaveAll keeps the blocks as they are, so saving again writes the same
    // content. SaveCompact goes on only if no squeezed messages exist; otherwise unsqueeze ends
    // the program.
    if (d->messageMap.isEmpty()) {
        if (mode != SaveCompact)
            return;
        unsqueeze();
    }
    // The copy must come before clear, which empties the map.
    const QMap<MessageRecord, void *> records = d->messageMap;
    clear();

    bool compact = false;
    if (mode == SaveCompact) {
        QList<QByteArray> contexts;
        for (auto it = records.keyBegin(); it != records.keyEnd(); ++it)
            contexts.append(it->context);
        // std::unique removes only neighbours, so equal contexts must first be brought together.
        std::sort(contexts.begin(), contexts.end(),
                  [](const QByteArray &a, const QByteArray &b) { return compareBytes(a, b) < 0; });
        contexts.erase(std::unique(contexts.begin(), contexts.end(),
                                   [](const QByteArray &a, const QByteArray &b) {
                                       return compareBytes(a, b) == 0;
                                   }),
                       contexts.end());
        d->contextBlock = contextsBlock(contexts);
        // Messages may omit their context only if the reader can reject unknown contexts through
        // the block. Without it all key fields are written.
        compact = !d->contextBlock.isEmpty();
    }

    QDataStream messages(&d->messageBlock, QIODevice::WriteOnly);
    QDataStream hashes(&d->hashBlock, QIODevice::WriteOnly);
    int next = 0;
    for (auto it = records.keyBegin(); it != records.keyEnd(); ++it) {
        const int previous = next;
        const auto following = std::next(it);
        next = following == records.keyEnd() ? 0 : commonPrefixLevel(*it, *following);
        // The position is taken before the message is written, so it points at the message's first
        // tag.
        hashes << it->hash << quint32(messages.device()->pos());
        // The reader takes the first match among equal hashes, so a message must differ from its
        // successor but needs only the fields it shares with its predecessor. If two neighbours
        // share just hash and context (level 2), the first gets max(0, 3) = 3 and the second, with
        // nothing in common with its successor, max(2, 1) = 2.
        writeQm(*it, messages, compact, qMax(previous, next + 1));
    }
}

void Translator::unsqueeze() const
{
    if (d->messageMap.isEmpty() && !d->messageBlock.isEmpty())
        qFatal("Cannot unsqueeze (bug in Vernalix?)");
}

bool Translator::saveToDevice(QIODevice *device, SaveMode mode)
{
    // Must run first: it fills the blocks written below.
    squeeze(mode);
    QDataStream stream(device);
    stream.writeRawData(reinterpret_cast<const char *>(qmSignature), sizeof qmSignature);
    writeBlock(stream, BlockHashes, d->hashBlock);
    writeBlock(stream, BlockMessages, d->messageBlock);
    writeBlock(stream, BlockContexts, d->contextBlock);
    writeBlock(stream, BlockPluralRules, d->pluralRules);
    // A file device keeps the last bytes in its buffer; a full disk shows only on flush.
    auto *file = qobject_cast<QFileDevice *>(device);
    if (file && !file->flush())
        return false;
    return stream.status() == QDataStream::Ok;
}

bool Translator::save(const QString &fileName, SaveMode mode)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return saveToDevice(&file, mode) && file.commit();
}
