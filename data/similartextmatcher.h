#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TranslationStore;

// Guesses are candidates that score above this.
inline constexpr int GuessScoreThreshold = 189;

// The pairs of neighbouring letter classes of one text, with its length: what a
// score compares. Source texts never change, so callers may keep these.
struct TextPairs
{
    quint32 matrix[13] = {}; // 400 pair bits; the last 16 bits stay clear
    qsizetype length = 0;
};

TextPairs textPairs(const QString &text);
// The score (0 to 1024) of a text against a reference.
int similarTextScore(const TextPairs &text, const TextPairs &reference);

// Scores texts (0 to 1024) by the pairs of neighbouring letter classes they share
// with one reference text, for which the matcher is built once.
class SimilarTextMatcher
{
public:
    explicit SimilarTextMatcher(const QString &reference);
    SimilarTextMatcher(const SimilarTextMatcher &) = delete;
    SimilarTextMatcher &operator=(const SimilarTextMatcher &) = delete;

    int score(const QString &text) const;

private:
    TextPairs pairs;
};

// The candidate of a guess: another message's source text and its translation.
struct Guess
{
    QString source;
    QString target;
};

// The score of a text against a reference given as bytes (no conversion).
int similarTextScore(const QString &text, const char *reference);

// Adds a candidate to a best-first list of at most maximum guesses with their scores,
// unless it scores too little or the list holds it already at that score.
void addGuess(QList<Guess> *guesses, QList<int> *scores, const Guess &candidate, int score,
              int maximum);

// The best finished messages of a store with a translation, best first. Nothing in the
// program calls it: the editor scores the messages of its model instead.
QList<Guess> similarTextGuesses(const TranslationStore &store, const char *reference,
                                int maximum);
