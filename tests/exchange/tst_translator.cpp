/*
 * Checks Translator from three sides: the exact bytes it writes, the answers Qt's own reader gives
 * from them, and its lookups and edits before and after a save. record() and the two saved()
 * functions lead from records to bytes, which go on to qmBlocks() or QtReader. Saving is a one-way
 * step: the messages can no longer be looked up or changed, and a further edit stops the program.
 * That last case therefore runs in a child process, which main() recognises by its arguments.
 */
#include "exchange/exchangetesthelpers.h"
#include "exchange/translator.h"
#include "common/testfiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

namespace {

// The sixteen bytes that start each compiled file; qmBlocks() begins reading right behind them.
const QByteArray signature = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");

// Builds a record without a location: null file name and line -1.
MessageRecord record(const char *context, const char *source, const char *comment,
                     const QStringList &translations)
{
    return MessageRecord(context, source, comment, QString(), -1, translations);
}

// The translator is passed by non-const reference because saving changes its state. An empty array
// means that the save failed.
QByteArray saved(Translator &translator, Translator::SaveMode mode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!translator.saveToDevice(&buffer, mode))
        return QByteArray();
    return buffer.data();
}

// Uses a new translator for each call, so a test can save the same records in both modes; a single
// translator allows no compact save after a first save.
QByteArray saved(const QList<MessageRecord> &records, Translator::SaveMode mode)
{
    Translator translator;
    for (const MessageRecord &r : records)
        translator.insert(r);
    return saved(translator, mode);
}

// Counts language changes as an event filter on the application object, where it sees them without
// needing a receiver of its own.
class LanguageChangeCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        // Returning false lets the event travel on, so counting does not alter what happens.
        return false;
    }
};

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void emptyFilesHoldOnlyTheirBlocks_data();
    void emptyFilesHoldOnlyTheirBlocks();
    void oneRecordGivesThePartsBytes();
    void compactRecordsCarryOnlyTheKeysTheyNeed();
    void translationsAreWrittenAsTheyStand();
    void insertReplacesTheWholeRecord();
    void findMessageFallsBack_data();
    void findMessageFallsBack();
    void qtReaderFindsPlainAndCommentedMessages_data();
    void qtReaderFindsPlainAndCommentedMessages();
    void compactRecordsAnswerForOtherContexts();
    void hashCollisionsStayApart();
    void contextTableGrowsWithTheContexts_data();
    void contextTableGrowsWithTheContexts();
    void unusableContextsBlockIsLeftOut_data();
    void unusableContextsBlockIsLeftOut();
    void secondSaveAllWritesTheSameFile();
    void changingAfterSaveStopsTheProgram_data();
    void changingAfterSaveStopsTheProgram();
    void everyClearAnnouncesALanguageChange();
    void writeErrorsAreReported();
};

void TestTranslator::emptyFilesHoldOnlyTheirBlocks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QByteArray>("expected");
    // Without messages and rules this mode writes no block at all, just the signature.
    QTest::newRow("save all") << int(Translator::SaveAll) << QByteArray() << signature;
    // One block: tag 88, length 2 in four bytes, then the two rule bytes as given.
    QTest::newRow("save all with rules")
        << int(Translator::SaveAll) << QByteArray::fromHex("0101")
        << signature + QByteArray::fromHex("88000000020101");
    // Compact mode writes the contexts block even without contexts. Its length 0x132 is 306: two
    // bytes for the table size 0x97, 151 slots of two bytes (302) and two bytes that open the name
    // pool.
    QTest::newRow("compact")
        << int(Translator::SaveCompact) << QByteArray()
        << signature + QByteArray::fromHex("2f00000132") + QByteArray::fromHex("0097")
            + QByteArray(302, '\0') + QByteArray(2, '\0');
}

void TestTranslator::emptyFilesHoldOnlyTheirBlocks()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, rules);
    QFETCH(QByteArray, expected);
    Translator translator;
    translator.setPluralRules(rules);
    // Plural rules are no messages, so the translator still counts as empty.
    QVERIFY(translator.isEmpty());
    const QByteArray file = saved(translator, mode);
    QCOMPARE(file.toHex(), expected.toHex());
    QVERIFY(QtReader(file).loaded());
}

