/*
 * Checks how .trs translation files are read into a TranslationStore and written back, mostly with
 * tables of literal file bytes and the results they must give. The usual path is bytes to a file
 * in one temporary folder, a load into a store, then a comparison of describe()'s one-line
 * summaries or of the bytes a save produced. Refused loads and saves must also leave the store or
 * the target file as it was. Two tests need a process of their own, one because it might hang and
 * one because it measures peak memory: they start this program again with -load-trs, which main
 * passes to loadTrsChild before a test object exists.
 */
#include "data/translationstore.h"
#include "data/trsformat.h"
#include "common/childprocess.h"
#include "common/filesizelimit.h"
#include "common/testfiles.h"

#include <QtTest/QtTest>

#include <cstdio>

// Qt Test runs the private slots in the order they are declared, with initTestCase first. A slot
// with the suffix _data is no test of its own: it fills the rows for the slot of the same name,
// which then runs once per row. A new test needs its declaration among these slots, or it is not
// run.
class tst_TrsFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void reading_data();
    void reading();
    void readingAddsToWhatTheStoreHolds();
    void readingFailsWithoutChangingTheStore_data();
    void readingFailsWithoutChangingTheStore();
    void readingOtherNamesSucceedsEmpty();
    void readingWarnsOfWhatASaveWouldNotKeep_data();
    void readingWarnsOfWhatASaveWouldNotKeep();
    void readingNamesTenMergedTextsAtMost();

    void escaping_data();
    void escaping();
    void textsAreWrittenAsIso88591_data();
    void textsAreWrittenAsIso88591();

    void emptyStoreWritesTheHeader();
    void writingLaysOutContextsAndSettings();
    void writeReadWriteGivesTheSameFile_data();
    void writeReadWriteGivesTheSameFile();
    void savingRefusesEntriesThatWouldNotReadBack_data();
    void savingRefusesEntriesThatWouldNotReadBack();
    void savingRefusesTextLostWhenRead_data();
    void savingRefusesTextLostWhenRead();
    void savingNeedsTheTrsSuffix();
    void savingNamesEveryBlockingEntry_data();
    void savingNamesEveryBlockingEntry();
    void longSettingsLineReadsInLittleMemory();
    void failedSaveKeepsTheOldFile();
    void saveIntoMissingFolderFails();
    void savingRefusesTargetsThatAreNotFiles_data();
    void savingRefusesTargetsThatAreNotFiles();
    void readingRefusesWhatIsNotAFile_data();
    void readingRefusesWhatIsNotAFile();

private:
    // The folder outlives a single row, so rows of one test write to the same name again and
    // again. A test that checks that no file was made must therefore remove it first or use a name
    // nobody else creates.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Deletes the folder and all that is in it when the test object goes, at the end of main.
    QTemporaryDir m_dir;
};

namespace {

// The exact bytes at the start of a saved file, and the whole file when the store has nothing to
// write. Expected files are built as this plus their own lines, so a change in the writer's fixed
// text needs the same change here. The two percent signs are literal, as this is no format string.
const QByteArray header = "// VEK TRANSLATION SOURCE FILE\r\n"
                          "// Format is alternating lines with original game text and replacement\r\n"
                          "// text. If you don't want to translate a line, just leave the following\r\n"
                          "// line blank. Lines starting with '//' are comments - DO NOT translate\r\n"
                          "// them. Special characters such as [ and %%s symbolise things within the\r\n"
                          "// game, so should be left in an appropriate place in the message.\r\n"
                          "// \r\n"
                          "// ** Translation settings are below\r\n";

const QByteArray settingsBlockStart = "// ** Leave them as \"DEFAULT\" to use the game settings\r\n";
// The first line ends in two carriage returns and a line feed. That is part of the format the
// writer is held to, so it must not be tidied into a plain CR LF.
const QByteArray settingsBlockEnd = "//  \r\r\n"
                                    "// ** REMEMBER, WRITE YOUR TRANSLATION IN THE EMPTY LINES, DO\r\n"
                                    "// ** NOT CHANGE THE EXISTING TEXT.\r\n";

// One line per message in store order: context|source|translation|type, with "|S" for
// entries that carry the settings comment. Bytes show as Latin-1.
QStringList describe(const TranslationStore &store)
{
    // Turns a store into text so that a failed comparison shows readable lines. An entry of
    // context C, source A and translation a gives "C|A|a|F". Several translations would be joined
    // with #, so a stray second one shows up too.
    QStringList lines;
    for (const TranslationEntry &e : store.messages()) {
        QString line = QString::fromLatin1(e.context) + '|' + QString::fromLatin1(e.sourceText)
            + '|' + e.translations.join('#') + '|'
            + QLatin1String(e.type == TranslationEntry::Finished ? "F" : "U");
        // A comment other than the settings one adds "|?", which no expected row holds, so an
        // entry that gained an unexpected comment makes the comparison fail.
        if (e.comment == TrsSettingsComment)
            line += QLatin1String("|S");
        else if (!e.comment.isEmpty())
            line += QLatin1String("|?");
        lines << line;
    }
    return lines;
}

// Builds an entry that is not UTF-8 and not tied to a source line. The type follows from the
// translation: empty means Unfinished, anything else Finished. The byte texts are passed as bare
// pointers without a length, so nothing after a zero byte could get through; tests of zero bytes
// go through a file instead.
TranslationEntry entry(const QByteArray &context, const QByteArray &source,
                       const QString &translation, const QByteArray &comment = QByteArray())
{
    return TranslationEntry(context.constData(), source.constData(), comment.constData(),
                            QString(), 0, {translation}, false,
                            translation.isEmpty() ? TranslationEntry::Unfinished
                                                  : TranslationEntry::Finished);
}

// An empty value makes the entry Unfinished here, while the reader gives a setting with a cleared
// value as Finished. The settings comment is what sets it apart from a plain pair in the same
// context.
TranslationEntry setting(const QByteArray &name, const QString &value)
{
    return entry(TrsSettingsContext, name, value, TrsSettingsComment);
}

} // namespace

void tst_TrsFormat::initTestCase()
{
    // When this check fails, Qt Test runs none of the tests, which would all stumble over the
    // missing folder.
    QVERIFY(m_dir.isValid());
}

