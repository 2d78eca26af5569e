/*
 * Checks the two searches of the window on small fixture models: Find, which steps through source
 * texts, translations and comments, and search and translate, which compares whole source texts
 * and can replace translations. Find is driven through FindState, which keeps the request and the
 * place of the last hit, while the caller passes the current position each time.
 * translateMatches() gets a request, a mode and a start, changes the model and reports the result
 * in a TranslateOutcome. Positions are written as "context,message", counted from 0, and indexAt()
 * turns them into model indexes. The last tables compare the text matching with QString's own,
 * which differs between the two searches.
 */
#include "mainwindow/fixtures.h"

#include "data/messagemodel.h"
#include "mainwindow/units/findstate.h"
#include "mainwindow/units/messagesearch.h"

#include <QtTest/QtTest>

namespace {

// "c,m" of a message row, "c" of a context row, "" for none.
QModelIndex indexAt(const MessageModel &model, const QString &position)
{
    // Skipping empty parts makes "" an empty list instead of a list with one empty part, so it
    // ends as an invalid index and not as row 0.
    const QStringList numbers = position.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        return QModelIndex();
    if (numbers.size() == 1)
        return model.index(numbers.first().toInt(), 1);
    return model.modelIndex(numbers.first().toInt(), numbers.last().toInt(), 1);
}

// Find: Menu holds three hits in one message, Empty none, Dialogue one in a comment
// and one source text holding the text twice.
const QList<FixtureMessage> findFixture = {
    {"Menu", "Open the door", QStringLiteral("Tuer oeffnen")},
    {"Menu", "Key", QStringLiteral("Schluessel key"), TranslationEntry::Unfinished, "door key"},
    emptyContext("Empty"),
    {"Dialogue", "Hello", QStringLiteral("Hallo"), TranslationEntry::Finished, "key item"},
    {"Dialogue", "keyboard key", QString()},
};

// Runs requests one after another as the window does: a hit becomes the start of the next.
// Each result is "c,m:field", with "*" when the search wrapped, or "-" for none.
QStringList findSequence(const MessageModel &model, const QString &text, int where,
                         bool matchCase, QString start, int requests)
{
    FindState state;
    state.request(text, where, matchCase);
    QStringList hits;
    for (int i = 0; i < requests; ++i) {
        // Needs both halves of the place: start says which message, and state says which field and
        // offset within it. After a miss start stays as it was, so the next request begins from
        // the same message.
        const MessageSearch::Hit hit =
            state.findAgain(model.contextList(), MessagePosition::fromIndex(indexAt(model, start)));
        if (!hit.found) {
            // The next request starts over.
            hits << (state.foundWhere == 0 && state.foundOffset == 0
                         ? QStringLiteral("-")
                         : QStringLiteral("- state kept"));
            continue;
        }
        // The field is written as its bit: 1 for the source, 2 for the translation, 4 for a
        // comment. A hit in the comment of the second Menu message reads "0,1:4", or "0,1:4*"
        // after wrapping.
        start = QStringLiteral("%1,%2").arg(hit.contextNo).arg(hit.messageNo);
        hits << QStringLiteral("%1:%2%3")
                    .arg(start)
                    .arg(state.foundWhere)
                    .arg(hit.wrapped ? "*" : "");
    }
    return hits;
}

// Search and translate: «Open» three times (once obsolete), once as part of a longer text.
const QList<FixtureMessage> translateFixture = {
    {"Menu", "Open", QString()},
    {"Menu", "open", QStringLiteral("auf"), TranslationEntry::Finished},
    {"Menu", "Open file", QString()},
    emptyContext("Empty"),
    {"Dialogue", "Hello", QStringLiteral("Hallo"), TranslationEntry::Finished},
    {"Dialogue", "Open", QStringLiteral("Alt"), TranslationEntry::Obsolete},
    {"Dialogue", "Bye", QString()},
};

} // namespace

