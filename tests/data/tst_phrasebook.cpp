#include "data/phrasebook.h"
#include "data/xmlnesting.h"

#include "common/childprocess.h"
#include "common/filesizelimit.h"
#include "common/recordingreporter.h"
#include "common/testfiles.h"

#include <QtCore/QDir>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>

#include <cstdio>

#include <sys/stat.h>

class tst_PhraseBook : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writtenBytes_data();
    void writtenBytes();
    void roundTrip_data();
    void roundTrip();
    void readsPhrasesWhereverTheyAre_data();
    void readsPhrasesWhereverTheyAre();
    void loadAppendsToTheBook();
    void unreadableFileLeavesPhrases_data();
    void unreadableFileLeavesPhrases();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void malformedFileEmptiesBookAndReportsOnce_data();
    void malformedFileEmptiesBookAndReportsOnce();
    void parseErrorNamesLineAndColumn();
    void undecodableDocumentIsRefused_data();
    void undecodableDocumentIsRefused();
    void savingRefusesWhatXmlCannotHold_data();
    void savingRefusesWhatXmlCannotHold();
    void entityBombFailsWithParseError_data();
    void entityBombFailsWithParseError();
    void externalEntitiesAreNeverFetched();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void thousandsOfEntitiesAreRefused();
    void saveFailureKeepsOldFile();
    void saveCannotOpen();
    void saveRefusesTargetsThatAreNotFiles_data();
    void saveRefusesTargetsThatAreNotFiles();
    void displayNameDropsFolders();
    void equalityIgnoresShortcut();

private:
    // Joins the name to the folder without checking that anything exists there, so it also serves
    // for missing files and for files still to be written.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Replacing or destroying this object deletes the folder together with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

using PhraseList = QList<Phrase>;

namespace {

// These two are compared byte for byte in writtenBytes, so a changed line break or DOCTYPE in the
// saved file fails there.
const QByteArray head = "<!DOCTYPE QPH><QPH>\n";
const QByteArray tail = "</QPH>\n";

// Inserts its arguments as raw bytes. A caller that expects escaped output has to pass it escaped,
// and the bare ampersand row depends on nothing being escaped here. An empty definition leaves out
// the whole element, which is also what save is expected to do.
QByteArray phraseBytes(const QByteArray &source, const QByteArray &target,
                       const QByteArray &definition = QByteArray())
{
    QByteArray bytes = "<phrase>\n    <source>" + source + "</source>\n    <target>" + target
        + "</target>\n";
    if (!definition.isEmpty())
        bytes += "    <definition>" + definition + "</definition>\n";
    return bytes + "</phrase>\n";
}

// Joins the fields and the shortcut with bars, so Phrase("s", "t", QString()) gives "s|t||-1". The
// three texts go in with one arg call, then the shortcut takes the marker that is left; a field
// holding a percent sign and a digit would be taken for a marker too.
QString phraseText(const Phrase &p)
{
    return QStringLiteral("%1|%2|%3|%4").arg(p.source, p.target, p.definition).arg(p.shortcut);
}

QStringList phraseTexts(const PhraseList &phrases)
{
    QStringList texts;
    for (const Phrase &p : phrases)
        texts.append(phraseText(p));
    return texts;
}

// The phrases as another, conforming XML reader finds them in a file; "error: ..." when
// it finds the file not well-formed.
QStringList conformingRead(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("error: cannot open")};
    QXmlStreamReader reader(&file);
    QStringList texts;
    Phrase phrase;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"phrase") {
            phrase = Phrase(QString(), QString(), QString(), -1);
        } else if (reader.isStartElement()) {
            QString *field = reader.name() == u"source" ? &phrase.source
                : reader.name() == u"target"            ? &phrase.target
                : reader.name() == u"definition"        ? &phrase.definition
                                                        : nullptr;
            if (field)
                *field = reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"phrase") {
            texts.append(phraseText(phrase));
        }
    }
    if (reader.hasError())
        return {QStringLiteral("error: ") + reader.errorString()};
    return texts;
}

QByteArray utf16le(const QString &text)
{
    return QStringEncoder(QStringConverter::Utf16LE).encode(text);
}

