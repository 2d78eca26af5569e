#include "printpagecomposer.h"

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

// A cell's text broken into lines as QPainter::drawText breaks it, so that a row too
// tall for a page can be cut between two lines.
std::unique_ptr<QTextLayout> layOut(const PrintCell &cell, const QPaintDevice *device)
{
    QString text = cell.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(text, cell.font, device);
    QTextOption option(Qt::Alignment(cell.flags) & Qt::AlignHorizontal_Mask);
    if (cell.flags & Qt::TextWordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    else if (cell.flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    else
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const qreal leading = QFontMetricsF(cell.font, device).leading();
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine textLine = layout->createLine(); textLine.isValid();
         textLine = layout->createLine()) {
        textLine.setLineWidth(cell.rect.width());
        if (textLine.lineNumber() > 0)
            y += leading;
        textLine.setPosition(QPointF(0, y));
        y += textLine.height();
    }
    layout->endLayout();
    return layout;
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
        finished = true;
        finishLine();
        if (painter.isActive() && !painter.end())
            fail();
    }
    return !failed;
}

void PrintPageComposer::fail()
{
    failed = true;
    cells.clear();
}

void PrintPageComposer::resetLine()
{
    line = QRect(horizontalMargin, position, 0, 0);
    cells.clear();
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
    if (failed)
        return;
    flags |= Qt::AlignTop;
    QFont font = normalFont;
    if (style == Bold)
        font.setWeight(QFont::Bold);
    else if (style == Italic)
        font.setStyle(QFont::StyleItalic);
    const int width = percent * usableWidth / 100;
    const QRect column(line.right() + 1, 0, width, usableHeight);
    painter.setFont(font);
    const int height = text.isEmpty() ? 0 : painter.boundingRect(column, flags, text).height();
    cells.append({column, text, font, flags});
    line.setWidth(line.width() + width);
    line.setHeight(std::max(line.height(), height));
}

void PrintPageComposer::finishLine()
{
    if (failed)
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
        drawInParts(height); // taller than a whole page
    }
    pendingRule = None;
    atPageTop = false;
    resetLine();
}

void PrintPageComposer::drawCells(int top)
{
    for (const PrintCell &cell : std::as_const(cells)) {
        painter.setFont(cell.font);
        painter.drawText(cell.rect.translated(0, top), cell.flags, cell.text);
    }
}

// The line starts at the top of a page and runs over as many pages as it needs, each
// part cut between text lines so that no text is lost.
void PrintPageComposer::drawInParts(int lineHeight)
{
    std::vector<std::pair<int, std::unique_ptr<QTextLayout>>> layouts; // left edge, layout
    qreal bottom = lineHeight;
    for (const PrintCell &cell : std::as_const(cells)) {
        if (cell.text.isEmpty())
            continue;
        layouts.emplace_back(cell.rect.left(), layOut(cell, printer));
        const QTextLayout &layout = *layouts.back().second;
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        bottom = std::max(bottom, last.y() + last.height());
    }

    qreal offset = 0; // where this page's part begins, from the line's top
    for (;;) {
        qreal end = offset + (usableHeight - position);
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto &[left, layout] : layouts) {
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine textLine = layout->lineAt(i);
                    if (textLine.y() < end && textLine.y() + textLine.height() > end) {
                        end = textLine.y();
                        moved = true;
                    }
                }
            }
        }
        qreal nextOffset = bottom;
        bool drewSome = false;
        for (const auto &[left, layout] : layouts) {
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine textLine = layout->lineAt(i);
                if (textLine.y() >= end) {
                    nextOffset = std::min(nextOffset, textLine.y());
                } else if (textLine.y() >= offset) {
                    textLine.draw(&painter, QPointF(left, position - offset));
                    drewSome = true;
                }
            }
        }
        if (nextOffset >= bottom) {
            position += int(std::ceil(bottom - offset));
            return;
        }
        if (!drewSome) {
            fail(); // not even one text line fits on a page
            return;
        }
        offset = nextOffset;
        startPage(false);
        if (failed)
            return;
    }
}
