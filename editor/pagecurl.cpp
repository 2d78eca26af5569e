/*
 * Builds the shape of a curled page corner from a table of row starts and cuts the corner picture
 * with it. The widget paints that picture as its background and takes the same shape as its mask,
 * so clicks on the cut-away part miss it. Mouse releases and tooltip requests are sorted by
 * position into forward and back.
 */
#include "pagecurl.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

#include <array>

namespace {

const int curlWidth = 53;
const int curlHeight = 51;
const int bytesPerRow = 7;

// First visible column of each row; -1 for none. Every visible run ends at column 51.
constexpr int firstColumns[curlHeight] = {
    -1, 0,  7,  9,  12, 14, 15, 16, 17, 18, 18, 19, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 26, 35,
    42, 43, 44, 45, 47, 48, 48, 48, 49, 50, 50, 50, 51, 51, 51, 51, 51,
};

constexpr std::array<uchar, curlHeight * bytesPerRow> maskBits()
{
    std::array<uchar, curlHeight * bytesPerRow> bits{};
    for (int row = 0; row < curlHeight; ++row) {
        if (firstColumns[row] < 0)
            continue;
        // Bits fill from the lowest up, as Format_MonoLSB reads them: a row starting at column 7
        // sets bit 7 of byte 0, all of bytes 1 to 5 and bits 0 to 3 of byte 6.
        for (int column = firstColumns[row]; column <= 51; ++column)
            bits[row * bytesPerRow + column / 8] |= uchar(1 << (column % 8));
    }
    return bits;
}

constexpr std::array<uchar, curlHeight * bytesPerRow> pageCurlMaskBits = maskBits();

} // namespace

QBitmap pageCurlMask()
{
    return QBitmap::fromData(QSize(curlWidth, curlHeight), pageCurlMaskBits.data(),
                             QImage::Format_MonoLSB);
}

QPixmap pageCurlPixmap()
{
    QPixmap pixmap(QStringLiteral(":/images/pagecurl.png"));
    // The mask has to match the picture's size; a missing picture stays null for the caller to
    // test.
    if (!pixmap.isNull())
        pixmap.setMask(pageCurlMask());
    return pixmap;
}

PageCurl::PageCurl(QWidget *parent)
    : QWidget(parent)
{
    const QPixmap pixmap = pageCurlPixmap();
    if (!pixmap.isNull()) {
        QPalette pal = palette();
        pal.setBrush(backgroundRole(), QBrush(pixmap));
        setPalette(pal);
        setAutoFillBackground(true);
        if (pixmap.hasAlphaChannel())
            setMask(pixmap.mask());
    }
    // Without its picture the corner still takes its place and its clicks.
    setFixedSize(curlWidth, curlHeight);
}

bool PageCurl::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QPoint pos = help->pos();
        if (QRect(QPoint(34, 0), QPoint(width() - 1, 18)).contains(pos))
            QToolTip::showText(help->globalPos(), tr("Next unfinished phrase"), this);
        else if (QRect(QPoint(0, 20), QPoint(width() - 1, height() - 21)).contains(pos))
            QToolTip::showText(help->globalPos(), tr("Previous unfinished phrase"), this);
    }
    return QWidget::event(event);
}

void PageCurl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The diagonal y = x - 10 divides the two: a release at (40, 10) goes forward as 10 < 30,
    // while (20, 10), on the line itself, goes back.
    if (pos.y() < pos.x() - 10)
        emit nextPage();
    else
        emit prevPage();
}