// Each test with a _data function runs once per row of that table and builds a new model for it,
// so no change to a model reaches the next row.
class tst_MessageSearch : public QObject
{
    Q_OBJECT

private slots:
    void eachFieldIsReportedOnce_data();
    void eachFieldIsReportedOnce();
    void findEdgeCases_data();
    void findEdgeCases();
    void startPositions_data();
    void startPositions();
    void translateRequests_data();
    void translateRequests();
    void translateListsWhatItChanged_data();
    void translateListsWhatItChanged();
    void findStateKeepsItsPlaceAcrossRequests();
    void fieldSearchFindsWhatIndexOfFinds_data();
    void fieldSearchFindsWhatIndexOfFinds();
    void translateMatchesAsLowerCase_data();
    void translateMatchesAsLowerCase();
};

void tst_MessageSearch::eachFieldIsReportedOnce_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<QStringList>("hits");

    const QString none = QStringLiteral("-");
    // With no field chosen even six requests find nothing, and the state must be back at its
    // beginning after each of them.
    QTest::newRow("nothing") << 0 << QStringList{none, none, none, none, none, none};
    QTest::newRow("sources") << 1
                             << QStringList{"0,1:1", "2,1:1", "0,1:1*", "2,1:1", "0,1:1*", "2,1:1"};
    // One translation holds the text. The first request reaches it from the top; each later one
    // goes all the way round and comes back to it, so it counts as wrapped.
    QTest::newRow("translations")
        << 2 << QStringList{"0,1:2", "0,1:2*", "0,1:2*", "0,1:2*", "0,1:2*", "0,1:2*"};
    QTest::newRow("sources, translations")
        << 3 << QStringList{"0,1:1", "0,1:2", "2,1:1", "0,1:1*", "0,1:2", "2,1:1"};
    QTest::newRow("comments")
        << 4 << QStringList{"0,1:4", "2,0:4", "0,1:4*", "2,0:4", "0,1:4*", "2,0:4"};
    QTest::newRow("sources, comments")
        << 5 << QStringList{"0,1:1", "0,1:4", "2,0:4", "2,1:1", "0,1:1*", "0,1:4"};
    QTest::newRow("translations, comments")
        << 6 << QStringList{"0,1:2", "0,1:4", "2,0:4", "0,1:2*", "0,1:4", "2,0:4"};
    // Fields of one message come in the order source, translation, comment before the search moves
    // on. Context 1 is empty and is passed over, and "keyboard key" gives one hit although it
    // holds the text twice.
    QTest::newRow("everything")
        << 7 << QStringList{"0,1:1", "0,1:2", "0,1:4", "2,0:4", "2,1:1", "0,1:1*"};
}

void tst_MessageSearch::eachFieldIsReportedOnce()
{
    QFETCH(int, where);
    QFETCH(QStringList, hits);
    MessageModel model;
    QVERIFY(fillModel(model, findFixture));
    // The expected list also sets the number of requests. "KEY" in capitals occurs nowhere in the
    // fixture, so these hits depend on letter case being ignored.
    QCOMPARE(findSequence(model, QStringLiteral("KEY"), where, false, QString(), int(hits.size())),
             hits);
}

