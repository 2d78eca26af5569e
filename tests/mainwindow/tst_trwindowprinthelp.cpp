/*
 * Runs TrWindow's print, manual and about commands the way a user would, by triggering their
 * actions or pressing F1, and checks what comes out. ScriptedReporter stands in for the dialogs: a
 * test queues its answers first, triggers the command, then takes the recorded prompts and
 * compares them. Printing goes to a PDF in a temporary directory, which is read back as text,
 * while StatusLog records the status bar texts shown on the way. Prompts that a test leaves
 * untaken make cleanup() fail, so helpers that cause prompts of their own drop them before they
 * return.
 */
#include "mainwindow/printing/printfixture.h"
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/pdftext.h"
#include "common/testfiles.h"
#include "common/urlrecorder.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
#include "data/translationstore.h"
#include "mainwindow/helpclient.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QStatusBar>

#include <memory>

namespace {

// Prints to a PDF file, as a user choosing "Print to file" would.
std::function<void(QPrinter *)> printTo(const QString &pdf)
{
    // Captures the path by value: callers pass temporaries such as path("never.pdf"), and the
    // function runs later, when the command asks for a printer.
    return [pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
    };
}

// The status bar's texts, each with whether the wait cursor was up when it was shown.
class StatusLog : public QObject
{
public:
    // Logging starts with construction, so tests create the log after loading and just before the
    // command; texts from the setup then stay out of the exact comparisons.
    explicit StatusLog(QMainWindow *window)
    {
        connect(window->statusBar(), &QStatusBar::messageChanged, this,
                [this](const QString &text) { record(text); });
    }
    void record(const QString &text)
    {
        // The status bar also sends an empty text when its message is cleared. These are skipped,
        // so a test that cares about clearing has to ask currentMessage() itself.
        if (text.isEmpty())
            return;
        // overrideCursor() returns null when no override is set, which counts as not waiting.
        const QCursor *cursor = QApplication::overrideCursor();
        texts << text;
        waiting << (cursor && cursor->shape() == Qt::WaitCursor);
    }
    // Parallel lists: waiting[i] belongs to texts[i], as record() appends to both together.
    QStringList texts;
    QList<bool> waiting;
};

// Answers "Vernalix" differently in the window's context and in the About box's.
class TitleTranslator final : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so the source text is shown
        // unchanged.
        if (qstrcmp(sourceText, "Vernalix") != 0)
            return QString();
        if (qstrcmp(context, "AboutDialog") == 0)
            return QStringLiteral("About-box title");
        if (qstrcmp(context, "TrWindow") == 0)
            return QStringLiteral("Window title");
        return QString();
    }
    // A QTranslator without loaded data reports itself empty, and installTranslator() returns
    // false for an empty one, which would fail the check in aboutBoxes().
    bool isEmpty() const override { return false; }
};

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around every test and every
// data row; a slot ending in _data supplies the rows for the test of the same name. The helpers
// below are private but not slots, so they are not run as tests.
class tst_TrWindowPrintHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printShowsEveryMessageWithItsState_data();
    void printShowsEveryMessageWithItsState();
    void printPhraseBookPrintsTheChosenBook_data();
    void printPhraseBookPrintsTheChosenBook();
    void cancelledPrintAborts_data();
    void cancelledPrintAborts();
    void cancelWhilePrintingStopsTheJob_data();
    void cancelWhilePrintingStopsTheJob();
    void failedPrintIsReportedAndTheNextPrints();
    void manualTwiceUsesOneClient();
    void aboutBoxes();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void loadFixture(TrWindow &window);
    QAction *openPhraseBook(TrWindow &window, const QString &name, const QList<Phrase> &phrases);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void tst_TrWindowPrintHelp::init()
{
    // Values stored by an earlier test or run must not decide how this test's window starts.
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_reporter = std::make_unique<ScriptedReporter>();
}

void tst_TrWindowPrintHelp::cleanup()
{
    // Everything is read from the reporter and the reporter destroyed before the first check,
    // because a failing QVERIFY2 or QCOMPARE returns at once and would skip whatever follows.
    const QStringList unexpected = m_reporter->unexpected();
    const int unanswered = m_reporter->unanswered();
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    m_reporter.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
    QCOMPARE(unanswered, 0);
    // Names each leftover prompt in the log first, since the check after the loop can only say
    // that the list is not empty.
    for (const auto &prompt : prompts)
        qWarning() << "unchecked prompt" << prompt.kind << prompt.text;
    QVERIFY(prompts.isEmpty());
}