void tst_TrsFormat::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("messages");

    // The empty line after Quit is its translation, so only one blank line follows.
    QTest::newRow("empty translation is no blank line")
        << QByteArray("// ** Menu\nStart\nLos\nQuit\n\n\nHelp\nHilfe\n")
        << QStringList{"Menu|Start|Los|F", "Menu|Quit||U", "Menu|Help|Hilfe|F"};
    // After the pair Start and Los the reader expects a source text. It finds an empty line there
    // twice in a row, which ends the data, so Help and Hilfe are not read.
    QTest::newRow("second blank line ends the data")
        << QByteArray("// ** Menu\nStart\nLos\n\n\nHelp\nHilfe\n")
        << QStringList{"Menu|Start|Los|F"};
    QTest::newRow("one blank line is skipped")
        << QByteArray("A\na\n\nB\nb\n") << QStringList{"|A|a|F", "|B|b|F"};
    // The first empty line is the translation of A and the second is a single blank line, so B is
    // still read. The next row has one empty line more, which makes two blank lines and ends the
    // data.
    QTest::newRow("untranslated pair, one blank line, reads on")
        << QByteArray("A\n\n\nB\nb\n") << QStringList{"|A||U", "|B|b|F"};
    QTest::newRow("untranslated pair, two blank lines, ends")
        << QByteArray("A\n\n\n\nB\nb\n") << QStringList{"|A||U"};
    // The carriage return before the line feed belongs to the line end. The file stops after B's
    // line, which leaves B untranslated rather than dropped.
    QTest::newRow("CR LF line ends") << QByteArray("// ** C\r\nA\r\na\r\n\r\nB\r\n")
                                     << QStringList{"C|A|a|F", "C|B||U"};
    // Only the one carriage return next to the line feed is taken off: "A\rx\r\r\n" gives
    // "A\rx\r".
    QTest::newRow("carriage return inside a line stays")
        << QByteArray("A\rx\r\r\na\r\r\n") << QStringList{"|A\rx\r|a\r|F"};
    QTest::newRow("source line at the end of the file")
        << QByteArray("// ** C\nLast") << QStringList{"C|Last||U"};
    // The later pair changes the translation in place: A ends with 3 instead of 1, yet still comes
    // before B.
    QTest::newRow("same source twice keeps the first position")
        << QByteArray("A\n1\nB\n2\nA\n3\n") << QStringList{"|A|3|F", "|B|2|F"};
    // Skipped lines use up no translation line, so A is still paired with a. "// ***" has three
    // stars and no name and opens no context.
    QTest::newRow("comments and ignored lines")
        << QByteArray("// a comment\n// ***\n!!!ignored\nA\na\n") << QStringList{"|A|a|F"};
    QTest::newRow("context marker removed everywhere")
        << QByteArray("// **** a// **** b\nX\nx\n") << QStringList{"ab|X|x|F"};
    // A marker without a name sets the context back to the empty one; X does not stay in C.
    QTest::newRow("empty context name") << QByteArray("// ** C\n// **** \nX\nx\n")
                                        << QStringList{"|X|x|F"};
    // The last line of settingsBlockEnd has this very form and so opens a context when a saved
    // file is read. Pairs written after the block depend on a later context or settings line to
    // land in the right place.
    QTest::newRow("fixed lines name a context")
        << QByteArray("// ** NOT CHANGE THE EXISTING TEXT.\nX\nx\n")
        << QStringList{"NOT CHANGE THE EXISTING TEXT.|X|x|F"};
    QTest::newRow("setting") << QByteArray("//#NormalFont=DEFAULT\n")
                             << QStringList{"Font-related|NormalFont|DEFAULT|F|S"};
    // The line is cut at the equals signs and empty parts do not count: "Name==A=B" gives the name
    // Name and the value A, and B is dropped. This is why a save has to refuse a name or a value
    // that holds an equals sign.
    QTest::newRow("setting with further parts")
        << QByteArray("//#Name==A=B\n") << QStringList{"Font-related|Name|A|F|S"};
    // A setting with no value is Finished, unlike a pair with an empty translation, which is
    // Unfinished.
    QTest::newRow("setting with a cleared value")
        << QByteArray("//#Name=\n") << QStringList{"Font-related|Name||F|S"};
    // Without a name there is no entry, but the line still switches the context: A lands in
    // Font-related.
    QTest::newRow("bare settings marker is skipped") << QByteArray("//#\n//#=\nA\na\n")
                                                     << QStringList{"Font-related|A|a|F"};
    QTest::newRow("pairs after a setting belong to its context")
        << QByteArray("//#N=V\nA\na\n// ** C\nB\nb\n")
        << QStringList{"Font-related|N|V|F|S", "Font-related|A|a|F", "C|B|b|F"};
    // The bytes 0x80 and 0x9f tell ISO-8859-1 from Windows-1252, which would turn them into other
    // characters. The literal is split before the e because a hex escape would otherwise take that
    // letter as a further digit.
    QTest::newRow("ISO-8859-1 bytes come back unchanged")
        << QByteArray("// ** Caf\xe9\x80\x9f\nStra\xdf" "e\n\xf8\x80\x9f\n")
        << QStringList{QString::fromLatin1("Caf\xe9\x80\x9f|Stra\xdf" "e|\xf8\x80\x9f|F")};
    // With the mark, the bytes C3 A9 become the one character U+00E9. Without it they would be
    // read as two ISO-8859-1 characters.
    QTest::newRow("UTF-8 byte-order mark decodes as UTF-8")
        << QByteArray("\xef\xbb\xbf// ** C\nA\n\xc3\xa9\n")
        << QStringList{QString::fromUtf8("C|A|\xc3\xa9|F")};
    // Decoding is for context lines alone: the translation keeps its "Q&amp;A" as five
    // extra-looking characters of plain text, since the writer does not escape texts either.
    QTest::newRow("writer's escapes are decoded in context lines")
        << QByteArray("// **** Q&amp;A &quot;&apos;&lt;&gt; caf&#xe9;&#x7f;<byte value=\"x9\"/>"
                      "<byte value=\"x1f\"/>\nX\nQ&amp;A\n")
        << QStringList{QString::fromLatin1("Q&A \"'<> caf\xe9\x7f\t\x1f|X|Q&amp;A|F")};
    // Only the exact forms the writer makes are decoded. Here that rules out an entity for a plain
    // letter (x41), capital hex digits, a leading zero, a missing semicolon, and byte values for
    // the line feed (xa) or beyond 1f. Decoding more would change names that merely look escaped.
    QTest::newRow("other entity forms stay as they are")
        << QByteArray("// **** &#x41;&#xE9;&#x0e9;&#xe9&x;<byte value=\"xa\"/><byte value=\"x01\"/>"
                      "<byte value=\"x20\"/>&nbsp;&amp\nX\nx\n")
        << QStringList{"&#x41;&#xE9;&#x0e9;&#xe9&x;<byte value=\"xa\"/><byte value=\"x01\"/>"
                       "<byte value=\"x20\"/>&nbsp;&amp|X|x|F"};
}