// Entities nested ten deep: a few hundred bytes that expand to ten billion characters.
QByteArray billionLaughs()
{
    QByteArray bytes = "<!DOCTYPE QPH [\n<!ENTITY a0 \"lollollollollollollollollollol\">\n";
    // Entity a1 holds ten references to a0, a2 ten to a1, and so on, so a9 stands for 10 to the
    // power of 9 copies of a0.
    for (int i = 1; i < 10; ++i) {
        bytes += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bytes += "&a" + QByteArray::number(i - 1) + ';';
        bytes += "\">\n";
    }
    return bytes + "]>\n<QPH><phrase><source>&a9;</source><target>t</target></phrase></QPH>\n";
}

// One large entity referenced many times: each level is within any per-entity limit.
QByteArray quadraticBlowup(bool inAttribute)
{
    // 100,000 references of three bytes make about 300 kB of input, yet at 4,000 characters apiece
    // they stand for 400 million characters.
    const QByteArray refs = QByteArray("&a;").repeated(100000);
    QByteArray bytes = "<!DOCTYPE QPH [\n<!ENTITY a \"" + QByteArray(4000, 'x') + "\">\n]>\n<QPH>";
    // The attribute case matters separately: the book ignores attributes, but the parser still has
    // to expand the value before anybody can ignore it.
    if (inAttribute)
        bytes += "<phrase note=\"" + refs + "\"><source>s</source>";
    else
        bytes += "<phrase><source>" + refs + "</source>";
    return bytes + "<target>t</target></phrase></QPH>\n";
}

} // namespace

// Qt Test calls this before a test function, and for data-driven tests before each row. Without a
// new folder per row, the mkdir in unreadableFileLeavesPhrases would fail on its second row
// because the folder would already exist.
void tst_PhraseBook::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_PhraseBook::writtenBytes_data()
{
    QTest::addColumn<PhraseList>("phrases");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty book") << PhraseList() << head + tail;
    QTest::newRow("ampersand, no definition")
        << PhraseList{Phrase("Save & Close", "Speichern", QString())}
        << head + phraseBytes("Save &amp; Close", "Speichern") + tail;
    QTest::newRow("definition and shortcut not written")
        << PhraseList{Phrase("a", "b", "c", 3)} << head + phraseBytes("a", "b", "c") + tail;
    QTest::newRow("escapes in order, once")
        << PhraseList{Phrase("&amp; \"q\" <b> 'a'", "x", QString())}
        << head + phraseBytes("&amp;amp; &quot;q&quot; &lt;b&gt; &apos;a&apos;", "x") + tail;
    QTest::newRow("UTF-8 without byte-order mark")
        << PhraseList{Phrase(QStringLiteral("Größe"), QStringLiteral("\u65e5\u672c"),
                             QStringLiteral("\u2603"))}
        << head + phraseBytes("Gr\xc3\xb6\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac",
                              "\xe2\x98\x83") + tail;
    QTest::newRow("tab and line feed as they are, carriage return as a reference")
        << PhraseList{Phrase("a\tb\nc", "d\re\r\nf", QString()), Phrase("2", "3", QString())}
        << head + phraseBytes("a\tb\nc", "d&#13;e&#13;\nf") + phraseBytes("2", "3") + tail;
}

void tst_PhraseBook::writtenBytes()
{
    QFETCH(PhraseList, phrases);
    QFETCH(QByteArray, bytes);

    PhraseBook book;
    book.phrases = phrases;
    // A name different from the target shows that save writes to its argument and leaves fileName
    // alone.
    book.fileName = QStringLiteral("elsewhere.qph");
    QVERIFY(book.save(path("out.qph")));
    QCOMPARE(readTestFile(path("out.qph")), bytes);
    QCOMPARE(book.fileName, QStringLiteral("elsewhere.qph"));
}

void tst_PhraseBook::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup characters") << QStringLiteral("a \"b\" 'c' <d> & e");
    QTest::newRow("escape already in the text") << QStringLiteral("&amp;&lt;&#65;");
    QTest::newRow("non-ASCII") << QStringLiteral("Stra\u00dfe \u65e5\u672c\u8a9e \U0001F600");
    QTest::newRow("tab and line feed") << QStringLiteral("a\tb\nc");
    QTest::newRow("carriage returns") << QStringLiteral("a\rb\r\nc\r");
    QTest::newRow("outer blanks") << QStringLiteral("  two  ");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("only a tab") << QStringLiteral("\t");
    QTest::newRow("only line breaks") << QStringLiteral("\n\r\n\r");
    QTest::newRow("only a no-break space") << QStringLiteral("\u00a0");
}

