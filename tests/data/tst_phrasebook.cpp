/*
 * Checks how phrase book files are read and written, comparing bytes on disk, phrase lists and
 * error reports. A test writes a file or fills a book inside a temporary folder, calls load or
 * save, and compares what comes back. Two flat forms make this possible: phraseBytes builds the
 * expected file content, and phraseText turns a phrase into one line of text. Where reports are
 * counted, a RecordingReporter is constructed before load runs, because the book is not handed
 * one. Since init replaces the folder before a test or data row starts, file names can be reused
 * freely.
 */
#include "data/phrasebook.h"

#include "common/filesizelimit.h"
#include "common/recordingreporter.h"
#include "common/testfiles.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>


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
    void malformedFileEmptiesBookAndReportsOnce_data();
    void malformedFileEmptiesBookAndReportsOnce();
    void parseErrorNamesLineAndColumn();
    void entityBombFailsWithParseError_data();
    void entityBombFailsWithParseError();
    void externalEntitiesAreNeverFetched();
    void saveFailureKeepsOldFile();
    void saveCannotOpen();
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
    // The file has no place for the shortcut 3, which is why roundTrip expects -1 after reading.
    QTest::newRow("definition and shortcut not written")
        << PhraseList{Phrase("a", "b", "c", 3)} << head + phraseBytes("a", "b", "c") + tail;
    // The ampersand has to be replaced before the other characters. Done last, it would turn the
    // "&lt;" just made from "<" into "&amp;lt;".
    QTest::newRow("escapes in order, once")
        << PhraseList{Phrase("&amp; \"q\" <b> 'a'", "x", QString())}
        << head + phraseBytes("&amp;amp; &quot;q&quot; &lt;b&gt; &apos;a&apos;", "x") + tail;
    // The literal is split before the "e" because a hex escape takes in as many hex digits as
    // follow; unsplit, "\x9fe" would be read as one oversized character.
    QTest::newRow("UTF-8 without byte-order mark")
        << PhraseList{Phrase(QStringLiteral("Größe"), QStringLiteral("\u65e5\u672c"),
                             QStringLiteral("\u2603"))}
        << head + phraseBytes("Gr\xc3\xb6\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac",
                              "\xe2\x98\x83") + tail;
    // The bell character is not allowed in XML 1.0, yet it is expected in the file unchanged. Bare
    // line feeds mean the file must not be written with platform line endings.
    QTest::newRow("control characters as they are, bare line feeds")
        << PhraseList{Phrase("a\tb\nc", "d\ae", QString()), Phrase("2", "3", QString())}
        << head + phraseBytes("a\tb\nc", "d\ae") + phraseBytes("2", "3") + tail;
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
    // Must come back letter for letter. Missing escapes on writing, or unescaping twice on
    // reading, would turn it into "&<A".
    QTest::newRow("escape already in the text") << QStringLiteral("&amp;&lt;&#65;");
    QTest::newRow("non-ASCII") << QStringLiteral("Stra\u00dfe \u65e5\u672c\u8a9e \U0001F600");
    QTest::newRow("tab, line feed and bell") << QStringLiteral("a\tb\nc\ad");
    QTest::newRow("outer blanks") << QStringLiteral("  two  ");
}