void tst_TrsFormat::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    const QString name = path("reading.trs");
    QVERIFY(writeTestFile(name, file));
    TranslationStore store;
    QVERIFY(store.load(name));
    QCOMPARE(describe(store), messages);
    // The format has no place for these fields, so they must keep their plain values. With utf8
    // false, the bytes of an entry count as ISO-8859-1 whatever the encoding of the file was.
    for (const TranslationEntry &e : store.messages()) {
        QVERIFY(!e.utf8);
        QVERIFY(!e.plural);
        QCOMPARE(e.lineNumber, 0);
        QVERIFY(e.fileName.isEmpty());
    }
}

// A load merges into the store instead of replacing it. A was there first and keeps its place
// while its translation goes from "old" to "a"; B, although first in the file, comes after it.
// Language code and codec are not the file's business and stay as set.
void tst_TrsFormat::readingAddsToWhatTheStoreHolds()
{
    const QString name = path("adds.trs");
    QVERIFY(writeTestFile(name, "// ** C\nB\nb\nA\na\n"));
    TranslationStore store;
    store.setLanguageCode("de");
    store.setCodec("UTF-8");
    store.insert(entry("C", "A", "old"));
    // The file holds each text once: what the store held before is no merge of the file's.
    QString warning;
    QVERIFY(store.load(name, nullptr, &warning));
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(describe(store), (QStringList{"C|A|a|F", "C|B|b|F"}));
    QCOMPARE(store.languageCode(), QString("de"));
    QCOMPARE(store.codecName, QByteArray("UTF-8"));
}

void tst_TrsFormat::readingFailsWithoutChangingTheStore_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing file") << path("missing.trs");
    // Opens, but reading fails at once: the start of the address space is never mapped.
    QTest::newRow("unreadable content") << QStringLiteral("/proc/self/mem");
}

void tst_TrsFormat::readingFailsWithoutChangingTheStore()
{
    QFETCH(QString, target);
    QString name = target;
    // The reader goes by the file name's suffix, so the unreadable target gets a link whose name
    // ends in .trs. An older link is removed first because QFile::link does not replace an
    // existing name. A target that is missing is passed on as it is.
    if (QFileInfo::exists(target)) {
        name = path("unreadable.trs");
        QFile::remove(name);
        QVERIFY(QFile::link(target, name));
    }
    TranslationStore store;
    store.insert(entry("C", "A", "a"));
    QVERIFY(!store.load(name));
    QCOMPARE(describe(store), QStringList{"C|A|a|F"});
}

// The content would be a valid pair, but the name does not end in .trs. The load then returns true
// and adds nothing, so a true result alone does not mean that anything was read.
void tst_TrsFormat::readingOtherNamesSucceedsEmpty()
{
    const QString name = path("other.txt");
    QVERIFY(writeTestFile(name, "A\na\n"));
    TranslationStore store;
    QVERIFY(store.load(name));
    QVERIFY(store.entries.isEmpty());
}