void tst_PhraseBook::roundTrip()
{
    QFETCH(QString, text);
    PhraseBook book;
    book.phrases = {Phrase(text, text, text, 2), Phrase(text, QStringLiteral("t"), QString())};
    QVERIFY(book.save(path("book.qph")));

    RecordingReporter reporter;
    PhraseBook read;
    QVERIFY(read.load(path("book.qph")));
    const QStringList expected{phraseText(Phrase(text, text, text, -1)),
                               phraseText(Phrase(text, QStringLiteral("t"), QString()))};
    QCOMPARE(phraseTexts(read.phrases), expected);
    QCOMPARE(reporter.reports.size(), 0);
    // Any reader that follows XML finds the same, line breaks included.
    QCOMPARE(conformingRead(path("book.qph")), expected);
}

void tst_PhraseBook::readsPhrasesWhereverTheyAre_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("any root, XML declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Glossary>"
                      "<phrase><source>s</source><target>t</target></phrase></Glossary>")
        << QStringList{"s|t||-1"};
    QTest::newRow("nested deeper, attributes and other elements ignored")
        << QByteArray("<QPH lang=\"de\"><group><phrase id=\"1\"><source>s</source><note>n</note>"
                      "<target>t</target><definition>d</definition></phrase></group></QPH>")
        << QStringList{"s|t|d|-1"};
    QTest::newRow("missing fields are empty, none carried over")
        << QByteArray("<QPH><phrase><source>s</source><target>t</target><definition>d</definition>"
                      "</phrase><phrase><target>u</target></phrase><phrase/></QPH>")
        << QStringList{"s|t|d|-1", "|u||-1", "|||-1"};
    QTest::newRow("text before a nested element is lost")
        << QByteArray("<QPH><phrase><source>lost<b>bold</b>kept</source><target>t</target>"
                      "</phrase></QPH>")
        << QStringList{"boldkept|t||-1"};
    QTest::newRow("internal entity and character references expand")
        << QByteArray("<!DOCTYPE QPH [<!ENTITY app \"Vernalix\">]><QPH><phrase>"
                      "<source>&app; &#x263a;&amp;</source><target>t</target></phrase></QPH>")
        << QStringList{QStringLiteral("Vernalix \u263a&|t||-1")};
    QTest::newRow("blank between two entity references")
        << QByteArray("<!DOCTYPE QPH [<!ENTITY a \"A\">]><QPH><phrase><source>&a; &a;</source>"
                      "</phrase></QPH>")
        << QStringList{"A A|||-1"};
    QTest::newRow("white space between tags is no text")
        << QByteArray("<QPH>\n  <phrase>\n    <source>s</source>\n    <target>t</target>\n"
                      "  </phrase>\n</QPH>\n")
        << QStringList{"s|t||-1"};
    QTest::newRow("fields of blanks are kept")
        << QByteArray("<QPH>\n  <phrase>\n    <source>  </source>\n    <target>\t</target>\n"
                      "    <definition> \n </definition>\n  </phrase>\n</QPH>\n")
        << QStringList{"  |\t| \n |-1"};
    QTest::newRow("blanks after a nested element are indentation")
        << QByteArray("<QPH><phrase><source>\n  <b>x</b>\n  </source><target><b> </b>\n</target>"
                      "</phrase></QPH>")
        << QStringList{"x| ||-1"};
    QTest::newRow("Latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                    "<QPH><phrase><source>\xe9</source></phrase></QPH>")
                                      << QStringList{QStringLiteral("\u00e9|||-1")};
    QTest::newRow("windows-1252 declared")
        << QByteArray("<?xml version='1.0' encoding='windows-1252'?>\n"
                      "<QPH><phrase><source>\x80 5</source></phrase></QPH>")
        << QStringList{QStringLiteral("\u20ac 5|||-1")};
    QTest::newRow("UTF-8 with a replacement character of its own")
        << QByteArray("<QPH><phrase><source>\xef\xbf\xbd</source></phrase></QPH>")
        << QStringList{QStringLiteral("\ufffd|||-1")};
    const QString document =
        QStringLiteral("<QPH><phrase><source>\u00e9\U0001F600</source></phrase></QPH>");
    const QStringList read{QStringLiteral("\u00e9\U0001F600|||-1")};
    QTest::newRow("UTF-8 with byte-order mark") << "\xef\xbb\xbf" + document.toUtf8() << read;
    QTest::newRow("UTF-16 LE with byte-order mark") << "\xff\xfe" + utf16le(document) << read;
    QTest::newRow("UTF-16 BE with byte-order mark")
        << "\xfe\xff" + QStringEncoder(QStringConverter::Utf16BE).encode(document) << read;
    QTest::newRow("UTF-16 without byte-order mark") << utf16le(document) << read;
    QTest::newRow("UTF-32 with byte-order mark")
        << QByteArray("\xff\xfe\0\0", 4)
            + QStringEncoder(QStringConverter::Utf32LE).encode(document)
        << read;
}

