#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPrinter;
class QTextLayout;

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
// A line taller than a page runs over as many pages as it needs; a word wider than its
// column is broken where it must.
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
    // printer. Later calls answer the same; false after abort().
    bool finish();
    // Ends the job where it stands, without the pending line: the printer is asked to
    // drop it, and a file printed to is removed. Nothing is drawn after it.
    void abort();
    bool isAborted() const { return aborted; }

    // Asked with the page number each time a line taller than a page goes on to another
    // page, which may take long; a false answer aborts the job.
    void setPageCheck(std::function<bool(int page)> check) { pageCheck = std::move(check); }
    // Where the composer lays text out itself (a line cut over pages, a word broken), its
    // text lines stand the font's leading apart, as drawText stacks them. Fonts differ in
    // it, and some have a negative one on a printer; a test gives its own.
    void overrideLeading(qreal leading) { leadingOverride = leading; }

private:
    void startPage(bool measureOnly);
    void drawRule(int rule);
    void drawCells(int top);
    void drawInParts();
    void fail();
    void resetLine();
    qreal leading(const QFont &font) const;

    QPrinter *printer; // not owned
    QPainter painter;
    QFont smallFont;
    QFont normalFont;
    int pendingRule = None;
    QRect line;
    QList<PrintCell> cells;
    // Per cell, its own layout where drawText would leave a word whole, else none.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    int pageCount = 0;
    bool atPageTop = false;
    QDateTime dateTime;
    int horizontalMargin = 0;
    int verticalMargin = 0;
    int position = 0;
    int usableWidth = 0;
    int usableHeight = 0;
    std::function<bool(int page)> pageCheck;
    std::optional<qreal> leadingOverride;
    bool failed = false;
    bool finished = false;
    bool aborted = false;
};
