/*
 * Checks how MessageNavigation steps through the messages and contexts of a MessageModel, and how
 * it finds a message again by pointer. The tests load the same small fixture into a fresh model,
 * so a change to one model can't reach another test. Positions are written as short strings:
 * positionIndex turns them into model indexes, walk runs the named command, and positionOf turns
 * the result back into a string to compare. Expected values are row numbers in the fixture, so
 * adding or reordering its entries means revising the data tables.
 */
#include "data/messagemodel.h"
#include "data/messagenavigation.h"
#include "data/translationstore.h"

#include <QtTest/QtTest>

namespace {

// The translation is wrapped in a one-element list, so an entry given "" still carries one, empty,
// translation rather than none.
TranslationEntry entry(const char *context, const char *source, const char *translation,
                       TranslationEntry::Type type)
{
    return TranslationEntry(context, source, "", QString(), 0, {QString(translation)}, false,
                            type);
}

// Display order: Menu (Start finished, Quit unfinished), Empty (no messages),
// Dialogue (Hello finished, Bye obsolete, Again unfinished).
bool fillNavigationFixture(MessageModel &model)
{
    TranslationStore store;
    for (const TranslationEntry &e :
         {entry("Menu", "Start", "Los", TranslationEntry::Finished),
          entry("Menu", "Quit", "", TranslationEntry::Unfinished),
          entry("Empty", ContextCommentSource, "", TranslationEntry::Unfinished),
          entry("Dialogue", "Hello", "Hallo", TranslationEntry::Finished),
          entry("Dialogue", "Bye", "Tschuess", TranslationEntry::Obsolete),
          entry("Dialogue", "Again", "", TranslationEntry::Unfinished)})
        store.insert(e);
    // The result goes back to the caller because QVERIFY leaves only the function it stands in;
    // the test itself has to stop when loading fails.
    return model.loadStore(store, QStringLiteral("navigation_de.trs"));
}

// "context,message" names a message row, "context" a context row, "" no row.
QModelIndex positionIndex(const MessageModel &model, const QString &position, int column = 1)
{
    // Skipping empty parts is what makes "" mean no row: a plain split would return one empty
    // string, whose toInt() is 0, and the start would become context row 0.
    const QStringList numbers = position.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        return QModelIndex();
    if (numbers.size() == 1)
        return model.index(numbers.first().toInt(), column);
    return model.modelIndex(numbers.first().toInt(), numbers.last().toInt(), column);
}

// Reverses positionIndex except for the column, which is dropped; a test that cares about the
// column must compare it separately. An invalid index gives "", so a failed walk can't match a
// real position.
QString positionOf(const QModelIndex &index)
{
    if (!index.isValid())
        return QString();
    // Context rows are top level and have no parent, so a lone number such as "2" is a context,
    // while "2,1" is row 1 below context row 2.
    if (!index.parent().isValid())
        return QString::number(index.row());
    return QStringLiteral("%1,%2").arg(index.parent().row()).arg(index.row());
}

// The command's prefix picks the direction and its suffix the filter: "prevUnfinished" calls
// previousMessage with onlyUnfinished true. Anything that doesn't start with "next" walks
// backwards.
QModelIndex walk(const MessageModel &model, const QModelIndex &start, const QString &command)
{
    const bool onlyUnfinished = command.endsWith(QLatin1String("Unfinished"));
    return command.startsWith(QLatin1String("next"))
             ? MessageNavigation::nextMessage(model, start, onlyUnfinished)
             : MessageNavigation::previousMessage(model, start, onlyUnfinished);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the _data suffix supplies the
// rows for its namesake, which then runs once per row.
class tst_MessageNavigation : public QObject
{
    Q_OBJECT

private slots:
    void messageWalk_data();
    void messageWalk();
    void walkEndsOnTheStartWhenOnlyItQualifies();
    void walkFindsNothing_data();
    void walkFindsNothing();
    void contextWalk_data();
    void contextWalk();
    void aMessageIsFoundAgainAfterASort();
};

void tst_MessageNavigation::messageWalk_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    // Without a start, a forward walk begins at the first message and a backward walk at the last.
    QTest::newRow("next from nothing") << "" << 1 << "next" << "0,0";
    QTest::newRow("prev from nothing") << "" << 1 << "prev" << "2,2";
    QTest::newRow("next unfinished from nothing") << "" << 1 << "nextUnfinished" << "0,1";
    QTest::newRow("prev unfinished from nothing") << "" << 1 << "prevUnfinished" << "2,2";
    // A context row counts as a place just before its own messages: next enters the context at its
    // first message, while prev leaves for the last message of an earlier one.
    QTest::newRow("next from a context row") << "0" << 1 << "next" << "0,0";
    QTest::newRow("next from the empty context row") << "1" << 1 << "next" << "2,0";
    QTest::newRow("prev from the empty context row") << "1" << 1 << "prev" << "0,1";
    QTest::newRow("prev from a context row") << "2" << 1 << "prev" << "0,1";
    QTest::newRow("next passes the empty context") << "0,1" << 1 << "next" << "2,0";
    QTest::newRow("prev passes the empty context") << "2,0" << 1 << "prev" << "0,1";
    QTest::newRow("next includes obsolete") << "2,0" << 1 << "next" << "2,1";
    QTest::newRow("next unfinished skips obsolete") << "2,0" << 1 << "nextUnfinished" << "2,2";
    // Going back from 2,2 passes Bye (obsolete), Hello (finished) and the empty context before
    // stopping at Quit, 0,1.
    QTest::newRow("prev unfinished skips finished") << "2,2" << 1 << "prevUnfinished" << "0,1";
    QTest::newRow("next wraps from the last") << "2,2" << 1 << "next" << "0,0";
    QTest::newRow("prev wraps from the first") << "0,0" << 1 << "prev" << "2,2";
    QTest::newRow("next unfinished wraps") << "2,2" << 1 << "nextUnfinished" << "0,1";
    QTest::newRow("prev unfinished wraps") << "0,1" << 1 << "prevUnfinished" << "2,2";
    QTest::newRow("any start column") << "0,1" << 0 << "next" << "2,0";
    QTest::newRow("context row in column 2") << "2" << 2 << "next" << "2,0";
}

void tst_MessageNavigation::messageWalk()
{
    QFETCH(QString, start);
    QFETCH(int, startColumn);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    MessageModel model;
    QVERIFY(fillNavigationFixture(model));
    const QModelIndex found = walk(model, positionIndex(model, start, startColumn), command);
    QCOMPARE(positionOf(found), expected);
    // The result is in column 1 whatever column the walk started from; the rows starting in
    // columns 0 and 2 exercise this.
    QCOMPARE(found.column(), 1);
}

void tst_MessageNavigation::walkEndsOnTheStartWhenOnlyItQualifies()
{
    MessageModel model;
    QVERIFY(fillNavigationFixture(model));
    model.setFinished(model.messageItemAt(0, 1), true); // Again is left
    for (const QString command : {"nextUnfinished", "prevUnfinished"}) {
        // The walk goes full circle and tests the start last, so it returns 2,2 itself instead of
        // an invalid index.
        QCOMPARE(positionOf(walk(model, positionIndex(model, "2,2"), command)), QString("2,2"));
        QCOMPARE(positionOf(walk(model, positionIndex(model, "0,0"), command)), QString("2,2"));
    }
}

void tst_MessageNavigation::walkFindsNothing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("command");
    QTest::newRow("next unfinished from a message") << "0,0" << "nextUnfinished";
    QTest::newRow("prev unfinished from a message") << "2,2" << "prevUnfinished";
    QTest::newRow("next unfinished from nothing") << "" << "nextUnfinished";
    QTest::newRow("prev unfinished from a context row") << "1" << "prevUnfinished";
}