void tst_PhraseBook::readsPhrasesWhereverTheyAre()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, phrases);
    QVERIFY(writeTestFile(path("in.qph"), bytes));

    RecordingReporter reporter;
    PhraseBook book;
    QVERIFY(book.load(path("in.qph")));
    QCOMPARE(phraseTexts(book.phrases), phrases);
    QCOMPARE(reporter.reports.size(), 0);
}

void tst_PhraseBook::loadAppendsToTheBook()
{
    QVERIFY(writeTestFile(path("in.qph"), head + phraseBytes("s", "t") + tail));
    PhraseBook book;
    book.phrases = {Phrase("old", "alt", QString())};
    QVERIFY(book.load(path("in.qph")));
    // The old phrase stays in front: load does not clear the book, so a caller wanting just the
    // file's content has to start with an empty one.
    QCOMPARE(phraseTexts(book.phrases), QStringList({"old|alt||-1", "s|t||-1"}));
    QCOMPARE(book.fileName, path("in.qph"));
}

void tst_PhraseBook::unreadableFileLeavesPhrases_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.qph");
    QTest::newRow("folder") << QStringLiteral("folder.qph");
}

void tst_PhraseBook::unreadableFileLeavesPhrases()
{
    QFETCH(QString, name);
    // A folder exists under the name but cannot be read as a file, which tells a failed open from
    // a failed existence check.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.qph")));
    RecordingReporter reporter;
    PhraseBook book;
    book.phrases = {Phrase("old", "alt", QString())};
    QVERIFY(!book.load(path(name)));
    // The name changes even though the load fails. Unlike a malformed file, one that cannot be
    // opened keeps the phrases and leaves reporting to the caller.
    QCOMPARE(book.fileName, path(name));
    QCOMPARE(book.phrases.size(), 1);
    QCOMPARE(reporter.reports.size(), 0);
}

void tst_PhraseBook::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("output");
    const QByteArray refused =
        "error: It is not a regular file but a pipe, a device or a socket.\nrefused 0 phrases\n";
    QTest::newRow("FIFO") << QStringLiteral("fifo.qph") << refused;
    QTest::newRow("device") << QStringLiteral("/dev/zero") << refused;
    QTest::newRow("link to a device") << QStringLiteral("zero.qph") << refused;
    QTest::newRow("link to a book")
        << QStringLiteral("link.qph") << QByteArray("loaded 1 phrases\n");
}

// In a child: opening a FIFO waits for a writer for ever, and a device never ends.
void tst_PhraseBook::onlyRegularFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, output);
    if (!QFileInfo(QStringLiteral("/dev/zero")).exists())
        QSKIP("no /dev/zero here");
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.qph")).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.qph")));
    QVERIFY(writeTestFile(path("book.qph"), head + phraseBytes("s", "t") + tail));
    QVERIFY(QFile::link(path("book.qph"), path("link.qph")));

    const QString fileName = QDir::isAbsolutePath(name) ? name : path(name);
    const ChildRun child = runTestChild({QStringLiteral("-load-phrase-book"), fileName}, 20000);
    QVERIFY2(child.finished, "the reader blocked or died");
    QCOMPARE(child.output, output);
}

void tst_PhraseBook::malformedFileEmptiesBookAndReportsOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Zero bytes lack a root element, so this is a parse error and not an empty book.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("phrase book\n");
    // One phrase is complete before the input breaks off; it must not survive in the book.
    QTest::newRow("truncated after a phrase")
        << head + phraseBytes("s", "t") + "<phrase>\n    <source>x";
    QTest::newRow("mismatched end tag") << QByteArray("<QPH><phrase></source></QPH>");
    QTest::newRow("bare ampersand") << head + phraseBytes("a & b", "t") + tail;
    QTest::newRow("two roots") << QByteArray("<QPH/><QPH/>");
    QTest::newRow("recursive entity")
        << QByteArray("<!DOCTYPE QPH [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><QPH>&a;</QPH>");
}

