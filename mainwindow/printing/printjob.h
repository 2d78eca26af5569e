#pragma once

#include "messageprinting.h"

class MessageModel;
class PhraseBook;
class QMainWindow;
class QPrinter;
class QString;

// One print command as the main window runs it: the print dialog through the prompt
// seam, the pages going out under a progress dialog with Cancel and with their number
// in the window's status bar, and how it ended, told in the status bar or a warning
// box over the window.
class PrintJob final
{
public:
    PrintJob(QPrinter *printer, QMainWindow *window) : m_printer(printer), m_window(window) {}

    // Every message of model, the document named after its file; a wait cursor meanwhile.
    void printMessages(const MessageModel &model, const QString &docName);
    void printPhrases(const PhraseBook &book);

private:
    // The steps both commands share around print, which sends the pages.
    void run(const QString &docName, int total, bool waitCursor,
             const std::function<PrintResult(const PrintProgress &)> &print);
    bool printerChosen();
    void showProgress(int page);
    void report(PrintResult result);

    QPrinter *m_printer;    // the window's, kept for its last choices; not owned
    QMainWindow *m_window; // not owned
};
