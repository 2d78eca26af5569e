/*
 * Keeps one child inside a margin and fills the strip right of and below it with diagonal lines.
 * Resizing and painting use the same shadow width, so at 200 x 100 the child ends where the
 * hatching starts, at x 190 and y 90.
 */
#include "shadowwidget.h"

#include <QtGui/QPainter>

ShadowWidget::ShadowWidget(QWidget *parent)
    : QWidget(parent)
{
}

ShadowWidget::ShadowWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setWidget(child);
}

void ShadowWidget::setWidget(QWidget *child)
{
    childWidget = child;
    if (child && child->parentWidget() != this) {
        child->setParent(this);
        child->move(0, 0);
        // Changing the parent hides a widget, so it has to be shown again.
        child->show();
    }
}

void ShadowWidget::resizeEvent(QResizeEvent *)
{
    if (childWidget) {
        childWidget->move(margin, margin);
        childWidget->resize(width() - shadowWidth - margin, height() - shadowWidth - margin);
    }
}

void ShadowWidget::paintEvent(QPaintEvent *event)
{
    const int w = width() - shadowWidth;
    const int h = height() - shadowWidth;
    if (w <= 0 || h <= 0)
        return;
    {
        QPainter painter(this);
        if (painter.isActive()) {
            painter.setPen(palette().color(QPalette::Shadow));
            painter.drawPoint(w + 5, 6);
            painter.drawLine(w + 3, 6, w + 5, 8);
            painter.drawLine(w + 1, 6, w + 5, 10);
            int y = 7;
            for (; y < h; y += 2)
                painter.drawLine(w, y, w + 5, y + 5);
            // Carries the two-pixel spacing round the corner: with w 190 and h 90 the loop above
            // stops at y 91, so the bottom edge goes on at x 189.
            int x = w + h - y;
            for (; x > 6; x -= 2)
                painter.drawLine(x, h, x + 5, h + 5);
            for (; x > 0; x -= 2)
                painter.drawLine(6, h + 6 - x, x + 5, h + 5);
        }
    }
    QWidget::paintEvent(event);
}