void tst_PhraseBook::malformedFileEmptiesBookAndReportsOnce()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(writeTestFile(path("bad.qph"), bytes));

    RecordingReporter reporter;
    PhraseBook book;
    book.phrases = {Phrase("old", "alt", QString())};
    QString error;
    QVERIFY(!book.load(path("bad.qph"), &error));
    QVERIFY(book.phrases.isEmpty());
    QCOMPARE(book.fileName, path("bad.qph"));
    // The reader opens no box: the caller shows the reason.
    QCOMPARE(reporter.reports.size(), 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^Parse error at line \\d+, column \\d+ \\(.+\\)\\.$"))
                 .match(error)
                 .hasMatch(),
             qPrintable(error));
}

void tst_PhraseBook::parseErrorNamesLineAndColumn()
{
    QVERIFY(writeTestFile(path("bad.qph"), "<QPH>\n<phrase>\n</source>\n"));
    PhraseBook book;
    QString error;
    QVERIFY(!book.load(path("bad.qph"), &error));
    QCOMPARE(error, QStringLiteral("Parse error at line 3, column 9 (tag mismatch)."));
}

void tst_PhraseBook::undecodableDocumentIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("Latin-1 without declaration")
        << QByteArray("<QPH><phrase><source>caf\xe9</source></phrase></QPH>")
        << "Parse error at line 1, column 25 (not valid UTF-8).";
    QTest::newRow("broken UTF-8 on the third line")
        << head + "<phrase>\n    <source>a\xc3(</source>\n</phrase>\n" + tail
        << "Parse error at line 3, column 14 (not valid UTF-8).";
    QTest::newRow("after lines ending in CR LF")
        << QByteArray("<!DOCTYPE QPH><QPH>\r\n<phrase>\r\n    <source>a\xc3(</source>"
                      "</phrase></QPH>")
        << "Parse error at line 3, column 14 (not valid UTF-8).";
    QTest::newRow("after lines ending in CR")
        << QByteArray("<!DOCTYPE QPH><QPH>\r<phrase>\r    <source>a\xc3(</source></phrase></QPH>")
        << "Parse error at line 3, column 14 (not valid UTF-8).";
    QTest::newRow("UTF-8 cut short at the end")
        << head + phraseBytes("s", "t") + tail + "\xe2\x98"
        << "Parse error at line 7, column 1 (not valid UTF-8).";
    QTest::newRow("cut short inside the text")
        << QByteArray("<QPH><phrase><source>\xef\xbf" "A</source></phrase></QPH>")
        << "Parse error at line 1, column 22 (not valid UTF-8).";
    QTest::newRow("overlong form")
        << QByteArray("<QPH><phrase><source>\xc0\xaf</source></phrase></QPH>")
        << "Parse error at line 1, column 22 (not valid UTF-8).";
    QTest::newRow("surrogate in UTF-8")
        << QByteArray("<QPH><phrase><source>\xed\xa0\x80</source></phrase></QPH>")
        << "Parse error at line 1, column 22 (not valid UTF-8).";
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"bogus-9\"?>\n<QPH><phrase><source>\xe9"
                      "</source></phrase></QPH>")
        << "Parse error at line 1, column 31 (unknown encoding 'bogus-9').";
    QTest::newRow("declared encoding not kept")
        << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<QPH><phrase><source>caf\xe9"
                      "</source></phrase></QPH>")
        << "Parse error at line 2, column 25 (not valid US-ASCII).";
    QTest::newRow("lone surrogate in UTF-16")
        << "\xff\xfe" + utf16le(QStringLiteral("<QPH><phrase><source>")) + QByteArray("\0\xd8", 2)
            + utf16le(QStringLiteral("</source></phrase></QPH>"))
        << "Parse error at line 1, column 22 (not valid UTF-16LE).";
    QTest::newRow("odd byte at the end of UTF-16")
        << "\xff\xfe" + utf16le(QStringLiteral("<QPH/>\n")) + "x"
        << "Parse error at line 2, column 1 (not valid UTF-16LE).";
}

// Read with replacement characters, the letters would be gone at the next save.
void tst_PhraseBook::undecodableDocumentIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QVERIFY(writeTestFile(path("bad.qph"), bytes));

    PhraseBook book;
    book.phrases = {Phrase("old", "alt", QString())};
    QString reason;
    QVERIFY(!book.load(path("bad.qph"), &reason));
    QCOMPARE(reason, error);
    QVERIFY(book.phrases.isEmpty());
}

