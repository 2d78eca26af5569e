/*
 * Drives PrintPageComposer directly with generated rows and reads the PDF back to check headers,
 * page breaks, cut rows, broken words and failed jobs. The texts name their own place in the
 * document, so a lost, repeated or misplaced line can be told from the extracted text alone. A
 * composer takes cells, closes them into a line with finishLine(), and ends the job with finish(),
 * whose result says whether it printed. The program also serves as its own child process: with an
 * environment variable set, main() prints under a file size limit instead of running the tests.
 */
#include "countingprinter.h"
#include "longtext.h"

#include "common/filesizelimit.h"
#include "common/pdftext.h"
#include "mainwindow/printing/printpagecomposer.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// Rows of a document; each row lists the number of text lines of each of its cells.
using Rows = QList<QList<int>>;

// Cells with these flags wrap at blanks and keep the line breaks that cellText() puts in.
const int wrapped = Qt::AlignLeft | Qt::TextWordWrap;

QString lineName(int row, int cell, int line)
{
    return QStringLiteral("r%1c%2l%3").arg(row).arg(cell).arg(line);
}

// Joins the names with line breaks, so a cell of three lines takes three printed lines as long as
// a name fits its column. Zero lines give an empty text.
QString cellText(int row, int cell, int lines)
{
    QStringList text;
    for (int line = 0; line < lines; ++line)
        text << lineName(row, cell, line);
    return text.join(QLatin1Char('\n'));
}

// Prints the rows as print() does its lines: a dotted rule between rows, then the
// trailing finishLine and the composer's own at the end.
bool printRows(QPrinter *printer, const Rows &rows)
{
    PrintPageComposer composer(printer);
    for (int row = 0; row < rows.size(); ++row) {
        // Requested ahead of the first row too, where no row stands above it.
        composer.requestRule(PrintPageComposer::Dotted);
        // One cell gets 96 percent of the width and two get 48 each, so a row never exceeds the
        // page. The division is done inside the loop, so a row without cells does not divide by
        // zero.
        const int cells = int(rows[row].size());
        for (int cell = 0; cell < cells; ++cell)
            composer.addCell(96 / cells, cellText(row, cell, rows[row][cell]),
                             cell % 2 ? PrintPageComposer::Italic : PrintPageComposer::Plain,
                             wrapped);
        composer.finishLine();
    }
    // This last line has a rule but no cells. It must not begin a page of its own, which
    // noPageHoldsOnlyItsHeader() checks at many page heights.
    composer.requestRule(PrintPageComposer::Solid);
    composer.finishLine();
    return composer.finish();
}

// The anchors demand that the whole line is a name, which keeps the header's lines out. The second
// group is the cell number, by which lines are sorted into columns later.
const QRegularExpression bodyLine(QStringLiteral("^r(\\d+)c(\\d+)l(\\d+)$"));

// The body lines of each page, header left out.
QList<QStringList> bodyLinesByPage(const QString &pdf)
{
    // A page without body lines stays in the result as an empty list, so the size equals the page
    // count and a page with only its header can be noticed.
    QList<QStringList> pages;
    for (const QString &page : pdfPageTexts(pdf)) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (bodyLine.match(line.trimmed()).hasMatch())
                lines << line.trimmed();
        }
        pages << lines;
    }
    return pages;
}

// Child process: prints many pages under a file size limit; exit code 0 when the
// composer reports the failure.
int printUnderSizeLimit(const QString &pdf)
{
    // Has to stay in scope until printing is over; 20000 is in bytes, as the parent compares it
    // with the size of the file.
    const FileSizeLimit limit(20000);
    // A code of its own, so that a limit that could not be set is not taken for either outcome of
    // the print job.
    if (!limit.isSet())
        return 2;
    CountingPrinter printer(pdf);
    // The 3000 rows have to take more than the limit allows. If they fitted, printRows() would
    // succeed and the exit code would be 1.
    Rows rows;
    for (int row = 0; row < 3000; ++row)
        rows.append(QList<int>{1});
    // Turned round on purpose: here a failed job is the success, exit code 0.
    return printRows(&printer, rows) ? 1 : 0;
}

} // namespace

