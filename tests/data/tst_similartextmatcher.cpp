/*
 * Checks how alike two texts are scored and which stored translations are offered as guesses for a
 * source text. QtTest runs each test slot once per row added by the matching _data slot, and
 * QFETCH reads the row's columns by name. The scoring rows go through SimilarTextMatcher or
 * similarTextScore(), while the guesses rows fill a TranslationStore and compare the ranked list
 * from similarTextGuesses(). Byte strings built around one reference link both halves: their
 * scores are worked out by hand, checked directly, then used to probe the ranking and its lower
 * limit.
 */
#include "data/similartextmatcher.h"
#include "data/translationstore.h"

#include <QtTest/QtTest>

class tst_SimilarTextMatcher : public QObject
{
    Q_OBJECT

private slots:
    void score_data();
    void score();
    void letterClasses_data();
    void letterClasses();
    void scoreAgainstBytes_data();
    void scoreAgainstBytes();
    void guesses_data();
    void guesses();
};

namespace {

// 36 characters whose 36 neighbour pairs all differ, so that its prefixes and
// extensions have scores that can be counted by hand.
const QByteArray reference = "kwygpyvwdyatlvlitwuvvsghgwopadiycmam";
// (14 + 1) * 1024 / (36 + 2 * 22 + 1)
const QByteArray scores189 = reference.left(14);
// Twelve shared pairs and fifteen new ones: 13 * 1024 / (36 + 15 + 2 * 9 + 1)
const QByteArray scores190 = "kwygpyvwdyat1467707841j5qbq";
// The score is (shared pairs + 1) * 1024 / (distinct pairs of both texts + 2 * length difference +
// 1), rounded down. A text of n characters yields n pairs, because the start of the text forms a
// pair with the first character. Eighteen characters therefore give 19 * 1024 / (36 + 2 * 18 + 1)
// = 266.
const QByteArray scores266 = reference.left(18);
// Twenty characters give 21 * 1024 / (36 + 2 * 16 + 1) = 311.
const QByteArray scores311 = reference.left(20);

// Control characters and the blank are one class; letters of both cases and the
// upper half of Latin-1 share the class of their counterparts.
const QStringList classMembers{
    QStringLiteral(" /@_`\x7f\t\x1f\u0080\u009f\u00a0\u00af\u00c0\u00df\u00e0\u00ff"),
    "Aa0", "BbVv!(:[{", "Cc1", "Dd2", "Ee3", "FfJj\");\\|", "GgYy#*<]}", "Hh4", "Ii5",
    "KkWw$+=^~", "Ll6", "MmQq%,>", "Nn7", "Oo8", "PpXx&-?", "Rr9", "Ss", "Tt", "UuZz'."};

// The rows fill this by position, so reordering the fields changes their meaning. Fields left out
// at the end keep their defaults: a finished entry without the UTF-8 wish.
struct Candidate
{
    QByteArray context;
    QByteArray source;
    QString translation;
    TranslationEntry::Type type = TranslationEntry::Finished;
    bool utf8 = false;
};

} // namespace

using Candidates = QList<Candidate>;

