#include "printpagecomposer.h"

#include <QtCore/QFile>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

const int paragraphGap = 14;

// The positions where a line may break, in order.
std::vector<int> breakOpportunities(const QString &text)
{
    std::vector<int> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary())
        breaks.push_back(int(at));
    return breaks;
}

// A cell's text broken into lines and stacked as drawText breaks and stacks them, so
// that a line of cells too tall for a page can be cut between two text lines. A word
// wider than the column, which drawText leaves whole to run off the page, is broken
// where it must.
std::unique_ptr<QTextLayout> layOut(const PrintCell &cell, const QPaintDevice *device, qreal leading)
{
    QString text = cell.text;
    for (QChar &c : text) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    auto layout = std::make_unique<QTextLayout>(text, cell.font, device);
    QTextOption option(Qt::Alignment(cell.flags) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(cell.flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere
                                                         : QTextOption::ManualWrap);
    // Words wrap line by line: a line broken anywhere is broken again at a word when it
    // holds a place to break. Qt's own mode for this takes time in the square of a long
    // word's length.
    const bool wordWrap = cell.flags & Qt::TextWordWrap;
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    QTextOption atWords = option;
    atWords.setWrapMode(QTextOption::WordWrap);
    const std::vector<int> breaks = wordWrap ? breakOpportunities(text) : std::vector<int>();
    layout->setTextOption(option);

    // Each line the leading below the one before, on a whole unit; with a negative
    // leading the lines overlap.
    qreal y = -leading;
    layout->beginLayout();
    for (;;) {
        if (wordWrap)
            layout->setTextOption(anywhere);
        QTextLine textLine = layout->createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(cell.rect.width());
        if (wordWrap) {
            const int end = textLine.textStart() + textLine.textLength();
            const auto next = std::upper_bound(breaks.begin(), breaks.end(), textLine.textStart());
            if (next != breaks.end() && *next < end) {
                layout->setTextOption(atWords);
                textLine.setLineWidth(cell.rect.width());
            }
        }
        y = std::ceil(y + leading);
        textLine.setPosition(QPointF(0, y));
        y += textLine.ascent() + textLine.descent();
    }
    layout->endLayout();
    return layout;
}

// As drawText measures: the bottom of the last line, up to a whole unit.
int layoutHeight(const QTextLayout &layout)
{
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return int(std::ceil(last.y() + last.ascent() + last.descent()));
}

} // namespace

PrintPageComposer::PrintPageComposer(QPrinter *printer)
    : printer(printer)
    , dateTime(QDateTime::currentDateTime())
{
    const QFont font(QStringLiteral("Arial"));
    smallFont = font;
    smallFont.setPointSize(8);
    normalFont = font;
    normalFont.setPointSize(10);

    // The margins are 5 mm in device units; a paint area under a millimetre would
    // divide by zero, and has no room for a line anyway.
    if (printer->widthMM() < 1 || printer->heightMM() < 1 || !painter.begin(printer)) {
        fail();
        return;
    }
    painter.setFont(normalFont);
    horizontalMargin = 5 * printer->width() / printer->widthMM();
    verticalMargin = 5 * printer->height() / printer->heightMM();
    usableWidth = printer->width() - 2 * horizontalMargin;
    usableHeight = printer->height() - verticalMargin;
    startPage(true);
    resetLine();
}

PrintPageComposer::~PrintPageComposer()
{
    finish();
}

bool PrintPageComposer::finish()
{
    if (!finished) {
        finishLine();
        finished = true;
        if (painter.isActive() && !painter.end())
            fail();
    }
    return !failed && !aborted;
}

void PrintPageComposer::abort()
{
    if (finished)
        return;
    finished = true;
    aborted = true;
    resetLine();
    if (!painter.isActive())
        return;
    printer->abort(); // few print engines can; the rest get the pages begun so far
    painter.end();
    // A stopped job is not the document asked for; a file is not left looking like it.
    if (!printer->outputFileName().isEmpty())
        QFile::remove(printer->outputFileName());
}

void PrintPageComposer::fail()
{
    failed = true;
    resetLine();
}

void PrintPageComposer::resetLine()
{
    line = QRect(horizontalMargin, position, 0, 0);
    cells.clear();
    layouts.clear();
}

qreal PrintPageComposer::leading(const QFont &font) const
{
    return leadingOverride.value_or(QFontMetricsF(font, printer).leading());
}

void PrintPageComposer::startPage(bool measureOnly)
{
    if (pageCount > 0 && !printer->newPage()) {
        fail();
        return;
    }
    if (!measureOnly)
        ++pageCount;

    const auto place = [this, measureOnly](const QRect &box, int flags, const QString &text) {
        if (!measureOnly)
            painter.drawText(box, flags, text);
        return painter.boundingRect(box, flags, text).height();
    };

    position = 0;
    painter.setFont(normalFont);
    const int leftWidth = 3 * usableWidth / 4;
    const int h1 = place(QRect(horizontalMargin, 0, leftWidth, usableHeight),
                         Qt::AlignLeft | Qt::AlignTop, printer->docName());
    const int h2 = place(QRect(horizontalMargin + leftWidth, 0, usableWidth - leftWidth, usableHeight),
                         Qt::AlignRight | Qt::AlignTop, QString::number(pageCount));
    position += std::max(h1, h2);

    painter.setFont(smallFont);
    const int h3 = place(QRect(horizontalMargin, position, usableWidth / 2, 33),
                         Qt::AlignLeft | Qt::AlignTop, dateTime.toString(Qt::TextDate));
    painter.setFont(normalFont);
    position += std::max(h3, h2) + 4;

    if (!measureOnly)
        painter.drawLine(horizontalMargin, position, horizontalMargin + usableWidth, position);
    atPageTop = true;
    position += paragraphGap;

    if (measureOnly) {
        // Lines stop short of the bottom margin by a header's height as well.
        usableHeight -= position;
        startPage(false);
    }
}