class tst_PrintPageComposer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void emptyDocumentIsOnePageWithItsHeader();
    void everyPageCarriesNameNumberAndOneDate();
    void everyLineIsPrintedOnceInOrder_data();
    void everyLineIsPrintedOnceInOrder();
    void tallRowRunsOverPagesAtAnyLeading_data();
    void tallRowRunsOverPagesAtAnyLeading();
    void wordWiderThanTheColumnIsBrokenWhereItMust_data();
    void wordWiderThanTheColumnIsBrokenWhereItMust();
    void noPageHoldsOnlyItsHeader_data();
    void noPageHoldsOnlyItsHeader();
    void failedJobsAreReportedAndThePrinterPrintsAgain_data();
    void failedJobsAreReportedAndThePrinterPrintsAgain();
    void fileSizeLimitIsReported();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PrintPageComposer::init()
{
    // Assigning the new folder deletes the one of the run before together with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_PrintPageComposer::emptyDocumentIsOnePageWithItsHeader()
{
    CountingPrinter printer(path("empty.pdf"));
    printer.setDocName(QStringLiteral("Empty job"));
    {
        // The inner block ends the composer's life before the file is read.
        PrintPageComposer composer(&printer);
        QCOMPARE(composer.pageNumber(), 1);
        // Closes a line to which no cell was added; the document must still be one page.
        composer.finishLine();
        QVERIFY(composer.finish());
    }
    QCOMPARE(printer.newPages, 0);
    QCOMPARE(pdfPageCount(path("empty.pdf")), 1);
    const QStringList pages = pdfPageTexts(path("empty.pdf"));
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(QLatin1String("Empty job")), qPrintable(pages[0]));
    // Compared as a whole line, so a digit within the date or the name cannot pass for the page
    // number.
    QVERIFY(pages[0].split(QLatin1Char('\n')).contains(QLatin1String("1")));
}

void tst_PrintPageComposer::everyPageCarriesNameNumberAndOneDate()
{
    CountingPrinter printer(path("header.pdf"));
    printer.setDocName(QStringLiteral("Harbour texts"));
    {
        PrintPageComposer composer(&printer);
        for (int row = 0; row < 200; ++row) {
            composer.addCell(100, lineName(row, 0, 0), PrintPageComposer::Plain, wrapped);
            composer.finishLine();
            // The text form of the date counts in whole seconds, so the pause must be longer than
            // one. It comes about halfway, with pages still to be begun after it.
            if (row == 100)
                QTest::qSleep(1100); // a date taken per page would differ now
        }
        // pageNumber() counts from 1 and newPages from 0, as the first page needs no call.
        QCOMPARE(composer.pageNumber(), printer.newPages + 1);
        QVERIFY(composer.finish());
    }
    const QStringList pages = pdfPageTexts(path("header.pdf"));
    QVERIFY(pages.size() >= 3);
    QCOMPARE(pdfPageCount(path("header.pdf")), printer.newPages + 1);
    QString firstDate;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages[page].split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QLatin1String("Harbour texts")), qPrintable(pages[page]));
        QVERIFY2(lines.contains(QString::number(page + 1)), qPrintable(pages[page]));
        QString date;
        // The date is found by trying to parse the lines, as its text cannot be known beforehand.
        for (const QString &line : lines) {
            if (QDateTime::fromString(line.trimmed(), Qt::TextDate).isValid())
                date = line.trimmed();
        }
        QVERIFY2(!date.isEmpty(), qPrintable(pages[page]));
        if (page == 0)
            firstDate = date;
        QCOMPARE(date, firstDate);
    }
    // Also ties the common date to the time of this run, since equal but wrong dates would pass
    // the comparison above. The minute leaves room for the pause and a slow machine.
    const QDateTime printed = QDateTime::fromString(firstDate, Qt::TextDate);
    QVERIFY(qAbs(printed.secsTo(QDateTime::currentDateTime())) < 60);
}

void tst_PrintPageComposer::everyLineIsPrintedOnceInOrder_data()
{
    QTest::addColumn<Rows>("rows");
    Rows oneLineRows, threeLineRows, mixed;
    for (int row = 0; row < 300; ++row)
        oneLineRows.append(QList<int>{1});
    // The second cell has 1, 2 or 3 lines in turn while the first has 3, so the row height comes
    // from the taller cell.
    for (int row = 0; row < 120; ++row)
        threeLineRows.append(QList<int>{3, row % 3 + 1});
    for (int row = 0; row < 90; ++row)
        mixed.append(QList<int>{row % 4 + 1});
    // Becomes row 45 of 91. Its cells have different heights, so the 150-line cell ends before the
    // other while the row still runs on.
    mixed.insert(45, QList<int>{200, 150});
    QTest::newRow("one-line rows") << oneLineRows;
    QTest::newRow("three-line rows") << threeLineRows;
    QTest::newRow("a 200-line row alone") << Rows{{200}};
    QTest::newRow("a 200-line row after a line") << Rows{{1}, {200}, {1}};
    QTest::newRow("a tall row of two cells amid short rows") << mixed;
}

