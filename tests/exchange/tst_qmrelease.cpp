/*
 * Fills a TranslationStore in memory, releases it as a compiled message file and checks what the
 * file does, not just how it looks. The usual path runs from entry() through the store and
 * released() into Installed, after which QCoreApplication::translate() answers from the file as it
 * would in a program. Where the layout matters, qmBlocks() splits the same bytes by tag instead.
 * StderrCapture collects the summary that a verbose release prints.
 */
#include "exchange/exchangetesthelpers.h"
#include "exchange/translator.h"

#include "data/pluralforms.h"
#include "data/translationstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

namespace {

// Builds an entry without a source location. The type stands before the utf8 flag here but after
// it in the constructor, so the arguments cannot simply be passed on in order.
TranslationEntry entry(const char *context, const char *source, const char *comment,
                       const QStringList &translations,
                       TranslationEntry::Type type = TranslationEntry::Finished,
                       bool utf8 = false, bool plural = false)
{
    return TranslationEntry(context, source, comment, QString(), 0, translations, utf8, type,
                            plural);
}

// Returns the bytes of the file, or an empty array when the release fails; Qt's reader does not
// load an empty array, so tests that check loaded() notice the failure.
QByteArray released(const TranslationStore &store, int mode = Translator::SaveAll,
                    bool ignoreUnfinished = false, bool verbose = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!store.releaseQm(&buffer, verbose, ignoreUnfinished, mode))
        return QByteArray();
    return buffer.data();
}

// A released file installed in the application for the life of the object.
class Installed : public QtReader
{
public:
    // The base class has loaded the file before this body runs, so the application receives a
    // finished translator. The application object must already exist.
    explicit Installed(const QByteArray &file) : QtReader(file)
    {
        QCoreApplication::installTranslator(&translator());
    }
    // Takes the translator out while it is still alive; the base class destroys it afterwards.
    // Each scope thus starts without the previous file's answers.
    ~Installed() { QCoreApplication::removeTranslator(&translator()); }
};

} // namespace

class TestQmRelease : public QObject
{
    Q_OBJECT

private slots:
    void pluralRulesReachQtsReader_data();
    void pluralRulesReachQtsReader();
    void languagesWithoutRulesWriteNoRulesBlock();
    void summaryCountsTheEntries_data();
    void summaryCountsTheEntries();
    void firstCommentedEntryAlsoAnswersWithoutComment();
    void keysAreUtf8ForQt6Callers();
    void untranslatedTextsShowTheirSource();
    void nullPluralFormHidesTheWholeRecord();
    void failedWriteIsNoSuccess();
};