void tst_SimilarTextMatcher::score_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("score");

    const QString ref36 = QString::fromLatin1(reference);
    QTest::newRow("itself") << ref36 << ref36 << 1024;
    QTest::newRow("empty against empty") << QString() << QString() << 1024;
    QTest::newRow("case ignored") << QStringLiteral("Open File") << QStringLiteral("oPEN fILE") << 1024;
    QTest::newRow("letters of one class") << QStringLiteral("bat") << QStringLiteral("vat") << 1024;
    // The pair aa occurs twice in aaa but is set once, which gives 2 * 1024 / (2 + 2 * 2 + 1) =
    // 292.
    QTest::newRow("repeated pair counted once, length counts")
        << QStringLiteral("a") << QStringLiteral("aaa") << 292;
    QTest::newRow("nothing in common") << QStringLiteral("a") << QStringLiteral("b") << 341;
    // The 1 added to the shared pairs keeps the score above zero: 1024 / (3 + 2 * 3 + 1) = 102.
    QTest::newRow("empty reference") << QString() << QStringLiteral("abc") << 102;
    // The shared pair is the one at the start of the text. Five distinct pairs exist in total, so
    // the score is 2 * 1024 / (5 + 1) = 341.
    QTest::newRow("one pair of three shared") << QStringLiteral("cat") << QStringLiteral("cut") << 341;
    QTest::newRow("above U+00FF is a question mark")
        << QStringLiteral("\u65e5\u672c") << QStringLiteral("?&") << 1024;
    // U+00E9 less 0x80 is 0x69, the letter i.
    QTest::newRow("upper half of Latin-1 repeats the lower")
        << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("iti") << 1024;
    // The explicit length 6 keeps the zero and the letters after it in the string. Two pairs are
    // shared and the lengths differ by four: 3 * 1024 / (2 + 2 * 4 + 1) = 279.
    QTest::newRow("pairs end at U+0000, length does not")
        << QStringLiteral("ab") << QString::fromLatin1("ab\0xyz", 6) << 279;
    QTest::newRow("prefix 20 of 36") << ref36 << QString::fromLatin1(scores311) << 311;
    QTest::newRow("prefix 18 of 36") << ref36 << QString::fromLatin1(scores266) << 266;
    QTest::newRow("190") << ref36 << QString::fromLatin1(scores190) << 190;
    QTest::newRow("189") << ref36 << QString::fromLatin1(scores189) << 189;
}

void tst_SimilarTextMatcher::score()
{
    QFETCH(QString, ref);
    QFETCH(QString, text);
    QFETCH(int, score);
    const SimilarTextMatcher matcher(ref);
    QCOMPARE(matcher.score(text), score);
    QCOMPARE(matcher.score(text), score); // no state left behind by scoring
}

void tst_SimilarTextMatcher::letterClasses_data()
{
    QTest::addColumn<int>("cls");
    for (int cls = 0; cls < classMembers.size(); ++cls)
        QTest::newRow(qPrintable(QString::number(cls))) << cls;
}

// One character against another sets one pair each: equal classes score 1024, other
// classes 1024 / 3.
void tst_SimilarTextMatcher::letterClasses()
{
    QFETCH(int, cls);
    QString members = classMembers.at(cls);
    // Class 0 already lists members from the upper half. Adding 0x80 to those would go beyond
    // U+00FF, where a character counts as a question mark and so belongs to another class.
    if (cls > 0) {
        for (const QChar c : classMembers.at(cls))
            members += QChar(c.unicode() + 0x80);
    }
    const SimilarTextMatcher matcher(members.left(1));
    for (const QChar c : std::as_const(members))
        QVERIFY2(matcher.score(QString(c)) == 1024, qPrintable(QString(c)));
    // One member per other class is enough, since that class's own row shows its members to be
    // equal.
    for (int other = 0; other < classMembers.size(); ++other) {
        if (other != cls)
            QCOMPARE(matcher.score(classMembers.at(other).left(1)), 341);
    }
}

void tst_SimilarTextMatcher::scoreAgainstBytes_data()
{
    QTest::addColumn<QByteArray>("ref");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("score");
    QTest::newRow("ASCII") << QByteArray("Open File") << QStringLiteral("open file") << 1024;
    QTest::newRow("Latin-1 byte") << QByteArray("\xe9t\xe9") << QStringLiteral("\u00e9t\u00e9") << 1024;
    // The two UTF-8 bytes of é are two characters of the reference.
    QTest::newRow("bytes are not decoded") << QByteArray("\xc3\xa9") << QStringLiteral("\u00e9")
                                           << 170;
    QTest::newRow("empty") << QByteArray() << QString() << 1024;
}

void tst_SimilarTextMatcher::scoreAgainstBytes()
{
    QFETCH(QByteArray, ref);
    QFETCH(QString, text);
    QFETCH(int, score);
    // The text comes first and the reference second here, the reverse of constructing a matcher
    // and then scoring.
    QCOMPARE(similarTextScore(text, ref.constData()), score);
}

