/*
 * Builds small stores in memory, saves them as XLIFF and compares the bytes that reach the disk.
 * Tests of whole documents go through written(), which saves to a temporary directory, reads the
 * file back and runs it through an XML check; the escaping tests call xliffText() directly, and
 * the failure tests look at what a refused saveXliff() leaves behind. Message and placeholder
 * numbers come from two counters that run on from test to test, so a test reads the counter first
 * and expects numbers relative to it, or masks them.
 */
#include "exchange/exchangetesthelpers.h"
#include "exchange/xliffwriter.h"
#include "common/testfiles.h"

#include "data/translationstore.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

TranslationEntry entry(const char *context, const char *source, const QStringList &translations,
                       TranslationEntry::Type type = TranslationEntry::Finished,
                       const QString &fileName = QString(), int line = 0,
                       const char *comment = "", bool utf8 = false, bool plural = false)
{
    return TranslationEntry(context, source, comment, fileName, line, translations, utf8, type,
                            plural);
}

// Placeholder numbers run on through the whole process; tests compare them as "#".
QByteArray withoutPlaceholderNumbers(const QByteArray &text)
{
    // Latin-1 maps each byte to one character and back, so bytes of any encoding survive the
    // replacement. id="ph12" becomes id="ph#", while msg ids stay as they are.
    return QString::fromLatin1(text)
        .replace(QRegularExpression(QStringLiteral("id=\"ph\\d+\"")), QStringLiteral("id=\"ph#\""))
        .toLatin1();
}

QString tempPath(const QTemporaryDir &dir, const char *name = "out.xlf")
{
    return dir.filePath(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the test it is named after.
class TestXliffWriter : public QObject
{
    Q_OBJECT

private slots:
    void oneEntryGivesThePartsLines();
    void emptyStoreGivesOnlyTheRoot();
    void contentIsEscaped_data();
    void contentIsEscaped();
    void placeholdersAreNumberedOnward();
    void dataTypeFollowsTheSuffix_data();
    void dataTypeFollowsTheSuffix();
    void entriesFollowTheWritingKey();
    void obsoleteAndUnfinishedEntries();
    void pluralEntryBecomesAGroup();
    void pluralEntryWithoutFormsKeepsItsTranslations_data();
    void pluralEntryWithoutFormsKeepsItsTranslations();
    void secondDocumentContinuesTheIds();
    void attributesCarryOnlyWhatXmlAllows();
    void hostileTextsStayWellFormed();
    void writeErrorsAreReported();

private:
    // Gives an empty array when the save fails and the text "not well-formed" when the XML check
    // objects, so a comparison with expected output fails either way. The directory is removed on
    // return, which is why the content is read into memory first.
    QByteArray written(const TranslationStore &store)
    {
        QTemporaryDir dir;
        const QString path = tempPath(dir);
        if (!store.saveXliff(path))
            return QByteArray();
        const QByteArray document = readTestFile(path);
        const QString error = xmlError(document);
        if (!error.isEmpty())
            qWarning("not well-formed: %s", qPrintable(error));
        return error.isEmpty() ? document : QByteArray("not well-formed");
    }
};

void TestXliffWriter::oneEntryGivesThePartsLines()
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("de"));
    store.insert(entry("C", "S", { "T" }, TranslationEntry::Finished, "a.cpp", 10));
    // Taken before the save because a message uses the counter's present value and then advances
    // it: at 5 the unit is msg5 and the counter ends at 6.
    const int id = xliffMessageCounter;
    const QByteArray expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\">\n"
        "  <file original=\"a.cpp\" datatype=\"cpp\" source-language=\"en\" target-language=\"de\"><body>\n"
        "    <group restype=\"x-gettext-domain\" resname=\"C\">\n"
        "      <trans-unit id=\"msg%1\">\n"
        "        <source xml:space=\"preserve\">S</source>\n"
        "        <target xml:space=\"preserve\" state=\"final\">T</target>\n"
        "        <context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">10</context></context-group>\n"
        "      </trans-unit>\n"
        "    </group>\n"
        "  </body></file>\n"
        "</xliff>\n").arg(id).toLatin1();
    QCOMPARE(written(store), expected);
    QCOMPARE(xliffMessageCounter, id + 1);
}

