#include "similartextmatcher.h"

#include "translationstore.h"

#include <array>

namespace {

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

constexpr std::array<quint8, 256> letterClass = makeLetterClasses();

// Sets the bit of every neighbour pair of the text, the first character paired with
// class 0, up to the first zero.
template <typename Unit>
TextPairs pairsOf(const Unit *text, qsizetype size)
{
    TextPairs pairs;
    pairs.length = size;
    uint previousClass = 0;
    for (qsizetype i = 0; i < size && text[i]; ++i) {
        // As Latin-1: anything above U+00FF is a question mark.
        const uint cls = letterClass[text[i] > 0xff ? uint('?') : uint(text[i])];
        const uint k = previousClass + 20u * cls;
        pairs.matrix[k / 32] |= 1u << (k % 32);
        previousClass = cls;
    }
    return pairs;
}

// The bytes as they are.
TextPairs pairsOf(const char *bytes)
{
    return pairsOf(reinterpret_cast<const uchar *>(bytes), qsizetype(qstrlen(bytes)));
}

// Counts set bits 64 at a time, which beats a lookup per byte.
inline int bitCount(quint64 x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return int((x * 0x0101010101010101ull) >> 56);
}

inline quint64 wordPair(const TextPairs &pairs, int i)
{
    return pairs.matrix[i] | quint64(i + 1 < 13 ? pairs.matrix[i + 1] : 0) << 32;
}

} // namespace

TextPairs textPairs(const QString &text)
{
    return pairsOf(text.utf16(), text.size());
}

// ((common + 1) * 1024) / (all + 2 * length difference + 1), with common and all the
// pairs of the intersection and of the union of both matrices.
int similarTextScore(const TextPairs &text, const TextPairs &reference)
{
    int common = 0;
    int all = 0;
    for (int i = 0; i < 13; i += 2) {
        const quint64 a = wordPair(reference, i);
        const quint64 b = wordPair(text, i);
        common += bitCount(a & b);
        all += bitCount(a | b);
    }
    const qint64 d = qAbs(qint64(reference.length) - qint64(text.length));
    return int((qint64(common) + 1) * 1024 / (all + 2 * d + 1));
}

SimilarTextMatcher::SimilarTextMatcher(const QString &reference)
    : pairs(textPairs(reference))
{
}

int SimilarTextMatcher::score(const QString &text) const
{
    return similarTextScore(textPairs(text), pairs);
}

int similarTextScore(const QString &text, const char *reference)
{
    return similarTextScore(textPairs(text), pairsOf(reference));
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
    const TextPairs referencePairs = pairsOf(reference);
    const QList<TranslationEntry> finished = store.finishedMessages();
    for (const TranslationEntry &entry : finished) {
        if (entry.translations.isEmpty() || entry.translations.first().isEmpty())
            continue;
        const QString source = store.toUnicode(entry.sourceText.constData(), entry.utf8);
        addGuess(&guesses, &scores, {source, entry.translations.first()},
                 similarTextScore(textPairs(source), referencePairs), maximum);
    }
    return guesses;
}
