#include "validation.h"

#include "phraseindex.h"

#include "data/contextitem.h"
#include "data/messageitem.h"
#include "data/messagemodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <utility>

namespace {

int classOfLastCharacter(QChar last, QLocale::Language language)
{
    switch (last.unicode()) {
    case 0x0589: case 0x06D4: case 0x3002:
        return int(EndingClass::FullStop);
    case u'!': case u'?': case 0x00A1: case 0x00BF: case 0x01C3: case 0x037E: case 0x061F:
    case 0x203C: case 0x203D: case 0x2048: case 0x2049: case 0x2762:
        return int(EndingClass::QuestionOrExclamation);
    case u';':
        return int(language == QLocale::Greek ? EndingClass::QuestionOrExclamation
                                              : EndingClass::None);
    case u':':
        return int(EndingClass::Colon);
    case 0x2026:
        return int(EndingClass::Ellipsis);
    default:
        return int(EndingClass::None);
    }
}

// Each check fills in the verdict, when one is asked for, only on failure.
bool acceleratorsPass(const QString &source, const QStringList &translations,
                      ValidationVerdict *verdict)
{
    const bool inSource = source.contains(QLatin1Char('&'));
    bool inEveryTranslation = true;
    for (const QString &translation : translations) {
        if (!translation.contains(QLatin1Char('&'))) {
            inEveryTranslation = false;
            break;
        }
    }
    if (inSource == inEveryTranslation)
        return true;
    if (verdict)
        verdict->failure = inSource ? ValidationVerdict::AcceleratorMissing
                                    : ValidationVerdict::AcceleratorSuperfluous;
    return false;
}

bool endingPunctuationPasses(const QString &source, const QStringList &translations,
                             QLocale::Language language)
{
    const int sourceClass = classifyEndingPunctuation(source, language);
    for (const QString &translation : translations) {
        if (classifyEndingPunctuation(translation, language) != sourceClass)
            return false;
    }
    return true;
}

// Whether the simplified target occurs in the text as it stands, its letters matched by
// an ASCII upper-case letter too. Every character of such an occurrence is one that
// simplifying the text keeps or only lowers, and a blank in it stands between two such
// characters, so the simplified text holds the target too. Saves simplifying the texts of
// most messages that follow their phrase book.
bool occursUnsimplified(QStringView text, QStringView simplifiedTarget)
{
    const qsizetype length = simplifiedTarget.size();
    for (qsizetype start = 0; start + length <= text.size(); ++start) {
        qsizetype i = 0;
        for (; i < length; ++i) {
            const char16_t c = text[start + i].unicode();
            const char16_t t = simplifiedTarget[i].unicode();
            if (c != t && !(c >= u'A' && c <= u'Z' && char16_t(c + 32) == t))
                break;
        }
        if (i == length)
            return true;
    }
    return false;
}

// Only a phrase whose whole simplified source equals the message's can apply, and all of
// those sit under the first word of that source: that word is the one a failure names.
bool phraseMatchesPass(const QString &source, const QString &firstTranslation,
                       const PhraseIndex &index, ValidationVerdict *verdict)
{
    if (index.isEmpty())
        return true;
    const QString simplifiedSource = simplifyForPhraseMatch(source);
    const QStringList targets = index.targetsOfSource(simplifiedSource);
    if (targets.isEmpty())
        return true;
    for (const QString &target : targets) {
        if (occursUnsimplified(firstTranslation, target))
            return true;
    }
    const QString simplifiedTranslation = simplifyForPhraseMatch(firstTranslation);
    for (const QString &target : targets) {
        if (simplifiedTranslation.contains(target))
            return true;
    }
    if (verdict) {
        verdict->failure = ValidationVerdict::PhraseIgnored;
        verdict->word = simplifiedSource.left(simplifiedSource.indexOf(QLatin1Char(' ')));
    }
    return false;
}

// Adds weight for every marker of text to its number's tally. The character that ends a
// digit run is skipped unexamined, so "%1%2" counts only 1 and "%%1" counts nothing.
void tallyPlaceMarkers(const QString &text, int weight, QHash<int, int> &tally)
{
    const qsizetype length = text.size();
    for (qsizetype i = text.indexOf(QLatin1Char('%')); i >= 0;
         i = text.indexOf(QLatin1Char('%'), i + 1)) {
        qsizetype end = i + 1;
        while (end < length && text.at(end).isDigit())
            ++end;
        bool ok = false;
        const int number = QStringView(text).mid(i + 1, end - i - 1).toInt(&ok);
        if (ok)
            tally[number] += weight;
        i = end;
    }
}

bool placeMarkersPass(const QString &source, const QStringList &translations)
{
    QHash<int, int> tally; // sparse: marker numbers reach the whole int range
    tallyPlaceMarkers(source, int(translations.size()), tally);
    for (const QString &translation : translations)
        tallyPlaceMarkers(translation, -1, tally);
    for (const int count : std::as_const(tally)) {
        if (count != 0)
            return false;
    }
    return true;
}

// A message always has a first translation, possibly empty.
const QStringList &atLeastOneText(const QStringList &translations)
{
    static const QStringList oneEmptyText{QString()};
    return translations.isEmpty() ? oneEmptyText : translations;
}

// What the checks need of the source text, or of all translations together, read once
// and then kept with the message (MessageItem::sourceFacts, translationFacts).
constexpr quint32 FactsKnown = 1;      // a kept 0 is nothing known
constexpr quint32 HasAmpersand = 2;    // the source holds one; every translation holds one
constexpr quint32 MayHoldMarkers = 4;  // a '%' before a digit: the tally must be taken
constexpr int EndingShift = 3;         // 3 bits of ending class for other languages, then
constexpr int GreekEndingShift = 6;    // 3 for Greek, where ';' asks a question
constexpr quint32 MixedEnding = 7;     // translations of different classes: no source matches
constexpr quint64 BasicFacts = 0x1ff;
// Of the source: the upper half holds the hash of the simplified source text.
constexpr quint64 PhraseHashKnown = 1u << 9;
// Of the translations: the phrase check's verdict under the index generation above it.
constexpr quint64 PhraseCheckFails = 1u << 9;
constexpr int GenerationShift = 10;

quint32 endingFacts(const QString &text)
{
    return quint32(classifyEndingPunctuation(text, QLocale::AnyLanguage)) << EndingShift
         | quint32(classifyEndingPunctuation(text, QLocale::Greek)) << GreekEndingShift;
}

int endingClassOf(quint64 facts, QLocale::Language language)
{
    return int(facts >> (language == QLocale::Greek ? GreekEndingShift : EndingShift))
         & int(MixedEnding);
}

bool mayHoldMarkers(const QString &text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('%')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('%'), i + 1)) {
        if (text.at(i + 1).isDigit())
            return true;
    }
    return false;
}