void tst_MessageSearch::findEdgeCases_data()
{
    QTest::addColumn<QList<FixtureMessage>>("messages");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("hits");

    const QList<FixtureMessage> fruit = {
        {"Fruit", "banana", QString()},
        {"Fruit", "apple", QString()},
        {"Fruit", "cherry", QString()},
    };
    // "banana" holds three times "a" but is reported once. "cherry" has none, so the third request
    // wraps back to the first message.
    QTest::newRow("banana: one hit per field")
        << fruit << QString() << "a" << 1 << false << QStringList{"0,0:1", "0,1:1", "0,0:1*"};
    // The search passes "cherry", wraps and finds "apple" before the start. The second request
    // starts on that hit and needs a full round to return to it.
    QTest::newRow("the only hit before the current message")
        << fruit << "0,2" << "apple" << 7 << false << QStringList{"0,1:1*", "0,1:1*"};
    // Nothing has been found yet, so the current message's own source is still ahead and the hit
    // is not wrapped. The second request starts behind that source and has to go round.
    QTest::newRow("a fresh search finds the current message's source")
        << fruit << "0,2" << "cherry" << 7 << false << QStringList{"0,2:1", "0,2:1*"};
    QTest::newRow("from a context row its first message")
        << fruit << "0" << "banana" << 1 << false << QStringList{"0,0:1", "0,0:1*"};
    QTest::newRow("no hit") << fruit << "0,1" << "kiwi" << 7 << false << QStringList{"-", "-"};

    const QList<FixtureMessage> tex = {{"Typesetting", "tex", QStringLiteral("TeX")}};
    QTest::newRow("TeX finds tex") << tex << QString() << "TeX" << 1 << false
                                   << QStringList{"0,0:1"};
    // The source "tex" differs in case and is passed over, so the first hit is the translation,
    // field 2.
    QTest::newRow("TeX with case finds only TeX")
        << tex << QString() << "TeX" << 3 << true << QStringList{"0,0:2", "0,0:2*"};
    QTest::newRow("tex with case finds no TeX") << tex << QString() << "tex" << 2 << true
                                                << QStringList{"-"};

    // A model without contexts has no message to start from; the search must end with a miss
    // instead of going round for ever.
    QTest::newRow("no contexts") << QList<FixtureMessage>() << QString() << "a" << 7 << false
                                 << QStringList{"-"};
    // The start row is a context without messages, so there is no first message to take there. The
    // search must step over two empty contexts to reach 2,0 and does not count that as wrapping.
    const QList<FixtureMessage> empties = {emptyContext("One"), emptyContext("Two"),
                                           {"Three", "Last", QString()}};
    QTest::newRow("from an empty context") << empties << "0" << "last" << 1 << false
                                           << QStringList{"2,0:1", "2,0:1*"};
}

void tst_MessageSearch::findEdgeCases()
{
    QFETCH(QList<FixtureMessage>, messages);
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(int, where);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, hits);
    MessageModel model;
    fillModel(model, messages);
    QCOMPARE(findSequence(model, text, where, matchCase, start, int(hits.size())), hits);
}

void tst_MessageSearch::startPositions_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("contextNo");
    QTest::addColumn<int>("messageNo");
    QTest::addColumn<bool>("onMessage");

    QTest::newRow("nothing") << QString() << 0 << 0 << false;
    // Gives the same numbers as the message row "2,0" would; onMessage is what tells the two
    // apart. translateMatches() treats them differently.
    QTest::newRow("a context row") << "2" << 2 << 0 << false;
    QTest::newRow("a message row") << "2,1" << 2 << 1 << true;
}

void tst_MessageSearch::startPositions()
{
    QFETCH(QString, current);
    QFETCH(int, contextNo);
    QFETCH(int, messageNo);
    QFETCH(bool, onMessage);
    MessageModel model;
    QVERIFY(fillModel(model, translateFixture));
    // The position must not depend on which column is current. For "nothing" the sibling of an
    // invalid index is invalid again, so that row checks the same case in each pass.
    for (int column = 0; column < model.columnCount(); ++column) {
        QModelIndex index = indexAt(model, current);
        index = index.sibling(index.row(), column);
        const MessagePosition position = MessagePosition::fromIndex(index);
        QCOMPARE(position.contextNo, contextNo);
        QCOMPARE(position.messageNo, messageNo);
        QCOMPARE(position.onMessage, onMessage);
    }
}