void TestQmRelease::pluralRulesReachQtsReader_data()
{
    // The form Qt's reader picks for n = 0, 1, 2, 5, 11, 21 and 101, worked out by hand
    // from the rules of each row of the plural table.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("formCount");
    // Seven indexes per row, in the order of the counts listed above; each names the plural form
    // expected for that count.
    QTest::addColumn<QList<int>>("forms");
    QTest::newRow("ja, unique form") << "ja" << 1 << QList<int>{ 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("de, n = 1") << "de" << 2 << QList<int>{ 1, 0, 1, 1, 1, 1, 1 };
    QTest::newRow("pt, n = 1") << "pt" << 2 << QList<int>{ 1, 0, 1, 1, 1, 1, 1 };
    QTest::newRow("fr, n <= 1") << "fr" << 2 << QList<int>{ 0, 0, 1, 1, 1, 1, 1 };
    QTest::newRow("pt_BR, n <= 1") << "pt_BR" << 2 << QList<int>{ 0, 0, 1, 1, 1, 1, 1 };
    // Zero has a form of its own here, and 11 differs from 21: the list gives form 2 for 0, form 1
    // for 11 and form 0 for 21.
    QTest::newRow("lv") << "lv" << 3 << QList<int>{ 2, 0, 1, 1, 1, 0, 0 };
    QTest::newRow("ga") << "ga" << 3 << QList<int>{ 2, 0, 1, 2, 2, 2, 2 };
    QTest::newRow("cs") << "cs" << 3 << QList<int>{ 2, 0, 1, 2, 2, 2, 0 };
    // Differs from the row above at 101 alone: form 0 there, form 2 here. That count tells a rule
    // on the last two digits from a rule on the whole number.
    QTest::newRow("sk") << "sk" << 3 << QList<int>{ 2, 0, 1, 2, 2, 2, 2 };
    QTest::newRow("mk") << "mk" << 3 << QList<int>{ 2, 0, 1, 2, 0, 0, 0 };
    QTest::newRow("lt") << "lt" << 3 << QList<int>{ 2, 0, 1, 2, 2, 0, 0 };
    // 21 and 101 go with 1, but 11 does not; in the next row all three take form 2.
    QTest::newRow("ru") << "ru" << 3 << QList<int>{ 2, 0, 1, 2, 2, 0, 0 };
    QTest::newRow("pl") << "pl" << 3 << QList<int>{ 2, 0, 1, 2, 2, 2, 2 };
    QTest::newRow("ro") << "ro" << 3 << QList<int>{ 1, 0, 1, 1, 1, 2, 1 };
    QTest::newRow("sl") << "sl" << 4 << QList<int>{ 3, 0, 1, 3, 3, 3, 0 };
    QTest::newRow("mt") << "mt" << 4 << QList<int>{ 1, 0, 1, 1, 2, 3, 1 };
    QTest::newRow("cy") << "cy" << 5 << QList<int>{ 0, 1, 2, 2, 4, 4, 4 };
    QTest::newRow("ar") << "ar" << 6 << QList<int>{ 0, 1, 2, 3, 4, 4, 4 };
}

void TestQmRelease::pluralRulesReachQtsReader()
{
    QFETCH(QString, language);
    QFETCH(int, formCount);
    QFETCH(QList<int>, forms);
    QLocale::Language lang = QLocale::AnyLanguage;
    QLocale::Country country = QLocale::AnyCountry;
    parseLanguageCode(language, &lang, &country);
    // Checked first, because the texts made below must match the number of forms of the language
    // exactly.
    QCOMPARE(pluralFormCount(lang, country), formCount);

    TranslationStore store;
    store.setLanguageCode(language);
    QStringList translations;
    // Each text states its own index, so a wrong answer shows which form the reader picked.
    for (int i = 0; i < formCount; ++i)
        translations.append(QStringLiteral("form %1").arg(i));
    store.insert(entry("C", "%n item(s)", "", translations, TranslationEntry::Finished, false,
                       true));
    // The rules must reach the reader in both layouts. The store is released twice, and a new
    // Installed replaces the old one in each round.
    for (const int mode : { int(Translator::SaveAll), int(Translator::SaveCompact) }) {
        const Installed installed(released(store, mode));
        QVERIFY(installed.loaded()); // Qt refuses a file with malformed rule bytes
        const int counts[] = { 0, 1, 2, 5, 11, 21, 101 };
        for (int i = 0; i < 7; ++i) {
            // For "ru" and n = 5, counts[3], the table holds 2, so "form 2" must come back. The
            // texts contain no %n, hence nothing is replaced in them.
            QCOMPARE(QCoreApplication::translate("C", "%n item(s)", nullptr, counts[i]),
                     QStringLiteral("form %1").arg(forms.at(i)));
        }
    }
}

void TestQmRelease::languagesWithoutRulesWriteNoRulesBlock()
{
    // One language with a single form, one more language, an empty code and an unknown one: none
    // of them may produce the block with tag 0x88.
    for (const char *language : { "ja", "ur", "", "xx" }) {
        TranslationStore store;
        store.setLanguageCode(QLatin1String(language));
        store.insert(entry("C", "S", "", { "T" }));
        QVERIFY2(!qmBlocks(released(store)).contains(0x88), language);
    }
    TranslationStore german;
    german.setLanguageCode(QStringLiteral("de"));
    // The store has no entries, yet the rules are written. value() gives an empty array for a
    // missing block, so this comparison also fails if there is none.
    QCOMPARE(qmBlocks(released(german)).value(0x88).toHex(), QByteArray("0101"));
}

void TestQmRelease::summaryCountsTheEntries_data()
{
    QTest::addColumn<QList<int>>("types");        // one entry per element
    QTest::addColumn<QStringList>("translations"); // first translation of each entry
    QTest::addColumn<bool>("ignoreUnfinished");
    QTest::addColumn<QByteArray>("summary");
    QTest::addColumn<QStringList>("answered");     // what Qt's reader gives for each source
    const int F = TranslationEntry::Finished;
    const int U = TranslationEntry::Unfinished;
    const int O = TranslationEntry::Obsolete;
    QTest::newRow("one finished") << QList<int>{ F } << QStringList{ "t0" } << false
                                  << QByteArray("    Generated 1 translation (1 finished and 0 unfinished)\n")
                                  << QStringList{ "t0" };
    // Two finished and one unfinished entry have text and count as generated; the two empty
    // strings and the null one make up the three ignored.
    const QList<int> mixed{ F, F, U, U, U, U };
    const QStringList mixedTexts{ "t0", "t1", "t2", "", "", QString() };
    const QByteArray mixedSummary("    Generated 3 translations (2 finished and 1 unfinished)\n"
                                  "    Ignored 3 untranslated source texts\n");
    QTest::newRow("mixed") << mixed << mixedTexts << false << mixedSummary
                           << QStringList{ "t0", "t1", "t2", "s3", "s4", "s5" };
    // The summary is the same as without the option, but "s2" now answers with its source: leaving
    // out unfinished entries changes the file and not the counts.
    QTest::newRow("mixed, unfinished left out")
        << mixed << mixedTexts << true << mixedSummary
        << QStringList{ "t0", "t1", "s2", "s3", "s4", "s5" };
    // The obsolete entry has a text, yet it appears in neither line of the summary and its source
    // comes back untranslated.
    QTest::newRow("obsolete is neither counted nor written")
        << QList<int>{ F, O } << QStringList{ "t0", "t1" } << false
        << QByteArray("    Generated 1 translation (1 finished and 0 unfinished)\n")
        << QStringList{ "t0", "s1" };
    // Having text decides before the type does: a finished entry with an empty text is counted as
    // untranslated and not written.
    QTest::newRow("finished without text is left out")
        << QList<int>{ F, F } << QStringList{ "t0", "" } << false
        << QByteArray("    Generated 1 translation (1 finished and 0 unfinished)\n"
                      "    Ignored 1 untranslated source text\n")
        << QStringList{ "t0", "s1" };
}

void TestQmRelease::summaryCountsTheEntries()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, translations);
    QFETCH(bool, ignoreUnfinished);
    QFETCH(QByteArray, summary);
    QFETCH(QStringList, answered);
    TranslationStore store;
    for (int i = 0; i < types.size(); ++i) {
        const QByteArray source = "s" + QByteArray::number(i);
        // A null string in the table stands for an entry with no translations at all, an empty one
        // for an entry whose single translation is empty.
        const QStringList list = translations.at(i).isNull() ? QStringList()
                                                             : QStringList{ translations.at(i) };
        store.insert(entry("C", source.constData(), "", list, TranslationEntry::Type(types.at(i))));
    }
    QByteArray file;
    {
        StderrCapture capture;
        file = released(store, Translator::SaveAll, ignoreUnfinished, true);
        // text() gives the error stream back before it reads the file, so the message of a failing
        // comparison is not swallowed.
        QCOMPARE(capture.text(), summary);
    }
    {
        StderrCapture capture;
        released(store, Translator::SaveAll, ignoreUnfinished, false);
        // The same release without the verbose flag must stay silent.
        QCOMPARE(capture.text(), QByteArray());
    }
    const Installed installed(file);
    for (int i = 0; i < types.size(); ++i) {
        const QByteArray source = "s" + QByteArray::number(i);
        // An entry missing from the file gives its source, because translate() returns the source
        // text when no installed translator knows it.
        QCOMPARE(QCoreApplication::translate("C", source.constData()), answered.at(i));
    }
}