void tst_PhraseBook::savingRefusesWhatXmlCannotHold_data()
{
    QTest::addColumn<int>("field"); // source, target, definition
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: saved, and read back equal

    const auto refused = [](const char *field, const QString &source, const char *code) {
        return QStringLiteral("The %1 of phrase 2 ('%2') holds the character U+%3, which a phrase "
                              "book cannot hold.")
            .arg(QLatin1String(field), source, QLatin1String(code));
    };
    const auto around = [](char16_t c) {
        return QLatin1Char('a') + QString(QChar(c)) + QLatin1Char('b');
    };
    const QString shown = around(u'\uFFFD');
    QTest::newRow("U+FFFE") << 0 << around(0xFFFE) << refused("source", shown, "FFFE");
    QTest::newRow("U+FFFF") << 1 << around(0xFFFF) << refused("translation", "s", "FFFF");
    QTest::newRow("lone high surrogate") << 2 << around(0xD800) << refused("definition", "s", "D800");
    QTest::newRow("lone low surrogate") << 0 << around(0xDC00) << refused("source", shown, "DC00");
    QTest::newRow("halves of a pair swapped")
        << 1 << QString(u'a') + QChar(0xDE00) + QChar(0xD83D) << refused("translation", "s", "DE00");
    QTest::newRow("high surrogate at the end")
        << 2 << QStringLiteral("ab") + QChar(0xD83D) << refused("definition", "s", "D83D");
    QTest::newRow("NUL") << 0 << around(0) << refused("source", shown, "0000");
    QTest::newRow("U+0001") << 1 << around(0x01) << refused("translation", "s", "0001");
    QTest::newRow("bell") << 2 << around(0x07) << refused("definition", "s", "0007");
    QTest::newRow("backspace") << 0 << around(0x08) << refused("source", shown, "0008");
    QTest::newRow("vertical tab") << 1 << around(0x0B) << refused("translation", "s", "000B");
    QTest::newRow("form feed") << 2 << around(0x0C) << refused("definition", "s", "000C");
    QTest::newRow("U+001F") << 0 << around(0x1F) << refused("source", shown, "001F");

    QTest::newRow("tab") << 0 << QStringLiteral("a\tb") << QString();
    QTest::newRow("line feed") << 1 << QStringLiteral("a\nb") << QString();
    QTest::newRow("carriage return") << 2 << QStringLiteral("a\rb") << QString();
    QTest::newRow("CR LF") << 0 << QStringLiteral("a\r\nb\r") << QString();
    QTest::newRow("delete and C1 controls")
        << 1 << QStringLiteral("a\x7f\u0080\u0085b") << QString();
    QTest::newRow("U+FFFD and private use") << 2 << QStringLiteral("\ufffd\ue000") << QString();
    QTest::newRow("characters beyond the BMP")
        << 0 << QStringLiteral("\U0001F600\U0010FFFF") << QString();
}

// A book the reader refuses loses every phrase: what it would refuse is never written,
// and the old file stays.
void tst_PhraseBook::savingRefusesWhatXmlCannotHold()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QByteArray old = head + phraseBytes("old", "alt") + tail;
    QVERIFY(writeTestFile(path("book.qph"), old));
    Phrase phrase("s", "t", "d");
    QString *const fields[] = {&phrase.source, &phrase.target, &phrase.definition};
    *fields[field] = text;
    PhraseBook book;
    book.phrases = {Phrase("fine", "gut", QString()), phrase};

    QString error;
    const bool saved = book.save(path("book.qph"), &error);
    QCOMPARE(error, reason);
    if (!reason.isEmpty()) {
        QVERIFY(!saved);
        QCOMPARE(readTestFile(path("book.qph")), old);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"book.qph"});
        return;
    }
    QVERIFY(saved);
    PhraseBook read;
    QVERIFY(read.load(path("book.qph"), &error));
    QCOMPARE(phraseTexts(read.phrases), phraseTexts(book.phrases));
    QCOMPARE(conformingRead(path("book.qph")), phraseTexts(book.phrases));
}

void tst_PhraseBook::entityBombFailsWithParseError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nested entities") << billionLaughs();
    QTest::newRow("large entity repeated in text") << quadraticBlowup(false);
    QTest::newRow("large entity repeated in an attribute") << quadraticBlowup(true);
    // The expansion happens inside the declarations, and the root element holds no reference. A
    // limit applied to element content alone would miss it. Declaring x again and again is legal
    // XML.
    QTest::newRow("parameter entity repeated in the declarations")
        << "<!DOCTYPE QPH [\n<!ENTITY % p \"<!ENTITY x '" + QByteArray(4000, 'y') + "'>\">\n"
               + QByteArray("%p;").repeated(100000) + "\n]>\n<QPH/>\n";
}

