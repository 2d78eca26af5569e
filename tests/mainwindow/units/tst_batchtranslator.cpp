/*
 * Runs BatchTranslator over a small message model and checks the resulting texts, the count of
 * phrases applied, the messages reported as changed and the model's signals. A table of book lists
 * and flags drives the main test; two further tests pin down when the callback is asked and what
 * remains after it returns false. Each run starts from a newly filled model, because a run alters
 * it, while the books and the message list are shared constants.
 */
#include "mainwindow/fixtures.h"

#include "data/messagemodel.h"
#include "mainwindow/units/batchtranslator.h"

#include <QtTest/QtTest>

namespace {

// Keeps the pairs in the order given, which matters when a source occurs twice, as in bookC. The
// third Phrase argument stays empty.
PhraseBook book(const QString &fileName, const QList<std::pair<QString, QString>> &phrases)
{
    PhraseBook result;
    result.fileName = fileName;
    for (const auto &[source, target] : phrases)
        result.phrases.append(Phrase(source, target, QString()));
    return result;
}

const PhraseBook bookA = book(QStringLiteral("/a/words.qph"), {{"Open", "Oeffnen"},
                                                               {"Save", "Speichern"},
                                                               {"Quit", "Beenden"},
                                                               {"Help", "Hilfe"}});
const PhraseBook bookB = book(QStringLiteral("/b/words.qph"), {{"Open", "Aufmachen"},
                                                               {"Help", "Hilfe2"}});
// One book giving a source twice: book order holds within it.
const PhraseBook bookC = book(QStringLiteral("/c/twice.qph"), {{"Open", "Erst"},
                                                               {"Open", "Dann"}});
// The text Save already has.
const PhraseBook bookD = book(QStringLiteral("/d/same.qph"), {{"Save", "Sichern"}});

// Open untranslated, Save translated, Quit finished, Help obsolete; open and " Open"
// differ from a phrase's source by case and blanks.
const QList<FixtureMessage> fixture = {
    {"Menu", "Open", QString()},
    {"Menu", "Save", QStringLiteral("Sichern")},
    {"Menu", "Quit", QStringLiteral("Ende"), TranslationEntry::Finished},
    {"Menu", "Help", QString(), TranslationEntry::Obsolete},
    emptyContext("Empty"),
    {"Dialogue", "open", QString()},
    {"Dialogue", " Open", QString()},
};

} // namespace

// Qt Test pairs runs_data() with runs() by name and calls runs() once for each row, so renaming
// one means renaming the other.
class tst_BatchTranslator : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void askedAfterEveryBookOfEveryMessageTried();
    void stoppingKeepsWhatWasDone();
};

void tst_BatchTranslator::runs_data()
{
    QTest::addColumn<QList<PhraseBook>>("books");
    QTest::addColumn<bool>("onlyUntranslated");
    QTest::addColumn<bool>("markFinished");
    // One entry per message in fixture order: the text, then "+" if finished or "~" if obsolete.
    // The empty context adds no entry, hence six.
    QTest::addColumn<QStringList>("states");
    // Counts phrases applied, not messages: a message written by two books counts twice here but
    // appears once in "changed".
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("changed"); // the sources of the messages given a new text

    const QList<PhraseBook> ab = {bookA, bookB};
    const QStringList openHelp = {"Open", "Help"};
    // Open is finished by bookA, so bookB leaves it alone: 1. Help stays obsolete even when given
    // a text, so both books write it: 2. Together 3.
    QTest::newRow("finished: the top book wins, once")
        << ab << true << true << QStringList{"Oeffnen+", "Sichern", "Ende+", "Hilfe2~", "", ""}
        << 3 << openHelp;
    // Open stays unfinished after bookA, so bookB overwrites it, although it is no longer
    // untranslated by then: 2 for Open and 2 for Help make 4.
    QTest::newRow("unfinished: the bottom book wins, twice")
        << ab << true << false << QStringList{"Aufmachen", "Sichern", "Ende+", "Hilfe2~", "", ""}
        << 4 << openHelp;
    // Save now takes bookA's text as well, giving 1 + 1 + 2 = 4. Quit keeps "Ende" even here,
    // since it was finished before the run.
    QTest::newRow("translated messages too")
        << ab << false << true
        << QStringList{"Oeffnen+", "Speichern+", "Ende+", "Hilfe2~", "", ""} << 4
        << QStringList{"Open", "Save", "Help"};
    QTest::newRow("the order given")
        << QList<PhraseBook>{bookB, bookA} << true << true
        << QStringList{"Aufmachen+", "Sichern", "Ende+", "Hilfe~", "", ""} << 3 << openHelp;
    QTest::newRow("book order within a book, finished")
        << QList<PhraseBook>{bookC} << true << true
        << QStringList{"Erst+", "Sichern", "Ende+", "~", "", ""} << 1 << QStringList{"Open"};
    // Both phrases of the one book are applied in turn, so the count is 2 and the last text stays.
    QTest::newRow("book order within a book, unfinished")
        << QList<PhraseBook>{bookC} << true << false
        << QStringList{"Dann", "Sichern", "Ende+", "~", "", ""} << 2 << QStringList{"Open"};
    // Save becomes finished with its text unchanged, so a run can modify the model while "changed"
    // is empty.
    QTest::newRow("the text a message has: counted, not changed")
        << QList<PhraseBook>{bookD} << false << true
        << QStringList{"", "Sichern+", "Ende+", "~", "", ""} << 1 << QStringList();
    QTest::newRow("no books") << QList<PhraseBook>() << false << true
                              << QStringList{"", "Sichern", "Ende+", "~", "", ""} << 0
                              << QStringList();
}