// The warnings column holds one element per line of the warning, worded exactly as the reader
// words it. All these files load successfully; a warning never turns the load into a failure.
void tst_TrsFormat::readingWarnsOfWhatASaveWouldNotKeep_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("messages");

    const QString notAtStart = QStringLiteral("It does not start like a translation file.");
    const QString moreAfterEnd = QStringLiteral(
        "Text follows the two blank lines that end the data; it was not read.");
    // Builds the expected line for one merged text. The last argument is the translation that
    // remains, which is that of the last occurrence in the file.
    const auto merged = [](const char *context, const char *source, const char *kept) {
        return QStringLiteral("Context \"%1\", source text \"%2\": it appears more than once "
                              "with other translations; the one kept is \"%3\".")
            .arg(QLatin1String(context), QLatin1String(source), QLatin1String(kept));
    };
    // The path is found relative to this source file, with the help of the macro set in main. The
    // messages column of this row stays empty because the test does not compare it.
    QFile sample(QFINDTESTDATA("../../examples/harbour_de.trs"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QTest::newRow("the sample file") << sample.readAll() << QStringList() << QStringList();
    QTest::newRow("writer's output")
        << QByteArray(header + "// **** Menu\r\nStart\r\nLos\r\nQuit\r\n\r\n")
        << QStringList() << QStringList{"Menu|Start|Los|F", "Menu|Quit||U"};
    // A file needs no header to count as a translation file: a first line that names a context or
    // a setting is enough, and an empty file is no cause for a warning.
    QTest::newRow("context line first") << QByteArray("// ** Menu\nStart\nLos\n")
                                        << QStringList() << QStringList{"Menu|Start|Los|F"};
    QTest::newRow("settings line first")
        << QByteArray("//#NormalFont=1\n") << QStringList()
        << QStringList{"Font-related|NormalFont|1|F|S"};
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    // Spaces, tabs and line ends after the two blank lines are no text, so nothing is lost and
    // nothing is said.
    QTest::newRow("blank lines after the end") << QByteArray("// ** Menu\nStart\nLos\n\n\n\r\n \t\n\n")
                                               << QStringList() << QStringList{"Menu|Start|Los|F"};
    QTest::newRow("same source twice, same translation")
        << QByteArray("// ** Menu\nStart\nLos\nStart\nLos\n") << QStringList()
        << QStringList{"Menu|Start|Los|F"};

    // A file of another kind is still read as pairs of lines. These five lines make two pairs and
    // a last source text without a translation, and the warning is the only sign that something is
    // off.
    QTest::newRow("phrase book")
        << QByteArray("<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>a</source>\n</phrase>\n</QPH>\n")
        << QStringList{notAtStart}
        << QStringList{"|<!DOCTYPE QPH><QPH>|<phrase>|F", "|    <source>a</source>|</phrase>|F",
                       "|</QPH>||U"};
    QTest::newRow("binary without zero bytes")
        << QByteArray("\x7f" "ELF\x02\x01\x01\n\xff\xfe") << QStringList{notAtStart}
        << QStringList{QString::fromLatin1("|\x7f" "ELF\x02\x01\x01|\xff\xfe|F")};
    QTest::newRow("blank line first") << QByteArray("\nStart\nLos\n") << QStringList{notAtStart}
                                      << QStringList{"|Start|Los|F"};
    QTest::newRow("data ends early")
        << QByteArray("// ** Menu\nStart\nLos\n\n\nHelp\nHilfe\n") << QStringList{moreAfterEnd}
        << QStringList{"Menu|Start|Los|F"};
    // Both blank lines come before any text, so the data ends with nothing read. Only the text
    // left behind is reported here, not the odd start, while the single blank line two rows up
    // does bring that warning.
    QTest::newRow("data ends at once")
        << QByteArray("\n\n// ** Menu\nStart\nLos\n") << QStringList{moreAfterEnd} << QStringList();
    QTest::newRow("same source twice, other translation")
        << QByteArray("// ** Menu\nStart\nLos\nQuit\n\nStart\nAnfang\n")
        << QStringList{merged("Menu", "Start", "Anfang")}
        << QStringList{"Menu|Start|Anfang|F", "Menu|Quit||U"};
    // The last translation equals the first, but the 2 in between is lost, so the merge must still
    // be reported. Comparing just the first and last would miss it.
    QTest::newRow("translation taken back") << QByteArray("// ** Menu\nA\n1\nA\n2\nA\n1\n")
                                            << QStringList{merged("Menu", "A", "1")}
                                            << QStringList{"Menu|A|1|F"};
    // An empty translation counts as a different one: it replaces the 1 and leaves the entry
    // Unfinished.
    QTest::newRow("translation cleared") << QByteArray("// ** Menu\nA\n1\nA\n\n")
                                         << QStringList{merged("Menu", "A", "")}
                                         << QStringList{"Menu|A||U"};
    // A context that is opened again goes on where it was, so the second A meets the first across
    // the Game block and Menu keeps its place in front.
    QTest::newRow("context opened twice")
        << QByteArray("// ** Menu\nA\n1\n// ** Game\nB\nb\n// ** Menu\nA\n2\n")
        << QStringList{merged("Menu", "A", "2")} << QStringList{"Menu|A|2|F", "Game|B|b|F"};
    QTest::newRow("setting twice") << QByteArray("//#N=1\n//#N=2\n")
                                   << QStringList{merged("Font-related", "N", "2")}
                                   << QStringList{"Font-related|N|2|F|S"};
    // Fixes the order of the lines: first the odd start, then the unread text, then the merged
    // texts.
    QTest::newRow("all at once")
        << QByteArray("Start\nLos\nStart\nAnfang\n\n\nHelp\n")
        << QStringList{notAtStart, moreAfterEnd, merged("", "Start", "Anfang")}
        << QStringList{"|Start|Anfang|F"};
}

// A save writes only what was read, in the format; the reader says what that leaves out.
void tst_TrsFormat::readingWarnsOfWhatASaveWouldNotKeep()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, messages);
    const QString name = path("odd.trs");
    QVERIFY(writeTestFile(name, file));
    TranslationStore store;
    // Both strings start with old content to show that a successful load clears the error and sets
    // the warning anew, even to empty.
    QString error = QStringLiteral("stale");
    QString warning = QStringLiteral("stale");
    QVERIFY(store.load(name, &error, &warning));
    QVERIFY(error.isEmpty());
    // Splitting an empty string gives a list with one empty element, not an empty list, so the
    // case without warnings is handled apart.
    QCOMPARE(warning.isEmpty() ? QStringList() : warning.split(QLatin1Char('\n')), warnings);
    // The comparison is by content, as one side is a QByteArray. For the sample file only the
    // absence of warnings is checked.
    if (QTest::currentDataTag() != QByteArrayLiteral("the sample file"))
        QCOMPARE(describe(store), messages);
}

void tst_TrsFormat::readingNamesTenMergedTextsAtMost()
{
    // Twelve texts, each first with "old" and then with "new", give twelve merges. The warning
    // names S0 to S9 and sums up the other two, which makes eleven lines.
    QByteArray file = "// ** C\n";
    for (int i = 0; i < 12; ++i)
        file += "S" + QByteArray::number(i) + "\nold\n";
    for (int i = 0; i < 12; ++i)
        file += "S" + QByteArray::number(i) + "\nnew\n";
    const QString name = path("merged.trs");
    QVERIFY(writeTestFile(name, file));
    TranslationStore store;
    QString warning;
    QVERIFY(store.load(name, nullptr, &warning));
    const QStringList lines = warning.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 11);
    QVERIFY2(lines.at(9).startsWith(QLatin1String("Context \"C\", source text \"S9\"")),
             qPrintable(lines.at(9)));
    QCOMPARE(lines.at(10), QStringLiteral("and 2 more"));
}

void tst_TrsFormat::escaping_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << QByteArray("Menu 1") << "Menu 1";
    QTest::newRow("five characters") << QByteArray("\"&'<>") << "&quot;&amp;&apos;&lt;&gt;";
    QTest::newRow("control bytes") << QByteArray("\x01\x09\x1f") << "<byte value=\"x1\"/>"
                                      "<byte value=\"x9\"/><byte value=\"x1f\"/>";
    // The line feed is the one control byte here that is not escaped, which fits the reader
    // leaving a byte value of "xa" undecoded.
    QTest::newRow("line feed stays") << QByteArray("a\nb") << "a\nb";
    // These bytes are left alone at this level. In the context lines of a saved file they do
    // appear as entities, as the rows for ISO-8859-1 contexts further down show.
    QTest::newRow("high bytes stay") << QByteArray("\x7f\xe9") << QString::fromLatin1("\x7f\xe9");
}

void tst_TrsFormat::escaping()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, escaped);
    QCOMPARE(escapeXmlBytes(bytes), escaped);
    // With true, bytesToText must agree with escapeXmlBytes; with false it maps each byte to the
    // character of the same number and escapes nothing.
    QCOMPARE(bytesToText(bytes, true), escaped);
    QCOMPARE(bytesToText(bytes, false), QString::fromLatin1(bytes));
}

