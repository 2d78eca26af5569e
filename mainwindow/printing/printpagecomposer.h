#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QPainter>

class QPrinter;

// One cell of a printed line: its column, its text and how it is drawn.
struct PrintCell
{
    QRect rect; // column rectangle; moved down to the line's position when drawn
    QString text;
    QFont font;
    int flags = 0; // Qt alignment and text flags, always with Qt::AlignTop
};

// Lays text out on printer pages: cells side by side make a line, lines run down the
// page, every page starts with a header of document name, page number and date, and
// rules part the lines. All distances are device units of the printer.
// A job that fails (the printer cannot be opened, a page cannot be begun, the paint
// area is too small) draws nothing more and finish() says so.
class PrintPageComposer final
{
public:
    enum PrintRule { None = 0, Dotted = 1, Solid = 2 };
    enum PrintTextStyle { Plain = 0, Bold = 1, Italic = 2 };

    explicit PrintPageComposer(QPrinter *printer);
    ~PrintPageComposer(); // finish() unless called already

    PrintPageComposer(const PrintPageComposer &) = delete;
    PrintPageComposer &operator=(const PrintPageComposer &) = delete;

    void requestRule(int rule);
    void addParagraphGap();
    void addCell(int percent, const QString &text, int style, int flags);
    void finishLine();
    int pageNumber() const { return pageCount; }

    // Finishes the pending line and ends the job; true when every page reached the
    // printer. Later calls answer the same.
    bool finish();

private:
    void startPage(bool measureOnly);
    void drawRule(int rule);
    void drawCells(int top);
    void drawInParts(int lineHeight);
    void fail();
    void resetLine();

    QPrinter *printer; // not owned
    QPainter painter;
    QFont smallFont;
    QFont normalFont;
    int pendingRule = None;
    QRect line;
    QList<PrintCell> cells;
    int pageCount = 0;
    bool atPageTop = false;
    QDateTime dateTime;
    int horizontalMargin = 0;
    int verticalMargin = 0;
    int position = 0;
    int usableWidth = 0;
    int usableHeight = 0;
    bool failed = false;
    bool finished = false;
};
