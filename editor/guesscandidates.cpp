#include "guesscandidates.h"

#include "data/messageitem.h"
#include "data/messageiterator.h"

QList<Guess> collectGuessCandidates(MessageIterator iterator, const QByteArray &source, int maximum)
{
    QList<Guess> guesses;
    QList<int> scores;
    const SimilarTextMatcher matcher(QString::fromLatin1(source));
    for (; const MessageItem *item = iterator.current(); ++iterator) {
        if (item->type() == TranslationEntry::Unfinished)
            continue;
        const QStringList &translations = item->entry().translations;
        if (translations.isEmpty() || translations.first().isEmpty())
            continue;
        const QString text = item->sourceText();
        const int score = matcher.score(text);
        if (score > GuessScoreThreshold)
            addGuess(&guesses, &scores, {text, translations.first()}, score, maximum);
    }
    return guesses;
}