// Opens a file as the user would, then puts the fixture in its place: a .trs file
// cannot hold comments, plural forms or obsolete messages.
void tst_TrWindowPrintHelp::loadFixture(TrWindow &window)
{
    const QString trs = path("fixture_de.trs");
    QVERIFY(writeTestFile(trs, "// **** Menu\nStart\nLos\n"));
    window.loadTranslationFile(trs);
    // The store is loaded under the path of the file just opened; the print test later looks for
    // that path on the page.
    QVERIFY(windowModel(&window)->loadStore(printFixtureStore(), trs));
    // Marks messages in the model, so it has to follow loadStore(), which replaces them.
    markPrintFixtureDangers(*windowModel(&window));
    // Drops whatever loading reported, as the tests compare the exact number of prompts.
    m_reporter->takePrompts();
}

void tst_TrWindowPrintHelp::printShowsEveryMessageWithItsState_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("German") << true;
    QTest::newRow("C") << false;
}

void tst_TrWindowPrintHelp::printShowsEveryMessageWithItsState()
{
    QFETCH(bool, german);
    TrWindow window;
    loadFixture(window);
    // The German row keeps the language the model has after loadFixture().
    if (!german)
        windowModel(&window)->setLanguage(QLocale::C);
    const QString pdf = path("printed.pdf");
    // Answers go in before trigger(), because the command asks for them while trigger() runs. The
    // whole job ends inside that call, so the results can be compared right after it.
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(pdf));
    StatusLog status(&window);

    windowAction(&window, "actionPrint")->trigger();

    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    // Checked before prompts[0] is touched: on a mismatch QCOMPARE leaves the test, so an empty
    // list is not indexed.
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].kind, QStringLiteral("print"));
    QCOMPARE(prompts[0].parent, &window);
    QCOMPARE(status.texts, (QStringList{"Printing...", "Printing... (page 1)", "Printing completed"}));
    // The wait cursor covers the work but is already gone when the final text appears.
    QCOMPARE(status.waiting, (QList<bool>{true, true, false}));
    // Qt stacks override cursors, so a null here shows that each one set was also restored; a
    // leftover would reach the tests that follow.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    const QStringList pages = pdfPageTexts(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(path("fixture_de.trs")), qPrintable(pages[0]));
    QCOMPARE(printedBodies(pdf), QList<QStringList>{printFixtureLines(german)});
}

// Opens a book of these phrases through the Phrases menu; returns its Print entry.
QAction *tst_TrWindowPrintHelp::openPhraseBook(TrWindow &window, const QString &name,
                                               const QList<Phrase> &phrases)
{
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer;
    // a book that cannot be written ends the run through qFatal() instead.
    PhraseBook book;
    book.phrases = phrases;
    if (!book.save(path(name)))
        qFatal("cannot write %s", qPrintable(name));
    m_reporter->answerOpen(path(name));
    windowAction(&window, "actionOpenPhraseBook")->trigger();
    m_reporter->takePrompts();
    // The book opened last has the last entry in the menu, so a second call returns the action of
    // the second book.
    return window.findChild<QMenu *>(QStringLiteral("menuPrintPhraseBook"))->actions().last();
}

void tst_TrWindowPrintHelp::printPhraseBookPrintsTheChosenBook_data()
{
    QTest::addColumn<QList<Phrase>>("phrases");
    QTest::addColumn<QStringList>("status");
    QTest::newRow("phrases") << QList<Phrase>{Phrase("Harbour", "Hafen", "place"),
                                              Phrase("Ship", "Schiff", QString())}
                             << QStringList{"Printing...", "Printing... (page 1)", "Printing completed"};
    // An empty book still completes and gives one page carrying the file name, but no page number
    // is announced and the page has no body lines.
    QTest::newRow("no phrases") << QList<Phrase>() << QStringList{"Printing...", "Printing completed"};
}

void tst_TrWindowPrintHelp::printPhraseBookPrintsTheChosenBook()
{
    QFETCH(QList<Phrase>, phrases);
    QFETCH(QStringList, status);
    TrWindow window;
    // The first book is a decoy: printing it instead of the chosen one would put "Gold Gold" and
    // another file name on the page.
    openPhraseBook(window, QStringLiteral("first.qph"), {Phrase("Gold", "Gold", QString())});
    QAction *entry = openPhraseBook(window, QStringLiteral("second.qph"), phrases);
    const QString pdf = path("book.pdf");
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(pdf));
    StatusLog log(&window);

    entry->trigger();

    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].kind, QStringLiteral("print"));
    QCOMPARE(prompts[0].parent, &window);
    QCOMPARE(log.texts, status);
    QVERIFY(!log.waiting.contains(true)); // no wait cursor for a phrase book
    const QStringList pages = pdfPageTexts(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(path("second.qph")), qPrintable(pages[0]));
    // One printed line per phrase, its parts joined by spaces: "Harbour Hafen place". Ship has no
    // definition, so its line ends in a space, which trimmed() removes: "Ship Schiff".
    QStringList lines;
    for (const Phrase &phrase : phrases)
        lines << QStringList{phrase.source, phrase.target, phrase.definition}.join(' ').trimmed();
    QCOMPARE(printedBodies(pdf), QList<QStringList>{lines});
}