// With every non-obsolete message finished, only the plain walk finds anything.
void tst_MessageNavigation::walkFindsNothing()
{
    QFETCH(QString, start);
    QFETCH(QString, command);
    MessageModel model;
    QVERIFY(fillNavigationFixture(model));
    model.setFinished(model.messageItemAt(0, 1), true);
    model.setFinished(model.messageItemAt(2, 2), true);
    QVERIFY(!walk(model, positionIndex(model, start), command).isValid());
    // Both "next" and "prev" have four letters, so left(4) strips the filter and keeps the
    // direction. This shows that the filter, not the start position, made the walk above come back
    // empty.
    QVERIFY(walk(model, positionIndex(model, start), command.left(4)).isValid());

    const MessageModel empty;
    QVERIFY(!walk(empty, QModelIndex(), command).isValid());
    QVERIFY(!walk(empty, QModelIndex(), command.left(4)).isValid());
}

// Unlike the message walk, the context walk stops at the ends. Here -1 serves both as a start
// before the first context and as the result when nothing is found.
void tst_MessageNavigation::contextWalk_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("onlyUnfinished");
    QTest::addColumn<int>("expected");
    QTest::newRow("next") << 0 << true << false << 1;
    QTest::newRow("next from before the first") << -1 << true << false << 0;
    // Context 1 has no messages, so the filtered walk goes on to 2, where Again is unfinished.
    QTest::newRow("next passes contexts without unfinished") << 0 << true << true << 2;
    QTest::newRow("no wrap past the last") << 2 << true << false << -1;
    QTest::newRow("prev") << 2 << false << false << 1;
    QTest::newRow("prev passes contexts without unfinished") << 2 << false << true << 0;
    QTest::newRow("no wrap before the first") << 0 << false << false << -1;
    // Context 0 holds the unfinished Quit, yet the result is -1: the starting context is not
    // itself a candidate.
    QTest::newRow("none unfinished before") << 0 << false << true << -1;
}

void tst_MessageNavigation::contextWalk()
{
    QFETCH(int, start);
    QFETCH(bool, forward);
    QFETCH(bool, onlyUnfinished);
    QFETCH(int, expected);
    MessageModel model;
    QVERIFY(fillNavigationFixture(model));
    const int found = forward ? MessageNavigation::nextContext(model, start, onlyUnfinished)
                              : MessageNavigation::previousContext(model, start, onlyUnfinished);
    QCOMPARE(found, expected);
}

// Found by its pointer alone: a message of another model is never read, only missed.
void tst_MessageNavigation::aMessageIsFoundAgainAfterASort()
{
    MessageModel model;
    QVERIFY(fillNavigationFixture(model));
    // The pointer is taken before the sort, so the test also relies on sorting leaving the item at
    // the same address.
    const MessageItem *again = model.messageItemAt(2, 2);
    model.sort(1, Qt::AscendingOrder); // Dialogue, Empty, Menu
    // Sorting moves Dialogue from row 2 to row 0 while Again stays its third message, hence 2,2
    // becomes 0,2. Index comparison includes the column, so column 1 matters too.
    QCOMPARE(MessageNavigation::findMessage(model, again), model.modelIndex(0, 2, 1));

    MessageModel other;
    QVERIFY(fillNavigationFixture(other));
    // Both models hold equal content, so a lookup comparing texts would wrongly succeed here.
    QVERIFY(!MessageNavigation::findMessage(model, other.messageItemAt(0, 0)).isValid());
    QVERIFY(!MessageNavigation::findMessage(model, nullptr).isValid());
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(tst_MessageNavigation)
#include "tst_messagenavigation.moc"