void tst_PhraseBook::entityBombFailsWithParseError()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(writeTestFile(path("bomb.qph"), bytes));

    PhraseBook book;
    QString text;
    QVERIFY(!book.load(path("bomb.qph"), &text));
    QVERIFY(book.phrases.isEmpty());
    QVERIFY2(text.startsWith(QLatin1String("Parse error at line ")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("expand")), qPrintable(text));
}

void tst_PhraseBook::externalEntitiesAreNeverFetched()
{
    QVERIFY(writeTestFile(path("secret.txt"), "SECRET"));
    QVERIFY(writeTestFile(path("secret.dtd"), "<!ENTITY leak \"SECRET\">\n"));
    const QByteArray url = QUrl::fromLocalFile(path("secret.txt")).toEncoded();
    // Covers an absolute URL, a relative name, a parameter entity and an external subset that
    // declares "leak". Reading the text files would put SECRET between the brackets or among the
    // declarations; the brackets make it visible that the references left nothing behind.
    QVERIFY(writeTestFile(path("ext.qph"),
                          "<!DOCTYPE QPH SYSTEM \"secret.dtd\" [\n"
                          "<!ENTITY abs SYSTEM \"" + url + "\">\n"
                          "<!ENTITY rel SYSTEM \"secret.txt\">\n"
                          "<!ENTITY % pe SYSTEM \"secret.txt\">\n%pe;\n]>\n"
                          "<QPH><phrase><source>[&abs;&rel;&leak;]</source><target>t</target>"
                          "</phrase></QPH>\n"));
    RecordingReporter reporter;
    PhraseBook book;
    // Skipped, not fetched: the references read as nothing.
    QVERIFY(book.load(path("ext.qph")));
    QCOMPARE(phraseTexts(book.phrases), QStringList{"[]|t||-1"});
    QCOMPARE(reporter.reports.size(), 0);
}

void tst_PhraseBook::deepNestingIsRefused_data()
{
    QTest::addColumn<int>("levels"); // of elements, the root counted
    QTest::addColumn<QByteArray>("prolog");
    QTest::addColumn<bool>("loads");
    QTest::newRow("at the bound") << MaxXmlNesting << QByteArray("<!DOCTYPE QPH>") << true;
    QTest::newRow("one level deeper") << MaxXmlNesting + 1 << QByteArray("<!DOCTYPE QPH>") << false;
    QTest::newRow("100,000 levels") << 100000 << QByteArray("<!DOCTYPE QPH>") << false;
    // A declared entity makes the expansion budget read the elements too.
    QTest::newRow("100,000 levels after an entity declaration")
        << 100000 << QByteArray("<!DOCTYPE QPH [<!ENTITY e \"x\">]>") << false;
}

// In a child with a normal stack: Qt's reader recurses once per open element.
void tst_PhraseBook::deepNestingIsRefused()
{
    QFETCH(int, levels);
    QFETCH(QByteArray, prolog);
    QFETCH(bool, loads);
    const int inner = levels - 1;
    const QByteArray document = prolog + "<QPH>" + phraseBytes("s", "t") + QByteArray("<a>").repeated(inner)
        + "x" + QByteArray("</a>").repeated(inner) + tail;
    const QString name = path(QStringLiteral("deep.qph"));
    QVERIFY(writeTestFile(name, document));

    const ChildRun child = runTestChild({QStringLiteral("-load-phrase-book"), name});
    QVERIFY2(child.finished, child.output.constData());
    QCOMPARE(child.exitCode, 0);
    if (loads) {
        QCOMPARE(child.output, QByteArray("loaded 1 phrases\n"));
    } else {
        // Stopped at the start tag one level too deep, before the reader went further.
        QCOMPARE(child.output, "error: Parse error at line 5, column 3000 ("
                                   + XmlNesting::errorText().toLatin1() + ").\nrefused 0 phrases\n");
    }
}