quint64 sourceFacts(const MessageItem &message)
{
    quint64 facts = message.sourceFacts();
    if (!(facts & FactsKnown)) {
        const QString &source = message.sourceTextRef();
        facts = FactsKnown | (source.contains(QLatin1Char('&')) ? HasAmpersand : 0)
              | (mayHoldMarkers(source) ? MayHoldMarkers : 0) | endingFacts(source);
        message.keepSourceFacts(facts);
    }
    return facts;
}

quint64 translationFacts(const MessageItem &message, const QStringList &translations)
{
    quint64 facts = message.translationFacts();
    if (facts & FactsKnown)
        return facts;
    const quint32 firstEnding = endingFacts(translations.first());
    facts = FactsKnown | HasAmpersand | firstEnding;
    for (const QString &translation : translations) {
        if (!translation.contains(QLatin1Char('&')))
            facts &= ~quint64(HasAmpersand);
        if (mayHoldMarkers(translation))
            facts |= MayHoldMarkers;
        const quint32 differs = endingFacts(translation) ^ firstEnding;
        for (const int shift : {EndingShift, GreekEndingShift}) {
            if ((differs >> shift) & MixedEnding)
                facts |= quint64(MixedEnding) << shift;
        }
    }
    message.keepTranslationFacts(facts);
    return facts;
}

// Only a message whose simplified source is the source of some phrase can fail; the hash
// of its simplified source, kept with the message, rules out most of the others.
bool phraseMayApply(const MessageItem &message, const PhraseIndex &index)
{
    quint64 facts = sourceFacts(message);
    if (!(facts & PhraseHashKnown)) {
        facts |= PhraseHashKnown | quint64(PhraseIndex::sourceHash(message.sourceTextRef())) << 32;
        message.keepSourceFacts(facts);
    }
    return index.mayHaveSource(quint32(facts >> 32));
}

// The phrase check's verdict, kept with the message until its translations or the index
// change.
bool phraseCheckFails(const MessageItem &message, const QStringList &translations,
                      const PhraseIndex &index)
{
    if (index.isEmpty())
        return false;
    const quint64 facts = translationFacts(message, translations);
    if (facts >> GenerationShift == index.generation())
        return facts & PhraseCheckFails;
    const bool fails = phraseMayApply(message, index)
                    && !phraseMatchesPass(message.sourceTextRef(), translations.first(), index,
                                          nullptr);
    message.keepTranslationFacts((facts & BasicFacts) | (fails ? PhraseCheckFails : 0)
                                 | index.generation() << GenerationShift);
    return fails;
}

} // namespace