void tst_TrsFormat::textsAreWrittenAsIso88591_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("twin"); // a source of the same context, not UTF-8
    QTest::addColumn<QByteArray>("written"); // after the header; empty when refused

    // Stands for "no second entry" in the twin column and for "the save is refused" in the written
    // column.
    const QByteArray none;
    // The bytes E9 and 7F become entities only because they are in a context name. In the source
    // texts of the rows below, E9 is written as the plain byte.
    QTest::newRow("ISO-8859-1 context") << QByteArray("Caf\xe9\x7f") << QByteArray("A") << false
                                        << none << QByteArray("// **** Caf&#xe9;&#x7f;\r\nA\r\na\r\n");
    // The same texts as UTF-8 bytes give the same lines.
    QTest::newRow("UTF-8 context") << QByteArray("Caf\xc3\xa9\x7f") << QByteArray("A") << true
                                   << none << QByteArray("// **** Caf&#xe9;&#x7f;\r\nA\r\na\r\n");
    QTest::newRow("UTF-8 context with escapes")
        << QByteArray("Men\xc3\xbc <Gr\xc3\xb6\xc3\x9f" "e>") << QByteArray("A") << true << none
        << QByteArray("// **** Men&#xfc; &lt;Gr&#xf6;&#xdf;e&gt;\r\nA\r\na\r\n");
    QTest::newRow("UTF-8 source") << QByteArray("C") << QByteArray("Caf\xc3\xa9 cr\xc3\xa8me")
                                  << true << none
                                  << QByteArray("// **** C\r\nCaf\xe9 cr\xe8me\r\na\r\n");
    // The same letter comes in as C3 A9 from the first entry and as E9 from the second. Both must
    // leave as the single byte E9, so the flag has to be looked up per entry, not per context or
    // store.
    QTest::newRow("UTF-8 and ISO-8859-1 sources in one context")
        << QByteArray("C") << QByteArray("Caf\xc3\xa9") << true << QByteArray("Th\xe9")
        << QByteArray("// **** C\r\nCaf\xe9\r\na\r\nTh\xe9\r\na\r\n");
    // The euro sign is U+20AC and ISO-8859-1 ends at U+00FF, so no byte can stand for it and the
    // save must fail.
    QTest::newRow("UTF-8 source above U+00FF")
        << QByteArray("C") << QByteArray("\xe2\x82\xac 5") << true << none << none;
    QTest::newRow("UTF-8 context above U+00FF")
        << QByteArray("\xe2\x82\xac") << QByteArray("A") << true << none << none;
    // E9 starts a longer UTF-8 sequence, and here nothing follows it. The bytes cannot be decoded
    // as the flag says, so there is no text to write.
    QTest::newRow("UTF-8 flag on bytes that are not UTF-8")
        << QByteArray("C") << QByteArray("Caf\xe9") << true << none << none;
    // Both would be written as one line and read back as one entry.
    QTest::newRow("one source text in both encodings")
        << QByteArray("C") << QByteArray("Caf\xc3\xa9") << true << QByteArray("Caf\xe9") << none;
}

// Each entry's bytes are text by its own UTF-8 flag, and the file holds that text in
// ISO-8859-1.
void tst_TrsFormat::textsAreWrittenAsIso88591()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, twin);
    QFETCH(QByteArray, written);
    QCOMPARE(charEntity(0xe9), QString("&#xe9;"));
    QCOMPARE(charEntity(9), QString("<byte value=\"x9\"/>"));

    TranslationStore store;
    // Built by hand because the helper entry() always passes false for the UTF-8 flag. Within this
    // test the variable hides that helper.
    const TranslationEntry entry(context.constData(), source.constData(), "", QString(), 0, {"a"},
                                 utf8, TranslationEntry::Finished);
    store.insert(entry);
    if (!twin.isEmpty())
        store.insert(TranslationEntry(context.constData(), twin.constData(), "", QString(), 0,
                                      {"a"}, false, TranslationEntry::Finished));
    const QString name = path("iso-8859-1.trs");
    // Rows share this name, and a file from an earlier row would spoil the check that a refused
    // save creates none.
    QFile::remove(name);
    QString error;
    QCOMPARE(store.save(name, &error), !written.isEmpty());
    if (written.isEmpty()) {
        QVERIFY2(error.contains(store.toUnicode(source.constData(), utf8)), qPrintable(error));
        QVERIFY(!QFile::exists(name));
        return;
    }
    QCOMPARE(readTestFile(name), header + written);

    // The texts read back as they were.
    TranslationStore again;
    QVERIFY(again.load(name));
    // value(0) gives a default entry if nothing was read, so that case ends in a failed comparison
    // and not in a crash.
    const TranslationEntry read = again.messages().value(0);
    // Compares text, not bytes: an entry saved from C3 A9 comes back as E9 with its flag off, and
    // both decode to the same letter.
    QCOMPARE(again.toUnicode(read.context.constData(), read.utf8),
             store.toUnicode(context.constData(), entry.utf8));
    QCOMPARE(again.toUnicode(read.sourceText.constData(), read.utf8),
             store.toUnicode(source.constData(), entry.utf8));
}

void tst_TrsFormat::emptyStoreWritesTheHeader()
{
    TranslationStore store;
    const QString name = path("empty.trs");
    QVERIFY(store.save(name));
    QCOMPARE(readTestFile(name), header);

    // Context comments are no messages: alone they leave no context line behind.
    store.insert(entry("Lone", ContextCommentSource, QString(), "note"));
    store.insert(entry(TrsSettingsContext, ContextCommentSource, QString(), "note"));
    QVERIFY(store.save(name));
    QCOMPARE(readTestFile(name), header);
}

