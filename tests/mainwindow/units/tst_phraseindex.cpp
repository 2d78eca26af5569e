/*
 * Checks the text simplification that phrase matching rests on, and the index that is built over
 * phrase books with it. One table of raw and simplified texts feeds two tests, so the hash of a
 * raw text is held to the same forms as the simplifier. The index tests hand whole books to
 * rebuild and read back keys, phrases, targets, hashes and the generation, which also shows that a
 * rebuild replaces the earlier content.
 */
#include "mainwindow/units/phraseindex.h"

#include <QtTest/QTest>

class tst_PhraseIndex : public QObject
{
    Q_OBJECT

private slots:
    void simplifyForPhraseMatch_data();
    void simplifyForPhraseMatch();
    void indexIsKeyedByTheFirstWord();
    void sourceHashIsThatOfTheSimplifiedText_data() { simplifyForPhraseMatch_data(); }
    void sourceHashIsThatOfTheSimplifiedText();
    void everyRebuildIsANewGeneration();
};

void tst_PhraseIndex::simplifyForPhraseMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter case") << "Open FILE" << "open file";
    QTest::newRow("full stop") << "a.b" << "a b";
    QTest::newRow("comma") << "a,b" << "a b";
    QTest::newRow("colon") << "a:b" << "a b";
    QTest::newRow("semicolon") << "a;b" << "a b";
    QTest::newRow("exclamation") << "a!b" << "a b";
    QTest::newRow("question") << "a?b" << "a b";
    QTest::newRow("parentheses") << "a(b)c" << "a b c";
    QTest::newRow("hyphen") << "a-b" << "a b";
    QTest::newRow("breaks at the ends") << "(Open file...)" << "open file";
    QTest::newRow("ampersand joins") << "&Open Fi&le" << "open file";
    // Dropping the ampersand leaves two blanks in a row, which must shrink to one.
    QTest::newRow("ampersand between blanks") << "Salt & Pepper" << "salt pepper";
    QTest::newRow("ampersand beside a break") << "a&-b" << "a b";
    QTest::newRow("other signs stay") << "50% off/on #1 'x' \"y\"" << "50% off/on #1 'x' \"y\"";
    QTest::newRow("white space") << "  Open \t\n\r\v\f file  " << "open file";
    QTest::newRow("only breaks") << "..." << "";
    QTest::newRow("only parentheses") << "()" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("umlauts") << QString::fromUtf8("Öffne DATEI, Äpfel") << QString::fromUtf8("öffne datei äpfel");
    QTest::newRow("no-break space") << QString::fromUtf8("Open\u00a0&File.") << "open file";
    QTest::newRow("ellipsis character stays") << QString::fromUtf8("Wait\u2026") << QString::fromUtf8("wait\u2026");
    QTest::newRow("Greek capitals") << QString::fromUtf8("ΑΝΟΙΓΜΑ (ΑΡΧΕΙΟΥ)") << QString::fromUtf8("ανοιγμα αρχειου");
}

void tst_PhraseIndex::simplifyForPhraseMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The leading :: picks the free function; without it the name would mean this slot, which
    // takes no text.
    QCOMPARE(::simplifyForPhraseMatch(text), expected);
}

void tst_PhraseIndex::indexIsKeyedByTheFirstWord()
{
    PhraseBook book;
    // "..." and "()" simplify to nothing and have no first word, so they must add no key. "Open
    // File..." and "open" share the key "open" and stay in book order.
    book.phrases = {Phrase("Open File...", QString::fromUtf8("Datei &öffnen"), "menu", -1),
                    Phrase("&Save", "Speichern", {}), Phrase("...", "x", {}),
                    Phrase("()", "y", {}), Phrase("open", QString::fromUtf8("Öffnen"), {})};
    PhraseIndex index;
    index.rebuild({book});

    QStringList keys = index.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"open", "save"}));
    const QList<IndexedPhrase> open = index.phrasesUnder(QStringLiteral("open"));
    QCOMPARE(open.size(), 2);
    QCOMPARE(open.at(0).phrase, book.phrases.at(0));
    QCOMPARE(open.at(0).phrase.definition, QStringLiteral("menu"));
    QCOMPARE(open.at(0).source, QStringLiteral("open file"));
    QCOMPARE(open.at(0).target, QString::fromUtf8("datei öffnen"));
    QCOMPARE(open.at(1).source, QStringLiteral("open"));
    QCOMPARE(index.phrasesUnder(QStringLiteral("save")).first().source, QStringLiteral("save"));
    QCOMPARE(index.targetsOfSource(QStringLiteral("open file")),
             QStringList{QString::fromUtf8("datei öffnen")});
    // The lookup does not simplify its argument: a capital F is enough to miss "open file".
    QVERIFY(index.targetsOfSource(QStringLiteral("open File")).isEmpty());

    index.rebuild({});
    QVERIFY(index.isEmpty());
    QVERIFY(index.targetsOfSource(QStringLiteral("open file")).isEmpty());
}

// A message learns from the hash alone that no phrase has its source, so texts of one
// simplified form must share it, whichever way they are simplified.
void tst_PhraseIndex::sourceHashIsThatOfTheSimplifiedText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(PhraseIndex::sourceHash(text), PhraseIndex::sourceHash(expected));

    PhraseBook book;
    book.phrases = {Phrase(text, QStringLiteral("x"), {})};
    PhraseIndex index;
    index.rebuild({book});
    // A text that simplifies to nothing, such as "...", must not be reported as a source, though
    // it stood in the book.
    QCOMPARE(index.mayHaveSource(PhraseIndex::sourceHash(expected)), !expected.isEmpty());
}

void tst_PhraseIndex::everyRebuildIsANewGeneration()
{
    PhraseBook book;
    book.phrases = {Phrase(QStringLiteral("Open"), QStringLiteral("x"), {})};
    PhraseIndex index;
    PhraseIndex other;
    // Zero belongs to an index that was not rebuilt yet, so no rebuild may hand it out.
    QCOMPARE(index.generation(), quint64(0));
    index.rebuild({book});
    other.rebuild({book});
    const quint64 first = index.generation();
    QVERIFY(first != 0);
    // Both indexes have seen one rebuild from the same book. A counter kept per index would give
    // them the same number, and a verdict taken with one could pass for the other.
    QVERIFY(other.generation() != first);
    index.rebuild({book});
    QVERIFY(index.generation() != first);
    QVERIFY(index.generation() != other.generation());
}

QTEST_GUILESS_MAIN(tst_PhraseIndex)

#include "tst_phraseindex.moc"
