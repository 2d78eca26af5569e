/*
 * Runs similarTextScore() on the pairs of two texts and SimilarTextMatcher on the same two texts,
 * row by row, and demands equal scores. No expected number is written down, so the two ways of
 * scoring are held to each other and not to fixed values.
 */
#include "editor/guesscandidates.h"

#include "data/similartextmatcher.h"

#include <QtTest/QtTest>

class tst_GuessCandidates : public QObject
{
    Q_OBJECT

private slots:
    void keptPairsScoreAsTheMatcher_data();
    void keptPairsScoreAsTheMatcher();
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
    // arg() puts a real NUL between "ab" and "cd", which gives a string of five characters with
    // text after the NUL.
    QTest::newRow("NUL stops the pairs") << QStringLiteral("ab") << QString(QStringLiteral("ab%1cd")).arg(QChar(0));
    QTest::newRow("punctuation") << QStringLiteral("[%s] (%d)!") << QStringLiteral("{%s} <%d>?");
    QTest::newRow("unlike") << QStringLiteral("The dragon sleeps") << QStringLiteral("42 coins");
}

void tst_GuessCandidates::keptPairsScoreAsTheMatcher()
{
    QFETCH(QString, reference);
    QFETCH(QString, text);
    // The order of arguments matters: the text comes first and the reference second, matching a
    // matcher built on the reference.
    QCOMPARE(similarTextScore(textPairs(text), textPairs(reference)),
             SimilarTextMatcher(reference).score(text));
}

QTEST_MAIN(tst_GuessCandidates)
#include "tst_guesscandidates.moc"