void TestQmRelease::firstCommentedEntryAlsoAnswersWithoutComment()
{
    TranslationStore store;
    store.insert(entry("C", "S", "a", { "ta" }));
    store.insert(entry("C", "S", "b", { "tb" }));
    store.insert(entry("", "S", "c", { "tc" }));
    // Tag 0x69 holds the messages. A comment is sought there as tag 08, a length of 1 in four
    // bytes and the character itself: 61 for "a", 62 for "b", 63 for "c".
    QByteArray messages = qmBlocks(released(store)).value(0x69);
    // The "a" entry lost its comment; "b" and the context-less "c" keep theirs.
    QVERIFY(!messages.contains(QByteArray::fromHex("080000000161")));
    QVERIFY(messages.contains(QByteArray::fromHex("080000000162")));
    QVERIFY(messages.contains(QByteArray::fromHex("080000000163")));
    {
        const Installed installed(released(store));
        // Callers who pass no comment get the text of the first commented entry, since no plain
        // entry exists yet.
        QCOMPARE(QCoreApplication::translate("C", "S"), QStringLiteral("ta"));
        QCOMPARE(QCoreApplication::translate("C", "S", "b"), QStringLiteral("tb"));
        QCOMPARE(QCoreApplication::translate("", "S", "c"), QStringLiteral("tc"));
    }

    // Now a plain entry answers calls without a comment, so the "a" entry gets its comment back in
    // the next release.
    store.insert(entry("C", "S", "", { "plain" }));
    messages = qmBlocks(released(store)).value(0x69);
    QVERIFY(messages.contains(QByteArray::fromHex("080000000161")));
    const Installed installed(released(store));
    QCOMPARE(QCoreApplication::translate("C", "S"), QStringLiteral("plain"));
    QCOMPARE(QCoreApplication::translate("C", "S", "a"), QStringLiteral("ta"));
}