void tst_MessageSearch::translateRequests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("markFinished");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("translatedStart");

    // One text per message, with "+" for finished and "~" for obsolete. Messages 0,0 to 0,2 come
    // first, then 2,0 to 2,2; the empty context adds no item.
    const QStringList before = {"", "auf+", "", "Hallo+", "Alt~", ""};
    const QString open = QStringLiteral("Open");
    const QString none;

    // Find Next: from a message row the others, from anywhere else all of them.
    QTest::newRow("next, nothing current: the first message too")
        << 0 << open << false << false << none << before << 0 << true << "0,0" << false;
    QTest::newRow("next, on a match") << 0 << open << false << false << "0,0" << before << 0
                                      << true << "0,1" << false;
    // "open" at 0,1 is the start. With case "Open file" is no match, and the obsolete "Open" at
    // 2,1 still is.
    QTest::newRow("next, with case") << 0 << open << true << false << "0,1" << before << 0 << true
                                     << "2,1" << false;
    QTest::newRow("next wraps") << 0 << open << true << false << "2,1" << before << 0 << true
                                << "0,0" << false;
    // Starting on a message leaves that message out, so a full round finds nothing even though the
    // current message matches.
    QTest::newRow("next, the only match is current")
        << 0 << "Hello" << true << false << "2,0" << before << 0 << false << none << false;
    QTest::newRow("next, a part of a text never matches")
        << 0 << "Open f" << false << false << none << before << 0 << false << none << false;
    QTest::newRow("next, from an empty context")
        << 0 << "hello" << false << false << "1" << before << 0 << true << "2,0" << false;
    QTest::newRow("next, from a context row: its first message")
        << 0 << "bye" << false << false << "2" << before << 0 << true << "2,2" << false;

    // Translate: the current message when it matches, then the next match.
    QTest::newRow("translate a match, go on")
        << 1 << open << false << true << "0,0"
        << QStringList{"Auf+", "auf+", "", "Hallo+", "Alt~", ""} << 1 << true << "0,1" << true;
    // A context row is not a message, so nothing is translated and the request acts like Find
    // Next: the first match from there is 0,0.
    QTest::newRow("translate from a context row changes nothing")
        << 1 << open << false << true << "0" << before << 0 << true << "0,0" << false;
    QTest::newRow("translate with nothing current changes nothing")
        << 1 << "bye" << false << true << none << before << 0 << true << "2,2" << false;
    QTest::newRow("translate a message that does not match")
        << 1 << open << false << true << "0,2" << before << 0 << true << "2,1" << false;
    // The outcome describes the step after the translation: count is 1, but found is false because
    // no other message matches.
    QTest::newRow("translate the only match")
        << 1 << "Bye" << true << false << "2,2"
        << QStringList{"", "auf+", "", "Hallo+", "Alt~", "Auf"} << 1 << false << none << true;

    // Translate All: every match from the start, which is current again at the end.
    QTest::newRow("all from the first message, finished")
        << 2 << open << false << true << none
        << QStringList{"Auf+", "Auf+", "", "Hallo+", "Auf~", ""} << 3 << true << none << false;
    // Case rules out "open" at 0,1, which leaves 0,0 and 2,1. The obsolete message takes the new
    // text and stays obsolete. The start, 2,2, is the result although it does not match.
    QTest::newRow("all with case, unfinished")
        << 2 << open << true << false << "2,2"
        << QStringList{"Auf", "auf+", "", "Hallo+", "Auf~", ""} << 2 << true << "2,2" << false;
    // With markFinished off the finished "auf+" becomes the unfinished "Auf". The start is itself
    // a match here, so translatedStart is true.
    QTest::newRow("all makes a finished match unfinished")
        << 2 << open << false << false << "0,1"
        << QStringList{"Auf", "Auf", "", "Hallo+", "Auf~", ""} << 3 << true << "0,1" << true;
    // The walk begins at the first message after the empty context, 2,0, and that is also where it
    // ends.
    QTest::newRow("all from an empty context")
        << 2 << open << false << true << "1"
        << QStringList{"Auf+", "Auf+", "", "Hallo+", "Auf~", ""} << 3 << true << "2,0" << false;
    // Without a match there is no result position, not even the start, so the caller has nowhere
    // to move to.
    QTest::newRow("all without a match")
        << 2 << "Nothing" << false << true << "0,1" << before << 0 << false << none << false;
    // Mode 3 must leave the model alone and report nothing, although the start matches the text.
    QTest::newRow("an unknown mode") << 3 << open << false << true << "0,0" << before << 0 << false
                                     << none << false;
}

