/*
 * Reduces phrase and message texts to one normal form and indexes the phrases by it. rebuild files
 * each phrase under the first word of its source, its target under the whole source, and a bit
 * under the source's hash. suggestions splits a message text into words to find candidates, then
 * tests each candidate's whole source against the text. ASCII texts take a shortcut whose result
 * is compared with that of the Unicode route, so a change to the rules belongs in both.
 */
#include "phraseindex.h"

#include <algorithm>

namespace {

bool isPhraseBreak(char16_t c)
{
    switch (c) {
    case u'.': case u',': case u':': case u';': case u'!': case u'?': case u'(': case u')':
    case u'-':
        return true;
    default:
        return false;
    }
}

bool isAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// All steps in one pass for the common case of plain ASCII, where lower case is a
// matter of single letters and white space is the six ASCII blanks. Hands each unit of
// the simplified text to put.
template <typename Put>
void simplifyAscii(QStringView text, Put put)
{
    bool started = false;
    bool blank = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'&')
            continue;
        if (isAsciiSpace(c) || isPhraseBreak(c)) {
            // A blank is only noted here and written before the next kept character, so runs
            // collapse and none leads or trails: "&File: (Open)..." gives "file open".
            blank = started;
            continue;
        }
        if (blank) {
            put(u' ');
            blank = false;
        }
        put(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        started = true;
    }
}

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// FNV-1a over the code units.
constexpr quint32 HashStart = 2166136261u;
inline quint32 hashUnit(quint32 hash, char16_t unit)
{
    return (hash ^ unit) * 16777619u;
}

} // namespace

QString simplifyForPhraseMatch(const QString &text)
{
    if (isAscii(text)) {
        // Each blank written stands for at least one character skipped, so the output never
        // outgrows this buffer; truncate drops the part left unwritten.
        QString result(text.size(), Qt::Uninitialized);
        QChar *out = result.data();
        qsizetype length = 0;
        simplifyAscii(text, [&](char16_t c) { out[length++] = QChar(c); });
        result.truncate(length);
        return result;
    }

    const QString lower = text.toLower();
    QString broken;
    broken.reserve(lower.size());
    for (const QChar c : lower) {
        if (isPhraseBreak(c.unicode()))
            broken += QLatin1Char(' ');
        else if (c != QLatin1Char('&'))
            broken += c;
    }
    return broken.simplified().toLower();
}

void PhraseIndex::rebuild(const QList<PhraseBook> &books)
{
    static quint64 lastGeneration = 0; // the GUI thread's alone
    m_generation = ++lastGeneration;
    m_byFirstWord.clear();
    m_targetsBySource.clear();
    m_sourceHashes.clear();
    for (const PhraseBook &book : books) {
        for (const Phrase &phrase : book.phrases) {
            const QString source = simplifyForPhraseMatch(phrase.source);
            // A source of punctuation alone, such as "...", simplifies to nothing, and an empty
            // source would count as contained in every text.
            if (source.isEmpty())
                continue;
            const QString target = simplifyForPhraseMatch(phrase.target);
            // For a one-word source indexOf gives -1, and left(-1) returns the whole string, so
            // the word is its own key.
            const QString key = source.left(source.indexOf(QLatin1Char(' ')));
            m_byFirstWord[key].append({phrase, source, target});
            m_targetsBySource[source].append(target);
            if (m_sourceHashes.isEmpty())
                m_sourceHashes.resize(SourceHashBits);
            // The mask keeps the low 21 bits; mayHaveSource must use the same one, or it would
            // deny sources that are present.
            m_sourceHashes.setBit(sourceHash(phrase.source) & (SourceHashBits - 1));
        }
    }
}

quint32 PhraseIndex::sourceHash(const QString &text)
{
    quint32 hash = HashStart;
    if (isAscii(text)) {
        simplifyAscii(text, [&hash](char16_t c) { hash = hashUnit(hash, c); });
    } else {
        for (const QChar c : simplifyForPhraseMatch(text))
            hash = hashUnit(hash, c.unicode());
    }
    return hash;
}

QList<Phrase> PhraseIndex::suggestions(const QString &sourceText) const
{
    QList<Phrase> result;
    if (m_byFirstWord.isEmpty())
        return result;
    const QString source = simplifyForPhraseMatch(sourceText);
    for (const QString &word : source.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
        const auto found = m_byFirstWord.constFind(word);
        if (found == m_byFirstWord.cend())
            continue;
        for (const IndexedPhrase &indexed : *found) {
            // A plain substring test that ignores word ends: the phrase source "open file" is also
            // found in "open files".
            if (source.contains(indexed.source))
                result.append(indexed.phrase);
        }
    }
    return result;
}