void TestTranslator::oneRecordGivesThePartsBytes()
{
    const MessageRecord r = record("C", "S", "", { "T" });
    // The ELF hash of a single character is its own code, here 0x53 for "S"; the empty comment
    // adds nothing.
    QCOMPARE(r.hash, 0x53u);

    const QByteArray all = saved({ r }, Translator::SaveAll);
    // 16 bytes of signature, 5 + 8 for the hash block and 5 + 25 for the message block make 59.
    QCOMPARE(all.size(), 59);
    QCOMPARE(all.left(16), signature);
    const QMap<quint8, QByteArray> allBlocks = qmBlocks(all);
    // The map sorts by tag, so this shows which blocks exist and not their order in the file.
    QCOMPARE(allBlocks.keys(), QList<quint8>({ 0x42, 0x69 }));
    // One pair of four-byte numbers: the hash 0x53 and the offset 0 of its record in the message
    // block.
    QCOMPARE(allBlocks.value(0x42).toHex(), QByteArray("0000005300000000"));
    // In turn: 03 with two bytes of UTF-16 for "T", 08 with an empty comment, 06 with the source
    // "S", 07 with the context "C", and 01 as the end mark.
    QCOMPARE(allBlocks.value(0x69).toHex(),
             QByteArray("030000000200540800000000060000000153070000000143" "01"));

    const QByteArray compact = saved({ r }, Translator::SaveCompact);
    const QMap<quint8, QByteArray> blocks = qmBlocks(compact);
    QCOMPARE(blocks.keys(), QList<quint8>({ 0x2f, 0x42, 0x69 }));
    // With no other record to be told apart from, the compact form drops all key fields and keeps
    // the translation and the end mark.
    QCOMPARE(blocks.value(0x69).toHex(), QByteArray("03000000020054" "01"));
    QByteArray contexts = QByteArray::fromHex("0097") + QByteArray(302, '\0');
    // 0x43 is 67 and below 151, so it is its own slot. Two bytes of table size and 67 slots of two
    // bytes come first, and the value 1 goes into the low byte of the slot.
    contexts[2 + 2 * 67 + 1] = 1; // ELF hash of "C" (0x43) modulo 151
    // Slots count in pairs of bytes, so the value 1 leads past the two zeros to the length 01 and
    // the name byte 43. Two more zeros close and fill up the entry.
    contexts += QByteArray::fromHex("000001430000");
    QCOMPARE(blocks.value(0x2f).toHex(), contexts.toHex());

    for (const QByteArray &file : { all, compact }) {
        const QtReader reader(file);
        QVERIFY(reader.loaded());
        QCOMPARE(reader.translate("C", "S"), QStringLiteral("T"));
        QVERIFY(reader.translate("C", "X").isNull());
    }
}

void TestTranslator::compactRecordsCarryOnlyTheKeysTheyNeed()
{
    const QList<MessageRecord> records = { record("B", "S", "", { "b" }),
                                           record("A", "S", "", { "a" }) };
    // Source and comment are equal and so is the hash, but the contexts differ: the records share
    // the first key level and no more.
    QCOMPARE(commonPrefixLevel(records.at(0), records.at(1)), 1);
    // "A" first by key order: translations and context (prefix 2); "B" translations alone.
    const QByteArray compact = qmBlocks(saved(records, Translator::SaveCompact)).value(0x69);
    // Field 07 with 41, the context "A", appears in the first record alone; the second is reached
    // when that context does not match.
    QCOMPARE(compact.toHex(), QByteArray("03000000020061" "070000000141" "01"
                                         "03000000020062" "01"));
    const QByteArray all = qmBlocks(saved(records, Translator::SaveAll)).value(0x69);
    // The full form repeats comment, source and context in both records, whatever their neighbours
    // are.
    QCOMPARE(all.toHex(), QByteArray("03000000020061" "0800000000" "060000000153" "070000000141" "01"
                                     "03000000020062" "0800000000" "060000000153" "070000000142" "01"));
}

