/*
 * Generates a large store of made-up game messages and saves it as a .trs file. Sentences are put
 * together from fixed word lists by a generator with a fixed seed, and each message is inserted
 * under a numbered context. Everything is drawn from that one generator in sequence, so adding,
 * removing or reordering a draw changes all the data after it, and figures no longer compare with
 * earlier ones.
 */
#include "largetrs.h"

#include "data/trsformat.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {

// Each entry is equally likely, so a word listed twice, such as "to", comes up twice as often.
const char *const sourceWords[] = {
    "the", "ancient", "sword", "glows", "open", "door", "you", "need", "a", "key", "to",
    "enter", "castle", "gold", "coins", "found", "press", "[", "to", "continue", "%s",
    "has", "joined", "your", "party", "quest", "completed", "dragon", "sleeps", "beneath",
    "mountain", "north", "tavern", "keeper", "wants", "talk", "with", "not", "enough",
    "mana", "health", "potion", "restores", "points", "level", "up", "save", "game",
    "load", "options", "back", "river", "crossing", "is", "guarded", "by", "trolls",
    "merchant", "sells", "rare", "maps", "of", "old", "kingdom", "beware", "dark",
    "forest", "at", "night", "wolves", "hunt", "in", "packs", "%d", "items", "left"};

// Latin-1 bytes, decoded with fromLatin1 when inserted. Some literals are split because a hex
// escape takes in every hex digit that follows: "\xf6ffne" would be read as one oversized
// character.
const char *const targetWords[] = {
    "das", "alte", "Schwert", "leuchtet", "\xf6" "ffne", "die", "T\xfcr", "du", "brauchst",
    "einen", "Schl\xfc" "ssel", "um", "Burg", "betreten", "Goldm\xfcnzen", "gefunden",
    "dr\xfc" "cke", "[", "weiter", "%s", "ist", "deiner", "Gruppe", "beigetreten", "Auftrag",
    "erf\xfcllt", "Drache", "schl\xe4" "ft", "unter", "dem", "Berg", "im", "Norden", "Wirt",
    "will", "mit", "dir", "reden", "nicht", "genug", "Mana", "Lebenskraft", "Trank",
    "stellt", "Punkte", "wieder", "her", "Stufe", "aufgestiegen", "Spiel", "speichern",
    "laden", "Optionen", "zur\xfc" "ck", "Fluss", "\xfc" "berquerung", "wird", "von",
    "Trollen", "bewacht", "H\xe4ndler", "verkauft", "seltene", "Karten", "K\xf6nigreich",
    "Vorsicht", "dunkler", "Wald", "Nacht", "W\xf6lfe", "jagen", "Rudeln", "%d", "Gegenst\xe4nde",
    "\xfc" "brig", "Stra\xdf" "e"};

const char *const places[] = {"Tavern", "Castle", "Forest", "Harbour", "Mine", "Temple",
                              "Village", "Swamp", "Tower", "Market", "Menu", "Dialog"};

// Joins random words with spaces until a random target length of 10 to 80 is reached, then adds an
// end mark. N is deduced from the word list.
template <int N>
QByteArray sentence(QRandomGenerator &random, const char *const (&words)[N])
{
    const int target = 10 + int(random.bounded(71));
    QByteArray text;
    while (true) {
        const QByteArray word = words[random.bounded(N)];
        // Leaves room for the end mark within 80 characters. At 70 characters a word of 8 still
        // fits (70 + 1 + 8 = 79), while one of 9 ends the sentence short of its target.
        if (text.size() + 1 + word.size() > 79)
            break;
        if (!text.isEmpty())
            text += ' ';
        text += word;
        if (text.size() >= target)
            break;
    }
    while (text.size() < 9)
        text += " ...";
    // The uchar cast keeps bytes above 127, such as \xfc, from turning negative before the
    // conversion. "%s" and "[" stay as they are.
    text[0] = char(QChar::toUpper(uchar(text.at(0))));
    text += ".!?"[random.bounded(3)];
    return text;
}

} // namespace

TranslationStore largeTrsStore(int messages, int contexts)
{
    QRandomGenerator random(20071);
    TranslationStore store;
    // An empty translation makes the message Unfinished, any other Finished.
    const auto add = [&store](const QByteArray &context, const QByteArray &source,
                              const QByteArray &comment, const QByteArray &translation) {
        store.insert(TranslationEntry(context.constData(), source.constData(), comment.constData(),
                                      QString(), 0, {QString::fromLatin1(translation)}, false,
                                      translation.isEmpty() ? TranslationEntry::Unfinished
                                                            : TranslationEntry::Finished));
    };
    add(TrsSettingsContext, "NormalFont", TrsSettingsComment, "DEFAULT");
    add(TrsSettingsContext, "SpeechFont", TrsSettingsComment, "1");
    add(TrsSettingsContext, "TextDirection", TrsSettingsComment, "DEFAULT");

    for (int c = 0; c < contexts; ++c) {
        // The number makes the name unique, as the places repeat every 12 contexts: 13 gives
        // "Castle_0013".
        const QByteArray context = QByteArray(places[c % int(std::size(places))]) + '_'
            + QByteArray::number(c).rightJustified(4, '0');
        // The first contexts take one more each when the division leaves a remainder: 10 messages
        // over 3 contexts become 4, 3 and 3.
        const int count = messages / contexts + (c < messages % contexts ? 1 : 0);
        for (int m = 0; m < count; ++m) {
            QByteArray source = sentence(random, sourceWords);
            // Draws again when this context already has the text, so the store gets exactly the
            // number of messages asked for.
            while (store.contains(context.constData(), source.constData(), ""))
                source = sentence(random, sourceWords);
            add(context, source, QByteArray(),
                random.bounded(2) ? sentence(random, targetWords) : QByteArray());
        }
    }
    return store;
}

bool writeLargeTrs(const QString &path, int messages, int contexts)
{
    return largeTrsStore(messages, contexts).save(path);
}