// The entries go in deliberately mixed. The file must list the contexts as A&B, Font-related,
// Menu, although Menu was inserted first, and keep the insertion order within each context. The
// Menu note must not appear at all.
void tst_TrsFormat::writingLaysOutContextsAndSettings()
{
    TranslationStore store;
    store.insert(entry("Menu", "Start", "Los"));
    store.insert(entry("Menu", "Quit", QString()));
    // A plain pair of the settings context never takes a settings slot.
    store.insert(entry(TrsSettingsContext, "Plain", "pair"));
    store.insert(setting("NormalFont", "DEFAULT"));
    store.insert(entry("Menu", "Help", "Hilfe"));
    store.insert(setting("SpeechFont", "2"));
    store.insert(setting("TextDirection", "LEFT"));
    store.insert(setting("ExtraSetting", QString()));
    store.insert(entry("A&B", "Yes", QString::fromLatin1("Ja\xe9")));
    TranslationEntry contextComment = entry("Menu", ContextCommentSource, QString(), "note");
    store.insert(contextComment);

    const QString name = path("layout.trs");
    QString error = QStringLiteral("stale");
    QVERIFY(store.save(name, &error));
    // The first three settings fill the fixed block, each under its own explaining line. The
    // fourth follows after the end of the block, and the plain pair comes last under a normal
    // context line, so it does not move a setting out of its slot.
    QCOMPARE(readTestFile(name),
             header + "// **** A&amp;B\r\nYes\r\nJa\xe9\r\n" + settingsBlockStart
                 + "// The normal font to use - DEFAULT or font number\r\n//#NormalFont=DEFAULT\r\n"
                   "// The speech font to use - DEFAULT or font number\r\n//#SpeechFont=2\r\n"
                   "// Text direction - DEFAULT, LEFT or RIGHT\r\n//#TextDirection=LEFT\r\n"
                 + settingsBlockEnd
                 + "//#ExtraSetting=\r\n// **** Font-related\r\nPlain\r\npair\r\n"
                   "// **** Menu\r\nStart\r\nLos\r\nQuit\r\n\r\nHelp\r\nHilfe\r\n");
    QVERIFY(error.isEmpty());

    // Nothing of the settings context is lost.
    TranslationStore again;
    QVERIFY(again.load(name));
    // The explaining lines of the block must not come back as messages. ExtraSetting went in as
    // Unfinished and returns as Finished, because the format cannot tell the two apart for a
    // setting.
    QCOMPARE(describe(again),
             (QStringList{"A&B|Yes|" + QString::fromLatin1("Ja\xe9") + "|F",
                          "Font-related|NormalFont|DEFAULT|F|S", "Font-related|SpeechFont|2|F|S",
                          "Font-related|TextDirection|LEFT|F|S", "Font-related|ExtraSetting||F|S",
                          "Font-related|Plain|pair|F", "Menu|Start|Los|F", "Menu|Quit||U",
                          "Menu|Help|Hilfe|F"}));
}

void tst_TrsFormat::writeReadWriteGivesTheSameFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("escaped context names")
        << QByteArray("// **** Q&A \"1\" <b> it's\nX\nx\n// **** tab\there\nY\n\n");
    QTest::newRow("ISO-8859-1 bytes")
        << QByteArray("// ** Caf\xe9\xdf\xf8\x80\x9f\nStra\xdf" "e\x80\x9f\n\xf8\xe9\x80\x9f\n");
    // One setting is too few to fill the block of three, so this covers the block's incomplete
    // form.
    QTest::newRow("short settings block") << QByteArray("//#NormalFont=1\n");
    QTest::newRow("many settings and pairs")
        << QByteArray("//#a=1\n//#b=2\n//#c=3\n//#d=\n//#e=5\nP\np\n// ** Z\nz\n\n");
    QTest::newRow("carriage returns in texts") << QByteArray("A\r\r\na\r\r\n");
    // The settings comment keeps the two apart in the store, so neither replaces the other
    // although context and source text are equal.
    QTest::newRow("setting and pair of one name") << QByteArray("//#N=1\nN\nn\n");
    // QByteArrayLiteral takes its length from the literal, while QByteArray("...") would stop at
    // the zero byte. The translation is a QString and can hold that character; a source text
    // cannot.
    QTest::newRow("zero byte in a translation") << QByteArrayLiteral("A\n\0b\n");
}

void tst_TrsFormat::writeReadWriteGivesTheSameFile()
{
    QFETCH(QByteArray, file);
    const QString source = path("cycle-source.trs");
    const QString first = path("cycle-first.trs");
    const QString second = path("cycle-second.trs");
    QVERIFY(writeTestFile(source, file));
    TranslationStore store;
    QVERIFY(store.load(source));
    QVERIFY(store.save(first));
    TranslationStore again;
    QVERIFY(again.load(first));
    QCOMPARE(describe(again), describe(store));
    QVERIFY(again.save(second));
    // The two saved files are compared, not the first one with the source. The source rows lack
    // the header and use short markers, so a save may lay them out differently; from then on the
    // bytes must stay the same.
    QCOMPARE(readTestFile(second), readTestFile(first));
}

// Each row is an entry that the reader would take for something else. A source "//x" would pass
// for a comment and "!!!x" for an ignored line, a marker inside a context name would be cut out, a
// line feed would split one text into two lines, and an equals sign would end a setting's name or
// value early.
void tst_TrsFormat::savingRefusesEntriesThatWouldNotReadBack_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QByteArray>("comment");

    const QByteArray none;
    const QByteArray settings(TrsSettingsComment);
    QTest::newRow("line feed in context") << QByteArray("a\nb") << QByteArray("S") << "t" << none;
    QTest::newRow("line feed in source") << QByteArray("C") << QByteArray("a\nb") << "t" << none;
    QTest::newRow("line feed in translation") << QByteArray("C") << QByteArray("S") << "a\nb"
                                              << none;
    QTest::newRow("empty source") << QByteArray("C") << QByteArray("") << "t" << none;
    QTest::newRow("source starting //") << QByteArray("C") << QByteArray("//x") << "t" << none;
    QTest::newRow("source starting !!!") << QByteArray("C") << QByteArray("!!!x") << "t" << none;
    QTest::newRow("context holding // **** ") << QByteArray("a// **** b") << QByteArray("S")
                                              << "t" << none;
    QTest::newRow("context holding // ** ") << QByteArray("a// ** b") << QByteArray("S") << "t"
                                            << none;
    QTest::newRow("translation above U+00FF") << QByteArray("C") << QByteArray("S")
                                              << QString::fromUtf8("\xe2\x82\xac") << none;
    QTest::newRow("setting with empty name") << QByteArray(TrsSettingsContext) << QByteArray("")
                                             << "v" << settings;
    QTest::newRow("setting name holding =") << QByteArray(TrsSettingsContext) << QByteArray("a=b")
                                            << "v" << settings;
    QTest::newRow("setting value holding =") << QByteArray(TrsSettingsContext) << QByteArray("n")
                                             << "a=b" << settings;
    QTest::newRow("setting holding //#") << QByteArray(TrsSettingsContext) << QByteArray("n")
                                         << "a//#b" << settings;
    // Comments are not written, so the two would read back as one.
    QTest::newRow("source text twice in a context, comments apart")
        << QByteArray("Good") << QByteArray("Fine") << "t" << QByteArray("note");
    QTest::newRow("setting beyond the third, value holding =")
        << QByteArray(TrsSettingsContext) << QByteArray("z4") << "a=b" << settings;
    // What a file's lines with the context-comment mark read as: no context comment,
    // so the writer would leave them out.
    QTest::newRow("context-comment mark as a pair") << QByteArray("C")
                                                    << QByteArray(ContextCommentSource) << "x"
                                                    << QByteArray("");
    QTest::newRow("context-comment mark as an untranslated pair")
        << QByteArray("C") << QByteArray(ContextCommentSource) << "" << QByteArray("");
    QTest::newRow("context-comment mark as a setting")
        << QByteArray(TrsSettingsContext) << QByteArray(ContextCommentSource) << "1" << settings;
}

