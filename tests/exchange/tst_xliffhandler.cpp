#include "exchange/exchangetesthelpers.h"

#include "common/recordingreporter.h"
#include "exchange/xliffhandler.h"
#include "common/childprocess.h"
#include "common/testfiles.h"

#include "data/reporter.h"
#include "data/translationstore.h"
#include "data/xmlnesting.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

// xliff() uses the 1.1 namespace unless told otherwise; the namespace test is what covers 1.2.
const QByteArray ns11 = "urn:oasis:names:tc:xliff:document:1.1";
const QByteArray ns12 = "urn:oasis:names:tc:xliff:document:1.2";

bool read(const QByteArray &document, TranslationStore *store)
{
    // The buffer has to be open for reading before readXliff() gets it, and it lives on the stack,
    // so it is gone once the result is returned.
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    return readXliff(&buffer, store);
}

// A document with one file element and one domain group around the given units.
QByteArray xliff(const QByteArray &units, const QByteArray &ns = ns11,
                 const QByteArray &prolog = QByteArray())
{
    return prolog + "<xliff version=\"1.2\" xmlns=\"" + ns + "\">"
           "<file original=\"f.cpp\" datatype=\"cpp\" source-language=\"en\" target-language=\"de\"><body>"
           "<group restype=\"x-gettext-domain\" resname=\"Ctx\">" + units + "</group></body></file></xliff>";
}

QByteArray unit(const QByteArray &source, const QByteArray &extra = QByteArray())
{
    // The extra markup lands after the target, as a sibling of source and target. Attributes on
    // the unit or its source cannot be set here, so tests that need them write out the trans-unit
    // themselves.
    return "<trans-unit id=\"1\"><source>" + source + "</source><target state=\"final\">T</target>"
           + extra + "</trans-unit>";
}

// The only message of a store read from a document, or a default entry.
TranslationEntry single(const QByteArray &document)
{
    TranslationStore store;
    // The size check also protects firstKey(), which must not be called on an empty map. Two
    // entries count as a failure too, so a test that expects several units to merge fails its
    // comparisons if they stay apart.
    if (!read(document, &store) || store.entries.size() != 1)
        return TranslationEntry();
    // The entry is itself the key of the map, so its translations, type and line number are read
    // from the key.
    return store.entries.firstKey();
}

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// Prints each report as one line of the form parent|title|message, which the parent process
// matches with a regular expression. Changing the format means changing that expression as well.
class PrintingReporter final : public Reporter
{
public:
    void information(QWidget *parent, const QString &title, const QString &message) override
    {
        printf("%s|%s|%s\n", parent ? "parent" : "no parent", qPrintable(title),
               qPrintable(message));
    }
};

} // namespace

class TestXliffHandler : public QObject
{
    Q_OBJECT

private slots:
    void onlyXliffNamespacesAreRead_data();
    void onlyXliffNamespacesAreRead();
    void whiteSpaceIsFoldedUnlessPreserved_data();
    void whiteSpaceIsFoldedUnlessPreserved();
    void placeholdersGiveTheirCharacters_data();
    void placeholdersGiveTheirCharacters();
    void typesFollowTranslateAndState();
    void lineNumbersAreRead_data();
    void lineNumbersAreRead();
    void pluralGroupBecomesOneEntry();
    void laterEqualKeyReplacesTheFirst();
    void languageComesFromTheFileElement();
    void textsAreKeptAsUtf8();
    void textsSurviveSavingAsTrs();
    void writerOutputReadsBack();
    void externalEntitiesAreNotFetched();
    void entityExpansionIsLimited();
    void errorTextKeepsLatin1Characters();
    void errorsGoToTheReporterUnderAGuiApplication();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
};

void TestXliffHandler::onlyXliffNamespacesAreRead_data()
{
    QTest::addColumn<QByteArray>("ns");
    QTest::addColumn<bool>("ok");
    QTest::newRow("1.1") << ns11 << true;
    QTest::newRow("1.2") << ns12 << true;
    // The empty value marks the row for which the test writes its own document, because xliff()
    // always puts in an xmlns attribute.
    QTest::newRow("none") << QByteArray() << false;
    QTest::newRow("other") << QByteArray("urn:example") << false;
}