void tst_MessageSearch::translateRequests()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, markFinished);
    QFETCH(QString, start);
    QFETCH(QStringList, states);
    QFETCH(int, count);
    QFETCH(bool, found);
    QFETCH(QString, result);
    QFETCH(bool, translatedStart);

    MessageModel model;
    QVERIFY(fillModel(model, translateFixture));
    const QStringList before = messageStates(model);
    // Translations are not validated: the verdict stays.
    model.setDanger(model.messageItemAt(0, 0), true);
    // Taken before the request, so that the progress signal can be compared with a real change of
    // the count.
    const int finishedBefore = model.finishedCount();
    // The spies are attached after the model is filled and the danger flag is set, so signals from
    // that preparation are not counted.
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    QSignalSpy progress(&model, &MessageModel::progressChanged);
    QSignalSpy statistics(&model, &MessageModel::statisticsOutdated);

    const TranslateOutcome outcome =
        translateMatches(model, {text, matchCase, QStringLiteral("Auf"), markFinished}, mode,
                         MessagePosition::fromIndex(indexAt(model, start)));
    QCOMPARE(messageStates(model), states);
    QCOMPARE(outcome.count, count);
    QCOMPARE(outcome.found, found);
    // An empty result in the table stands for "no position". The two numbers are read after
    // hasResult has been checked.
    QCOMPARE(outcome.hasResult, !result.isEmpty());
    if (outcome.hasResult)
        QCOMPARE(QStringLiteral("%1,%2").arg(outcome.contextNo).arg(outcome.messageNo), result);
    QCOMPARE(outcome.translatedStart, translatedStart);
    // The expected flag is derived from the texts, so a request that changes no message must leave
    // the model unmodified.
    QCOMPARE(model.isModified(), states != before);
    QVERIFY(model.messageItemAt(0, 0)->danger());
    // One announcement for the whole request.
    QCOMPARE(modified.size(), states != before ? 1 : 0);
    // Tied to the finished count, not to the change itself. "all with case, unfinished" changes
    // two texts but no finished message, so it expects one modified signal and no progress signal.
    QCOMPARE(progress.size(), model.finishedCount() != finishedBefore ? 1 : 0);
    QVERIFY(statistics.size() <= 1);
}

void tst_MessageSearch::translateListsWhatItChanged_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("translateTo");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("all, a new text") << 2 << "Auf" << QString()
                                     << QStringList{"0,0", "0,1", "2,1"};
    // Message 0,1 already reads "auf", so it matches and is still left off the list, which is
    // about texts that became different.
    QTest::newRow("all, the text one has: not changed")
        << 2 << "auf" << QString() << QStringList{"0,0", "2,1"};
    // The walk goes 2,0, 2,1, 2,2, then wraps to 0,0, so 2,1 is listed before the messages of
    // context 0.
    QTest::newRow("all, in walk order from the start")
        << 2 << "Auf" << "2,0" << QStringList{"2,1", "0,0", "0,1"};
    QTest::newRow("translate the current match") << 1 << "Auf" << "0,0" << QStringList{"0,0"};
    QTest::newRow("find next") << 0 << "Auf" << "0,0" << QStringList();
}

// The window checks these again: their danger flags were computed for the old texts.
void tst_MessageSearch::translateListsWhatItChanged()
{
    QFETCH(int, mode);
    QFETCH(QString, translateTo);
    QFETCH(QString, start);
    QFETCH(QStringList, changed);

    MessageModel model;
    QVERIFY(fillModel(model, translateFixture));
    const TranslateOutcome outcome =
        translateMatches(model, {QStringLiteral("open"), false, translateTo, false}, mode,
                         MessagePosition::fromIndex(indexAt(model, start)));
    // The outcome lists the message items themselves, so their positions are read back from the
    // items' rows while the model still exists.
    QStringList positions;
    for (const MessageItem *message : outcome.changed)
        positions << QStringLiteral("%1,%2").arg(message->contextItem()->row()).arg(message->row());
    QCOMPARE(positions, changed);
}

