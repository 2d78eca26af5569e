#include "guesscandidates.h"

#include "data/longtext.h"
#include "data/messagemodel.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct Candidate
{
    int score;
    int contextNo;
    int messageNo;
    const MessageItem *item;

    // Better scores first, equal ones in display order.
    bool before(const Candidate &other) const
    {
        return std::make_tuple(-score, contextNo, messageNo)
             < std::make_tuple(-other.score, other.contextNo, other.messageNo);
    }
    bool sameGuess(const Candidate &other) const
    {
        return item->sourceTextRef() == other.item->sourceTextRef()
            && item->entry().translations.constFirst()
                   == other.item->entry().translations.constFirst();
    }
};

// Keeps the best maximum candidates, one of each guess at its best place.
void rank(std::vector<Candidate> *best, const Candidate &candidate, size_t maximum)
{
    const auto same = std::find_if(best->begin(), best->end(), [&](const Candidate &kept) {
        return kept.score == candidate.score && kept.sameGuess(candidate);
    });
    if (same != best->end()) {
        if (!candidate.before(*same))
            return;
        best->erase(same);
    }
    const auto place = std::find_if(best->begin(), best->end(),
                                    [&](const Candidate &kept) { return candidate.before(kept); });
    best->insert(place, candidate);
    if (best->size() > maximum)
        best->pop_back();
}

} // namespace

QList<Guess> collectGuessCandidates(const MessageModel &model, const QByteArray &source, int maximum)
{
    QList<Guess> guesses;
    if (maximum <= 0 || source.size() > ShownTextLimit)
        return guesses;
    const TextPairs reference = textPairs(QString::fromLatin1(source));
    const size_t wanted = size_t(maximum);
    std::vector<Candidate> best;
    // The pairs lie in file order; the display order, which sorting changes, only breaks
    // ties. Scores first: only the few that could enter the list are looked at in the
    // (scattered) items.
    for (const MessageModel::SourcePairs &entry : model.sourcePairs()) {
        const int score = similarTextScore(entry.pairs, reference);
        if (score <= GuessScoreThreshold || (best.size() >= wanted && score < best.back().score))
            continue;
        const MessageItem *item = entry.item;
        if (item->type() == TranslationEntry::Unfinished)
            continue;
        const QString &translation = item->entry().translations.constFirst();
        // A guess too long for a field to show would freeze it when inserted.
        if (translation.isEmpty() || translation.size() > ShownTextLimit)
            continue;
        const Candidate candidate{score, item->contextItem()->row(), item->row(), item};
        if (best.size() >= wanted && !candidate.before(best.back()))
            continue;
        rank(&best, candidate, wanted);
    }
    for (const Candidate &candidate : best) {
        const MessageItem *item = candidate.item;
        guesses.append({item->sourceText(), item->entry().translations.constFirst()});
    }
    return guesses;
}