void TestXliffHandler::onlyXliffNamespacesAreRead()
{
    QFETCH(QByteArray, ns);
    QFETCH(bool, ok);
    TranslationStore store;
    RecordingReporter reporter;
    const QByteArray document = ns.isEmpty()
        ? QByteArray("<xliff><file><body/></file></xliff>")
        : xliff(unit("S"), ns);
    QCOMPARE(read(document, &store), ok);
    // A refused document must leave the store empty and cause exactly one report; an accepted one
    // gives the single unit and no report.
    QCOMPARE(store.entries.size(), ok ? 1 : 0);
    QCOMPARE(reporter.reports.size(), ok ? 0 : 1);
    if (!ok) {
        // The column is left open because it depends on where the reader stops. The reason in
        // parentheses must be present and must not contain a closing parenthesis itself.
        const QRegularExpression expected(QStringLiteral(
            "^Parse error at line 1, column \\d+ \\([^)]+\\)\\.$"));
        const QString error = reporter.reports.first().text;
        QVERIFY2(expected.match(error).hasMatch(), qPrintable(error));
        QCOMPARE(reporter.reports.first().title, QStringLiteral("Vernalix"));
        QVERIFY(!reporter.reports.first().parent);
    }
}

void TestXliffHandler::whiteSpaceIsFoldedUnlessPreserved_data()
{
    QTest::addColumn<QByteArray>("units");
    QTest::addColumn<QString>("source");
    QTest::newRow("double blank") << unit("a  b") << "a b";
    // Folding shortens a run of blanks to one blank but does not trim, so one blank stays at each
    // end.
    QTest::newRow("blanks at both ends") << unit("  a  ") << " a ";
    QTest::newRow("line break") << unit("a\n\tb") << "a b";
    // The character with code 0 is dropped without ending the run: blank, code 0, blank still
    // gives one blank, not two.
    QTest::newRow("code 0 inside a run") << unit("a &#x0; b") << "a b";
    QTest::newRow("preserved on the element")
        << QByteArray("<trans-unit id=\"1\"><source xml:space=\"preserve\">a  \n\tb </source></trans-unit>")
        << "a  \n\tb ";
    QTest::newRow("preserved on an ancestor")
        << QByteArray("<trans-unit id=\"1\" xml:space=\"preserve\"><source>a  b</source></trans-unit>")
        << "a  b";
    // The nearest xml:space wins, so a source can switch folding back on inside a unit that
    // preserves its blanks.
    QTest::newRow("default inside preserve")
        << QByteArray("<trans-unit id=\"1\" xml:space=\"preserve\"><source xml:space=\"default\">a  b</source></trans-unit>")
        << "a b";
    // The attribute has the same local name but belongs to urn:o, so it must not switch folding
    // off.
    QTest::newRow("space of another namespace")
        << QByteArray("<trans-unit id=\"1\" xmlns:o=\"urn:o\"><source o:space=\"preserve\">a  b</source></trans-unit>")
        << "a b";
}

void TestXliffHandler::whiteSpaceIsFoldedUnlessPreserved()
{
    QFETCH(QByteArray, units);
    QFETCH(QString, source);
    QCOMPARE(text(single(xliff(units)).sourceText), source);
}

