#pragma once

#include "data/phrase.h"
#include "data/phrasebook.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QBitArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The normal form in which phrase sources and targets are compared with message texts:
// lower case, . , : ; ! ? ( ) - as blanks, no '&', white space simplified.
QString simplifyForPhraseMatch(const QString &text);

// A phrase of an open book with its source and target in the simplified form, computed
// once when the index is built rather than for every message that is checked.
struct IndexedPhrase
{
    Phrase phrase;
    QString source; // simplifyForPhraseMatch of phrase.source, never empty
    QString target; // simplifyForPhraseMatch of phrase.target
};

// The phrases of all open books by the first word of their simplified source, in the
// order the books were opened and, within a book, in book order.
class PhraseIndex
{
public:
    void rebuild(const QList<PhraseBook> &books);
    bool isEmpty() const { return m_byFirstWord.isEmpty(); }

    // The phrases stored under a key word; empty when the word is no key.
    QList<IndexedPhrase> phrasesUnder(const QString &word) const { return m_byFirstWord.value(word); }
    QStringList keys() const { return m_byFirstWord.keys(); }

    // The phrases whose simplified source occurs in the simplified source text, looked up
    // by each of its words in turn: duplicates kept, in the order of the words, then the
    // index order under each word.
    QList<Phrase> suggestions(const QString &sourceText) const;

    // The simplified targets of the phrases whose whole simplified source is exactly
    // simplifiedSource, in index order. They all sit under its first word.
    QStringList targetsOfSource(const QString &simplifiedSource) const
    {
        return m_targetsBySource.value(simplifiedSource);
    }

    // A short hash of a text's simplified form, taken without building it; the same for
    // every index. A message that keeps the hash of its source (which never changes) learns
    // without simplifying it again that no phrase has that source: false means none has,
    // true that one may have.
    static quint32 sourceHash(const QString &text);
    bool mayHaveSource(quint32 hash) const
    {
        return !m_sourceHashes.isEmpty() && m_sourceHashes.testBit(hash & (SourceHashBits - 1));
    }

    // Names what the index holds since its last rebuild, unlike any other content of any
    // index in the program, so that a verdict kept under it is known to be current; 0
    // before the first rebuild.
    quint64 generation() const { return m_generation; }

private:
    QHash<QString, QList<IndexedPhrase>> m_byFirstWord;
    QHash<QString, QStringList> m_targetsBySource;
    // A bit for the sourceHash of the source of every phrase indexed, its lowest bits: small
    // enough to stay in the cache while every message asks, large enough for few false hits.
    static constexpr quint32 SourceHashBits = 1u << 21;
    QBitArray m_sourceHashes;
    quint64 m_generation = 0;
};