void TestTranslator::translationsAreWrittenAsTheyStand()
{
    const QByteArray nullTranslation =
        qmBlocks(saved({ record("C", "S", "", { QString() }) }, Translator::SaveCompact)).value(0x69);
    // A null translation is kept as the length ffffffff with no data behind it, which differs from
    // having no 03 field.
    QCOMPARE(nullTranslation.toHex(), QByteArray("03ffffffff" "01"));
    const QByteArray none =
        qmBlocks(saved({ record("C", "S", "", {}) }, Translator::SaveAll)).value(0x69);
    // An empty list leaves out the 03 field altogether, while the key fields and the end mark
    // remain.
    QCOMPARE(none.toHex(), QByteArray("0800000000" "060000000153" "070000000143" "01"));
}

void TestTranslator::insertReplacesTheWholeRecord()
{
    Translator translator;
    translator.insert(MessageRecord("C", "S", "", "a.cpp", 1, { "old" }));
    // Same context, source and comment as above: file name and line are not part of the key, so
    // this replaces the first record, location included.
    translator.insert(MessageRecord("C", "S", "", "b.cpp", 2, { "new", "newer" }));
    const QList<MessageRecord> messages = translator.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().translations, QStringList({ "new", "newer" }));
    QCOMPARE(messages.first().fileName, QStringLiteral("b.cpp"));
    // The record to remove needs just the key; it carries neither the stored translations nor the
    // location.
    translator.remove(record("C", "S", "", {}));
    QVERIFY(translator.isEmpty());
}

void TestTranslator::findMessageFallsBack_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact") << QByteArray("S") << QByteArray("c") << "commented";
    // The comment is dropped first while the source stays: ("S", "other") finds nothing and then
    // ("S", "").
    QTest::newRow("without comment") << QByteArray("S") << QByteArray("other") << "plain";
    // "X" is unknown with and without the comment, so the record with an empty source and the same
    // comment answers, ahead of the one without a comment.
    QTest::newRow("empty source with comment") << QByteArray("X") << QByteArray("c") << "context c";
    // The last step: neither "X" nor the comment "z" is known, which leaves the record with both
    // parts empty.
    QTest::newRow("empty source and comment") << QByteArray("X") << QByteArray("z") << "context";
    QTest::newRow("no comment, no fallback") << QByteArray("X") << QByteArray() << "context";
}

void TestTranslator::findMessageFallsBack()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, comment);
    QFETCH(QString, expected);
    Translator translator;
    // One record for each step of the search, with distinct texts, so the answer tells which step
    // matched.
    translator.insert(record("C", "S", "c", { "commented" }));
    translator.insert(record("C", "S", "", { "plain" }));
    translator.insert(record("C", "", "c", { "context c" }));
    translator.insert(record("C", "", "", { "context" }));
    QCOMPARE(translator.findMessage("C", source.constData(), comment.constData(), QString(), -1)
                 .translations.value(0),
             expected);
    // contains() follows the same fallbacks, so it is true in each row, even where the exact key
    // is not stored.
    QVERIFY(translator.contains("C", source.constData(), comment.constData()));

    Translator sparse;
    sparse.insert(record("C", "S", "c", { "commented" }));
    // No record without a comment or with an empty source exists here, so the search ends
    // empty-handed. The result is recognised by its null source text.
    const MessageRecord none = sparse.findMessage("C", "X", "", QString(), -1);
    QVERIFY(none.sourceText.isNull());
    QCOMPARE(none.lineNumber, -1);
    QVERIFY(!sparse.contains("C", "X", nullptr));
    // The stored record has the same context, a null file name and line -1, but its comment is "c"
    // and not "z".
    QVERIFY(!sparse.containsAt("C", "z", QString(), -1));
}

void TestTranslator::qtReaderFindsPlainAndCommentedMessages_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("save all") << int(Translator::SaveAll);
    QTest::newRow("compact") << int(Translator::SaveCompact);
}

void TestTranslator::qtReaderFindsPlainAndCommentedMessages()
{
    QFETCH(int, mode);
    // The reader keeps its own QByteArray, so passing the temporary result of saved() is enough to
    // keep the bytes alive.
    const QtReader reader(saved({ record("Ctx", "Open", "", { "Öffnen" }),
                                  record("Ctx", "Open", "menu", { "Öffnen (Menü)" }),
                                  record("Other", "Close", "", { "Schließen" }) },
                                mode));
    QVERIFY(reader.loaded());
    QCOMPARE(reader.translate("Ctx", "Open"), QStringLiteral("Öffnen"));
    QCOMPARE(reader.translate("Ctx", "Open", "menu"), QStringLiteral("Öffnen (Menü)"));
    // Qt's reader retries an unknown comment without it.
    QCOMPARE(reader.translate("Ctx", "Open", "tool tip"), QStringLiteral("Öffnen"));
    QCOMPARE(reader.translate("Other", "Close"), QStringLiteral("Schließen"));
    // An unknown context must give nothing in either mode, although the same source exists under
    // "Ctx".
    QVERIFY(reader.translate("Missing", "Open").isNull());
    QVERIFY(reader.translate("Ctx", "Save").isNull());
}