void TestXliffWriter::emptyStoreGivesOnlyTheRoot()
{
    // File elements arise from the entries, so without entries none is opened and the root stays
    // empty.
    QCOMPARE(written(TranslationStore()),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\">\n"
                        "</xliff>\n"));
}

void TestXliffWriter::contentIsEscaped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("xml specials") << QByteArray("\"&'<>") << false
                                  << QByteArray("&quot;&amp;&apos;&lt;&gt;");
    // Each pair holds a raw control character and the end of its placeholder, from the name in
    // ctype to the visible escape. The tab row thus expects ctype="x-ch-tab" with \t as content.
    const char *const named[][2] = { { "\a", "bel\">\\a" }, { "\b", "bs\">\\b" },
                                     { "\t", "tab\">\\t" }, { "\n", "lf\">\\n" },
                                     { "\v", "vt\">\\v" }, { "\f", "ff\">\\f" },
                                     { "\r", "cr\">\\r" } };
    for (const auto &n : named) {
        // Rows are named by code, such as "control 9" for the tab, since the characters themselves
        // cannot be printed.
        QTest::addRow("control %d", int(n[0][0]))
            << QByteArray("a") + n[0] + "b" << false
            << QByteArray("a<ph id=\"ph#\" ctype=\"x-ch-") + n[1] + "</ph>b";
    }
    // Codes without a letter escape appear in hexadecimal, padded to two digits, in both the ctype
    // and the content.
    QTest::newRow("code 1") << QByteArray("\x01") << false
                            << QByteArray("<ph id=\"ph#\" ctype=\"x-ch-0x01\">\\x01</ph>");
    QTest::newRow("code 14") << QByteArray("\x0e") << false
                             << QByteArray("<ph id=\"ph#\" ctype=\"x-ch-0x0e\">\\x0e</ph>");
    // This row sets utf8 to show that control codes become placeholders in either encoding.
    QTest::newRow("code 31") << QByteArray("\x1f") << true
                             << QByteArray("<ph id=\"ph#\" ctype=\"x-ch-0x1f\">\\x1f</ph>");
    // Without utf8, bytes from 0x7f up become character references; the next row shows that with
    // utf8 even 0x7f passes unchanged.
    QTest::newRow("latin-1") << QByteArray("Caf\xe9\x7f") << false << QByteArray("Caf&#xe9;&#x7f;");
    QTest::newRow("utf-8 passes") << QByteArray("Caf\xc3\xa9\x7f") << true
                                  << QByteArray("Caf\xc3\xa9\x7f");
    // 0xe9 opens a three-byte sequence that never continues, so decoding puts U+FFFD in its place,
    // which is ef bf bd in UTF-8.
    QTest::newRow("invalid utf-8") << QByteArray("Caf\xe9") << true
                                   << QByteArray("Caf\xef\xbf\xbd");
    // U+FFFE and U+FFFF are not XML characters and are dropped. The literal is split because b is
    // a hexadecimal digit and would be read as part of \xbe.
    QTest::newRow("noncharacters") << QByteArray("a\xef\xbf\xbe" "b\xef\xbf\xbf") << true
                                   << QByteArray("ab");
    // This character lies beyond U+FFFF and so takes two QChars in a QString; both halves must
    // stay together to give the four bytes back.
    QTest::newRow("four-byte utf-8") << QByteArray("\xf0\x9f\x98\x80") << true
                                     << QByteArray("\xf0\x9f\x98\x80");
}

void TestXliffWriter::contentIsEscaped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, expected);
    // xliffText() returns one character for each output byte, so toLatin1() yields the bytes as
    // they would be written, UTF-8 included.
    const QByteArray text = xliffText(bytes, utf8).toLatin1();
    QCOMPARE(withoutPlaceholderNumbers(text), expected);
    // A fragment is no document by itself, so a root element is put around it for the check.
    QVERIFY2(xmlError("<r>" + text + "</r>").isEmpty(), text.constData());
}