void PrintPageComposer::drawRule(int rule)
{
    switch (rule) {
    case None:
        position += 5;
        break;
    case Dotted:
        position += 5;
        painter.setPen(QPen(QColor(192, 192, 192), 0, Qt::DotLine));
        painter.drawLine(horizontalMargin, position, horizontalMargin + usableWidth, position);
        painter.setPen(QPen());
        position += 2;
        break;
    case Solid:
        position += 7;
        painter.drawLine(horizontalMargin, position, horizontalMargin + usableWidth, position);
        position += 4;
        break;
    default:
        break;
    }
}

void PrintPageComposer::requestRule(int rule)
{
    pendingRule = std::max(pendingRule, rule);
}

void PrintPageComposer::addParagraphGap()
{
    if (!atPageTop)
        position += paragraphGap;
}

void PrintPageComposer::addCell(int percent, const QString &text, int style, int flags)
{
    if (failed || finished)
        return;
    flags |= Qt::AlignTop;
    QFont font = normalFont;
    if (style == Bold)
        font.setWeight(QFont::Bold);
    else if (style == Italic)
        font.setStyle(QFont::StyleItalic);
    const int width = percent * usableWidth / 100;
    const PrintCell cell{QRect(line.right() + 1, 0, width, usableHeight), text, font, flags};
    painter.setFont(font);
    int height = 0;
    std::unique_ptr<QTextLayout> own;
    if (!text.isEmpty()) {
        const QRect bounds = painter.boundingRect(cell.rect, flags, text);
        height = bounds.height();
        // drawText leaves a word wider than the column whole, past the column's edge.
        if ((flags & Qt::TextWordWrap) && bounds.width() > width) {
            own = layOut(cell, printer, leading(font));
            height = layoutHeight(*own);
        }
    }
    cells.append(cell);
    layouts.push_back(std::move(own));
    line.setWidth(line.width() + width);
    line.setHeight(std::max(line.height(), height));
}

void PrintPageComposer::finishLine()
{
    if (failed || finished)
        return;
    const int height = line.height();
    // The fit test leaves out the rule's own height.
    bool fits = position + height <= usableHeight;
    // A line that shows nothing never begins a page of its own.
    if (height == 0 && !fits) {
        pendingRule = None;
        resetLine();
        return;
    }
    if (!atPageTop) {
        if (fits) {
            drawRule(pendingRule);
        } else {
            startPage(false); // no rule below a header
            if (failed)
                return;
            fits = position + height <= usableHeight;
        }
    }
    if (fits) {
        drawCells(position);
        position += height;
    } else {
        drawInParts(); // taller than a whole page
    }
    pendingRule = None;
    atPageTop = false;
    resetLine();
}

void PrintPageComposer::drawCells(int top)
{
    for (int i = 0; i < cells.size(); ++i) {
        const PrintCell &cell = cells.at(i);
        const QRect rect = cell.rect.translated(0, top);
        if (layouts[i]) {
            layouts[i]->draw(&painter, rect.topLeft());
        } else {
            painter.setFont(cell.font);
            painter.drawText(rect, cell.flags, cell.text);
        }
    }
}

// The line starts at the top of a page and runs over as many pages as it needs. Each
// cell goes on with its first text line not drawn yet, so that no cut depends on where
// the text lines of other cells end, nor on text lines that overlap.
void PrintPageComposer::drawInParts()
{
    struct Part
    {
        int left;
        std::unique_ptr<QTextLayout> layout;
        int next = 0; // first text line not drawn
    };
    std::vector<Part> parts;
    for (int i = 0; i < cells.size(); ++i) {
        const PrintCell &cell = cells.at(i);
        if (cell.text.isEmpty())
            continue;
        parts.push_back({cell.rect.left(), layouts[i] ? std::move(layouts[i])
                                                      : layOut(cell, printer, leading(cell.font))});
    }

    for (;;) {
        const int room = usableHeight - position;
        qreal used = 0;
        bool drewSome = false;
        bool more = false;
        for (Part &part : parts) {
            const QTextLayout &layout = *part.layout;
            if (part.next == layout.lineCount())
                continue;
            const qreal top = layout.lineAt(part.next).y();
            for (; part.next < layout.lineCount(); ++part.next) {
                const QTextLine textLine = layout.lineAt(part.next);
                const qreal bottom = textLine.y() + textLine.height() - top;
                if (bottom > room)
                    break;
                textLine.draw(&painter, QPointF(part.left, position - top));
                used = std::max(used, bottom);
                drewSome = true;
            }
            more = more || part.next < layout.lineCount();
        }
        if (!more) {
            position += int(std::ceil(used));
            return;
        }
        if (!drewSome) {
            fail(); // not even one text line fits on a page
            return;
        }
        startPage(false);
        if (failed)
            return;
        if (pageCheck && !pageCheck(pageCount)) {
            abort();
            return;
        }
    }
}