void TestTranslator::compactRecordsAnswerForOtherContexts()
{
    const QList<MessageRecord> records = { record("A", "Hello", "", { "Hallo" }),
                                           record("B", "World", "", { "Welt" }) };
    // A compact record whose neighbours have other hashes carries no key fields, so
    // Qt's reader answers it for every context of the file: that is the format.
    const QtReader compact(saved(records, Translator::SaveCompact));
    QCOMPARE(compact.translate("A", "Hello"), QStringLiteral("Hallo"));
    QCOMPARE(compact.translate("B", "Hello"), QStringLiteral("Hallo"));
    // The contexts block does not list this name, so the lookup ends before any record is
    // compared.
    QVERIFY(compact.translate("Elsewhere", "Hello").isNull());
    const QtReader all(saved(records, Translator::SaveAll));
    // In the full form each record names its context, and the one for "Hello" says "A".
    QVERIFY(all.translate("B", "Hello").isNull());
}

void TestTranslator::hashCollisionsStayApart()
{
    // "AB", "@R" and "B2" share the ELF hash 0x452.
    QCOMPARE(elfHash("AB"), elfHash("@R"));
    // Each step multiplies by 16 and adds the next code: "AB" gives 0x410 + 0x42, "@R" gives 0x400
    // + 0x52 and "B2" gives 0x420 + 0x32.
    QCOMPARE(elfHash("AB"), elfHash("B2"));
    // Context and comment are equal too, so the source text is all that separates the two records.
    const QList<MessageRecord> records = { record("C", "AB", "", { "ab" }),
                                           record("C", "@R", "", { "at" }) };
    for (const int mode : { int(Translator::SaveAll), int(Translator::SaveCompact) }) {
        const QtReader reader(saved(records, mode));
        QCOMPARE(reader.translate("C", "AB"), QStringLiteral("ab"));
        QCOMPARE(reader.translate("C", "@R"), QStringLiteral("at"));
        // The last record of a run of equal hashes keeps only its context in compact
        // mode, so another text with that hash gets its answer there.
        QCOMPARE(reader.translate("C", "B2").isNull(), mode == Translator::SaveAll);
    }
}

void TestTranslator::contextTableGrowsWithTheContexts_data()
{
    QTest::addColumn<int>("contexts");
    QTest::addColumn<int>("tableSize");
    // The rows sit in pairs on both sides of each step: 59 contexts still get 151 slots, 60
    // already get 503.
    QTest::newRow("59") << 59 << 151;
    QTest::newRow("60") << 60 << 503;
    QTest::newRow("199") << 199 << 503;
    QTest::newRow("200") << 200 << 1511;
    QTest::newRow("749") << 749 << 1511;
    QTest::newRow("750") << 750 << 5003;
    QTest::newRow("2499") << 2499 << 5003;
    QTest::newRow("2500") << 2500 << 15013;
    QTest::newRow("9999") << 9999 << 15013;
    // From here the size follows the number of contexts at one and a half slots each: 10,000 give
    // 15,000.
    QTest::newRow("10000") << 10000 << 15000;
}

void TestTranslator::contextTableGrowsWithTheContexts()
{
    QFETCH(int, contexts);
    QFETCH(int, tableSize);
    QList<MessageRecord> records;
    for (int i = 0; i < contexts; ++i) {
        const QByteArray name = "Ctx" + QByteArray::number(i); // short enough for 10,000
        // All records share one source and therefore one hash, so the contexts alone must lead to
        // the right text.
        records.append(record(name.constData(), "Text", "", { QString::number(i) }));
    }
    const QByteArray file = saved(records, Translator::SaveCompact);
    const QByteArray block = qmBlocks(file).value(0x2f);
    QVERIFY(!block.isEmpty());
    // The block starts with the table size as two bytes, high byte first: 00 97 reads as 151.
    QCOMPARE((uchar(block.at(0)) << 8) | uchar(block.at(1)), tableSize);
    const QtReader reader(file);
    for (int i = 0; i < contexts; ++i) {
        const QByteArray name = "Ctx" + QByteArray::number(i);
        QCOMPARE(reader.translate(name.constData(), "Text"), QString::number(i));
    }
    // A mere beginning of the stored names must not count as a known context.
    QVERIFY(reader.translate("Ctx", "Text").isNull());
}