void tst_PrintPageComposer::everyLineIsPrintedOnceInOrder()
{
    QFETCH(Rows, rows);
    CountingPrinter printer(path("lines.pdf"));
    QVERIFY(printRows(&printer, rows));
    QCOMPARE(pdfPageCount(path("lines.pdf")), printer.newPages + 1);

    const QList<QStringList> pages = bodyLinesByPage(path("lines.pdf"));
    QCOMPARE(pages.size(), printer.newPages + 1);
    // Maps a line's name to the page it was found on. It serves both to notice a line printed
    // twice and to see where a row begins and ends.
    QHash<QString, int> pageOf;
    // Two columns, as no row of the data has more than two cells. The order is compared within a
    // cell because text read from a PDF may mix the lines of neighbouring cells.
    QList<QStringList> printedByCell(2);
    for (int page = 0; page < pages.size(); ++page) {
        QVERIFY2(!pages[page].isEmpty(), qPrintable(QStringLiteral("page %1 holds only its header").arg(page + 1)));
        for (const QString &line : pages[page]) {
            QVERIFY2(!pageOf.contains(line), qPrintable(line));
            pageOf.insert(line, page);
            printedByCell[bodyLine.match(line).captured(2).toInt()] << line;
        }
    }

    QList<QStringList> expectedByCell(2);
    int previousRowLastPage = 0;
    for (int row = 0; row < rows.size(); ++row) {
        // The first and last page of the row. A missing line counts as page -1; should a whole row
        // be missing, it would pass as unsplit here, but the comparison at the end would fail.
        int first = INT_MAX, last = -1, tallest = 0;
        for (int cell = 0; cell < rows[row].size(); ++cell) {
            for (int line = 0; line < rows[row][cell]; ++line) {
                const QString name = lineName(row, cell, line);
                expectedByCell[cell] << name;
                first = std::min(first, pageOf.value(name, -1));
                last = std::max(last, pageOf.value(name, -1));
            }
            tallest = std::max(tallest, rows[row][cell]);
        }
        // Short rows must stay on one page. Rows of four lines occur in the mixed data but fall
        // under neither this check nor the next.
        if (tallest <= 3)
            QVERIFY2(first == last, qPrintable(QStringLiteral("row %1 was split").arg(row)));
        // With the rows {1}, {200}, {1} the first is on page 0, so the second may begin on page 1
        // at the earliest. Row 0 is exempt, having no row before it.
        if (tallest > 100 && row > 0) // too tall for any page: it starts a page of its own
            QVERIFY2(first > previousRowLastPage, qPrintable(QStringLiteral("row %1").arg(row)));
        previousRowLastPage = last;
    }
    // Catches what the page checks do not: a line that is missing or out of order within its cell.
    QCOMPARE(printedByCell, expectedByCell);
}

void tst_PrintPageComposer::tallRowRunsOverPagesAtAnyLeading_data()
{
    QTest::addColumn<bool>("highResolution");
    QTest::addColumn<qreal>("leading"); // NaN: the font's own
    for (const bool high : {false, true}) {
        // Four leadings at two resolutions make eight rows. NaN serves as the mark for no override
        // because 0 and negative numbers are leadings in their own right.
        for (const qreal leading : {qQNaN(), qreal(-1), qreal(-3), qreal(2)}) {
            const QString name = QStringLiteral("%1, %2")
                                     .arg(high ? QLatin1String("printer") : QLatin1String("screen"),
                                          qIsNaN(leading) ? QStringLiteral("the font's leading")
                                                          : QStringLiteral("leading %1").arg(leading));
            QTest::newRow(qPrintable(name)) << high << leading;
        }
    }
}