void TestXliffWriter::placeholdersAreNumberedOnward()
{
    // Unlike the message counter, this one advances before its value is used, so the first
    // placeholder is before + 1.
    const int before = xliffPlaceholderCounter;
    QCOMPARE(xliffText("\t\x01", false),
             QStringLiteral("<ph id=\"ph%1\" ctype=\"x-ch-tab\">\\t</ph>"
                            "<ph id=\"ph%2\" ctype=\"x-ch-0x01\">\\x01</ph>")
                 .arg(before + 1)
                 .arg(before + 2));
    // Code 0 gives no text and takes no number, which the unchanged counter below confirms.
    QCOMPARE(xliffControlChar(0), QString());
    QCOMPARE(xliffPlaceholderCounter, before + 2);
}

void TestXliffWriter::dataTypeFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("dataType");
    QTest::newRow("ui") << "forms/main.ui" << "x-norvantic-designer-ui";
    for (const char *s : { "cpp", "cxx", "c++", "hpp", "hxx", "h++" })
        QTest::addRow("%s", s) << QStringLiteral("a.") + QLatin1String(s) << "cpp";
    for (const char *s : { "c", "h", "cc", "ch", "hh" })
        QTest::addRow("%s", s) << QStringLiteral("a.") + QLatin1String(s) << "c";
    // Suffixes are compared case-sensitively.
    QTest::newRow("case matters") << "a.CPP" << "plaintext";
    QTest::newRow("other") << "a.java" << "plaintext";
    // The whole suffix has to match: xhpp ends in hpp but is not taken for it.
    QTest::newRow("last four of a long suffix") << "a.xhpp" << "plaintext";
    // A name without a dot counts as a suffix in full.
    QTest::newRow("name without dot") << "cpp" << "cpp";
    QTest::newRow("empty") << "" << "plaintext";
}

void TestXliffWriter::dataTypeFollowsTheSuffix()
{
    QFETCH(QString, fileName);
    QFETCH(QString, dataType);
    TranslationStore store;
    store.insert(entry("C", "S", { "T" }, TranslationEntry::Finished, fileName, 1));
    QVERIFY(written(store).contains("datatype=\"" + dataType.toLatin1() + "\""));
}

void TestXliffWriter::entriesFollowTheWritingKey()
{
    TranslationStore store;
    store.insert(entry("B", "b1", { "t" }));
    store.insert(entry("A", "a1", { "t" }));
    store.insert(entry("A", "a2", { "t" }));
    store.insert(entry("A", "nine", { "t" }, TranslationEntry::Finished, "f.cpp", 9));
    store.insert(entry("A", "ten", { "t" }, TranslationEntry::Finished, "f.cpp", 10));
    const QByteArray document = written(store);
    QStringList order;
    // Matching up to the next angle bracket is enough here because none of these sources contains
    // a placeholder.
    const QRegularExpression source(QStringLiteral("<source xml:space=\"preserve\">([^<]*)</source>"));
    for (const auto &m : source.globalMatch(QString::fromLatin1(document)))
        order.append(m.captured(1));
    // One file element without name first; equal keys in reverse store order; line 10
    // sorts before line 9 as text.
    QCOMPARE(order, QStringList({ "a2", "a1", "b1", "ten", "nine" }));
    QCOMPARE(document.count("<file "), 2);
    // A group belongs to one file element, so context A opens one in each file; with B that makes
    // three.
    QCOMPARE(document.count("<group restype=\"x-gettext-domain\""), 3);
    QVERIFY(document.contains("<file original=\"\" datatype=\"plaintext\""));
}

void TestXliffWriter::obsoleteAndUnfinishedEntries()
{
    TranslationStore store;
    store.insert(entry("C", "old", { "alt" }, TranslationEntry::Obsolete, QString(), -1,
                       "a  note"));
    store.insert(entry("C", "new", {}, TranslationEntry::Unfinished));
    const QByteArray document = written(store);
    QVERIFY(document.contains("\" translate=\"no\">\n"));
    // An obsolete message has a target without a state attribute; translate="no" on its unit marks
    // it instead.
    QVERIFY(document.contains("<target xml:space=\"preserve\">alt</target>"));
    QVERIFY(document.contains("<target xml:space=\"preserve\" state=\"new\"></target>"));
    QVERIFY(document.contains("<note>a  note</note>"));
    QCOMPARE(document.count("<context-group"), 1); // line -1 writes none
}