void TestTranslator::unusableContextsBlockIsLeftOut_data()
{
    QTest::addColumn<QList<QByteArray>>("contexts");
    QTest::addColumn<bool>("tooMany");
    // A name's length is stored in one byte, so 255 is the longest that fits; the next row tests
    // exactly that.
    QTest::newRow("longer than 255 bytes") << QList<QByteArray>({ QByteArray(300, 'k'), "B" }) << false;
    QTest::newRow("exactly 255 bytes fits") << QList<QByteArray>({ QByteArray(255, 'k') }) << false;
    // A file with an empty context also goes without the block, even though "B" alone could be
    // listed.
    QTest::newRow("empty") << QList<QByteArray>({ QByteArray(""), "B" }) << false;
    // 2,000 names of more than 100 bytes need over 200,000 bytes of pool, while a 16-bit slot
    // counting in pairs of bytes reaches 131,072.
    QList<QByteArray> longNames;
    for (int i = 0; i < 2000; ++i)
        longNames.append(QByteArray(100, 'n') + QByteArray::number(i));
    QTest::newRow("pool overflow") << longNames << true;
    // 43,691 contexts make the 16-bit table size 0.
    QList<QByteArray> shortNames;
    // 43,691 times three halves, rounded down, is 65,536, which is 0 in 16 bits. Codes start at 1
    // because the names are passed on as C strings and a zero byte would cut them short.
    for (int i = 1; i < 256 && shortNames.size() < 43691; ++i) {
        shortNames.append(QByteArray(1, char(i)));
        for (int j = 1; j < 256 && shortNames.size() < 43691; ++j)
            shortNames.append(QByteArray(1, char(i)) + char(j));
    }
    QTest::newRow("table size 0") << shortNames << true;
}

void TestTranslator::unusableContextsBlockIsLeftOut()
{
    QFETCH(QList<QByteArray>, contexts);
    QFETCH(bool, tooMany);
    QList<MessageRecord> records;
    for (int i = 0; i < contexts.size(); ++i)
        records.append(record(contexts.at(i).constData(), "Text", "", { QString::number(i) }));
    // The expected warning has to be announced before the save that prints it; the test fails if
    // it does not come.
    if (tooMany)
        QTest::ignoreMessage(QtWarningMsg, "Translator::squeeze: Too many contexts");
    const QByteArray file = saved(records, Translator::SaveCompact);
    // Of all rows, only the 255-byte one may have a contexts block.
    const bool fits = contexts.first().size() == 255;
    QCOMPARE(qmBlocks(file).contains(0x2f), fits);
    // Without the block the reader cannot turn away unknown contexts, and short records would
    // answer for them. The file must therefore equal the full form, where each record carries its
    // keys.
    if (!fits)
        QCOMPARE(file, saved(records, Translator::SaveAll));
    const QtReader reader(file);
    QVERIFY(reader.loaded());
    // A sample is enough for the long lists; index 0, the context that gives the row its name, is
    // always in it.
    for (int i = 0; i < contexts.size(); i += 97)
        QCOMPARE(reader.translate(contexts.at(i).constData(), "Text"), QString::number(i));
    QVERIFY(reader.translate("Unknown", "Text").isNull());
}

void TestTranslator::secondSaveAllWritesTheSameFile()
{
    Translator translator;
    translator.insert(record("C", "S", "", { "T" }));
    const QByteArray first = saved(translator, Translator::SaveAll);
    // A second full save writes the finished blocks again, byte for byte.
    QCOMPARE(saved(translator, Translator::SaveAll), first);
    // After the save the messages exist as written bytes only, so lookups no longer find them
    // although no one removed them.
    QVERIFY(translator.findMessage("C", "S", "", QString(), -1).translations.isEmpty());
    QVERIFY(!translator.contains("C", "S", ""));
}

