/*
 * Holds the fast search for guesses to a plain model of it: a walk over the messages in display
 * order that scores them with SimilarTextMatcher and hands them to addGuess(). One test shows that
 * pairs prepared by textPairs() give the matcher's score. The other fills a MessageModel with
 * random messages, compares collectGuessCandidates() with the walk, then sorts and edits the model
 * and compares again, so that anything the search keeps between calls has to follow the changes.
 */
#include "editor/guesscandidates.h"

#include "data/messagemodel.h"
#include "data/similartextmatcher.h"
#include "data/translationstore.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

namespace {

// The guesses as a walk over the messages in display order finds them, one after another.
QStringList walkedGuesses(const MessageModel &model, const QString &source, int maximum)
{
    // The two lists belong together: addGuess() gets both on each call, with the limit, and the
    // ranking so far lives in them.
    QList<Guess> guesses;
    QList<int> scores;
    const SimilarTextMatcher matcher(source);
    for (MessageIterator it(&model); *it; ++it) {
        const MessageItem *message = *it;
        // Finished and obsolete messages both count; only unfinished ones and those without a
        // translation are left out.
        if (message->type() != TranslationEntry::Unfinished && !message->translation().isEmpty())
            addGuess(&guesses, &scores, {message->sourceText(), message->translation()},
                     matcher.score(message->sourceText()), maximum);
    }
    QStringList result;
    for (const Guess &guess : std::as_const(guesses))
        result << guess.source + QLatin1Char('|') + guess.target;
    return result;
}

QStringList collectedGuesses(const MessageModel &model, const QString &source, int maximum)
{
    QStringList result;
    // The search takes the source as Latin-1 bytes while the walk takes the QString; the
    // references used here are plain ASCII, so both see the same text.
    for (const Guess &guess : collectGuessCandidates(model, source.toLatin1(), maximum))
        result << guess.source + QLatin1Char('|') + guess.target;
    return result;
}

} // namespace

class tst_GuessCandidates : public QObject
{
    Q_OBJECT

private slots:
    void keptPairsScoreAsTheMatcher_data();
    void keptPairsScoreAsTheMatcher();
    void guessesAreThoseOfAWalkInDisplayOrder();
};

void tst_GuessCandidates::keptPairsScoreAsTheMatcher_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("text");
    QTest::newRow("equal") << QStringLiteral("Open the file") << QStringLiteral("Open the file");
    QTest::newRow("case") << QStringLiteral("OPEN") << QStringLiteral("open");
    QTest::newRow("one letter thrice") << QStringLiteral("a") << QStringLiteral("aaa");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("empty against text") << QString() << QStringLiteral("x");
    QTest::newRow("beyond Latin-1") << QStringLiteral("€uro") << QStringLiteral("?uro");
    QTest::newRow("upper Latin-1") << QStringLiteral("Grüße") << QStringLiteral("Grusse");
    // The argument puts a real NUL between "ab" and "cd", so the text is five characters long.
    QTest::newRow("NUL stops the pairs") << QStringLiteral("ab") << QString(QStringLiteral("ab%1cd")).arg(QChar(0));
    QTest::newRow("punctuation") << QStringLiteral("[%s] (%d)!") << QStringLiteral("{%s} <%d>?");
    QTest::newRow("unlike") << QStringLiteral("The dragon sleeps") << QStringLiteral("42 coins");
}

void tst_GuessCandidates::keptPairsScoreAsTheMatcher()
{
    QFETCH(QString, reference);
    QFETCH(QString, text);
    // The text's pairs come first and the reference's second.
    QCOMPARE(similarTextScore(textPairs(text), textPairs(reference)),
             SimilarTextMatcher(reference).score(text));
}

// The search scores the messages in file order; what it offers is what a walk in display
// order offers, however the contexts and messages were sorted: equal scores in display
// order, each guess once, at most as many as asked for. Few words in many messages give
// many equal scores and duplicates.
void tst_GuessCandidates::guessesAreThoseOfAWalkInDisplayOrder()
{
    const QStringList words{"Open", "Save", "the", "file", "door", "Bat", "Vat"};
    // The empty target leaves about one message in four without a translation, and such a message
    // must not be offered.
    const QStringList targets{"Auf", "Zu", "Datei", ""};
    // A fixed seed gives the same messages and changes on every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    const auto text = [&random](const QStringList &from, int count) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << from.at(random.bounded(int(from.size())));
        return parts.join(QLatin1Char(' '));
    };
    TranslationStore store;
    // About a third of the 400 sources are a single word out of seven, so the same text turns up
    // in many contexts, often with the same one of the three real targets.
    for (int i = 0; i < 400; ++i) {
        const QByteArray context = "Ctx" + QByteArray::number(random.bounded(12));
        const auto type = TranslationEntry::Type(random.bounded(3));
        store.insert(TranslationEntry(context.constData(),
                                      text(words, 1 + random.bounded(3)).toLatin1().constData(), "",
                                      QString(), 0, {text(targets, 1)}, false, type));
    }
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    const QStringList references{"Open the file", "Bat", "Save", "door door", "Vat the"};
    // Round 0 compares the model as loaded; each later round compares it after the sorting and
    // edits at the end of the round before. With five references and three limits that makes 90
    // comparisons.
    for (int round = 0; round < 6; ++round) {
        for (const QString &reference : references) {
            for (const int maximum : {1, 3, 5}) {
                QCOMPARE(collectedGuesses(model, reference, maximum),
                         walkedGuesses(model, reference, maximum));
            }
        }
        // Another order for the next round, as the header and Revert Sorting give.
        model.sort(round % 3, round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Messages are sorted by another column and in the opposite direction to the contexts:
        // round 0 sorts contexts by column 0 ascending and messages by column 1 descending.
        for (ContextItem *context : model.contextList().contexts())
            context->sortMessages((round + 1) % 3, round % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Finished states and translations change as the translator works.
        for (int i = 0; i < 20; ++i) {
            // Takes the first message of a random context. The same one may be drawn twice, which
            // switches its finished state back.
            MessageItem *message = model.messageItemAt(random.bounded(model.contextList().count()), 0);
            model.setFinished(message, !message->isFinished());
            model.setTranslation(message, text(targets, 1));
        }
    }
}

QTEST_MAIN(tst_GuessCandidates)
#include "tst_guesscandidates.moc"
