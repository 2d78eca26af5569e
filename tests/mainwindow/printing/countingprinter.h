#pragma once

#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

// A printer writing a PDF file, at screen resolution as the window's unless asked for a
// printer's, that counts the page feeds it is asked for.
class CountingPrinter final : public QPrinter
{
public:
    explicit CountingPrinter(const QString &outputFile, qreal marginMM = 10,
                             PrinterMode mode = ScreenResolution)
        : QPrinter(mode)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(outputFile);
        setPageSize(QPageSize(QPageSize::A4));
        setPageMargins(QMarginsF(marginMM, marginMM, marginMM, marginMM),
                       QPageLayout::Millimeter);
    }

    bool newPage() override
    {
        ++newPages;
        return QPrinter::newPage();
    }

    int newPages = 0;
};