void tst_TrsFormat::savingRefusesEntriesThatWouldNotReadBack()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, translation);
    QFETCH(QByteArray, comment);

    TranslationStore store;
    store.insert(entry("Good", "Fine", "gut"));
    // Three ordinary settings take the block's places first, so that the bad one is written after
    // the block. The check must cover that place as well.
    if (source.startsWith("z4")) {
        for (const char *name : {"z1", "z2", "z3"})
            store.insert(setting(name, "1"));
    }
    TranslationEntry bad = entry(context, source, translation, comment);
    // For the row with the context Good this is the second entry with the source text Fine. The
    // store keeps both because their comments differ, and only the save finds the clash.
    store.insert(bad);

    const QString name = path("refused.trs");
    QFile::remove(name);
    QString reason;
    QVERIFY(!store.save(name, &reason));
    QVERIFY(!QFile::exists(name));
    QVERIFY2(reason.contains(QString::fromLatin1(context)), qPrintable(reason));
    QVERIFY2(reason.contains(QString::fromLatin1(source)), qPrintable(reason));

    // A refused save leaves an existing file alone.
    QVERIFY(writeTestFile(name, "old"));
    QVERIFY(!store.save(name));
    QCOMPARE(readTestFile(name), QByteArray("old"));
}

void tst_TrsFormat::savingRefusesTextLostWhenRead_data()
{
    QTest::addColumn<QByteArray>("file");
    // A UTF-16 file may hold characters that no byte of the store can keep.
    const auto utf16 = [](const char *utf8) {
        const QString text = QString::fromUtf8(utf8);
        // The byte-order mark makes the reader decode the rest as UTF-16. Each unit takes two
        // bytes, hence the size times two.
        return QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    QTest::newRow("UTF-16 source above U+00FF") << utf16("// ** C\n\xe2\x82\xac 5\nfive\n");
    QTest::newRow("UTF-16 context above U+00FF") << utf16("// ** \xe2\x82\xac\nA\na\n");
    // The store's texts end at a zero byte.
    QTest::newRow("zero byte in a source line") << QByteArrayLiteral("// ** C\nA\0B\nx\n");
    QTest::newRow("zero byte in a context line") << QByteArrayLiteral("// ** C\0D\nA\na\n");
    QTest::newRow("zero byte in a settings name") << QByteArrayLiteral("//#N\0x=1\n");
}

// The load succeeds but marks the entry with textLost. The save goes to the very file that was
// read, where writing the damaged text would destroy the only complete copy, so it must refuse and
// leave every byte in place.
void tst_TrsFormat::savingRefusesTextLostWhenRead()
{
    QFETCH(QByteArray, file);
    const QString name = path("lost.trs");
    QVERIFY(writeTestFile(name, file));
    TranslationStore store;
    QVERIFY(store.load(name));
    QCOMPARE(store.messages().size(), 1);
    QVERIFY(store.messages().first().textLost);
    QString error;
    QVERIFY(!store.save(name, &error));
    QVERIFY(error.contains(QLatin1String("lost")));
    QCOMPARE(readTestFile(name), file);
}

// The suffix is compared with its case, so ".TRS" is refused. The store is empty, which leaves the
// name as the only possible reason.
void tst_TrsFormat::savingNeedsTheTrsSuffix()
{
    TranslationStore store;
    const QString name = path("other.TRS");
    QString error;
    QVERIFY(!store.save(name, &error));
    QVERIFY(!QFile::exists(name));
    QCOMPARE(error, QStringLiteral("The file name does not end with \".trs\"."));
}

void tst_TrsFormat::failedSaveKeepsTheOldFile()
{
    const QString name = path("limited.trs");
    const QByteArray old = header + "// **** C\r\nA\r\na\r\n";
    QVERIFY(writeTestFile(name, old));
    TranslationStore store;
    // Each entry takes at least 28 bytes, so 2000 of them need more than 56,000, far beyond the
    // limit of 4096 set below. The write is thus sure to fail partway, after it has begun.
    for (int i = 0; i < 2000; ++i)
        store.insert(entry("C", "Source text " + QByteArray::number(i), "translation"));

    bool saved_ok = true;
    QString error;
    {
        // The limit object lives only in this inner block. The result and the error are declared
        // outside it so that the checks, which may write output themselves, run after it is gone.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        saved_ok = store.save(name, &error);
    }

    QVERIFY(!saved_ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readTestFile(name), old);
    // Also shows that the failed save left no half-written helper file with a name like the
    // target's behind.
    QCOMPARE(QDir(m_dir.path()).entryList({"limited*"}, QDir::Files),
             QStringList{"limited.trs"});
}

void tst_TrsFormat::saveIntoMissingFolderFails()
{
    // A regular file stands where the folder should be. Nothing can be created below it, whatever
    // rights the user running the test has.
    const QString notAFolder = path("plain-file");
    QVERIFY(writeTestFile(notAFolder, "x"));
    TranslationStore store;
    QString error;
    QVERIFY(!store.save(notAFolder + "/inside.trs", &error));
    QVERIFY(!error.isEmpty());
}

void tst_TrsFormat::savingNamesEveryBlockingEntry_data()
{
    QTest::addColumn<int>("blocking");
    QTest::addColumn<QStringList>("lastLines");
    // The message names the source text but does not quote the translation, whose line break would
    // upset the split into lines below.
    const QString line = QStringLiteral("Context \"C\", source text \"S%1\": the translation holds a line break.");
    QTest::newRow("one") << 1 << QStringList{line.arg(0)};
    QTest::newRow("three") << 3 << QStringList{line.arg(1), line.arg(2)};
    QTest::newRow("ten") << 10 << QStringList{line.arg(8), line.arg(9)};
    QTest::newRow("eleven") << 11 << QStringList{line.arg(9), QStringLiteral("and 1 more")};
    QTest::newRow("25") << 25 << QStringList{line.arg(9), QStringLiteral("and 15 more")};
}

// The translator mends them all at once, not one per attempt.
void tst_TrsFormat::savingNamesEveryBlockingEntry()
{
    QFETCH(int, blocking);
    QFETCH(QStringList, lastLines);
    TranslationStore store;
    store.insert(entry("C", "Fine", "gut"));
    for (int i = 0; i < blocking; ++i)
        store.insert(entry("C", "S" + QByteArray::number(i), QStringLiteral("a\nb")));
    QString error;
    QVERIFY(!store.save(path("blocked.trs"), &error));
    const QStringList lines = error.split(QLatin1Char('\n'));
    // At most ten entries are named, with one more line for the rest: 3 blocking entries give 3
    // lines, 10 give 10, and 25 give 11, the last being "and 15 more".
    QCOMPARE(lines.size(), qMin(blocking, 10) + (blocking > 10 ? 1 : 0));
    // Compares only the tail. For 25 entries that is the lines at index 9 and 10, which shows both
    // where the naming stops and what the count says.
    QCOMPARE(lines.mid(lines.size() - lastLines.size()), lastLines);
    QVERIFY(!QFile::exists(path("blocked.trs")));
}

void tst_TrsFormat::savingRefusesTargetsThatAreNotFiles_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("saved");
    QTest::newRow("pipe") << QByteArray("pipe") << false << false;
    QTest::newRow("device") << QByteArray("device") << false << false;
    QTest::newRow("link to a pipe") << QByteArray("pipe") << true << false;
    // A link counts as what it points to: the file behind it is replaced, the link stays.
    QTest::newRow("link to a file") << QByteArray("file") << true << true;
}

