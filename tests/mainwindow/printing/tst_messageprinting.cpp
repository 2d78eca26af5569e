/*
 * Prints message models and phrase books to PDF files in a temporary folder, then reads the files
 * back to check their text, page count, progress calls and cancelling. The expected lines and the
 * bulk data come from the shared fixture, and CountingPrinter tells how many pages were begun
 * after the first. Where a test takes a book flag from its data rows, the same checks hold
 * printPhrases and printMessages to the same rules. A file is read only after the print function
 * has returned its result.
 */
#include "countingprinter.h"
#include "longtext.h"
#include "printfixture.h"

#include "common/pdftext.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
#include "data/translationstore.h"
#include "mainwindow/printing/messageprinting.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <utility>

class tst_MessagePrinting : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there, with init() before each run.
    void messagesPrintWithTheirStateInTreeOrder_data();
    void messagesPrintWithTheirStateInTreeOrder();
    void emptyModelAndEmptyBookPrintOnePage_data();
    void emptyModelAndEmptyBookPrintOnePage();
    void phrasesPrintOneLineEach();
    void progressTellsEachPageOnce_data();
    void progressTellsEachPageOnce();
    void longTextsPrintWhole_data();
    void longTextsPrintWhole();
    void stoppedJobEndsAtOnceAndLeavesNoFile_data();
    void stoppedJobEndsAtOnceAndLeavesNoFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Owns the folder of the current run; replacing or destroying it removes the folder with the
    // PDF files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_MessagePrinting::init()
{
    // A new folder for each run keeps a file of an earlier row from passing for the output of this
    // one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_MessagePrinting::messagesPrintWithTheirStateInTreeOrder_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("German: every plural form") << true;
    QTest::newRow("C: the first translation") << false;
}

void tst_MessagePrinting::messagesPrintWithTheirStateInTreeOrder()
{
    QFETCH(bool, german);
    MessageModel model;
    QVERIFY(model.loadStore(printFixtureStore(), QStringLiteral("fixture_de.trs")));
    // The German row relies on the language the load has set, so that is checked before the other
    // row replaces it with C.
    QCOMPARE(model.language(), QLocale::German);
    if (!german)
        model.setLanguage(QLocale::C);
    // Marked only now because findMessage() needs the messages loaded. The marks matter for the
    // state column: the unfinished Quit is expected as "unresolved", the unfinished but unmarked
    // Again as "unfinished", and the marked Start still as "finished".
    markPrintFixtureDangers(model);

    CountingPrinter printer(path("messages.pdf"));
    printer.setDocName(QStringLiteral("fixture_de.trs"));
    QCOMPARE(printMessages(&printer, model, nullptr), PrintResult::Printed);
    const QList<QStringList> bodies = printedBodies(path("messages.pdf"));
    QCOMPARE(bodies.size(), 1);
    // German expects eleven lines and C ten: the second plural form, "%n Münzen", has a line of
    // its own and is left out for C.
    QCOMPARE(bodies[0], printFixtureLines(german));
}

void tst_MessagePrinting::emptyModelAndEmptyBookPrintOnePage_data()
{
    QTest::addColumn<bool>("book");
    QTest::newRow("messages") << false;
    QTest::newRow("phrase book") << true;
}

void tst_MessagePrinting::emptyModelAndEmptyBookPrintOnePage()
{
    QFETCH(bool, book);
    CountingPrinter printer(path("empty.pdf"));
    printer.setDocName(QStringLiteral("nothing.qph"));
    QList<int> pages;
    // Returning true lets the job go on; the page is recorded only to show below that no call
    // came.
    const PrintProgress progress = [&pages](int page, int) {
        pages << page;
        return true;
    };
    // Never loaded, so it holds no context and no message.
    MessageModel model;
    QCOMPARE(book ? printPhrases(&printer, PhraseBook(), progress)
                  : printMessages(&printer, model, progress),
             PrintResult::Printed);
    // newPages does not count the page the job starts with, so 0 means a document of one page.
    QCOMPARE(printer.newPages, 0);
    QCOMPARE(pages, QList<int>());
    const QStringList texts = pdfPageTexts(path("empty.pdf"));
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(QLatin1String("nothing.qph")));
    // One page whose body is empty: printedBodies() has taken off the two header lines and nothing
    // may remain. An empty outer list would mean no page at all.
    QCOMPARE(printedBodies(path("empty.pdf")), QList<QStringList>{QStringList()});
}

