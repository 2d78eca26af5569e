#include "guesscandidates.h"

#include "data/messageitem.h"
#include "data/messageiterator.h"

#include <array>
#include <cstring>

namespace {

// The letter classes of the similarity score, 0x20..0x7F with case ignored; the upper
// half of Latin-1 repeats them and the control codes are class 0. SimilarTextMatcher
// keeps its matrices to itself, so the cache builds them the same way (a test holds
// the two scores equal).
constexpr char classMembers[20][12] = {
    " /@_`\x7f", "A0", "BV!(:[{", "C1", "D2", "E3", "FJ\");\\|", "GY#*<]}", "H4", "I5",
    "KW$+=^~", "L6", "MQ%,>", "N7", "O8", "PX&-?", "R9", "S", "T", "UZ'.",
};

constexpr std::array<quint8, 256> makeClasses()
{
    std::array<quint8, 256> classes{};
    for (int cls = 0; cls < 20; ++cls) {
        for (const char *p = classMembers[cls]; *p; ++p) {
            const int c = quint8(*p);
            const int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
            classes[c] = classes[lower] = classes[c + 0x80] = classes[lower + 0x80] = quint8(cls);
        }
    }
    return classes;
}

constexpr std::array<quint8, 256> classOf = makeClasses();

// Without a popcount instruction the compiler's own is a library call per word.
inline int bitCount(quint32 x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return int((x * 0x01010101u) >> 24);
}

} // namespace

void fillPairMatrix(GuessCache::Entry *entry, const QString &text)
{
    std::memset(entry->matrix, 0, sizeof entry->matrix);
    entry->length = int(text.size());
    uint previous = 0;
    for (const QChar ch : text) {
        const uint c = ch.unicode() > 0xff ? uint('?') : ch.unicode();
        if (c == 0)
            break;
        const uint k = classOf[previous] + 20u * classOf[c];
        entry->matrix[k / 32] |= 1u << (k % 32);
        previous = c;
    }
}

int cachedScore(const GuessCache::Entry &text, const GuessCache::Entry &reference)
{
    int common = 0;
    int all = 0;
    for (int i = 0; i < 13; ++i) {
        common += bitCount(text.matrix[i] & reference.matrix[i]);
        all += bitCount(text.matrix[i] | reference.matrix[i]);
    }
    const qint64 d = qAbs(qint64(text.length) - qint64(reference.length));
    return int((qint64(common) + 1) * 1024 / (all + 2 * d + 1));
}

const std::vector<GuessCache::Entry> &GuessCache::messages(MessageIterator iterator)
{
    if (entries.empty()) {
        for (; const MessageItem *item = iterator.current(); ++iterator) {
            entries.push_back({item, {}, 0});
            fillPairMatrix(&entries.back(), item->sourceText());
        }
    }
    return entries;
}

QList<Guess> collectGuessCandidates(MessageIterator iterator, const QByteArray &source, int maximum,
                                    GuessCache *cache)
{
    QList<Guess> guesses;
    QList<int> scores;
    if (maximum <= 0)
        return guesses;
    GuessCache::Entry reference{nullptr, {}, 0};
    fillPairMatrix(&reference, QString::fromLatin1(source));
    // Scores first: only the few that could enter the list are looked at in the
    // (scattered) items. A full list takes only a score above its last one.
    for (const GuessCache::Entry &entry : cache->messages(iterator)) {
        const int score = cachedScore(entry, reference);
        if (score <= GuessScoreThreshold || (guesses.size() >= maximum && score <= scores.last()))
            continue;
        const MessageItem *item = entry.item;
        if (item->type() == TranslationEntry::Unfinished)
            continue;
        const QStringList &translations = item->entry().translations;
        if (translations.isEmpty() || translations.first().isEmpty())
            continue;
        addGuess(&guesses, &scores, {item->sourceText(), translations.first()}, score, maximum);
    }
    return guesses;
}