// A save would put a regular file in the place of the pipe or the device.
void tst_TrsFormat::savingRefusesTargetsThatAreNotFiles()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, link);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    // With a link, the special file is "behind" and out.trs points to it. Without one, target and
    // name are the same path.
    const QString target = dir.filePath(link ? "behind" : "out.trs");
    const QString name = dir.filePath("out.trs");
    // Making a device usually needs special rights, so a refusal by the system skips the row
    // instead of failing it.
    if (kind == "file")
        QVERIFY(writeTestFile(target, "old"));
    else if (!makeSpecialFile(target, kind))
        QSKIP("The system does not let the test make one here.");
    if (link)
        QVERIFY(QFile::link(target, name));

    TranslationStore store;
    store.insert(entry("C", "A", "a"));
    QString error;
    QCOMPARE(store.save(name, &error), saved);
    QCOMPARE(QFileInfo(name).isSymLink(), link);
    // QFileInfo follows links, so this looks at the file behind the link. In the refused rows it
    // must still be the pipe or the device and not a regular file put in its place.
    QCOMPARE(QFileInfo(target).isFile(), saved);
    if (saved) {
        QCOMPARE(readTestFile(target), header + "// **** C\r\nA\r\na\r\n");
    } else {
        QVERIFY2(error.contains(QLatin1String("not a regular file")), qPrintable(error));
        // QDir::System is needed for pipes and devices to be listed at all. The exact list also
        // shows that the refused save left no extra file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 link ? QStringList({"behind", "out.trs"}) : QStringList{"out.trs"});
    }
}

void tst_TrsFormat::readingRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("pipe") << QByteArray("pipe");
    QTest::newRow("device") << QByteArray("device");
}

// A pipe without a writer would keep the load waiting for ever, so the load runs in a
// child that the test gives up on.
void tst_TrsFormat::readingRefusesWhatIsNotAFile()
{
    QFETCH(QByteArray, kind);
    QTemporaryDir dir;
    const QString name = dir.filePath("special.trs");
    if (!makeSpecialFile(name, kind))
        QSKIP("The system does not let the test make one here.");
    const ChildRun child = runTestChild({QStringLiteral("-load-trs"), name}, 10000);
    QVERIFY2(child.finished, "the load waits on the file");
    // The exit code 2 is what loadTrsChild returns after a load that failed with a reason, so a
    // crash or a load that wrongly succeeded does not pass.
    QCOMPARE(child.exitCode, 2);
    QVERIFY2(child.output.contains("not a regular file"), child.output.constData());
}

// "//#" and five million "a=": only the name and the value are ever built. In a
// child, whose peak memory is its own.
void tst_TrsFormat::longSettingsLineReadsInLittleMemory()
{
    const QString name = path("settings.trs");
    // The line is 10,000,003 bytes long, plus its line feed. Its first two parts are the name a
    // and the value a; the reader drops the rest and must do so without building it.
    QVERIFY(writeTestFile(name, "//#" + QByteArray("a=").repeated(5000000) + "\n"));
    const ChildRun child = runTestChild({QStringLiteral("-load-trs"), name});
    QVERIFY2(child.finished && child.exitCode == 0, child.output.constData());
    double before = 0;
    double after = 0;
    // Room for the 63 characters that the format below allows and the closing zero.
    char settings[64] = {};
    // Expects the child's line of two numbers and one name=value, as in "20.0 45.0 a=a". A failed
    // load prints a reason instead, but the exit code check above has caught that by then.
    QCOMPARE(std::sscanf(child.output.constData(), "%lf %lf %63s", &before, &after, settings), 3);
    QCOMPARE(QByteArray(settings), QByteArray("a=a"));
    // The 10 MB file is held as bytes and as text; splitting it whole took 300 MB more.
    QVERIFY2(after - before < 100, child.output.constData());
}

// Loads the named file and prints the peak memory before and after, then its
// settings as name=value; or the reason it could not be loaded.
static int loadTrsChild(const char *fileName)
{
    // Taken before the store exists. A peak can only rise, so the difference to the second value
    // is what the load added to it.
    const double before = peakMemoryMiB();
    TranslationStore store;
    QString error;
    if (!store.load(QString::fromLocal8Bit(fileName), &error)) {
        // Goes to standard output, since that is where the parent looks for the reason.
        std::printf("%s\n", qPrintable(error));
        return 2;
    }
    const double after = peakMemoryMiB();
    std::printf("%.1f %.1f", before, after);
    const QList<TranslationEntry> entries = store.messages();
    // The space in front of each pair lets the parent read it as a word of its own. An entry
    // without a translation prints an empty value.
    for (const TranslationEntry &e : entries)
        std::printf(" %s=%s", e.sourceText.constData(), qPrintable(e.translations.value(0)));
    std::printf("\n");
    return 0;
}

int main(int argc, char **argv)
{
    // Must come before qExec, which would take -load-trs for an option of its own and reject it.
    // Exactly one file name has to follow; any other arguments go on to Qt Test.
    if (argc == 3 && qstrcmp(argv[1], "-load-trs") == 0)
        return loadTrsChild(argv[2]);
    // For the program's own path, which the children start from.
    QCoreApplication app(argc, argv);
    tst_TrsFormat test;
    // Tells QFINDTESTDATA where this source file is, so that the sample file is found whatever
    // folder the test is started from.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_trsformat.moc"
