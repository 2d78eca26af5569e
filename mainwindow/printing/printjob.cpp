#include "printjob.h"

#include "messageprinting.h"

#include "data/phrasebook.h"
#include "data/reporter.h"

#include <QtCore/QCoreApplication>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

} // namespace

void PrintJob::printMessages(const MessageModel &model, const QString &docName)
{
    if (!printerChosen())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_printer->setDocName(docName);
    m_window->statusBar()->showMessage(tr("Printing..."));
    const bool printed =
        ::printMessages(m_printer, model, [this](int page) { showProgress(page); });
    QApplication::restoreOverrideCursor();
    report(printed);
}

void PrintJob::printPhrases(const PhraseBook &book)
{
    if (!printerChosen())
        return;
    m_printer->setDocName(book.fileName);
    m_window->statusBar()->showMessage(tr("Printing..."));
    report(::printPhrases(m_printer, book, [this](int page) { showProgress(page); }));
}

// Both print commands start with the print dialog; a cancelled one ends the command.
bool PrintJob::printerChosen()
{
    if (Reporter::instance()->printDialog(m_window, m_printer))
        return true;
    m_window->statusBar()->showMessage(tr("Printing aborted"), 2500);
    return false;
}

void PrintJob::showProgress(int page)
{
    m_window->statusBar()->showMessage(tr("Printing... (page %1)").arg(page));
}

void PrintJob::report(bool printed)
{
    if (printed) {
        m_window->statusBar()->showMessage(tr("Printing completed"), 2500);
        return;
    }
    m_window->statusBar()->clearMessage();
    const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                 : m_printer->outputFileName();
    Reporter::instance()->warning(m_window, tr("Vernalix"),
                                  tr("Cannot print to '%1'.").arg(target));
}