void tst_SimilarTextMatcher::guesses_data()
{
    QTest::addColumn<Candidates>("candidates");
    QTest::addColumn<QByteArray>("ref");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("guesses");

    const QString ref36 = QString::fromLatin1(reference);
    const QString s266 = QString::fromLatin1(scores266);
    // Five places are free for four acceptable candidates, so c189 is missing because of its score
    // and not for lack of room. The lowest score accepted here is 190.
    QTest::newRow("best first, ties in map order, 189 never")
        << Candidates{{"a", scores266, "a266"}, {"b", reference, "b1024"}, {"c", scores189, "c189"},
                      {"d", scores190, "d190"}, {"e", scores266, "e266"}}
        << reference << 5
        << QStringList{ref36 + "|b1024", s266 + "|a266", s266 + "|e266",
                       QString::fromLatin1(scores190) + "|d190"};
    // The sources match the reference perfectly, so the state of the entry or the missing
    // translation is what excludes them.
    QTest::newRow("only finished messages with a translation")
        << Candidates{{"a", reference, "u", TranslationEntry::Unfinished},
                      {"b", reference, "o", TranslationEntry::Obsolete},
                      {"c", reference, QString()}}
        << reference << 5 << QStringList();
    // A duplicate needs both texts to be equal; the third candidate shares the source but not the
    // translation and stays.
    QTest::newRow("same source and translation once")
        << Candidates{{"a", reference, "T"}, {"b", reference, "T"}, {"c", reference, "other"}}
        << reference << 5 << QStringList{ref36 + "|T", ref36 + "|other"};
    QTest::newRow("first of equals kept when full")
        << Candidates{{"a", reference, "1"}, {"b", reference, "2"}, {"c", reference, "3"},
                      {"d", reference, "4"}, {"e", reference, "5"}, {"f", reference, "6"}}
        << reference << 5
        << QStringList{ref36 + "|1", ref36 + "|2", ref36 + "|3", ref36 + "|4", ref36 + "|5"};
    // With two places, 266 and 311 fill the list, then 1024 pushes out 266. The equal translations
    // do not make them duplicates, as the sources differ.
    QTest::newRow("better candidate replaces the worst")
        << Candidates{{"a", scores266, "T"}, {"b", scores311, "T"}, {"c", reference, "T"}}
        << reference << 2 << QStringList{ref36 + "|T", QString::fromLatin1(scores311) + "|T"};
    // The third candidate repeats the first. If it took a place before being recognised, the 266
    // entry would be pushed out.
    QTest::newRow("dropped duplicate costs no place")
        << Candidates{{"a", reference, "T"}, {"b", scores266, "T"}, {"c", reference, "T"}}
        << reference << 2 << QStringList{ref36 + "|T", s266 + "|T"};
    QTest::newRow("maximum 0") << Candidates{{"a", reference, "T"}} << reference << 0
                               << QStringList();
    QTest::newRow("negative maximum") << Candidates{{"a", reference, "T"}} << reference << -1
                                      << QStringList();
    // Read as Latin-1, the UTF-8 bytes of "été" are five characters unlike the reference.
    QTest::newRow("UTF-8 entries decoded as UTF-8")
        << Candidates{{"a", "\xc3\xa9t\xc3\xa9", "utf8", TranslationEntry::Finished, true},
                      {"b", "\xc3\xa9t\xc3\xa9", "latin1", TranslationEntry::Finished, false}}
        << QByteArray("\xe9t\xe9") << 5 << QStringList{QStringLiteral("\u00e9t\u00e9|utf8")};
}

void tst_SimilarTextMatcher::guesses()
{
    QFETCH(Candidates, candidates);
    QFETCH(QByteArray, ref);
    QFETCH(int, maximum);
    QFETCH(QStringList, guesses);

    TranslationStore store;
    // The contexts a, b, c and so on keep the keys distinct and make map order equal to the order
    // of the row.
    for (const Candidate &c : std::as_const(candidates))
        store.insert(TranslationEntry(c.context.constData(), c.source.constData(), "", QString(),
                                      0, {c.translation}, c.utf8, c.type));

    QStringList found;
    for (const Guess &g : similarTextGuesses(store, ref.constData(), maximum))
        found.append(g.source + QLatin1Char('|') + g.target);
    QCOMPARE(found, guesses);
}

QTEST_APPLESS_MAIN(tst_SimilarTextMatcher)
#include "tst_similartextmatcher.moc"
