/*
 * Checks which window commands enabledCommands() allows for a CommandState, a set of flags about
 * the file, the current message, the phrase books and the last search. The table test builds one
 * state per row, turns the enabled commands into names and compares them with the expected names.
 * The other two tests replay several events on one state, because there the answer depends on what
 * happened before and on how loaded() treats flags left by earlier events.
 */
#include "mainwindow/units/commandstate.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

Q_DECLARE_METATYPE(CommandState)

namespace {

QString nameOf(Command command)
{
    // Cuts the first six characters without looking at them, so "actionSave" becomes "Save". A
    // null name is reported as ModifiedMark, so a second command without an action name would show
    // up under the same name.
    const char *name = commandActionName(command);
    return name ? QString::fromLatin1(name).mid(int(qstrlen("action")))
                : QStringLiteral("ModifiedMark");
}

QStringList enabledNames(const CommandState &state)
{
    const CommandSet enabled = enabledCommands(state);
    QStringList names;
    // Relies on the commands being numbered from 0 without gaps and on Count coming after the last
    // one.
    for (int i = 0; i < int(Command::Count); ++i) {
        if (enabled.contains(Command(i)))
            names << nameOf(Command(i));
    }
    return names;
}

// A file with contexts and unfinished messages just loaded, nothing current.
CommandState loadedFile()
{
    CommandState state;
    state.loaded(true);
    state.hasContexts = true;
    state.unfinishedLeft = true;
    return state;
}

const QStringList fileCommands{"Save",          "SaveAs",     "Release",
                               "Print",         "Accelerators", "EndingPunctuation",
                               "PhraseMatches", "PlaceMarkerMatches", "RevertSorting",
                               "PreviewForm"};
const QStringList searchCommands{"Find", "SearchAndTranslate", "TranslationFileSettings",
                                 "BatchTranslation"};

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class tst_CommandState : public QObject
{
    Q_OBJECT

private slots:
    void windowStates_data();
    void windowStates();
    void batchTranslationFollowsTheLastEvent();
    void aLoadWithoutContextsKeepsTheSearchCommands();
};

void tst_CommandState::windowStates_data()
{
    QTest::addColumn<CommandState>("state");
    QTest::addColumn<QStringList>("enabled");

    // 18 names: the 10 file commands, 4 for moving between messages and 4 search commands. Most
    // later rows add to this list or use it unchanged.
    const QStringList loaded = fileCommands + QStringList{"Prev", "Next", "PrevUnfinished",
                                                          "NextUnfinished"} + searchCommands;
    QTest::newRow("no file") << CommandState() << QStringList();
    QTest::newRow("file loaded") << loadedFile() << loaded;

    CommandState modified = loadedFile();
    modified.modified = true;
    QTest::newRow("modified") << modified << loaded + QStringList{"ModifiedMark"};

    // Only the two commands that jump to unfinished messages drop out; Prev and Next need no
    // unfinished message.
    CommandState allFinished = loadedFile();
    allFinished.unfinishedLeft = false;
    QTest::newRow("no unfinished left")
        << allFinished << fileCommands + QStringList{"Prev", "Next"} + searchCommands;

    CommandState current = loadedFile();
    current.messageCurrent = true;
    QTest::newRow("message current") << current << loaded + QStringList{"DoneAndNext", "SelectAll"};

    // A copy of the row before, so messageCurrent is still true. The obsolete flag outweighs it
    // and takes DoneAndNext and SelectAll away again.
    CommandState obsolete = current;
    obsolete.obsoleteCurrent = true;
    QTest::newRow("obsolete message current") << obsolete << loaded;

    CommandState book;
    book.bookOpen = true;
    book.booksChangedSinceLoad = true;
    QTest::newRow("book open, no file") << book << QStringList{"BatchTranslation"};

    CommandState asked = loadedFile();
    asked.findRequested = true;
    QTest::newRow("find requested") << asked << loaded + QStringList{"FindNext"};

    CommandState alternative;
    alternative.altSourceLoaded = true;
    QTest::newRow("auxiliary source loaded") << alternative << QStringList{"ResetAltSource"};
}

void tst_CommandState::windowStates()
{
    QFETCH(CommandState, state);
    QFETCH(QStringList, enabled);
    // Both sides are sorted because the expected lists are put together by group, not in the order
    // of the enum.
    QCOMPARE(sorted(enabledNames(state)), sorted(enabled));
}

// Enabled by a load with contexts; once a book is opened or closed, it follows the books.
void tst_CommandState::batchTranslationFollowsTheLastEvent()
{
    CommandState state = loadedFile();
    // Holds the state by reference, so each call judges the flags as they are at that moment.
    const auto batch = [&state] {
        return enabledCommands(state).contains(Command::BatchTranslation);
    };
    QVERIFY(batch());
    state.bookOpen = true;
    state.booksChangedSinceLoad = true;
    QVERIFY(batch());
    state.bookOpen = false; // the last book closed
    QVERIFY(!batch());
    // No book is open here, yet the command comes back: the new load outweighs the earlier change
    // to the books.
    state.loaded(true);
    QVERIFY(batch());
}

void tst_CommandState::aLoadWithoutContextsKeepsTheSearchCommands()
{
    CommandState state;
    state.loaded(false);
    QVERIFY(state.fileLoaded);
    QVERIFY(!enabledCommands(state).contains(Command::Find));

    state = loadedFile();
    state.findRequested = true;
    // A load without contexts leaves Find and FindNext as the earlier file and search had set
    // them, while the same load on a fresh state leaves Find disabled.
    state.loaded(false);
    QVERIFY(enabledCommands(state).contains(Command::Find));
    QVERIFY(enabledCommands(state).contains(Command::FindNext));
    state.loaded(true); // a new file with contexts: the last search is forgotten
    QVERIFY(!enabledCommands(state).contains(Command::FindNext));
}

QTEST_GUILESS_MAIN(tst_CommandState)

#include "tst_commandstate.moc"
