/*
 * Checks that long or multi-line texts are cut before a view or a box has to lay them out.
 * itemText folds blanks into one line and cuts at ItemTextLimit, quotedText cuts but keeps the
 * line breaks, and both mark a cut with an ellipsis. The models must show the cut text while their
 * items keep the whole one.
 */
#include "data/longtext.h"
#include "data/messagemodel.h"
#include "data/phrasemodel.h"
#include "data/translationstore.h"

#include <QtTest/QtTest>

class tst_LongText : public QObject
{
    Q_OBJECT

private slots:
    void itemViewsShowOneShortLine_data();
    void itemViewsShowOneShortLine();
    void modelsShowHugeTextsShortened();
    void boxesQuoteHugeTextsShortened();
};

void tst_LongText::itemViewsShowOneShortLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString word(ItemTextLimit, QLatin1Char('w'));
    QTest::newRow("short") << QStringLiteral(" a \n b ") << QStringLiteral("a b");
    QTest::newRow("at the bound") << word << word;
    QTest::newRow("beyond the bound") << word + QStringLiteral("more") << word + QChar(0x2026);
    // The expected text has ItemTextLimit / 3 + 1 letters with single blanks between them, about
    // two thirds of the limit in length, although the input is three times the limit.
    QTest::newRow("blanks folded before the cut")
        << QStringLiteral("a  ").repeated(ItemTextLimit) << QStringLiteral("a ").repeated(ItemTextLimit / 3 + 1).trimmed()
               + QChar(0x2026);
    // A pair cut in two would show a broken character.
    const QString pair = QStringLiteral("\U0001F600");
    // The pair's first half is the last unit within the limit and its second half the first beyond
    // it, so the cut has to fall one unit earlier.
    const QString cutInPair = QString(ItemTextLimit - 1, QLatin1Char('w')) + pair;
    QTest::newRow("surrogate pair at the bound") << cutInPair
                                                 << QString(ItemTextLimit - 1, QLatin1Char('w')) + QChar(0x2026);
}

void tst_LongText::itemViewsShowOneShortLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(itemText(text), shown);
}

// An item view lays out the whole of a text to elide it: a 1 MB source froze the
// message tree and the phrase list at every repaint.
void tst_LongText::modelsShowHugeTextsShortened()
{
    const QString huge(1 << 20, QLatin1Char('h'));
    const QString shown = QString(ItemTextLimit, QLatin1Char('h')) + QChar(0x2026);

    TranslationStore store;
    store.insert(TranslationEntry("C", huge.toLatin1().constData(), "", QString(), 0, {huge}, false,
                                  TranslationEntry::Finished));
    MessageModel messages;
    QVERIFY(messages.loadStore(store, QStringLiteral("huge_de.trs")));
    const QModelIndex context = messages.index(0, 0);
    QCOMPARE(messages.data(messages.index(0, 1, context)).toString(), shown);
    QCOMPARE(messages.data(messages.index(0, 2, context)).toString(), shown);
    // Shortening belongs to data(); the item still returns all 1,048,576 characters.
    QCOMPARE(messages.messageItemAt(0, 0)->sourceText(), huge);

    PhraseModel phrases;
    phrases.addPhrase(Phrase(huge, huge, QStringLiteral("Guess (Ctrl+1)"), 0));
    QCOMPARE(phrases.data(phrases.index(0, 0)).toString(), shown);
    QCOMPARE(phrases.data(phrases.index(0, 1)).toString(), shown);
}

// A box lays out its whole text: a million characters took seconds to show.
void tst_LongText::boxesQuoteHugeTextsShortened()
{
    // Unlike itemText, the line break and the blank after it survive.
    QCOMPARE(quotedText(QStringLiteral("two\n lines")), QStringLiteral("two\n lines"));
    const QString huge(1000000, QLatin1Char('x'));
    QCOMPARE(quotedText(huge), QString(ItemTextLimit, QLatin1Char('x')) + QChar(0x2026));
    const QString bound(ItemTextLimit, QLatin1Char('y'));
    QCOMPARE(quotedText(bound), bound);
}

QTEST_GUILESS_MAIN(tst_LongText)
#include "tst_longtext.moc"