// 20,000 entities each naming the one before: half a megabyte that Qt's reader took
// minutes over, comparing every declaration with those before it.
void tst_PhraseBook::thousandsOfEntitiesAreRefused()
{
    QByteArray document = "<!DOCTYPE QPH [<!ENTITY e0 \"x\">";
    const int depth = 20000;
    for (int i = 1; i < depth; ++i)
        document += "<!ENTITY e" + QByteArray::number(i) + " \"&e" + QByteArray::number(i - 1) + ";\">";
    document += "]><QPH>" + phraseBytes("&e" + QByteArray::number(depth - 1) + ";", "t") + tail;
    const QString name = path(QStringLiteral("entities.qph"));
    QVERIFY(writeTestFile(name, document));

    const ChildRun child = runTestChild({QStringLiteral("-load-phrase-book"), name}, 30000);
    QVERIFY2(child.finished, child.output.constData());
    QVERIFY2(child.output.contains("(more than 1000 entities declared).\nrefused 0 phrases\n"),
             child.output.constData());
}

void tst_PhraseBook::saveFailureKeepsOldFile()
{
    const QByteArray old = head + phraseBytes("old", "alt") + tail;
    QVERIFY(writeTestFile(path("book.qph"), old));
    PhraseBook book;
    for (int i = 0; i < 2000; ++i)
        book.phrases.append(Phrase(QString::number(i), QString(40, QLatin1Char('x')), QString()));

    bool saved_ok = true;
    QString error;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        saved_ok = book.save(path("book.qph"), &error);
    }

    QVERIFY(!saved_ok);
    QVERIFY2(error.startsWith(QLatin1String("Writing the file failed: ")), qPrintable(error));
    QCOMPARE(readTestFile(path("book.qph")), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"book.qph"});
}

void tst_PhraseBook::saveCannotOpen()
{
    QVERIFY(writeTestFile(path("file"), "x"));
    PhraseBook book;
    QString error;
    QVERIFY(!book.save(path("file/book.qph"), &error));
    QVERIFY2(error.startsWith(QLatin1String("The file cannot be written: ")), qPrintable(error));
    QCOMPARE(readTestFile(path("file")), QByteArray("x"));
}

void tst_PhraseBook::saveRefusesTargetsThatAreNotFiles_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("pipe") << QByteArray("pipe");
    QTest::newRow("device") << QByteArray("device");
}

// The save would put a regular file in the place of the pipe or the device.
void tst_PhraseBook::saveRefusesTargetsThatAreNotFiles()
{
    QFETCH(QByteArray, kind);
    const QString name = path("special.qph");
    if (!makeSpecialFile(name, kind))
        QSKIP("The system does not let the test make one here.");
    PhraseBook book;
    book.phrases.append(Phrase("a", "b", QString()));
    QString error;
    QVERIFY(!book.save(name, &error));
    QVERIFY2(error.contains(QLatin1String("not a regular file")), qPrintable(error));
    QVERIFY(QFileInfo::exists(name));
    QVERIFY(!QFileInfo(name).isFile());
}

void tst_PhraseBook::displayNameDropsFolders()
{
    PhraseBook book;
    book.fileName = QStringLiteral("/some/folder/glossary.qph");
    QCOMPARE(book.displayName(), QStringLiteral("glossary.qph"));
    QString error;
    QVERIFY(!book.load(QStringLiteral("/no/such/dir/other.qph"), &error));
    QCOMPARE(error, QStringLiteral("The file does not exist."));
    QCOMPARE(book.displayName(), QStringLiteral("other.qph"));
    QVERIFY(!book.load(m_dir->path(), &error));
    QCOMPARE(error, QStringLiteral("It is a folder, not a file."));
}

void tst_PhraseBook::equalityIgnoresShortcut()
{
    QVERIFY(Phrase("a", "b", "c", 1) == Phrase("a", "b", "c", -1));
    // Equality compares text exactly, letter case included, in each of the three fields.
    QVERIFY(Phrase("a", "b", "c") != Phrase("a", "b", "C"));
    QVERIFY(Phrase("a", "b", "c") != Phrase("a", "B", "c"));
    QVERIFY(Phrase("a", "b", "c") != Phrase("A", "b", "c"));
}

// Loads the named book and says how it went, reports first.
static int loadPhraseBookChild(const char *fileName)
{
    RecordingReporter reporter;
    PhraseBook book;
    QString error;
    const bool ok = book.load(QString::fromLocal8Bit(fileName), &error);
    for (const RecordingReporter::Report &report : std::as_const(reporter.reports))
        std::printf("information: %s\n", qPrintable(report.text));
    if (!error.isEmpty())
        std::printf("error: %s\n", qPrintable(error));
    std::printf("%s %d phrases\n", ok ? "loaded" : "refused", int(book.phrases.size()));
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "-load-phrase-book") == 0)
        return loadPhraseBookChild(argv[2]);
    tst_PhraseBook test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_phrasebook.moc"