// Find Next goes on where the last search stopped, whatever asked for it; only a new
// file starts before the source text again.
void tst_MessageSearch::findStateKeepsItsPlaceAcrossRequests()
{
    MessageModel model;
    QVERIFY(fillModel(model, findFixture));
    const MessagePosition start = MessagePosition::fromIndex(model.modelIndex(0, 1, 1));
    FindState state;
    // The message's source "Key" matches too, but sources are not asked for, so the first hit is
    // the translation "Schluessel key".
    state.request(QStringLiteral("key"), MessageSearch::Translations | MessageSearch::Comments,
                  false);
    QVERIFY(state.findAgain(model.contextList(), start).found);
    QCOMPARE(state.foundWhere, int(MessageSearch::Translations));

    // A new request replaces the text, the fields and the case setting but not the place. If it
    // reset foundWhere, the search would go back to the start of the message.
    state.request(QStringLiteral("door"), MessageSearch::Comments, true);
    QCOMPARE(state.foundWhere, int(MessageSearch::Translations));
    const MessageSearch::Hit hit = state.findAgain(model.contextList(), start);
    QVERIFY(hit.found && !hit.wrapped);
    QCOMPARE(hit.messageNo, 1); // the same message's comment, after its translation
    QCOMPARE(state.foundWhere, int(MessageSearch::Comments));

    // Changes the text and the case setting alone; the fields chosen by the last request stay.
    state.setText(QStringLiteral("Key"), true);
    QCOMPARE(state.findWhere, int(MessageSearch::Comments));
    QVERIFY(state.findMatchCase);
    // Field 0 with offset 0 is the place before the source text, as in a new FindState.
    state.restart();
    QCOMPARE(state.foundWhere, 0);
    QCOMPARE(state.foundOffset, 0);
}

// A field search finds what QString::indexOf finds from the same offset, letter case
// folded as it folds it.
void tst_MessageSearch::fieldSearchFindsWhatIndexOfFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("offset");
    // The repeated part is 39 characters long, so "Dragon Hoard" begins at 780, after 20 places
    // where "dragon " fits and the next word does not. For "THE" from 700 the next hit is at 702
    // when case is ignored, and there is none when it counts.
    const QString longText = QStringLiteral("the dragon sleeps beneath the mountain ").repeated(20)
                           + QStringLiteral("Dragon Hoard");
    QTest::newRow("at the start") << "Dragon" << "dragon" << 0;
    // "an" stands at 1 and 3. From offset 2 the hit is 3; from offset 4, the next row, there is
    // none.
    QTest::newRow("from an offset") << "banana" << "an" << 2;
    QTest::newRow("past the last") << "banana" << "an" << 4;
    QTest::newRow("offset at the end") << "banana" << "a" << 6;
    QTest::newRow("longer than the text") << "ban" << "banana" << 0;
    QTest::newRow("long text") << longText << "dragon hoard" << 0;
    QTest::newRow("long text, late offset") << longText << "THE" << 700;
    QTest::newRow("sharp s") << "Straße" << "STRASSE" << 0;
    QTest::newRow("sharp s itself") << "STRAßE" << "straße" << 0;
    // Case folding turns the capital, the ordinary and the final sigma into one letter, so this is
    // a hit when case is ignored. The comparison by toLower() further down tells the last two
    // apart.
    QTest::newRow("final sigma") << "ΟΔΟΣ" << "οδος" << 0;
    QTest::newRow("Kelvin sign") << "\u212Aey" << "key" << 0;
    QTest::newRow("long s") << "\u017Fave" << "save" << 0;
    QTest::newRow("dotted capital I") << "\u0130stanbul" << "istanbul" << 0;
    // These letters take two UTF-16 units each, so folding one unit at a time would not match
    // them.
    QTest::newRow("beyond the first plane") << "x\U00010400y" << "\U00010428Y" << 0;
    QTest::newRow("empty text") << "" << "a" << 0;
}