void TestXliffWriter::pluralEntryBecomesAGroup()
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("pl"));
    // Polish has three plural forms, so the fourth translation has no form to go to and must not
    // appear.
    store.insert(entry("C", "%n files", { "plik", "pliki", "plików", "cut" },
                       TranslationEntry::Finished, QString(), 7, "count", true, true));
    const int id = xliffMessageCounter;
    const QByteArray document = written(store);
    QCOMPARE(document.count("<trans-unit "), 3);
    // The units of one plural message share a single number and are told apart by the form's
    // index, as in msg5[0] to msg5[2].
    for (int i = 0; i < 3; ++i)
        QVERIFY(document.contains(QStringLiteral("<trans-unit id=\"msg%1[%2]\">").arg(id).arg(i).toLatin1()));
    QVERIFY(!document.contains("cut"));
    QVERIFY(document.contains("<target xml:space=\"preserve\" state=\"final\">plik\xc3\xb3w</target>"));
    // The note and the line belong to the message as a whole, so they are written once in the
    // group and not repeated in each unit.
    QCOMPARE(document.count("<note>count</note>"), 1);
    QCOMPARE(document.count("linenumber\">7<"), 1);
    const int group = document.indexOf("<group restype=\"x-gettext-plurals\">");
    QVERIFY(group > 0);
    QVERIFY(document.indexOf("<note>") > group && document.indexOf("<note>") < document.indexOf("<trans-unit"));
}

void TestXliffWriter::pluralEntryWithoutFormsKeepsItsTranslations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<int>("units");
    // With no plural forms known for the language, the number of translations decides the number
    // of units, so none is lost.
    QTest::newRow("language without row") << "ur" << QStringList({ "one", "two" }) << 2;
    QTest::newRow("C") << "C" << QStringList({ "one", "two", "three" }) << 3;
    QTest::newRow("unknown code") << "xx" << QStringList({ "one", "two" }) << 2;
    QTest::newRow("no code") << "" << QStringList({ "one", "two" }) << 2;
    // An empty list still gives one unit, so the message itself stays in the document.
    QTest::newRow("no translations") << "ur" << QStringList() << 1;
}

void TestXliffWriter::pluralEntryWithoutFormsKeepsItsTranslations()
{
    QFETCH(QString, language);
    QFETCH(QStringList, translations);
    QFETCH(int, units);
    TranslationStore store;
    store.setLanguageCode(language);
    store.insert(entry("C", "%n", translations, TranslationEntry::Finished, QString(), 0, "",
                       false, true));
    const QByteArray document = written(store);
    QCOMPARE(document.count("<trans-unit "), units);
    for (const QString &t : std::as_const(translations))
        QVERIFY(document.contains("\">" + t.toLatin1() + "</target>"));
}

void TestXliffWriter::secondDocumentContinuesTheIds()
{
    TranslationStore store;
    store.insert(entry("C", "a", { "t" }));
    store.insert(entry("C", "b", { "t" }));
    // Each save numbers both messages afresh: from 5, the first document has msg5 and msg6 and the
    // second msg7 and msg8. The closing quote in the patterns keeps msg5 from matching msg50.
    const int first = xliffMessageCounter;
    const QByteArray one = written(store);
    const QByteArray two = written(store);
    QVERIFY(one.contains(QStringLiteral("msg%1\"").arg(first + 1).toLatin1()));
    QVERIFY(two.contains(QStringLiteral("msg%1\"").arg(first + 2).toLatin1()));
    QVERIFY(two.contains(QStringLiteral("msg%1\"").arg(first + 3).toLatin1()));
    QCOMPARE(xliffMessageCounter, first + 4);
}

