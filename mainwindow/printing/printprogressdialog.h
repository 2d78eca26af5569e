#pragma once

#include "messageprinting.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QProgressDialog>

#include <functional>

// The progress of a print job over the window it was started from: a window-modal
// dialog with Cancel that shows the page being printed and how many of total messages
// (or phrases) are done. While the job runs it lets the window paint.
class PrintProgressDialog final : public QProgressDialog
{
    Q_OBJECT

public:
    // pageBegun is told each page number once, as the job reaches it.
    PrintProgressDialog(QWidget *parent, int total, std::function<void(int page)> pageBegun);

    // For printMessages() and printPhrases(): false once the user cancelled.
    PrintProgress progress();

private:
    bool goOn(int page, int done);

    std::function<void(int page)> m_pageBegun;
    int m_page = 0;
    QElapsedTimer m_sinceEvents;
};
