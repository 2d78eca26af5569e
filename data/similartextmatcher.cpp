#include "similartextmatcher.h"

#include "translationstore.h"

#include <array>
#include <cstring>

namespace {

using PairMatrix = quint32[13];

// Letter classes of 0x20..0x7F; case is ignored, and some letters share a class.
constexpr char classedCharacters[20][12] = {
    " /@_`\x7f", "A0", "BV!(:[{", "C1", "D2", "E3", "FJ\");\\|", "GY#*<]}", "H4", "I5",
    "KW$+=^~", "L6", "MQ%,>", "N7", "O8", "PX&-?", "R9", "S", "T", "UZ'.",
};

constexpr std::array<quint8, 256> makeLetterClasses()
{
    std::array<quint8, 256> classes{};
    for (int cls = 0; cls < 20; ++cls) {
        for (const char *p = classedCharacters[cls]; *p; ++p) {
            const int c = quint8(*p);
            const int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
            classes[c] = classes[lower] = quint8(cls);
            // The upper half of Latin-1 repeats 0x20..0x7F.
            classes[c + 0x80] = classes[lower + 0x80] = quint8(cls);
        }
    }
    return classes;
}

constexpr std::array<quint8, 256> makeBitCounts()
{
    std::array<quint8, 256> counts{};
    for (int i = 0; i < 256; ++i)
        counts[i] = quint8((i & 1) + counts[i >> 1]);
    return counts;
}

constexpr std::array<quint8, 256> letterClass = makeLetterClasses();
constexpr std::array<quint8, 256> bitCount = makeBitCounts();

inline void setPair(PairMatrix matrix, uint previous, uint c)
{
    const uint k = letterClass[previous] + 20u * letterClass[c];
    matrix[k / 32] |= 1u << (k % 32);
}

// The text as Latin-1 (anything above U+00FF as '?'), up to its first zero.
void fillMatrix(PairMatrix matrix, const QString &text)
{
    std::memset(matrix, 0, sizeof(PairMatrix));
    uint previous = 0;
    for (const QChar ch : text) {
        const uint c = ch.unicode() > 0xff ? uint('?') : ch.unicode();
        if (c == 0)
            break;
        setPair(matrix, previous, c);
        previous = c;
    }
}

// Returns the number of bytes.
qsizetype fillMatrix(PairMatrix matrix, const char *bytes)
{
    std::memset(matrix, 0, sizeof(PairMatrix));
    uint previous = 0;
    qsizetype n = 0;
    for (; bytes && bytes[n]; ++n) {
        const uint c = quint8(bytes[n]);
        setPair(matrix, previous, c);
        previous = c;
    }
    return n;
}

inline int countBits(quint32 word)
{
    return bitCount[word & 0xff] + bitCount[(word >> 8) & 0xff] + bitCount[(word >> 16) & 0xff]
        + bitCount[word >> 24];
}

int scoreAgainst(const PairMatrix reference, qsizetype referenceLength, const QString &text)
{
    PairMatrix matrix;
    fillMatrix(matrix, text);
    int common = 0;
    int all = 0;
    for (int i = 0; i < 13; ++i) {
        common += countBits(reference[i] & matrix[i]);
        all += countBits(reference[i] | matrix[i]);
    }
    const qint64 d = qAbs(qint64(referenceLength) - qint64(text.size()));
    return int((qint64(common) + 1) * 1024 / (all + 2 * d + 1));
}

} // namespace

SimilarTextMatcher::SimilarTextMatcher(const QString &reference)
    : length(reference.size())
{
    fillMatrix(matrix, reference);
}

int SimilarTextMatcher::score(const QString &text) const
{
    return scoreAgainst(matrix, length, text);
}

int similarTextScore(const QString &text, const char *reference)
{
    PairMatrix matrix;
    const qsizetype length = fillMatrix(matrix, reference);
    return scoreAgainst(matrix, length, text);
}

void addGuess(QList<Guess> *guesses, QList<int> *scores, const Guess &candidate, int score,
              int maximum)
{
    if (maximum <= 0 || score <= GuessScoreThreshold)
        return;
    int pos = 0;
    for (; pos < scores->size() && scores->at(pos) >= score; ++pos) {
        // Looked for before anything is evicted, so a duplicate costs no place.
        const Guess &g = guesses->at(pos);
        if (scores->at(pos) == score && g.source == candidate.source
            && g.target == candidate.target)
            return;
    }
    if (guesses->size() >= maximum) {
        if (pos >= guesses->size())
            return;
        guesses->removeLast();
        scores->removeLast();
    }
    guesses->insert(pos, candidate);
    scores->insert(pos, score);
}

QList<Guess> similarTextGuesses(const TranslationStore &store, const char *reference,
                                int maximum)
{
    QList<Guess> guesses;
    QList<int> scores;
    if (maximum <= 0)
        return guesses;
    PairMatrix matrix;
    const qsizetype length = fillMatrix(matrix, reference);
    const QList<TranslationEntry> finished = store.finishedMessages();
    for (const TranslationEntry &entry : finished) {
        if (entry.translations.isEmpty() || entry.translations.first().isEmpty())
            continue;
        const QString source = store.toUnicode(entry.sourceText.constData(), entry.utf8);
        addGuess(&guesses, &scores, {source, entry.translations.first()},
                 scoreAgainst(matrix, length, source), maximum);
    }
    return guesses;
}