void tst_MessagePrinting::phrasesPrintOneLineEach()
{
    PhraseBook book;
    // The middle phrase has no third text. Its line must end after the second one, without a
    // placeholder.
    book.phrases = {Phrase(QStringLiteral("Open file"), QStringLiteral("Datei öffnen"),
                           QStringLiteral("menu entry")),
                    Phrase(QStringLiteral("Harbour"), QStringLiteral("Hafen"), QString()),
                    Phrase(QStringLiteral("Cancel"), QStringLiteral("Abbrechen"),
                           QStringLiteral("button"))};
    CountingPrinter printer(path("book.pdf"));
    QCOMPARE(printPhrases(&printer, book, nullptr), PrintResult::Printed);
    const QStringList expected{QStringLiteral("Open file Datei öffnen menu entry"),
                               QStringLiteral("Harbour Hafen"),
                               QStringLiteral("Cancel Abbrechen button")};
    QCOMPARE(printedBodies(path("book.pdf")), QList<QStringList>{expected});
}

void tst_MessagePrinting::progressTellsEachPageOnce_data()
{
    QTest::addColumn<bool>("book");
    QTest::newRow("messages") << false;
    QTest::newRow("phrase book") << true;
}

void tst_MessagePrinting::progressTellsEachPageOnce()
{
    QFETCH(bool, book);
    TranslationStore store;
    PhraseBook phrases;
    // Gives 400 messages in eight contexts, C0 to C7, and 400 phrases, so both kinds of job have
    // the same number of items to report.
    addManyLines(store, phrases, 400);
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("many_de.trs")));

    CountingPrinter printer(path("many.pdf"));
    QList<int> pages;
    QList<int> done;
    // Keeps a page only when it differs from the one told before. A return to an earlier page
    // would therefore add a further entry and break the check for 1, 2, 3 and so on.
    const PrintProgress progress = [&](int page, int count) {
        if (pages.isEmpty() || pages.last() != page)
            pages << page;
        done << count;
        return true;
    };
    QCOMPARE(book ? printPhrases(&printer, phrases, progress)
                  : printMessages(&printer, model, progress),
             PrintResult::Printed);
    // The first page is there without a newPage() call, hence the one added.
    const int printed = printer.newPages + 1;
    QVERIFY(printed > 3);
    QCOMPARE(pdfPageCount(path("many.pdf")), printed);
    // A page begun by the last line is not told.
    QVERIFY2(pages.size() == printed || pages.size() == printed - 1, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages[i], i + 1);
    // Told at every message after it, at every phrase before its line.
    QCOMPARE(done.size(), 400);
    // The calls for messages carry 1 to 400, those for phrases 0 to 399.
    for (int i = 0; i < done.size(); ++i)
        QCOMPARE(done[i], book ? i : i + 1);
}

void tst_MessagePrinting::longTextsPrintWhole_data()
{
    QTest::addColumn<bool>("book");
    QTest::addColumn<bool>("highResolution");
    for (const bool book : {false, true}) {
        for (const bool high : {false, true}) {
            QTest::addRow("%s at %s resolution", book ? "phrase book" : "messages",
                          high ? "printer" : "screen")
                << book << high;
        }
    }
}