void tst_BatchTranslator::runs()
{
    QFETCH(QList<PhraseBook>, books);
    QFETCH(bool, onlyUntranslated);
    QFETCH(bool, markFinished);
    QFETCH(QStringList, states);
    QFETCH(int, count);
    QFETCH(QStringList, changed);

    MessageModel model;
    QVERIFY(fillModel(model, fixture));
    // Set by hand on Open, which several rows translate, so that the last check can tell whether a
    // run touched the flag.
    model.setDanger(model.messageItemAt(0, 0), true);
    const int finishedBefore = model.finishedCount();
    // The spies are created after the model is filled, so they record only what the run emits.
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    QSignalSpy progress(&model, &MessageModel::progressChanged);
    QSignalSpy statistics(&model, &MessageModel::statisticsOutdated);
    BatchTranslator translator(books, {onlyUntranslated, markFinished});
    const BatchTranslator::Outcome outcome = translator.run(model, [](int) { return true; });
    QCOMPARE(outcome.count, count);
    QCOMPARE(messageStates(model), states);
    QStringList changedSources;
    for (const MessageItem *message : outcome.changed)
        changedSources << message->sourceText();
    QCOMPARE(changedSources, changed);
    QCOMPARE(model.isModified(), count > 0);
    // One announcement for the whole run.
    QCOMPARE(modified.size(), count > 0 ? 1 : 0);
    // Depends on the finished count, not on texts: the rows with markFinished false change texts
    // yet expect neither signal.
    QCOMPARE(progress.size(), model.finishedCount() != finishedBefore ? 1 : 0);
    QCOMPARE(statistics.size(), model.finishedCount() != finishedBefore ? 1 : 0);
    QVERIFY(model.messageItemAt(0, 0)->danger()); // never validated
}

void tst_BatchTranslator::askedAfterEveryBookOfEveryMessageTried()
{
    MessageModel model;
    QVERIFY(fillModel(model, fixture));
    QList<int> asked;
    BatchTranslator translator({bookA, bookB}, {true, true});
    // The argument is the number of messages already dealt with, so it stays the same for both
    // books of one message. The call comes even where no phrase matches, as for "open", or where
    // bookA has already finished the message.
    translator.run(model, [&asked](int done) {
        asked << done;
        return true;
    });
    // Save and Quit are passed over (translated); the other four each meet both books.
    QCOMPARE(asked, (QList<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}

void tst_BatchTranslator::stoppingKeepsWhatWasDone()
{
    MessageModel model;
    QVERIFY(fillModel(model, fixture));
    BatchTranslator translator({bookA, bookB}, {false, false});
    // Returning false at the first call ends the run after bookA on Open: "Oeffnen" is kept, bookB
    // never replaces it, and Save and Help are not reached.
    const BatchTranslator::Outcome outcome = translator.run(model, [](int) { return false; });
    QCOMPARE(outcome.count, 1);
    QCOMPARE(outcome.changed, QList<MessageItem *>{model.messageItemAt(0, 0)});
    QCOMPARE(messageStates(model), (QStringList{"Oeffnen", "Sichern", "Ende+", "~", "", ""}));
}

// Guiless: the tests run with a QCoreApplication and need no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_BatchTranslator)
#include "tst_batchtranslator.moc"