void TestXliffHandler::placeholdersGiveTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("source");
    // The x and y around the placeholder show that the text on both sides is kept and that nothing
    // is added or lost at its edges.
    const auto ph = [](const char *content) {
        return QByteArray("x<ph id=\"ph1\" ctype=\"x-ch-any\">") + content + "</ph>y";
    };
    QTest::newRow("line feed") << ph("\\n") << "x\ny";
    // The order of the letters matters: the letter at index i stands for character code 7 + i. So
    // a gives 7, n at index 3 gives 10, the line feed, and r at index 6 gives 13.
    const char letters[] = "abtnvfr";
    for (int i = 0; i < 7; ++i) {
        const char escape[] = { '\\', letters[i], '\0' };
        QTest::addRow("letter %c", letters[i]) << ph(escape)
                                               << QStringLiteral("x%1y").arg(QChar(7 + i));
    }
    QTest::newRow("hex code") << ph("\\x01\\x1F") << "x\x01\x1fy";
    QTest::newRow("backslash itself") << ph("\\\\") << "x\\y";
    QTest::newRow("other letter") << ph("\\q") << "xqy";
    // A backslash before a character that forms no known escape is dropped and the character
    // stays, here one that takes three bytes in UTF-8.
    QTest::newRow("character above latin-1") << ph("\\\xe1\x88\xb4") << QString::fromUtf8("x\xe1\x88\xb4y");
    QTest::newRow("backslash at the end") << ph("a\\") << "xa\\y";
    // A hex escape needs two digits. With only one before the end, or with a non-digit as in the
    // next row, the backslash and the x stay in the text as they are.
    QTest::newRow("short hex at the end") << ph("\\x4") << "x\\x4y";
    QTest::newRow("not hex") << ph("\\xZ1") << "x\\xZ1y";
    QTest::newRow("code 0 dropped") << ph("\\x00") << "xy";
    // The references resolve to x and 1, so the content becomes \x41, which is the letter A. The
    // escape must therefore be decoded from the joined text, not piece by piece as the parser
    // delivers it.
    QTest::newRow("escape split by references") << ph("\\&#x78;4&#x31;") << "xAy";
    // Blanks inside a placeholder are not folded, although the same two blanks directly in the
    // source would become one.
    QTest::newRow("whitespace kept") << ph("  ") << "x  y";
}

void TestXliffHandler::placeholdersGiveTheirCharacters()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, source);
    QCOMPARE(text(single(xliff(unit(content))).sourceText), source);
}

void TestXliffHandler::typesFollowTranslateAndState()
{
    TranslationStore store;
    // The first unit has no state and is obsolete because of translate="no". Of the other three
    // only "final" gives a finished entry; "translated" still counts as unfinished.
    QVERIFY(read(xliff("<trans-unit id=\"1\" translate=\"no\"><source>a</source><target>x</target></trans-unit>"
                       "<trans-unit id=\"2\"><source>b</source><target state=\"final\">x</target></trans-unit>"
                       "<trans-unit id=\"3\"><source>c</source><target state=\"new\">x</target></trans-unit>"
                       "<trans-unit id=\"4\"><source>d</source><target state=\"translated\">x</target></trans-unit>"),
                 &store));
    QList<int> types;
    for (const TranslationEntry &e : store.messages())
        types.append(e.type);
    QCOMPARE(types, QList<int>({ TranslationEntry::Obsolete, TranslationEntry::Finished,
                                 TranslationEntry::Unfinished, TranslationEntry::Unfinished }));
    QCOMPARE(single(xliff(unit("S"))).fileName, QStringLiteral("f.cpp"));
}

void TestXliffHandler::lineNumbersAreRead_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("line");
    QTest::newRow("with blanks") << QByteArray(" 42 ") << 42;
    QTest::newRow("not a number") << QByteArray("abc") << -1;
}

void TestXliffHandler::lineNumbersAreRead()
{
    QFETCH(QByteArray, number);
    QFETCH(int, line);
    const QByteArray location = "<context-group purpose=\"location\"><context context-type=\"linenumber\">"
                                + number + "</context></context-group>";
    QCOMPARE(single(xliff(unit("S", location))).lineNumber, line);
    // A unit without any location gives the same -1 as a number that cannot be parsed.
    QCOMPARE(single(xliff(unit("S"))).lineNumber, -1);
}

void TestXliffHandler::pluralGroupBecomesOneEntry()
{
    // The location and the note belong to the group, not to one unit, and must reach the merged
    // entry. The three units share one source, and their targets become the translations in
    // document order.
    const TranslationEntry e = single(xliff(
        "<group restype=\"x-gettext-plurals\">"
        "<context-group purpose=\"location\"><context context-type=\"linenumber\">7</context></context-group>"
        "<note>count</note>"
        "<trans-unit id=\"5[0]\"><source>%n</source><target state=\"final\">one</target></trans-unit>"
        "<trans-unit id=\"5[1]\"><source>%n</source><target state=\"final\">few</target></trans-unit>"
        "<trans-unit id=\"5[2]\"><source>%n</source><target state=\"final\">many</target></trans-unit>"
        "</group>"));
    QVERIFY(e.plural);
    QCOMPARE(e.context, QByteArray("Ctx"));
    QCOMPARE(e.sourceText, QByteArray("%n"));
    QCOMPARE(e.comment, QByteArray("count"));
    QCOMPARE(e.lineNumber, 7);
    QCOMPARE(e.translations, QStringList({ "one", "few", "many" }));
}