void TestXliffWriter::attributesCarryOnlyWhatXmlAllows()
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("d\"e"));
    // Tab, line feed and carriage return need references, because a parser turns raw ones in an
    // attribute into blanks. The context passes as UTF-8, whereas the file name has its non-ASCII
    // characters written as references.
    store.insert(entry("a\tb\nc\rd&\xc3\xa9", "S", { "T" }, TranslationEntry::Finished,
                       QString::fromUtf8("\xc3\xa9<.cpp"), 1, "", true));
    const QByteArray document = written(store);
    QVERIFY(document.contains("resname=\"a&#x9;b&#xa;c&#xd;d&amp;\xc3\xa9\""));
    QVERIFY(document.contains("original=\"&#xe9;&lt;.cpp\""));
    QVERIFY(document.contains("target-language=\"d&quot;e\""));

    const QTemporaryDir dir;
    const QString path = tempPath(dir);
    // The old content is put there first, so the last check proves that a refused save leaves an
    // existing file alone. A failed check leaves only this lambda; the test is still marked as
    // failed.
    const auto refused = [&](const TranslationStore &bad) {
        QVERIFY(writeTestFile(path, "old"));
        QVERIFY(!bad.saveXliff(path));
        QCOMPARE(readTestFile(path), QByteArray("old"));
    };
    // Element content can hold a placeholder for such a code, but an attribute can hold no element
    // and XML 1.0 has no reference for it, so the save is refused.
    TranslationStore badContext;
    badContext.insert(entry("a\x01", "S", { "T" }));
    refused(badContext);
    TranslationStore badFile;
    badFile.insert(entry("C", "S", { "T" }, TranslationEntry::Finished, "a\x02.cpp", 1));
    refused(badFile);
    // This store has no entries; the language code alone is enough for a refusal.
    TranslationStore badLanguage;
    badLanguage.setLanguageCode(QStringLiteral("de\x1b"));
    refused(badLanguage);
}

void TestXliffWriter::hostileTextsStayWellFormed()
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("ur"));
    QByteArray controls;
    // Starts at 1 because the bytes are passed on as a C string, which a zero would end. The
    // translation is a QString and can take the null below.
    for (char c = 1; c < 32; ++c)
        controls += c;
    QString oddText = QString::fromLatin1(controls);
    oddText += QChar(0);
    oddText += QChar(0xfffe);
    oddText += QChar(0xffff);
    oddText += QChar(0xd800); // lone surrogate
    // Raw, the first part is forbidden in XML text and the second refers to a character XML does
    // not have, so both depend on escaping.
    oddText += QStringLiteral("]]>&#x0;");
    // The controls go into source, translation and comment only; in the context, an attribute,
    // they would make the save fail.
    store.insert(entry("C&<>", controls.constData(), { oddText }, TranslationEntry::Finished,
                       QStringLiteral("x&y.ui"), 3, controls.constData()));
    // Neither the source nor the comment is valid UTF-8; the comment's bytes encode a lone
    // surrogate.
    store.insert(entry("C", "\xff\xfe\xc3", { oddText, oddText }, TranslationEntry::Unfinished,
                       QString(), 5, "\xed\xa0\x80", true, true));
    const QByteArray document = written(store);
    // An empty result means a refused save and the fixed text a parse error, so both have to be
    // ruled out.
    QVERIFY(!document.isEmpty());
    QVERIFY(document != "not well-formed");
}

void TestXliffWriter::writeErrorsAreReported()
{
    QTemporaryDir dir;
    QVERIFY(writeTestFile(dir.filePath("plain"), "x"));
    TranslationStore store;
    // The translations alone come to 200 times 11 bytes, well over the 512 allowed below.
    for (int i = 0; i < 200; ++i)
        store.insert(entry("C", QByteArray::number(i).constData(), { "translation" }));
    // A regular file stands where the path needs a directory, so the output cannot be created.
    QVERIFY(!store.saveXliff(dir.filePath("plain/out.xlf")));

    const QString path = tempPath(dir);
    QVERIFY(writeTestFile(path, "old"));
    {
        // The limit is confined to this block, and the file is read back after it has ended.
        const FileSizeLimit limit(512);
        QVERIFY(limit.isSet());
        QVERIFY(!store.saveXliff(path));
    }
    QCOMPARE(readTestFile(path), QByteArray("old"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fixes the default locale, so results do not depend on the settings of the machine.
    QLocale::setDefault(QLocale::c());
    TestXliffWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xliffwriter.moc"
