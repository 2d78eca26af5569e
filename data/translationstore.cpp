/*
 * Holds translation entries in a map whose key is the entry itself, ordered by context, source
 * text and comment, and whose value is the entry's insertion position. Lookups use the key order,
 * while messages() sorts by position to give back the order of insertion. Since map keys cannot be
 * changed in place, altering an entry means inserting it anew. The store also keeps the codec that
 * turns the bytes of entries not marked as UTF-8 into text.
 */
#include "translationstore.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore5Compat/QTextCodec>

#include <algorithm>

void parseLanguageCode(const QString &code, QLocale::Language *language,
                       QLocale::Country *country)
{
    const QLocale locale(code);
    if (language)
        *language = locale.language();
    // QLocale fills in a default country for a bare language, so the country counts only when the
    // code names one: "de" gives AnyCountry, "de_AT" gives Austria.
    if (country)
        *country = code.contains(QLatin1Char('_')) ? locale.territory() : QLocale::AnyCountry;
}

TranslationStore::TranslationStore()
{
    clear();
}

// The codec pointer is shared, not cloned: QTextCodec owns the object and nothing here deletes it.
TranslationStore::TranslationStore(const TranslationStore &other)
    : entries(other.entries), codecName(other.codecName), codec(other.codec)
{
}

TranslationStore &TranslationStore::operator=(const TranslationStore &other)
{
    entries = other.entries;
    codecName = other.codecName;
    codec = other.codec;
    return *this;
}

// Resets the codec along with the entries, so setCodec() has to come after it.
void TranslationStore::clear()
{
    entries.clear();
    codecName = "ISO-8859-1";
    codec = nullptr;
}

void TranslationStore::setCodec(const char *name)
{
    codecName = name;
    // An unknown name gives a null codec, which makes toUnicode() read Latin-1; codecName still
    // keeps the name as given.
    codec = QTextCodec::codecForName(name);
    if (codec && codec->mibEnum() == 4)
        codec = nullptr;
}

QString TranslationStore::toUnicode(const char *bytes, bool utf8) const
{
    // The entry's own flag wins over the codec of the store.
    if (utf8)
        return QString::fromUtf8(bytes);
    if (codec)
        return codec->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

bool TranslationStore::insert(const TranslationEntry &entry, TranslationEntry *replaced)
{
    // One search; the hint makes both insertions constant time.
    auto it = entries.lowerBound(entry);
    if (it == entries.end() || entry < it.key()) {
        // The size serves as the next position: 0 for the first entry, 1 for the second.
        entries.insert(it, entry, int(entries.size()));
        return false;
    }
    // Has to be copied out before the erase below destroys the stored key.
    if (replaced)
        *replaced = it.key();
    // The stored key is replaced too, not only the value: the new entry wins completely.
    const int position = it.value();
    it = entries.erase(it);
    // Reuses the old position, so replacing B in A, B, C leaves it second in messages(). The
    // iterator returned by erase() is the right hint, as it points just past the gap.
    entries.insert(it, entry, position);
    return true;
}

// The pointers lead to keys inside the map and hold only until it changes; messages() copies the
// entries at once.
QList<const TranslationEntry *>
TranslationStore::inInsertionOrder(QMap<TranslationEntry, int>::const_iterator first,
                                   QMap<TranslationEntry, int>::const_iterator last)
{
    QList<QPair<int, const TranslationEntry *>> byPosition;
    for (auto it = first; it != last; ++it)
        byPosition.append({it.value(), &it.key()});
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<const TranslationEntry *> result;
    result.reserve(byPosition.size());
    for (const auto &p : std::as_const(byPosition))
        result.append(p.second);
    return result;
}

QList<TranslationEntry> TranslationStore::messages() const
{
    const QList<const TranslationEntry *> ordered = inInsertionOrder(entries.cbegin(), entries.cend());
    QList<TranslationEntry> result;
    result.reserve(ordered.size());
    for (const TranslationEntry *entry : ordered)
        result.append(*entry);
    return result;
}

// Gives key order, not insertion order. similarTextGuesses() keeps equal scores in order of
// arrival, so there this order decides ties.
QList<TranslationEntry> TranslationStore::finishedMessages() const
{
    QList<TranslationEntry> result;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.key().type == TranslationEntry::Finished)
            result.append(it.key());
    }
    return result;
}

TranslationEntry TranslationStore::find(const char *context, const char *sourceText,
                                        const char *comment) const
{
    // File name, line number and translations are mere fillers, as the comparison ignores them. A
    // miss gives a default entry; contains() tells the two cases apart.
    const auto it = entries.find(TranslationEntry(context, sourceText, comment, QString(), -1,
                                                  QStringList()));
    return it == entries.end() ? TranslationEntry() : it.key();
}

bool TranslationStore::contains(const char *context, const char *sourceText,
                                const char *comment) const
{
    return entries.contains(TranslationEntry(context, sourceText, comment, QString(), -1,
                                             QStringList()));
}

TranslationEntry TranslationStore::findByLocation(const char *context, const char *comment,
                                                  const QString &fileName, int lineNumber) const
{
    if (lineNumber < 0 || fileName.isEmpty())
        return TranslationEntry();
    // An absent argument stands for the empty string, as in find().
    const QByteArray wantedContext(context);
    const QByteArray wantedComment(comment);
    // The location is not part of the key, so this scans the whole map; of several matches the
    // first in key order wins. File names must match exactly, so relative and absolute forms
    // differ.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const TranslationEntry &e = it.key();
        if (e.context == wantedContext && e.comment == wantedComment
            && e.fileName == fileName
            && e.lineNumber == lineNumber)
            return e;
    }
    return TranslationEntry();
}

void TranslationStore::setAbsoluteFileNames(const QString &directory)
{
    const QDir dir(directory);
    // Rebuilt because keys are read-only. The file name takes no part in the key, so no entries
    // merge, and each keeps its position.
    QMap<TranslationEntry, int> updated;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        TranslationEntry e = it.key();
        if (QFileInfo(e.fileName).isRelative())
            e.fileName = dir.absoluteFilePath(e.fileName);
        updated.insert(e, it.value());
    }
    entries = updated;
}

void TranslationStore::removeLoneContextComments()
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key().sourceText == ContextCommentSource) {
            const auto next = std::next(it);
            if (next == entries.end() || next.key().context != it.key().context) {
                // erase() already returns the following entry, so the step at the end of the loop
                // must be skipped.
                it = entries.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void TranslationStore::removeObsoleteEntries()
{
    // The remaining entries keep their positions; the gaps do no harm, since messages() needs only
    // their relative order.
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key().type == TranslationEntry::Obsolete)
            it = entries.erase(it);
        else
            ++it;
    }
}
