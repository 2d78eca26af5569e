#pragma once

#include <QtGui/QBitmap>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// The visible part of the curled corner, 53 x 51 pixels.
QBitmap pageCurlMask();
// ":/images/pagecurl.png" with that mask, or a null picture when it is missing.
QPixmap pageCurlPixmap();

// The curled corner at the page's top right: its upper part goes to the next
// unfinished message, the rest to the previous one.
class PageCurl final : public QWidget
{
    Q_OBJECT

public:
    explicit PageCurl(QWidget *parent = nullptr);

signals:
    void prevPage();
    void nextPage();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