void TestTranslator::changingAfterSaveStopsTheProgram_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("insert") << "insert";
    QTest::newRow("remove") << "remove";
    QTest::newRow("messages") << "messages";
    QTest::newRow("compact save") << "compact";
}

void TestTranslator::changingAfterSaveStopsTheProgram()
{
    QFETCH(QString, step);
    QProcess child;
    // Starts this same test program again; main() sees the two arguments and runs the step instead
    // of the tests.
    child.start(QCoreApplication::applicationFilePath(), { "-unsqueeze-child", step });
    QVERIFY(child.waitForFinished(30000));
    // The step must end the process abnormally. A return from unsqueezeChild() would be a normal
    // exit and fail here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Looks for the message as well, so a crash for some other reason does not pass.
    QVERIFY2(child.readAllStandardError().contains("Cannot unsqueeze (bug in Vernalix?)"),
             qPrintable(step));
}

void TestTranslator::everyClearAnnouncesALanguageChange()
{
    LanguageChangeCounter counter;
    // Events sent to the application reach this filter at once, so the count is up to date after
    // each call.
    QCoreApplication::instance()->installEventFilter(&counter);
    {
        Translator translator;
        translator.insert(record("C", "S", "", { "T" }));
        saved(translator, Translator::SaveAll);
        // Construction, insertion and saving together announce one change.
        QCOMPARE(counter.count, 1);
    }
    // Removed after the inner block has ended, so the change announced when the translator is
    // destroyed is still counted as the second.
    QCoreApplication::instance()->removeEventFilter(&counter);
    QCOMPARE(counter.count, 2);
}

void TestTranslator::writeErrorsAreReported()
{
    QTemporaryDir dir;
    // A plain file in the place of a directory: nothing can be created below it, so opening the
    // target must fail.
    QVERIFY(writeTestFile(dir.filePath("plain"), "x"));
    Translator blocked;
    blocked.insert(record("C", "S", "", { "T" }));
    QVERIFY(!blocked.save(dir.filePath("plain/sub.qm"), Translator::SaveAll));

    const QString target = dir.filePath("old.qm");
    // The old content serves as the witness: a failed save must leave an existing file as it was.
    QVERIFY(writeTestFile(target, "old"));
    Translator big;
    for (int i = 0; i < 100; ++i)
        big.insert(record("C", QByteArray::number(i).constData(), "", { "translation" }));
    // A second translator with the same records, because the first save may already have changed
    // the state of the other one.
    Translator bigToo;
    for (int i = 0; i < 100; ++i)
        bigToo.insert(record("C", QByteArray::number(i).constData(), "", { "translation" }));
    QFile file(dir.filePath("device.qm"));
    // The file is opened before the limit applies, so the failure can come from writing alone.
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        const FileSizeLimit limit(64);
        // Makes sure that the limit is in force; otherwise both saves might succeed for a reason
        // unrelated to error handling.
        QVERIFY(limit.isSet());
        QVERIFY(!big.save(target, Translator::SaveAll));
        QVERIFY(!bigToo.saveToDevice(&file, Translator::SaveCompact));
    }
    QCOMPARE(readTestFile(target), QByteArray("old"));
}

// Runs one step that must stop the program, in a child process of this test.
static int unsqueezeChild(const QByteArray &step)
{
    Translator translator;
    translator.insert(record("C", "S", "", { "T" }));
    // This save succeeds and brings the translator into the state in which each of the steps below
    // must stop the program.
    saved(translator, Translator::SaveAll);
    if (step == "insert")
        translator.insert(record("C", "X", "", { "T" }));
    else if (step == "remove")
        translator.remove(record("C", "S", "", {}));
    else if (step == "messages")
        translator.messages();
    else if (step == "compact")
        saved(translator, Translator::SaveCompact);
    // Reached only if the step did not stop the program; the parent then sees a normal exit and
    // its test fails.
    return 0;
}

int main(int argc, char **argv)
{
    // Decided before the application object and the tests are set up, so the child runs its single
    // step and never starts the test suite.
    if (argc == 3 && qstrcmp(argv[1], "-unsqueeze-child") == 0)
        return unsqueezeChild(argv[2]);
    // The tests need this object for the program's own path and for the language change events.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TestTranslator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translator.moc"