// Lines stacked with a negative leading overlap; a cut between them must still be found.
void tst_PrintPageComposer::tallRowRunsOverPagesAtAnyLeading()
{
    QFETCH(bool, highResolution);
    QFETCH(qreal, leading);
    CountingPrinter printer(path("tall.pdf"), 10,
                            highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    const QStringList words = numberedWords(20000);
    {
        PrintPageComposer composer(&printer);
        // Tested with qIsNaN() as NaN is unequal even to itself. The leading is set before the
        // first cell, so the whole document is laid out with it.
        if (!qIsNaN(leading))
            composer.overrideLeading(leading);
        composer.addCell(100, QStringLiteral("before"), PrintPageComposer::Plain, wrapped);
        composer.finishLine();
        composer.requestRule(PrintPageComposer::Dotted);
        // The four cells take 40, 4, 40 and 12 percent, 96 together. Only this one is tall; the
        // others end on the row's first page while it runs on.
        composer.addCell(40, words.join(QLatin1Char(' ')), PrintPageComposer::Plain, wrapped);
        composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
        composer.addCell(40, QStringLiteral("translated"), PrintPageComposer::Plain, wrapped);
        composer.addCell(12, QStringLiteral("finished"), PrintPageComposer::Plain, Qt::AlignRight);
        composer.finishLine();
        composer.addCell(100, QStringLiteral("after"), PrintPageComposer::Plain, wrapped);
        composer.finishLine();
        QVERIFY(composer.finish());
    }
    QVERIFY(printer.newPages >= 3);
    // Equal lists mean that no cut between pages lost, repeated or split a word.
    QCOMPARE(printedNumberedWords(path("tall.pdf")), words);
    const QStringList pages = pdfPageTexts(path("tall.pdf"));
    QCOMPARE(pages.size(), printer.newPages + 1);
    QVERIFY(pages.first().contains(QLatin1String("before")));
    QVERIFY(!pages.first().contains(QLatin1String("w00000"))); // the tall row starts a page
    // What follows the tall row must still be printed, after its last piece.
    QVERIFY(pages.last().contains(QLatin1String("after")));
}

void tst_PrintPageComposer::wordWiderThanTheColumnIsBrokenWhereItMust_data()
{
    QTest::addColumn<bool>("highResolution");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    const QString word = letterRun(20000);
    for (const bool high : {false, true}) {
        const char *resolution = high ? "printer" : "screen";
        // The two lengths lie on either side of the 10000 by which the test decides whether more
        // than one page is expected: 2000 letters must fit on one, 20000 must not.
        QTest::addRow("%s: a word over lines", resolution) << high << 40 << letterRun(2000);
        QTest::addRow("%s: a word over pages", resolution) << high << 100 << word;
        // Here the long word neither begins nor ends its cell, so breaking has to start after a
        // word that fits and return to plain wrapping after it.
        QTest::addRow("%s: a word over pages amid words", resolution)
            << high << 40 << QStringLiteral("start ") + word + QStringLiteral(" end");
    }
}

void tst_PrintPageComposer::wordWiderThanTheColumnIsBrokenWhereItMust()
{
    QFETCH(bool, highResolution);
    QFETCH(int, percent);
    QFETCH(QString, text);
    CountingPrinter printer(path("word.pdf"), 10,
                            highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    {
        PrintPageComposer composer(&printer);
        composer.addCell(percent, text, PrintPageComposer::Plain, wrapped);
        composer.finishLine();
        QVERIFY(composer.finish());
    }
    // Blanks are left out of the comparison since a line may break at them. remove() changes the
    // string it is called on, so a copy is stripped and text keeps its size for the next check.
    QCOMPARE(printedLetters(path("word.pdf")), QString(text).remove(QLatin1Char(' ')));
    QCOMPARE(printer.newPages > 0, text.size() > 10000);
}

void tst_PrintPageComposer::noPageHoldsOnlyItsHeader_data()
{
    // Page heights in quarter millimetres (about one device unit) over more than a
    // line's height with its rule, so the last line ends at every distance from the
    // bottom limit.
    QTest::addColumn<qreal>("heightMM");
    for (int quarter = 0; quarter < 40; ++quarter) {
        // Runs from 44 mm to 53.75 mm. Dividing by 4.0 matters: with an integer division four rows
        // in turn would get the same height.
        const qreal height = 44 + quarter / 4.0;
        QTest::newRow(qPrintable(QStringLiteral("%1 mm").arg(height))) << height;
    }
}

void tst_PrintPageComposer::noPageHoldsOnlyItsHeader()
{
    QFETCH(qreal, heightMM);
    // No margin, so a change of the page height changes the room for lines by the same amount.
    CountingPrinter printer(path("short.pdf"), 0);
    printer.setPageSize(QPageSize(QSizeF(100, heightMM), QPageSize::Millimeter));
    Rows rows;
    for (int row = 0; row < 10; ++row)
        rows.append(QList<int>{1});
    QVERIFY(printRows(&printer, rows));

    const QList<QStringList> pages = bodyLinesByPage(path("short.pdf"));
    QCOMPARE(pages.size(), printer.newPages + 1);
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        // The likely offender is the last page, begun for the closing rule alone.
        QVERIFY2(!pages[page].isEmpty(), qPrintable(QStringLiteral("page %1 of %2 holds only its header")
                                                        .arg(page + 1).arg(pages.size())));
        printed << pages[page];
    }
    // The count and the last name make sure that an empty page was not avoided by dropping a line.
    QCOMPARE(printed.size(), 10);
    QCOMPARE(printed.last(), lineName(9, 0, 0));
}

void tst_PrintPageComposer::failedJobsAreReportedAndThePrinterPrintsAgain_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<qreal>("marginMM");
    QTest::addColumn<QSizeF>("pageMM"); // empty: A4
    QTest::addColumn<bool>("fileWritten");

    // The folder is never created, so the file cannot be opened and painting does not begin.
    QTest::newRow("missing folder") << "missing/out.pdf" << qreal(10) << QSizeF() << false;
    // A4 less two 104.9 mm margins leaves 0.2 mm: widthMM() is 0.
    QTest::newRow("no paint area") << "out.pdf" << qreal(104.9) << QSizeF() << false;
    // Painting can begin here, so a file is left although the job fails; the two rows above leave
    // none.
    QTest::newRow("no room for a line") << "out.pdf" << qreal(0) << QSizeF(60, 25) << true;
}