void tst_TrWindowPrintHelp::cancelledPrintAborts_data()
{
    QTest::addColumn<bool>("phraseBook");
    QTest::newRow("messages") << false;
    QTest::newRow("phrase book") << true;
}

void tst_TrWindowPrintHelp::cancelledPrintAborts()
{
    QFETCH(bool, phraseBook);
    TrWindow window;
    loadFixture(window);
    QAction *print = phraseBook ? openPhraseBook(window, QStringLiteral("words.qph"), {})
                                : windowAction(&window, "actionPrint");
    m_reporter->answerPrint(false);
    // The printer is set up although the dialog is cancelled: if a job started all the same, it
    // would leave never.pdf behind and fail the last check.
    m_reporter->choosePrinter(printTo(path("never.pdf")));
    StatusLog status(&window);

    print->trigger();

    QCOMPARE(m_reporter->takePrompts().size(), 1);
    // "Printing..." is not in the list, so the dialog has to be answered before the job announces
    // itself.
    QCOMPARE(status.texts, QStringList{"Printing aborted"});
    QVERIFY(!QFileInfo::exists(path("never.pdf")));
}

void tst_TrWindowPrintHelp::cancelWhilePrintingStopsTheJob_data()
{
    QTest::addColumn<bool>("phraseBook");
    QTest::newRow("messages") << false;
    QTest::newRow("phrase book") << true;
}

// While it prints, the window runs its events: it shows each page as the job reaches it,
// and the progress dialog takes a cancel.
void tst_TrWindowPrintHelp::cancelWhilePrintingStopsTheJob()
{
    QFETCH(bool, phraseBook);
    TrWindow window;
    loadFixture(window);
    TranslationStore store;
    PhraseBook book;
    // Fills both the store and the book, so one setup serves both rows. 400 lines have to give
    // more than three pages, or the cancel on page 3 would not come and the page count at the end
    // would fail.
    addManyLines(store, book, 400);
    QVERIFY(windowModel(&window)->loadStore(store, path("fixture_de.trs")));
    QAction *print = phraseBook ? openPhraseBook(window, QStringLiteral("many.qph"), book.phrases)
                                : windowAction(&window, "actionPrint");
    const QString pdf = path("stopped.pdf");
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(pdf));
    StatusLog status(&window);

    QStringList seen; // the progress dialog's text each time the window ran its events
    QTimer watcher;
    // trigger() blocks until the job ends, so this zero-interval timer fires only when the
    // printing code itself processes events.
    connect(&watcher, &QTimer::timeout, &window, [&window, &seen] {
        auto *dialog = window.findChild<QProgressDialog *>();
        // A dialog that is hidden or not window-modal is ignored; seen then lacks its texts and
        // the comparison below fails.
        if (!dialog || !dialog->isVisible() || dialog->windowModality() != Qt::WindowModal)
            return;
        // The timer can fire several times on one page, so a repeated text is recorded once.
        if (seen.isEmpty() || seen.last() != dialog->labelText())
            seen << dialog->labelText();
        if (dialog->labelText() == QLatin1String("Printing... (page 3)"))
            dialog->cancel();
    });
    watcher.start(0);
    print->trigger();
    // Stopped before the second job, which the watcher would otherwise cancel on page 3 as well.
    watcher.stop();

    QCOMPARE(m_reporter->takePrompts().size(), 1); // the print dialog, no failure
    QCOMPARE(seen, (QStringList{"Printing... (page 1)", "Printing... (page 2)", "Printing... (page 3)"}));
    QCOMPARE(status.texts, (QStringList{"Printing...", "Printing... (page 1)", "Printing... (page 2)",
                                        "Printing... (page 3)", "Printing aborted"}));
    // The log shows that the text appeared; this shows that it stays.
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Printing aborted"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(window.findChildren<QProgressDialog *>(), QList<QProgressDialog *>());
    // A stopped job leaves no partial file.
    QVERIFY(!QFileInfo::exists(pdf));

    // The next job runs to its end.
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(path("printed.pdf")));
    print->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    // The log runs on through both jobs, so only its last text is compared.
    QCOMPARE(status.texts.last(), QStringLiteral("Printing completed"));
    // More than three pages: the job got past the page on which the first one was cancelled.
    QVERIFY(pdfPageCount(path("printed.pdf")) > 3);
}

