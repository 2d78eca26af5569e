#include "guesscandidates.h"

#include "data/longtext.h"
#include "data/messageitem.h"
#include "data/messageiterator.h"

const std::vector<GuessCache::Entry> &GuessCache::messages(MessageIterator iterator)
{
    if (entries.empty()) {
        for (; const MessageItem *item = iterator.current(); ++iterator)
            entries.push_back({item, textPairs(item->sourceText())});
    }
    return entries;
}

QList<Guess> collectGuessCandidates(MessageIterator iterator, const QByteArray &source, int maximum,
                                    GuessCache *cache)
{
    QList<Guess> guesses;
    QList<int> scores;
    if (maximum <= 0 || source.size() > ShownTextLimit)
        return guesses;
    const TextPairs reference = textPairs(QString::fromLatin1(source));
    // Scores first: only the few that could enter the list are looked at in the
    // (scattered) items. A full list takes only a score above its last one.
    for (const GuessCache::Entry &entry : cache->messages(iterator)) {
        const int score = similarTextScore(entry.pairs, reference);
        if (score <= GuessScoreThreshold || (guesses.size() >= maximum && score <= scores.last()))
            continue;
        const MessageItem *item = entry.item;
        if (item->type() == TranslationEntry::Unfinished)
            continue;
        const QStringList &translations = item->entry().translations;
        // A guess too long for a field to show would freeze it when inserted.
        if (translations.isEmpty() || translations.first().isEmpty()
            || translations.first().size() > ShownTextLimit)
            continue;
        addGuess(&guesses, &scores, {item->sourceText(), translations.first()}, score, maximum);
    }
    return guesses;
}