void tst_PrintPageComposer::failedJobsAreReportedAndThePrinterPrintsAgain()
{
    QFETCH(QString, output);
    QFETCH(qreal, marginMM);
    QFETCH(QSizeF, pageMM);
    QFETCH(bool, fileWritten);

    CountingPrinter printer(path(output), marginMM);
    // A default QSizeF counts as empty and leaves the printer's page size as it is.
    if (!pageMM.isEmpty())
        printer.setPageSize(QPageSize(pageMM, QPageSize::Millimeter));
    // Only the row with the missing folder has a slash in its name. The message must be announced
    // before printing, and Qt Test fails the run if it does not come.
    if (output.contains(QLatin1Char('/')))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!printRows(&printer, Rows{{1}, {3}, {1}}));
    // A job that cannot place a line must give up, not go on asking for new pages.
    QVERIFY(printer.newPages <= 1);
    QCOMPARE(QFileInfo::exists(path(output)), fileWritten);

    // The same printer, mended, prints.
    printer.setOutputFileName(path("again.pdf"));
    // The rows spoil the file name, the margins and the page size in turn, so all three are set
    // anew before the second job.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QVERIFY(printRows(&printer, Rows{{1}, {3}, {1}}));
    const QList<QStringList> pages = bodyLinesByPage(path("again.pdf"));
    QCOMPARE(pages.size(), 1);
    // Rows of 1, 3 and 1 lines make five, with nothing left over from the failed job.
    QCOMPARE(pages[0].size(), 5);
}

void tst_PrintPageComposer::fileSizeLimitIsReported()
{
    // The limited job runs in a process of its own, so the limit does not touch the files this
    // test run writes.
    QProcess child;
    // Starts from a copy of the current environment because the child gets this set in place of
    // its inherited one, and needs the same platform settings to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VERNALIX_PRINT_UNDER_LIMIT"), path("limited.pdf"));
    child.setProcessEnvironment(environment);
    // Starts this very program again; the variable makes main() take the other way.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    // Asked before the exit code, which means nothing after a crash, for instance when the process
    // is ended for passing the limit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0); // 1: the cut file was reported as printed
    QVERIFY(QFileInfo(path("limited.pdf")).size() <= 20000);
}

int main(int argc, char **argv)
{
    // Created before either way is taken, as the child needs the application object for fonts and
    // printing too.
    QApplication app(argc, argv);
    const QString limited = qEnvironmentVariable("VERNALIX_PRINT_UNDER_LIMIT");
    // Must come before qExec(). Otherwise the child would run the tests, reach the size limit test
    // and start a further child.
    if (!limited.isEmpty())
        return printUnderSizeLimit(limited);
    tst_PrintPageComposer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printpagecomposer.moc"