void tst_MessageSearch::fieldSearchFindsWhatIndexOfFinds()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, offset);
    for (const bool matchCase : {false, true}) {
        // The search works on the caller's two variables: it starts at the offset given here and
        // leaves the new place in them.
        int foundWhere = MessageSearch::SourceText;
        int foundOffset = offset;
        MessageSearch search(find, MessageSearch::SourceText, matchCase, foundWhere, foundOffset);
        const qsizetype expected =
            text.indexOf(find, offset, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(search.findInField(text), expected >= 0);
        // A hit leaves the offset where the match begins, not behind it: "banana" with "an" from 2
        // gives 3. A miss sets it to 0, ready for the next field, even if it started at 4.
        QCOMPARE(foundOffset, expected >= 0 ? int(expected) : 0);
    }
}

// Without "Match case" a source matches when both lowered are equal, lowered as
// QString::toLower lowers, whatever the letters.
void tst_MessageSearch::translateMatchesAsLowerCase_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("match");
    QTest::newRow("capitals") << "OPEN FILE" << "open file" << true;
    QTest::newRow("longer source") << "Open files" << "open file" << false;
    QTest::newRow("shorter source") << "Open fil" << "open file" << false;
    QTest::newRow("umlauts") << "ÖFFNEN" << "öffnen" << true;
    QTest::newRow("umlaut against its base") << "Offnen" << "öffnen" << false;
    // Lowering keeps "ss" and "ß" apart: "strasse" is not "straße".
    QTest::newRow("sharp s") << "STRASSE" << "straße" << false;
    QTest::newRow("Kelvin sign") << "\u212Aey" << "KEY" << true;
    // The long s is already a small letter, so toLower() leaves it and the texts differ. The field
    // search folds it to "s" instead.
    QTest::newRow("long s") << "\u017Fave" << "SAVE" << false;
    // Lowering turns this one capital into "i" and a combining dot, so a source of two characters
    // equals a text of three. Comparing lengths before lowering would lose this match.
    QTest::newRow("dotted capital I") << "\u0130n" << "i\u0307n" << true;
    QTest::newRow("dotted capital I, plain i") << "\u0130n" << "in" << false;
    QTest::newRow("final sigma") << "ΟΔΟΣ" << "οδος" << false;
    // toLower() does not look at the place in the word: a capital sigma at the end becomes the
    // ordinary small one, so this row matches and the one above does not.
    QTest::newRow("sigma") << "ΟΔΟΣ" << "ΟΔΟσ" << true;
    QTest::newRow("beyond the first plane") << "\U00010400" << "\U00010428" << true;
}

void tst_MessageSearch::translateMatchesAsLowerCase()
{
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(bool, match);
    // Checks the table against QString first, so a wrong row fails here and a wrong matcher fails
    // at the end.
    QCOMPARE(source.toLower() == find.toLower(), match); // the rule itself
    TranslationStore store;
    // "Start" is there to be the current message. Find Next leaves the current message out, so a
    // source standing alone would not be found even when it matches.
    for (const QString &text : {QStringLiteral("Start"), source})
        store.insert(TranslationEntry("Menu", text.toUtf8().constData(), "", QString(), 0,
                                      {QString()}, true));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    // Makes sure the letters came through UTF-8 and the store unchanged; otherwise the search
    // below would be tested on another text.
    QCOMPARE(model.messageItemAt(0, 1)->sourceText(), source);
    const TranslateOutcome outcome =
        translateMatches(model, {find, false, QStringLiteral("x"), false},
                         TranslateRequest::FindNext, MessagePosition::fromIndex(model.modelIndex(0, 0)));
    QCOMPARE(outcome.found, match);
}

QTEST_GUILESS_MAIN(tst_MessageSearch)
#include "tst_messagesearch.moc"