void TestXliffHandler::laterEqualKeyReplacesTheFirst()
{
    TranslationStore store;
    QVERIFY(read(xliff("<trans-unit id=\"1\"><source>a</source><target>first</target></trans-unit>"
                       "<trans-unit id=\"2\"><source>b</source><target>other</target></trans-unit>"
                       "<trans-unit id=\"3\"><source>a</source><target>second</target></trans-unit>"),
                 &store));
    const QList<TranslationEntry> messages = store.messages();
    QCOMPARE(messages.size(), 2);
    // The replacement keeps the place of the entry it replaces: the unit with source a is still
    // first, before b, but now carries "second".
    QCOMPARE(messages.first().translations, QStringList({ "second" }));
}

void TestXliffHandler::languageComesFromTheFileElement()
{
    TranslationStore store;
    // Sets a different language first, so that the check proves the target-language of the file
    // element overwrites it.
    store.setLanguageCode(QStringLiteral("fr"));
    QVERIFY(read(xliff(unit("S")), &store));
    QCOMPARE(store.languageCode(), QStringLiteral("de"));
    // With no file element there is nothing to take a language from. The read still succeeds, and
    // the "de" of the previous read must be cleared, not left behind.
    QVERIFY(read("<xliff version=\"1.1\" xmlns=\"" + ns11 + "\"/>", &store));
    QVERIFY(store.languageCode().isNull());
}

void TestXliffHandler::textsAreKeptAsUtf8()
{
    // The literal is split before the e because a C++ hex escape takes every hex digit that
    // follows, so \x9fe would be read as one number. Raw UTF-8 bytes and character references must
    // end up in the same encoding, and the reference to code 0 vanishes.
    const TranslationEntry e = single(xliff(
        "<trans-unit id=\"1\"><source>Gr\xc3\xb6\xc3\x9f" "e &#x263a;&#x0;!</source>"
        "<target state=\"final\">\xe2\x82\xac</target><note>caf&#xe9;</note></trans-unit>"));
    QCOMPARE(e.sourceText, QByteArray("Gr\xc3\xb6\xc3\x9f" "e \xe2\x98\xba!"));
    QCOMPARE(e.comment, QByteArray("caf\xc3\xa9"));
    QVERIFY(e.utf8);
    QCOMPARE(e.translations, QStringList({ QString::fromUtf8("\xe2\x82\xac") }));
}

