// Prints to PDF files offscreen as File > Print does: 20,000 messages with the window's
// progress dialog and without it, with the longest time the event loop stood still; the
// 200,000-message file with the total time, the median and worst time per page, the
// pages and the growth of peak memory; and messages too long for a page, checked whole
// in the output.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "mainwindow/printing/messageprinting.h"
#include "mainwindow/printing/printprogressdialog.h"
#include "tests/common/childprocess.h"
#include "tests/common/pdftext.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes the time of every page feed.
class TimingPrinter final : public QPrinter
{
public:
    explicit TimingPrinter(const QString &pdf, PrinterMode mode = ScreenResolution)
        : QPrinter(mode)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(pdf);
        setPageSize(QPageSize(QPageSize::A4));
        setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        timer.start();
    }
    bool newPage() override
    {
        feeds.push_back(timer.nsecsElapsed() / 1e6);
        return QPrinter::newPage();
    }
    QElapsedTimer timer;
    std::vector<double> feeds;
};

// The longest time between two turns of the event loop while it lives.
class FreezeMeter
{
public:
    FreezeMeter()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
        m_tick.start(0);
        m_clock.start();
    }
    double longestMs()
    {
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() / 1e6);
        m_clock.restart();
    }
    QTimer m_tick;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

bool loadStore(MessageModel &model, const TranslationStore &store)
{
    return model.loadStore(store, QStringLiteral("bench_de.trs"));
}

// Prints model as the window does: with its progress dialog over a window.
PrintResult printWithDialog(QPrinter *printer, const MessageModel &model, QWidget *window)
{
    return printMessages(printer, model,
                         PrintProgressDialog(window, model.messageCount(), nullptr).progress());
}

void printTwentyThousand(const QTemporaryDir &dir)
{
    MessageModel model;
    if (!loadStore(model, largeTrsStore(20000, 200)))
        return;
    QWidget window;
    window.show();
    for (const bool dialog : {false, true}) {
        TimingPrinter printer(dir.filePath(QStringLiteral("20000.pdf")));
        FreezeMeter freeze;
        printer.timer.restart();
        const PrintResult result = dialog ? printWithDialog(&printer, model, &window)
                                          : printMessages(&printer, model, nullptr);
        const double ms = printer.timer.nsecsElapsed() / 1e6;
        std::printf("print %d messages %s: %zu pages in %.0f ms, %s; event loop still for %.0f ms at most\n",
                    model.messageCount(), dialog ? "with the progress dialog" : "without progress",
                    printer.feeds.size() + 1, ms,
                    result == PrintResult::Printed ? "printed" : "NOT printed", freeze.longestMs());
    }
}

void printTwoHundredThousand(const QTemporaryDir &dir)
{
    const QString trs = dir.filePath(QStringLiteral("large.trs"));
    MessageModel model;
    if (!writeLargeTrs(trs) || !model.load(trs)) {
        std::fprintf(stderr, "the large file did not load\n");
        return;
    }
    TimingPrinter printer(dir.filePath(QStringLiteral("large.pdf")));
    printer.setDocName(trs);
    const double before = peakMemoryMiB();
    printer.timer.restart();
    const bool printed = printMessages(&printer, model, nullptr) == PrintResult::Printed;
    const double totalMs = printer.timer.nsecsElapsed() / 1e6;
    if (!printed) {
        std::fprintf(stderr, "printing failed\n");
        return;
    }
    std::vector<double> perPage;
    double previous = 0;
    for (double feed : printer.feeds) {
        perPage.push_back(feed - previous);
        previous = feed;
    }
    perPage.push_back(totalMs - previous); // the last page, ended by the job's end
    const size_t pages = perPage.size();
    std::sort(perPage.begin(), perPage.end());
    std::printf("print %d messages: %zu pages in %.0f ms; per page median %.2f ms, worst %.2f ms\n",
                model.messageCount(), pages, totalMs, perPage[pages / 2], perPage.back());
    std::printf("PDF %.1f MB; peak memory %.0f MiB, %.1f MiB more than before printing\n",
                QFileInfo(printer.outputFileName()).size() / 1e6, peakMemoryMiB(),
                peakMemoryMiB() - before);
}

// The printed text of the message lines, without blanks and line breaks; the headers
// and the status word left out.
QString printedText(const QString &pdf)
{
    QString text;
    for (const QString &page : pdfPageTexts(pdf)) {
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (const QString &line : lines.mid(2)) // the header: page number, date
            text += QString(line).remove(QLatin1Char(' '));
    }
    return text.remove(QLatin1String("Context:Long")).remove(QLatin1String("unfinished"));
}

// One message whose source is text, printed as the window does; whole when every
// character of it shows in the output.
void printLongMessage(const QTemporaryDir &dir, const char *name, const QString &text,
                      QPrinter::PrinterMode mode)
{
    TranslationStore store;
    store.insert(TranslationEntry("Long", text.toUtf8().constData(), "", QString(), 0, {QString()}));
    MessageModel model;
    if (!loadStore(model, store))
        return;
    QWidget window;
    window.show();
    TimingPrinter printer(dir.filePath(QStringLiteral("long.pdf")), mode);
    FreezeMeter freeze;
    printer.timer.restart();
    const PrintResult result = printWithDialog(&printer, model, &window);
    const double ms = printer.timer.nsecsElapsed() / 1e6;
    const double stillMs = freeze.longestMs();
    const QString printed = printedText(printer.outputFileName());
    const QString expected = QString(text).remove(QLatin1Char(' '));
    std::printf("print %s at %d dpi: %zu pages in %.0f ms, %s, %s (%lld of %lld characters); "
                "event loop still for %.0f ms at most\n",
                name, printer.resolution(), printer.feeds.size() + 1, ms,
                result == PrintResult::Printed ? "printed" : "NOT printed",
                printed.contains(expected) ? "whole" : "NOT whole",
                qlonglong(printed.size()), qlonglong(expected.size()),
                stillMs);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    printTwentyThousand(dir);

    QString word(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < word.size(); ++i)
        word[i] = QChar(u'a' + (i + i / 26) % 26);
    QStringList words;
    for (int i = 0; i * 7 < 20000; ++i)
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
    for (const QPrinter::PrinterMode mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
        printLongMessage(dir, "a message of a 1 MB word", word, mode);
        printLongMessage(dir, "a message of 20 KB of words", words.join(QLatin1Char(' ')), mode);
    }

    printTwoHundredThousand(dir);
    return 0;
}