void TestQmRelease::keysAreUtf8ForQt6Callers()
{
    TranslationStore store;
    // The literal is split before "e" because a hexadecimal escape takes in every hex digit that
    // follows, and "\x9fe" would be read as one character.
    store.insert(entry("Dialog", "Gr\xc3\xb6\xc3\x9f" "e", "", { "Size" },
                       TranslationEntry::Finished, true));
    // The byte DF becomes C3 9F in the file's key. Qt 6 looks texts up by their UTF-8 bytes, so a
    // key kept in Latin-1 would not match the call below.
    store.insert(entry("Dialog", "Wei\xdf", "Farbe", { "White" })); // Latin-1 bytes
    for (const int mode : { int(Translator::SaveAll), int(Translator::SaveCompact) }) {
        const Installed installed(released(store, mode));
        QCOMPARE(QCoreApplication::translate("Dialog", "Größe"), QStringLiteral("Size"));
        QCOMPARE(QCoreApplication::translate("Dialog", "Weiß", "Farbe"), QStringLiteral("White"));
    }
}

void TestQmRelease::untranslatedTextsShowTheirSource()
{
    TranslationStore store;
    // Two kinds of missing text: here one empty translation, in the next entry an empty list. Both
    // must end in the source being shown.
    store.insert(entry("C", "Open", "", { "" }, TranslationEntry::Unfinished));
    store.insert(entry("C", "Close", "", {}, TranslationEntry::Unfinished));
    const Installed installed(released(store));
    QCOMPARE(QCoreApplication::translate("C", "Open"), QStringLiteral("Open"));
    QCOMPARE(QCoreApplication::translate("C", "Close"), QStringLiteral("Close"));
}

void TestQmRelease::nullPluralFormHidesTheWholeRecord()
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("de"));
    const TranslationEntry padded = entry("C", "%n file(s)", "", { "one file" },
                                          TranslationEntry::Finished, false, true);
    TranslationEntry withNull = padded;
    // German has two forms but just one text is given, so the list is filled up to two and its
    // second element is null.
    withNull.translations = padded.translationForms(QLocale::German, QLocale::AnyCountry);
    QCOMPARE(withNull.translations, QStringList({ "one file", QString() }));
    store.insert(withNull);
    // Qt 6 rejects a record for every count as soon as one of its forms is null.
    const Installed installed(released(store));
    // The form for 1 exists, yet the answer is the source text with %n replaced by 1.
    QCOMPARE(QCoreApplication::translate("C", "%n file(s)", nullptr, 1), QStringLiteral("1 file(s)"));
    QCOMPARE(QCoreApplication::translate("C", "%n file(s)", nullptr, 2), QStringLiteral("2 file(s)"));
}

void TestQmRelease::failedWriteIsNoSuccess()
{
    TranslationStore store;
    // 200 texts of 11 UTF-16 characters take 4,400 bytes, far beyond the limit of 256 set below.
    for (int i = 0; i < 200; ++i)
        store.insert(entry("C", QByteArray::number(i).constData(), "", { "translation" }));
    QTemporaryDir dir;
    QFile file(dir.filePath("out.qm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    StderrCapture capture;
    {
        const FileSizeLimit limit(256);
        // Without a limit in force the write could succeed, and the next check would say nothing
        // about failures.
        QVERIFY(limit.isSet());
        // Verbose is on, so the empty capture below shows that the failure held back the summary.
        QVERIFY(!store.releaseQm(&file, true, false, Translator::SaveAll));
    }
    QCOMPARE(capture.text(), QByteArray()); // no summary for a failed release
}

int main(int argc, char **argv)
{
    // Installing translators needs an application object, but no window system.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TestQmRelease test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmrelease.moc"