// The store keeps the texts as UTF-8 bytes; the .trs file holds them in ISO-8859-1.
void TestXliffHandler::textsSurviveSavingAsTrs()
{
    const auto group = [](const QByteArray &context, const QByteArray &units) {
        return "<group restype=\"x-gettext-domain\" resname=\"" + context + "\">" + units
            + "</group>";
    };
    const auto pair = [](const QByteArray &source, const QByteArray &target) {
        return "<trans-unit id=\"1\"><source>" + source + "</source><target state=\"final\">"
            + target + "</target></trans-unit>";
    };
    const QByteArray document = "<xliff version=\"1.1\" xmlns=\"" + ns11
        + "\"><file original=\"game\" source-language=\"en\" target-language=\"de\"><body>"
        + group("Men\xc3\xbc Gr\xc3\xb6\xc3\x9f" "e",
                pair("Caf\xc3\xa9 cr\xc3\xa8me", "Milchkaffee") + pair("Start", "Los")
                    + pair("Na\xc3\xafve &amp; s\xc3\xbc\xc3\x9f", "Arglos \xc3\xa0 point"))
        + group("Dialog", pair("\xc3\x87" "a va?", "Gut.") + pair("Quit", "Ende"))
        + group("Tom &amp; Jerry", pair("Jerry", "J\xc3\xa9r\xc3\xb4me"))
        + "</body></file></xliff>";
    TranslationStore fromXliff;
    QVERIFY(read(document, &fromXliff));
    QCOMPARE(fromXliff.entries.size(), 6);

    const auto texts = [](const TranslationStore &store) {
        QStringList lines;
        for (const TranslationEntry &e : store.messages())
            lines << store.toUnicode(e.context.constData(), e.utf8) + QLatin1Char('|')
                    + store.toUnicode(e.sourceText.constData(), e.utf8) + QLatin1Char('|')
                    + e.translations.value(0);
        lines.sort();
        return lines;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("game.trs");
    QString error;
    QVERIFY2(fromXliff.save(path, &error), qPrintable(error));
    TranslationStore fromTrs;
    QVERIFY(fromTrs.load(path));
    QCOMPARE(texts(fromTrs), texts(fromXliff));
}

void TestXliffHandler::writerOutputReadsBack()
{
    struct Case
    {
        const char *context;
        const char *source;
        const char *comment;
        QStringList translations;
        TranslationEntry::Type type;
        bool utf8;
        bool plural;
        const char *fileName;
        int line;
    };
    // The rows mix what is easily lost on the way: Latin-1 and UTF-8 bytes, tabs and line feeds,
    // double and outer blanks, control characters, a character outside the 16-bit range, plural
    // forms, and line numbers of 0, -1 and above.
    const Case cases[] = {
        { "Main", "Open", "", { "Öffnen" }, TranslationEntry::Finished, false, false, "", 0 },
        { "Main", "Caf\xe9  au lait", "menu", { "Kaffee  mit Milch" }, TranslationEntry::Unfinished,
          false, false, "", 0 },
        { "Gr\xc3\xb6\xc3\x9f" "e", "\xe2\x82\xac\t5\nnext", "tab\there,  twice",
          { "\t5 \xe2\x82\xac\n" }, TranslationEntry::Finished, true, false, "src/a.cpp", 12 },
        { "Tab\tand\nline", " lead  and trail ", "", { " x  y " }, TranslationEntry::Obsolete,
          false, false, "src/a.cpp", -1 },
        { "Main", "%n file(s)", "count", { "plik", "pliki", "plik\xc3\xb3w" },
          TranslationEntry::Finished, true, true, "forms/b.ui", 3 },
        { "Main", "Bell\a and \x01\x1f", "", { QString::fromUtf8("\x07\x01 \xf0\x9f\x98\x80") },
          TranslationEntry::Unfinished, false, false, "", 0 },
    };
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("pl"));
    for (const Case &c : cases)
        store.insert(TranslationEntry(c.context, c.source, c.comment, QString::fromLatin1(c.fileName),
                                      c.line, c.translations, c.utf8, c.type, c.plural));
    QTemporaryDir dir;
    const QString path = dir.filePath("round.xlf");
    QVERIFY(store.saveXliff(path));
    const QByteArray document = readTestFile(path);
    // Checks the written file by itself first, so that malformed output shows up here and not as a
    // failed read below.
    QCOMPARE(xmlError(document), QString());

    TranslationStore back;
    QVERIFY(read(document, &back));
    QCOMPARE(back.languageCode(), store.languageCode());
    QCOMPARE(back.entries.size(), store.entries.size());
    // Entries are matched by decoded text, each with its own utf8 flag, because the same text can
    // come back in other bytes: Latin-1 \xe9 is \xc3\xa9 in UTF-8.
    const auto key = [](const TranslationStore &s, const TranslationEntry &e, bool foldComment) {
        QString comment = s.toUnicode(e.comment.constData(), e.utf8);
        // Comments come back with runs of blanks folded, so the original is folded the same way
        // before the lookup: "here,  twice" is looked up as "here, twice". Context and source get
        // no such allowance and must return unchanged.
        if (foldComment)
            comment.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
        return QStringList{ s.toUnicode(e.context.constData(), e.utf8),
                            s.toUnicode(e.sourceText.constData(), e.utf8), comment };
    };
    QMap<QStringList, TranslationEntry> readBack;
    for (const TranslationEntry &e : back.messages())
        readBack.insert(key(back, e, false), e);
    for (const TranslationEntry &original : store.messages()) {
        const QStringList k = key(store, original, true);
        QVERIFY2(readBack.contains(k), qPrintable(k.join(QLatin1Char('|'))));
        // value() returns a copy; binding it to a const reference keeps that copy alive until the
        // end of the loop body.
        const TranslationEntry &e = readBack.value(k);
        QCOMPARE(e.translations, original.translations);
        QCOMPARE(e.type, original.type);
        QCOMPARE(e.plural, original.plural);
        QCOMPARE(e.fileName, original.fileName);
        QCOMPARE(e.lineNumber, original.lineNumber);
    }
}