void tst_TrWindowPrintHelp::failedPrintIsReportedAndTheNextPrints()
{
    TrWindow window;
    loadFixture(window);
    // The subdirectory in this path is not created, so the printer cannot open its output file and
    // QPainter::begin() fails.
    const QString unreachable = path("missing/printed.pdf");
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(unreachable));
    StatusLog status(&window);

    // Must be announced before the job. It also works as a check, as QtTest fails a test in which
    // an ignored message does not turn up.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    windowAction(&window, "actionPrint")->trigger();

    QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    // The print dialog comes first, then the warning.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts[1].kind, QStringLiteral("warning"));
    QCOMPARE(prompts[1].title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts[1].text, QStringLiteral("Cannot print to '%1'.").arg(unreachable));
    QCOMPARE(prompts[1].parent, &window);
    QVERIFY(!status.texts.contains(QStringLiteral("Printing completed")));
    // The failed job must clear "Printing..." from the status bar; the log skips empty texts and
    // would not show this.
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // The same printer takes the next job.
    m_reporter->answerPrint(true);
    m_reporter->choosePrinter(printTo(path("printed.pdf")));
    windowAction(&window, "actionPrint")->trigger();
    QCOMPARE(m_reporter->takePrompts().size(), 1);
    QCOMPARE(status.texts.last(), QStringLiteral("Printing completed"));
    QCOMPARE(printedBodies(path("printed.pdf")), QList<QStringList>{printFixtureLines(true)});
}

void tst_TrWindowPrintHelp::manualTwiceUsesOneClient()
{
    // The build puts our manual beside the program; Qt's documentation has none here.
    const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath("vernalix-manual.html");
    QVERIFY(QFileInfo::exists(manual));
    UrlRecorder browser;
    // Sends file URLs to the recorder's slot "open", called by name, instead of starting a program
    // of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    TrWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    // A shortcut is matched only in the active window, so F1 sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F1);
    QTest::keyClick(&window, Qt::Key_F1);
    // Taken back before the checks, as a failing one would return and skip it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QList<HelpClient *> clients = window.findChildren<HelpClient *>();
    // The client is made once as the window's child and used again, while both key presses still
    // open the manual.
    QCOMPARE(clients.size(), 1);
    QCOMPARE(clients[0]->parent(), &window);
    QCOMPARE(browser.opened, (QList<QUrl>{QUrl::fromLocalFile(manual), QUrl::fromLocalFile(manual)}));
}

void tst_TrWindowPrintHelp::aboutBoxes()
{
    TrWindow window;
    TitleTranslator translator;
    // Installed once the window exists and removed right after the boxes, so it covers the moment
    // at which they look up their titles.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    windowAction(&window, "actionAbout")->trigger();
    windowAction(&window, "actionAboutQt")->trigger();
    QCoreApplication::removeTranslator(&translator);

    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts[0].kind, QStringLiteral("about"));
    // Both titles have the source text "Vernalix"; the context decides. About asks as AboutDialog,
    // About Qt further down as TrWindow.
    QCOMPARE(prompts[0].title, QStringLiteral("About-box title"));
    QCOMPARE(prompts[0].parent, &window);
    const QString text = prompts[0].text;
    QVERIFY2(text.startsWith(QLatin1String("<center><img src=\":/images/splash.png\"/></img>"
                                           "<p>Version 4.3.2</p></center>"
                                           "<p>Vernalix is a tool for adding translations to VEK games.</p><p>")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1String("</p><p></p><p>modified for VEK</p>")), qPrintable(text));
    // The licence: two sentences, then the ownership paragraph.
    QCOMPARE(text.count(QLatin1String("<br/><br/>")), 1);
    // The checked beginning holds three "<p>" and the checked end two; the sixth opens the
    // ownership paragraph in between.
    QCOMPARE(text.count(QLatin1String("<p>")), 6);

    QCOMPARE(prompts[1].kind, QStringLiteral("aboutQt"));
    QCOMPARE(prompts[1].title, QStringLiteral("Window title"));
    QCOMPARE(prompts[1].parent, &window);
}

int main(int argc, char **argv)
{
    return runWindowTest<tst_TrWindowPrintHelp>(argc, argv);
}

#include "tst_trwindowprinthelp.moc"