int classifyEndingPunctuation(QString text, QLocale::Language language)
{
    // Simplifying white space changes only blanks; at the end it only trims them.
    qsizetype last = text.size() - 1;
    while (last >= 0 && text.at(last).isSpace())
        --last;
    if (last < 0)
        return int(EndingClass::None);
    if (text.at(last) == QLatin1Char('.')) {
        const bool ellipsis = last >= 2 && text.at(last - 1) == QLatin1Char('.')
                           && text.at(last - 2) == QLatin1Char('.');
        return int(ellipsis ? EndingClass::Ellipsis : EndingClass::FullStop);
    }
    return classOfLastCharacter(text.at(last), language);
}

QString ValidationVerdict::reason() const
{
    switch (failure) {
    case Passed:
        break;
    case AcceleratorMissing:
        return QCoreApplication::translate("TrWindow", "Accelerator possibly missing in translation.");
    case AcceleratorSuperfluous:
        return QCoreApplication::translate("TrWindow",
                                           "Accelerator possibly superfluous in translation.");
    case EndingPunctuation:
        return QCoreApplication::translate(
            "TrWindow", "Translation does not end with the same punctuation as the source text.");
    case PhraseIgnored:
        return QCoreApplication::translate("TrWindow", "A phrase book suggestion for '%1' was ignored.")
            .arg(word);
    case PlaceMarkers:
        return QCoreApplication::translate(
            "TrWindow", "Translation does not refer to the same place markers as in the source text.");
    }
    return QString();
}

ValidationVerdict Validation::check(const MessageItem &message, const ValidatorSwitches &switches,
                                    QLocale::Language language) const
{
    return check(message.sourceTextRef(), message.entry().translations, switches, language);
}

ValidationVerdict Validation::check(const QString &source, const QStringList &translations,
                                    const ValidatorSwitches &switches,
                                    QLocale::Language language) const
{
    const QStringList &texts = atLeastOneText(translations);
    ValidationVerdict verdict;
    if (switches.accelerators && !acceleratorsPass(source, texts, &verdict))
        return verdict;
    if (switches.endingPunctuation && !endingPunctuationPasses(source, texts, language)) {
        verdict.failure = ValidationVerdict::EndingPunctuation;
        return verdict;
    }
    if (switches.phraseMatches && !phraseMatchesPass(source, texts.first(), m_phraseIndex, &verdict))
        return verdict;
    if (switches.placeMarkers && !placeMarkersPass(source, texts))
        verdict.failure = ValidationVerdict::PlaceMarkers;
    return verdict;
}

bool Validation::inDanger(const MessageItem &message, const ValidatorSwitches &switches,
                          QLocale::Language language) const
{
    const QString &source = message.sourceTextRef();
    const QStringList &texts = atLeastOneText(message.entry().translations);
    const quint64 fromSource = sourceFacts(message);
    const quint64 fromTranslations = translationFacts(message, texts);
    // The phrase verdict is taken even when an earlier check fails: kept with the message,
    // it spares reading the texts when that check is switched off.
    const bool phraseFails = switches.phraseMatches && phraseCheckFails(message, texts, m_phraseIndex);
    return phraseFails
        || (switches.accelerators
            && (fromSource & HasAmpersand) != (fromTranslations & HasAmpersand))
        || (switches.endingPunctuation
            && endingClassOf(fromSource, language) != endingClassOf(fromTranslations, language))
        || (switches.placeMarkers && ((fromSource | fromTranslations) & MayHoldMarkers)
            && !placeMarkersPass(source, texts));
}

ValidationVerdict Validation::updateDanger(MessageModel &model, MessageItem *message,
                                           const ValidatorSwitches &switches) const
{
    const ValidationVerdict verdict = check(*message, switches, model.language());
    model.setDanger(message, verdict.danger());
    return verdict;
}

void Validation::updateDangers(MessageModel &model, const QList<MessageItem *> &messages,
                               const ValidatorSwitches &switches) const
{
    for (MessageItem *message : messages)
        model.setDanger(message, inDanger(*message, switches, model.language()));
}

void Validation::revalidate(MessageModel &model, const ValidatorSwitches &switches) const
{
    const QLocale::Language language = model.language();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex contextIndex = model.index(row, 0);
        model.setDangers(model.contextItem(contextIndex), [&](const MessageItem &message) {
            return inDanger(message, switches, language);
        });
        model.updateItem(contextIndex);
    }
}