void tst_PhraseBook::roundTrip()
{
    QFETCH(QString, text);
    PhraseBook book;
    // The first phrase carries a definition and a shortcut, the second neither, so the optional
    // element is covered both present and absent. The shortcut 2 is lost on the way and reads back
    // as -1.
    book.phrases = {Phrase(text, text, text, 2), Phrase(text, QStringLiteral("t"), QString())};
    QVERIFY(book.save(path("book.qph")));

    RecordingReporter reporter;
    PhraseBook read;
    QVERIFY(read.load(path("book.qph")));
    QCOMPARE(phraseTexts(read.phrases),
             QStringList({phraseText(Phrase(text, text, text, -1)),
                          phraseText(Phrase(text, QStringLiteral("t"), QString()))}));
    QCOMPARE(reporter.reports.size(), 0);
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
    // Fields must be cleared when a phrase starts: otherwise the second phrase would inherit "s"
    // and "d" from the first. The empty element at the end still counts as a phrase.
    QTest::newRow("missing fields are empty, none carried over")
        << QByteArray("<QPH><phrase><source>s</source><target>t</target><definition>d</definition>"
                      "</phrase><phrase><target>u</target></phrase><phrase/></QPH>")
        << QStringList{"s|t|d|-1", "|u||-1", "|||-1"};
    // The start tag of the inner element drops the text collected so far, while its end tag does
    // not. So "lost" goes, and "bold" and "kept" run together.
    QTest::newRow("text before a nested element is lost")
        << QByteArray("<QPH><phrase><source>lost<b>bold</b>kept</source><target>t</target>"
                      "</phrase></QPH>")
        << QStringList{"boldkept|t||-1"};
    QTest::newRow("internal entity and character references expand")
        << QByteArray("<!DOCTYPE QPH [<!ENTITY app \"Vernalix\">]><QPH><phrase>"
                      "<source>&app; &#x263a;&amp;</source><target>t</target></phrase></QPH>")
        << QStringList{QStringLiteral("Vernalix \u263a&|t||-1")};
    // A parser may deliver this blank as a piece of text of its own, so blank pieces cannot simply
    // be thrown away.
    QTest::newRow("blank between two entity references")
        << QByteArray("<!DOCTYPE QPH [<!ENTITY a \"A\">]><QPH><phrase><source>&a; &a;</source>"
                      "</phrase></QPH>")
        << QStringList{"A A|||-1"};
    QTest::newRow("white space between tags is no text")
        << QByteArray("<QPH>\n  <phrase>\n    <source>s</source>\n    <target>t</target>\n"
                      "  </phrase>\n</QPH>\n")
        << QStringList{"s|t||-1"};
    // The byte e9 followed by "<" is not valid UTF-8, so this row passes only when the declared
    // encoding is followed.
    QTest::newRow("Latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                    "<QPH><phrase><source>\xe9</source></phrase></QPH>")
                                      << QStringList{QStringLiteral("\u00e9|||-1")};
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
    // This phrase was there before the load and must vanish as well, so a parse error empties the
    // whole book and not just the part read from the file.
    book.phrases = {Phrase("old", "alt", QString())};
    QVERIFY(!book.load(path("bad.qph")));
    QVERIFY(book.phrases.isEmpty());
    QCOMPARE(book.fileName, path("bad.qph"));
    QCOMPARE(reporter.reports.size(), 1);
    const RecordingReporter::Report report = reporter.reports.first();
    QCOMPARE(report.parent, nullptr);
    QCOMPARE(report.title, QStringLiteral("Vernalix"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Parse error at line \\d+, column \\d+ \\(.+\\)\\.$"))
                 .match(report.text)
                 .hasMatch(),
             qPrintable(report.text));
}

void tst_PhraseBook::parseErrorNamesLineAndColumn()
{
    // The third line, "</source>", is nine characters long, so column 9 is its closing bracket
    // counted from 1.
    QVERIFY(writeTestFile(path("bad.qph"), "<QPH>\n<phrase>\n</source>\n"));
    RecordingReporter reporter;
    PhraseBook book;
    QVERIFY(!book.load(path("bad.qph")));
    QCOMPARE(reporter.reports.size(), 1);
    QCOMPARE(reporter.reports.first().text,
             QStringLiteral("Parse error at line 3, column 9 (tag mismatch)."));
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

    RecordingReporter reporter;
    PhraseBook book;
    QVERIFY(!book.load(path("bomb.qph")));
    QVERIFY(book.phrases.isEmpty());
    QCOMPARE(reporter.reports.size(), 1);
    const QString text = reporter.reports.first().text;
    QVERIFY2(text.startsWith(QLatin1String("Parse error at line ")), qPrintable(text));
    // Asks for the expansion message, since a plain syntax error in the generated input would
    // otherwise pass as well.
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

void tst_PhraseBook::saveFailureKeepsOldFile()
{
    const QByteArray old = head + phraseBytes("old", "alt") + tail;
    QVERIFY(writeTestFile(path("book.qph"), old));
    PhraseBook book;
    // A phrase takes more than 100 bytes in the file, so the book comes to over 200,000 bytes, far
    // past the 4096 set below.
    for (int i = 0; i < 2000; ++i)
        book.phrases.append(Phrase(QString::number(i), QString(40, QLatin1Char('x')), QString()));

    bool saved_ok = true;
    {
        // The limit lives in its own block so that it surrounds the save alone; the comparisons
        // and any test output come after it.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        saved_ok = book.save(path("book.qph"));
    }

    QVERIFY(!saved_ok);
    QCOMPARE(readTestFile(path("book.qph")), old);
    // The old file must also be alone in the folder, so a failed save may not leave a temporary
    // file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"book.qph"});
}

void tst_PhraseBook::saveCannotOpen()
{
    // A regular file stands where the path needs a folder, so opening fails whatever rights the
    // user running the tests has.
    QVERIFY(writeTestFile(path("file"), "x"));
    PhraseBook book;
    QVERIFY(!book.save(path("file/book.qph")));
    QCOMPARE(readTestFile(path("file")), QByteArray("x"));
}

void tst_PhraseBook::displayNameDropsFolders()
{
    PhraseBook book;
    book.fileName = QStringLiteral("/some/folder/glossary.qph");
    QCOMPARE(book.displayName(), QStringLiteral("glossary.qph"));
    // The load fails, but the display name follows the new fileName all the same.
    QVERIFY(!book.load(QStringLiteral("/no/such/dir/other.qph")));
    QCOMPARE(book.displayName(), QStringLiteral("other.qph"));
}

void tst_PhraseBook::equalityIgnoresShortcut()
{
    QVERIFY(Phrase("a", "b", "c", 1) == Phrase("a", "b", "c", -1));
    // Equality compares text exactly, letter case included, in each of the three fields.
    QVERIFY(Phrase("a", "b", "c") != Phrase("a", "b", "C"));
    QVERIFY(Phrase("a", "b", "c") != Phrase("a", "B", "c"));
    QVERIFY(Phrase("a", "b", "c") != Phrase("A", "b", "c"));
}

QTEST_GUILESS_MAIN(tst_PhraseBook)
#include "tst_phrasebook.moc"