void TestXliffHandler::externalEntitiesAreNotFetched()
{
    QTemporaryDir dir;
    const QString secret = dir.filePath("secret.txt");
    // The file really exists, so an attempt to fetch it would succeed and give "aSECRETb" instead
    // of "ab".
    QVERIFY(writeTestFile(secret, "SECRET"));
    const QByteArray prolog = "<!DOCTYPE xliff [<!ENTITY ext SYSTEM \"file://" + secret.toUtf8()
                              + "\">]>";
    // Without an entity resolver the reference is skipped, the rest is read.
    QCOMPARE(single(xliff(unit("a&ext;b"), ns11, prolog)).sourceText, QByteArray("ab"));
}

void TestXliffHandler::entityExpansionIsLimited()
{
    // Each entity repeats the one before ten times: a has 10 characters, b 100 and c 1000. The
    // subset is left open here, so that the first check can close it and the next one can add d
    // with 10,000 and e with 100,000.
    QByteArray prolog = "<!DOCTYPE xliff [<!ENTITY a \"0123456789\">"
                        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">";
    QCOMPARE(single(xliff(unit("&c;"), ns11, prolog + "]>")).sourceText.size(), 1000);
    // Qt's reader refuses an entity built from one that expands past 4096 characters.
    prolog += "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
              "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>";
    TranslationStore store;
    RecordingReporter reporter;
    QVERIFY(!read(xliff(unit("&e;"), ns11, prolog), &store));
    QCOMPARE(reporter.reports.size(), 1);
    // takeFirst() empties the list again, so that the later checks for exactly one report count
    // only their own read.
    const QString error = reporter.reports.takeFirst().text;
    QVERIFY2(error.startsWith("Parse error") && error.contains("4096"), qPrintable(error));
    QVERIFY(store.entries.isEmpty());

    // Each entity stays below that limit, but together they must not build a huge text.
    const QByteArray large = "<!DOCTYPE xliff [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>";
    // 300 references to 4000 characters make 1,200,000 in all. The loop puts them once into
    // element text and once into an attribute value, since the limit on the total must hold for
    // both.
    const QByteArray refs = QByteArray("&a;").repeated(300);
    for (const QByteArray &document :
         { xliff(unit(refs), ns11, large),
           xliff("<trans-unit id=\"" + refs + "\"><source>s</source></trans-unit>", ns11, large) }) {
        TranslationStore bombed;
        QVERIFY(!read(document, &bombed));
        QCOMPARE(reporter.reports.size(), 1);
        const QString bombError = reporter.reports.takeFirst().text;
        QVERIFY2(bombError.startsWith("Parse error") && bombError.contains("expand"),
                 qPrintable(bombError));
        QVERIFY(bombed.entries.isEmpty());
    }
}

void TestXliffHandler::errorTextKeepsLatin1Characters()
{
    // The reader names the entity that grew too large; the name is not ASCII.
    const QByteArray prolog = "<!DOCTYPE xliff [<!ENTITY a \"0123456789\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                              "<!ENTITY gr\xc3\xb6\xc3\x9f" "e \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                              "<!ENTITY d \"&gr\xc3\xb6\xc3\x9f" "e;&gr\xc3\xb6\xc3\x9f" "e;\">]>";
    TranslationStore store;
    RecordingReporter reporter;
    QVERIFY(!read(xliff(unit("&d;"), ns11, prolog), &store));
    QCOMPARE(reporter.reports.size(), 1);
    const QString error = reporter.reports.first().text;
    // Each of the two letters must appear as one character; a message decoded with the wrong
    // encoding would not contain this name.
    QVERIFY2(error.contains(QStringLiteral("\"gr\u00f6\u00dfe\"")), qPrintable(error));
}

