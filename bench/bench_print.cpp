// Prints the 200,000-message file to a PDF file offscreen, as File > Print does, and
// reports the total time, the median and worst time per page, the pages and the
// growth of peak memory while printing.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "mainwindow/printing/messageprinting.h"
#include "tests/common/childprocess.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes the time of every page feed.
class TimingPrinter final : public QPrinter
{
public:
    TimingPrinter() : QPrinter(QPrinter::ScreenResolution) { timer.start(); }
    bool newPage() override
    {
        feeds.push_back(timer.nsecsElapsed() / 1e6);
        return QPrinter::newPage();
    }
    QElapsedTimer timer;
    std::vector<double> feeds;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString trs = dir.filePath(QStringLiteral("large.trs"));
    if (!dir.isValid() || !writeLargeTrs(trs)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }
    MessageModel model;
    if (!model.load(trs)) {
        std::fprintf(stderr, "the file did not load\n");
        return 1;
    }

    TimingPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("large.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setDocName(trs);

    const double before = peakMemoryMiB();
    printer.timer.restart();
    const bool printed = printMessages(&printer, model, nullptr);
    const double totalMs = printer.timer.nsecsElapsed() / 1e6;
    if (!printed) {
        std::fprintf(stderr, "printing failed\n");
        return 1;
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
    return 0;
}