// A 20 KB text runs over pages, and a word wider than its column is broken.
void tst_MessagePrinting::longTextsPrintWhole()
{
    QFETCH(bool, book);
    QFETCH(bool, highResolution);
    // The words are numbered so that a lost, repeated or swapped one shows when the list read back
    // is compared with this one.
    const QStringList words = numberedWords(20000);
    const QString text = words.join(QLatin1Char(' '));
    CountingPrinter printer(path("long.pdf"), 10,
                            highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    if (book) {
        // One word without a blank, so word wrapping finds no place to break it.
        const QString word = letterRun(20000);
        PhraseBook phrases;
        // The short phrase comes first, so the long text does not begin the document; the
        // unbreakable word follows in a phrase with no other text.
        phrases.phrases = {Phrase(QStringLiteral("Harbour"), QStringLiteral("Hafen"), QString()),
                           Phrase(text, QStringLiteral("Übersetzung"), QStringLiteral("Ö")),
                           Phrase(word, QString(), QString())};
        QCOMPARE(printPhrases(&printer, phrases, nullptr), PrintResult::Printed);
        QCOMPARE(printedLetters(path("long.pdf")), word);
    } else {
        TranslationStore store;
        store.insert(TranslationEntry("Menu", "Start", "", QString(), 0, {QStringLiteral("Los")}));
        store.insert(TranslationEntry("Menu", text.toUtf8().constData(), "", QString(), 0,
                                      {QStringLiteral("Übersetzung")}));
        MessageModel model;
        QVERIFY(model.loadStore(store, QStringLiteral("long_de.trs")));
        QCOMPARE(printMessages(&printer, model, nullptr), PrintResult::Printed);
    }
    // Three new pages make at least four in all, so the text was really cut more than once.
    QVERIFY(printer.newPages >= 3);
    QCOMPARE(printedNumberedWords(path("long.pdf")), words);
}

void tst_MessagePrinting::stoppedJobEndsAtOnceAndLeavesNoFile_data()
{
    QTest::addColumn<bool>("book");
    QTest::addColumn<bool>("tall"); // the first line runs over pages
    QTest::newRow("messages, between lines") << false << false;
    QTest::newRow("messages, within a line over pages") << false << true;
    QTest::newRow("phrase book, between lines") << true << false;
    QTest::newRow("phrase book, within a line over pages") << true << true;
}

void tst_MessagePrinting::stoppedJobEndsAtOnceAndLeavesNoFile()
{
    QFETCH(bool, book);
    QFETCH(bool, tall);
    TranslationStore store;
    PhraseBook phrases;
    // The tall text keeps the job within its first line when page 2 begins; the short one lets it
    // stop between lines.
    const QString first = tall ? numberedWords(20000).join(QLatin1Char(' ')) : QStringLiteral("First");
    // Goes in ahead of the 400 lines, so that it is the first to be printed and the done count is
    // still 0 while it runs.
    store.insert(TranslationEntry("A", first.toUtf8().constData(), "", QString(), 0, {QString()}));
    phrases.phrases << Phrase(first, QStringLiteral("Erster"), QString());
    addManyLines(store, phrases, 400);
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("stopped_de.trs")));
    // Runs the job of the current row; used for the stopped job and again for the complete one
    // after it.
    const auto print = [&](QPrinter *printer, const PrintProgress &progress) {
        return book ? printPhrases(printer, phrases, progress) : printMessages(printer, model, progress);
    };

    CountingPrinter printer(path("stopped.pdf"));
    QList<std::pair<int, int>> told; // page, done
    const PrintResult result = print(&printer, [&told](int page, int done) {
        told.append({page, done});
        // Agrees on page 1 and refuses at the first call that tells page 2.
        return page < 2;
    });
    QCOMPARE(result, PrintResult::Cancelled);
    // Nothing is asked, and no page begun, after the no.
    QVERIFY(!told.isEmpty());
    // All calls but the last must have told page 1. With 40 calls on page 1 and the refused one,
    // told holds 41 entries and the count is 40; one more call after the refusal would make it 42
    // against 40.
    QCOMPARE(told.size() - 1, int(std::count_if(told.begin(), told.end(), [](const auto &call) {
                                      return call.first < 2;
                                  })));
    // Refused on page 2, the job must have begun one new page and no further one.
    QCOMPARE(printer.newPages, told.last().first - 1);
    if (tall)
        QCOMPARE(told.last().second, 0); // still within the first line
    else
        QVERIFY(told.last().second > 0);
    // A cancelled job must not leave a partial document behind.
    QVERIFY(!QFileInfo::exists(path("stopped.pdf")));

    // The printer takes the next job.
    printer.setOutputFileName(path("next.pdf"));
    // The same printer object is used again, without a progress function, to show that the
    // cancelled job has left it usable.
    QCOMPARE(print(&printer, nullptr), PrintResult::Printed);
    QVERIFY(pdfPageCount(path("next.pdf")) > 2);
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_MessagePrinting)
#include "tst_messageprinting.moc"