void TestXliffHandler::errorsGoToTheReporterUnderAGuiApplication()
{
    QProcess child;
    // A process can hold only one application object, and this one already has a QCoreApplication,
    // so the QApplication case needs a process of its own. The child inherits the environment,
    // including any choice of Qt platform plugin.
    child.start(QCoreApplication::applicationFilePath(), { "-gui-error-child" });
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromLatin1(child.readAllStandardOutput());
    // The dot does not match a line feed, so a second report in the output would make the match
    // fail.
    QVERIFY2(QRegularExpression(QStringLiteral(
                 "^no parent\\|Vernalix\\|Parse error at line 1, column \\d+ \\(.+\\)\\.\n$"))
                 .match(out).hasMatch(),
             qPrintable(out));
    QVERIFY(!child.readAllStandardError().contains("XML error"));
}

void TestXliffHandler::deepNestingIsRefused_data()
{
    QTest::addColumn<int>("levels"); // of elements, the root counted
    QTest::addColumn<QByteArray>("prolog");
    QTest::addColumn<bool>("reads");
    // The unit lies four levels deep: xliff, file, body, group.
    QTest::newRow("at the bound") << MaxXmlNesting << QByteArray() << true;
    QTest::newRow("one level deeper") << MaxXmlNesting + 1 << QByteArray() << false;
    QTest::newRow("100,000 levels") << 100000 << QByteArray() << false;
    // A declared entity makes the expansion budget read the elements too.
    QTest::newRow("100,000 levels after an entity declaration")
        << 100000 << QByteArray("<!DOCTYPE xliff [<!ENTITY e \"x\">]>") << false;
}

// In a child with a normal stack: Qt's reader recurses once per open element.
void TestXliffHandler::deepNestingIsRefused()
{
    QFETCH(int, levels);
    QFETCH(QByteArray, prolog);
    QFETCH(bool, reads);
    const int inner = levels - 4;
    const QByteArray document =
        xliff(unit("s") + QByteArray("<g>").repeated(inner) + "x" + QByteArray("</g>").repeated(inner),
              ns11, prolog);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("deep.xlf"));
    QVERIFY(writeTestFile(name, document));

    const ChildRun child = runTestChild({QStringLiteral("-read-xliff"), name});
    QVERIFY2(child.finished, child.output.constData());
    QCOMPARE(child.exitCode, 0);
    if (reads) {
        QVERIFY2(child.output.contains("read 1 entries"), child.output.constData());
    } else {
        QVERIFY2(child.output.contains("refused"), child.output.constData());
        QVERIFY2(child.output.contains("Parse error at line 1, column "),
                 child.output.constData());
        QVERIFY2(child.output.contains(XmlNesting::errorText().toLatin1()), child.output.constData());
    }
}

// Reads the named XLIFF file and says how it went; without a window the reader's
// errors go to the log.
static int readXliffChild(const char *fileName)
{
    QFile file(QString::fromLocal8Bit(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    TranslationStore store;
    const bool ok = readXliff(&file, &store);
    std::printf("%s %d entries\n", ok ? "read" : "refused", int(store.entries.size()));
    return 0;
}

// Reads a broken document under a QApplication with a reporter that prints.
static int guiErrorChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrintingReporter reporter;
    // The reporter must be set before the read and taken out again while it still exists, as it
    // lives on this stack frame.
    Reporter::setInstance(&reporter);
    TranslationStore store;
    const bool ok = read("<xliff xmlns=\"urn:other\"/>", &store);
    Reporter::setInstance(nullptr);
    // The result is turned round on purpose: the document has a foreign namespace, so a failed
    // read is the expected outcome and gives exit code 0.
    return ok ? 1 : 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "-gui-error-child") == 0)
        return guiErrorChild(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "-read-xliff") == 0) {
        QCoreApplication app(argc, argv);
        return readXliffChild(argv[2]);
    }
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TestXliffHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xliffhandler.moc"
