/*
 * Takes a print command from the print dialog to the message about its outcome. The public methods
 * only choose the document name, the count, the wait cursor and the function that sends the pages;
 * run() does the rest in a fixed order, on the printer the dialog has just set up. Page numbers
 * come back through showProgress while the pages go out.
 */
#include "printjob.h"

#include "printprogressdialog.h"

#include "data/messagemodel.h"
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
    run(docName, model.messageCount(), true, [this, &model](const PrintProgress &progress) {
        // The :: is needed: the member of the same name would hide the free function.
        return ::printMessages(m_printer, model, progress);
    });
}

void PrintJob::printPhrases(const PhraseBook &book)
{
    run(book.fileName, int(book.phrases.size()), false, [this, &book](const PrintProgress &progress) {
        return ::printPhrases(m_printer, book, progress);
    });
}

void PrintJob::run(const QString &docName, int total, bool waitCursor,
                   const std::function<PrintResult(const PrintProgress &)> &print)
{
    if (!printerChosen())
        return;
    // Set only after the print dialog has closed, so that the dialog keeps the normal cursor.
    if (waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must precede print: the composer draws this name on the first page as soon as it is
    // constructed.
    m_printer->setDocName(docName);
    m_window->statusBar()->showMessage(tr("Printing..."));
    // The progress dialog lives as long as the job, and is gone when the result shows.
    const PrintResult result = print(
        PrintProgressDialog(m_window, total, [this](int page) { showProgress(page); }).progress());
    // Override cursors stack, so this undoes just the one set above, and does so before report()
    // can open a warning box.
    if (waitCursor)
        QApplication::restoreOverrideCursor();
    report(result);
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

void PrintJob::report(PrintResult result)
{
    if (result != PrintResult::Failed) {
        m_window->statusBar()->showMessage(result == PrintResult::Printed ? tr("Printing completed")
                                                                          : tr("Printing aborted"),
                                           2500);
        return;
    }
    // The printing message was shown without a timeout and would otherwise stay after the failure.
    m_window->statusBar()->clearMessage();
    // A job printed to a file is named by that file, any other by its printer.
    const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                 : m_printer->outputFileName();
    Reporter::instance()->warning(m_window, tr("Vernalix"),
                                  tr("Cannot print to '%1'.").arg(target));
}
