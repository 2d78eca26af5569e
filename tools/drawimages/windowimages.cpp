/*
 * Paints the splash, the application icon, the page curl and two sizes of toolbar icons, and
 * writes them as PNG files below a given folder. drawWindowImages drives it all and stops writing
 * at the first failure. Icons go through paintIcon, which prepares a transparent square and calls
 * a Painting with a painter and a unit u, one sixteenth of the side, so one drawing on a 16-unit
 * grid serves several sizes. The splash uses fixed pixels instead, and the curl is set pixel by
 * pixel and encoded here. Text is drawn on the way, so a QGuiApplication must exist first.
 */
#include "windowimages.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <functional>

namespace {

// --- the page curl -------------------------------------------------------------

// First opaque column of each row of the curl; every row's opaque run ends at
// column 51, row 0 is empty.
int curlFirstColumn(int row)
{
    // One entry for each of the rows 0 to 50. Row 0 holds 53, which lies past column 51, so a loop
    // from there to 51 runs zero times.
    static const int firsts[] = {
        53, 0, 7, 9, 12, 14, 15, 16, 17, 18, 18, 19, 20, 20, 20, 20,
        21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22,
        26, 35, 42, 43, 44, 45, 47, 48, 48, 48, 49, 50, 50, 50, 51, 51, 51, 51, 51};
    // The index is not checked, so the caller must keep row between 0 and 50; a taller curl needs
    // more entries.
    return firsts[row];
}

// Computes the CRC-32 that PNG asks for, bit by bit and without a table: the register starts with
// all bits set and is inverted at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        // char may be signed; without the cast a byte above 0x7f would be sign-extended and
        // disturb the upper 24 bits.
        crc ^= quint8(c);
        // The mask 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only when a one is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds length, type, data and checksum in that order. The length counts the data alone, while
// the checksum covers type and data, which is why body is put together first. With empty data, as
// for IEND, the length is 0 and the checksum covers just the four type letters. The type must have
// at least four characters.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + crc;
}

// Qt writes grey pictures with alpha as RGBA; the curl is kept as 8-bit grey with
// alpha, so it is encoded by hand.
bool writeGreyAlphaPng(const QString &path, const QImage &image)
{
    // Width fills bytes 0 to 3 and height bytes 4 to 7, both big-endian. Bytes 10 to 12 stay zero,
    // which selects the standard compression and filter methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(image.width()), header.data());
    qToBigEndian<quint32>(quint32(image.height()), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 4; // grey with alpha
    // Each row becomes one filter byte and two bytes per pixel. The curl, 53 by 51, gives 107
    // bytes a row and 5457 in all.
    QByteArray raw;
    for (int y = 0; y < image.height(); ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < image.width(); ++x) {
            // qGray weighs the channels, but returns the value unchanged when red, green and blue
            // are equal, as in the curl, so no shade is lost.
            const QRgb pixel = image.pixel(x, y);
            raw += char(qGray(pixel));
            raw += char(qAlpha(pixel));
        }
    }
    // qCompress puts four bytes with the uncompressed size before the zlib stream. IDAT must hold
    // the bare stream, or readers reject the picture.
    const QByteArray zlib = qCompress(raw, 9).mid(4); // drop Qt's length prefix
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", zlib) + pngChunk("IEND", QByteArray());
    QFile file(path);
    // A file that cannot be opened and a short write both give false.
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

QImage drawPageCurl()
{
    // Row 0 and column 52 receive no pixels and stay transparent.
    QImage image(53, 51, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the pixels outside the curl must be cleared first.
    image.fill(Qt::transparent);
    // Turned-over corner: a shadow line along the fold, lighter towards the corner.
    for (int y = 1; y < 51; ++y) {
        for (int x = curlFirstColumn(y); x <= 51; ++x) {
            const int fromFold = x - curlFirstColumn(y);
            // The shade gains 3 for each column away from the fold and 1 for each row above the
            // bottom, capped at 165 + 85 = 250. Row 10 starts at column 18, so column 30 gets 165
            // + 36 + 40 = 241, while column 51 hits the cap.
            int grey = 165 + qMin(85, fromFold * 3 + (50 - y));
            // The first two pixels of a row and the whole of row 1 form the dark edge. From row 43
            // down the runs are at most two pixels long, so those rows are all shadow.
            if (fromFold < 2 || y == 1)
                grey = 105;
            image.setPixel(x, y, qRgba(grey, grey, grey, 255));
        }
    }
    return image;
}

// --- helpers --------------------------------------------------------------------

QPen outline(qreal u, const QColor &colour = QColor(40, 40, 40))
{
    // The width follows the unit: 1.1 pixels in a 22-pixel icon and 1.6 in a 32-pixel one.
    QPen pen(colour, 0.8 * u);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Coordinates describe the arrow pointing right; the other direction is its mirror image. dy moves
// the shape down in units, not pixels.
void arrow(QPainter &p, qreal u, bool right, const QColor &colour, qreal dy = 0)
{
    QPolygonF shape;
    const qreal s = right ? 1 : -1;
    const qreal cx = 8 * u;
    // Mirrors x about the middle of the grid: the tip at 14 lands on 8 - 6 = 2 when s is -1.
    auto pt = [&](qreal x, qreal y) { return QPointF(cx + s * (x - 8) * u, (y + dy) * u); };
    shape << pt(2, 6) << pt(8, 6) << pt(8, 2.5) << pt(14, 8) << pt(8, 13.5) << pt(8, 10) << pt(2, 10);
    p.setPen(outline(u, colour.darker(160)));
    // The gradient stays between 2 and 14 units and does not move with dy.
    QLinearGradient g(0, 2 * u, 0, 14 * u);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawPolygon(shape);
}

// r is already in pixels, while u sizes the cut corner, the strokes and the line spacing.
void page(QPainter &p, qreal u, const QRectF &r)
{
    p.setPen(outline(u, QColor(90, 90, 90)));
    p.setBrush(Qt::white);
    QPainterPath path;
    const qreal d = 3 * u;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - d, r.top());
    path.lineTo(r.right(), r.top() + d);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(150, 160, 180), 0.6 * u));
    // Text lines start 4 units below the top and stop short of the last unit. A page from 1.5 to
    // 11.5 units gets three, at 5.5, 7.5 and 9.5.
    for (qreal y = r.top() + 4 * u; y < r.bottom() - u; y += 2 * u)
        p.drawLine(QPointF(r.left() + 1.5 * u, y), QPointF(r.right() - 1.5 * u, y));
}

// Centres the text in r, which is in pixels. The font starts at nine tenths of the box height and
// shrinks a pixel at a time until the text fits the width. It never goes below 6 pixels, so a long
// text in a narrow box can still stick out. A box 9.625 pixels high starts at size 8.
void letters(QPainter &p, qreal u, const QRectF &r, const QString &text, const QColor &colour,
             bool underline = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, int(r.height() * 0.9)));
    font.setUnderline(underline);
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > r.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(QPen(colour, u));
    p.drawText(r, Qt::AlignCenter, text);
}

void book(QPainter &p, qreal u, const QColor &colour)
{
    p.setPen(outline(u, colour.darker(200)));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3 * u, 1.5 * u, 10.5 * u, 13 * u), u, u);
    p.setBrush(QColor(245, 240, 225));
    // The pale strip of page edges lies over the cover, and the spine line below ends at 12 units,
    // where the strip begins.
    p.drawRect(QRectF(4.5 * u, 12 * u, 9 * u, 1.5 * u));
    p.setPen(QPen(colour.darker(200), u));
    p.drawLine(QPointF(5 * u, 2 * u), QPointF(5 * u, 12 * u));
}

// at is in pixels, whereas the offsets are in units times scale; at scale 1 the tick spans 8 by 6
// units.
void checkMark(QPainter &p, qreal u, const QPointF &at, qreal scale)
{
    QPainterPath tick;
    tick.moveTo(at + QPointF(0, 3) * u * scale);
    tick.lineTo(at + QPointF(2.5, 6) * u * scale);
    tick.lineTo(at + QPointF(8, 0) * u * scale);
    p.setPen(QPen(QColor(20, 130, 40), 2.2 * u * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void curvedArrow(QPainter &p, qreal u, bool forward)
{
    p.save();
    if (forward) {
        // Together these map x to 16 * u - x, so the head's corner at 1.5 units moves to 14.5. The
        // translation must come first; after the flip it would push the drawing off the left side.
        p.translate(16 * u, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4.5 * u, 7 * u);
    arc.cubicTo(7 * u, 2.5 * u, 14.5 * u, 3.5 * u, 13.5 * u, 10 * u);
    arc.cubicTo(13 * u, 12.5 * u, 11 * u, 13.5 * u, 9 * u, 13.5 * u);
    p.setPen(QPen(QColor(30, 80, 160), 2 * u, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // Drawn after the arc, the head covers the arc's blunt start at (4.5, 7).
    QPolygonF head;
    head << QPointF(1.5 * u, 3.5 * u) << QPointF(7.5 * u, 8.5 * u) << QPointF(1.5 * u, 10 * u);
    p.setPen(outline(u, QColor(20, 50, 120)));
    p.setBrush(QColor(60, 120, 210));
    p.drawPolygon(head);
    p.restore();
}

// --- the toolbar icons ----------------------------------------------------------

struct Icon
{
    // File name inside the folder of a set. The table below gives string literals, so nothing has
    // to free it.
    const char *name;
    Painting paint;
};

// Builds the table anew on each call. A drawing must express positions and widths through u, or it
// will not scale with the icon.
QList<Icon> toolbarIcons()
{
    // The lambdas copy these colours, because they run after this function has returned and its
    // locals are gone.
    const QColor blue(50, 110, 200);
    const QColor orange(230, 140, 30);
    return {
        {"fileopen.png", [](QPainter &p, qreal u) {
             p.setPen(outline(u, QColor(120, 90, 20)));
             p.setBrush(QColor(220, 180, 70));
             p.drawRect(QRectF(1.5 * u, 4 * u, 11 * u, 9.5 * u));
             p.drawRect(QRectF(1.5 * u, 2.5 * u, 5 * u, 1.5 * u));
             QPolygonF lid;
             lid << QPointF(4 * u, 7 * u) << QPointF(15 * u, 7 * u) << QPointF(12.5 * u, 13.5 * u)
                 << QPointF(1.5 * u, 13.5 * u);
             // The open front is drawn last so that it hides the lower part of the folder's back.
             p.setBrush(QColor(250, 215, 110));
             p.drawPolygon(lid);
         }},
        {"filesave.png", [](QPainter &p, qreal u) {
             p.setPen(outline(u, QColor(20, 40, 90)));
             p.setBrush(QColor(60, 90, 170));
             p.drawRoundedRect(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u), u, u);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5 * u, 1.5 * u, 9 * u, 6 * u));
             p.setBrush(QColor(190, 190, 200));
             p.drawRect(QRectF(4.5 * u, 10 * u, 7 * u, 4.5 * u));
             p.setBrush(QColor(60, 90, 170));
             p.drawRect(QRectF(9 * u, 11 * u, 1.5 * u, 2.5 * u));
         }},
        {"print.png", [](QPainter &p, qreal u) {
             // The sheet reaches down to 8 units and the body starts at 7, so drawing the body
             // second makes the paper seem to go into it.
             page(p, u, QRectF(4 * u, 1 * u, 8 * u, 7 * u));
             p.setPen(outline(u));
             p.setBrush(QColor(170, 170, 175));
             p.drawRoundedRect(QRectF(1 * u, 7 * u, 14 * u, 5.5 * u), u, u);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4 * u, 11 * u, 8 * u, 4 * u));
             p.setBrush(QColor(40, 200, 60));
             p.drawEllipse(QPointF(12.5 * u, 9 * u), 0.8 * u, 0.8 * u);
         }},
        {"undo.png", [](QPainter &p, qreal u) { curvedArrow(p, u, false); }},
        {"redo.png", [](QPainter &p, qreal u) { curvedArrow(p, u, true); }},
        {"editcut.png", [](QPainter &p, qreal u) {
             p.setPen(QPen(QColor(80, 80, 90), 1.3 * u, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4 * u, 1.5 * u), QPointF(10.5 * u, 10.5 * u));
             p.drawLine(QPointF(12 * u, 1.5 * u), QPointF(5.5 * u, 10.5 * u));
             p.setPen(QPen(QColor(190, 30, 30), 1.4 * u));
             // Without a brush the two handles stay open rings.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(4.5 * u, 12.5 * u), 2.3 * u, 2.3 * u);
             p.drawEllipse(QPointF(11.5 * u, 12.5 * u), 2.3 * u, 2.3 * u);
         }},
        {"editcopy.png", [](QPainter &p, qreal u) {
             // Order matters: the second sheet's white fill hides the part of the first that lies
             // behind it.
             page(p, u, QRectF(1.5 * u, 1.5 * u, 8.5 * u, 10 * u));
             page(p, u, QRectF(6 * u, 5 * u, 8.5 * u, 10 * u));
         }},
        {"editpaste.png", [](QPainter &p, qreal u) {
             p.setPen(outline(u, QColor(90, 60, 20)));
             p.setBrush(QColor(180, 130, 60));
             p.drawRoundedRect(QRectF(2 * u, 2.5 * u, 10 * u, 12.5 * u), u, u);
             p.setBrush(QColor(200, 200, 200));
             p.drawRoundedRect(QRectF(4.5 * u, 1 * u, 5 * u, 3 * u), 0.8 * u, 0.8 * u);
             page(p, u, QRectF(7 * u, 6 * u, 7.5 * u, 9 * u));
         }},
        {"searchfind.png", [](QPainter &p, qreal u) {
             p.setPen(QPen(QColor(70, 50, 30), 2.5 * u, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(10 * u, 10 * u), QPointF(14.5 * u, 14.5 * u));
             p.setPen(QPen(QColor(60, 60, 70), 1.3 * u));
             // The bright centre sits up and to the left of the lens centre at (6.5, 6.5), which
             // gives the glass its highlight. The lens comes after the handle and covers its inner
             // end.
             QRadialGradient glass(QPointF(5.5 * u, 5 * u), 5 * u);
             glass.setColorAt(0, Qt::white);
             glass.setColorAt(1, QColor(160, 200, 240));
             p.setBrush(glass);
             p.drawEllipse(QPointF(6.5 * u, 6.5 * u), 4.8 * u, 4.8 * u);
         }},
        {"prev.png", [blue](QPainter &p, qreal u) { arrow(p, u, false, blue); }},
        {"next.png", [blue](QPainter &p, qreal u) { arrow(p, u, true, blue); }},
        {"prevunfinished.png", [orange](QPainter &p, qreal u) {
             // Moved down by 2, the shaft begins at 8 units and leaves the area above it free for
             // the question mark, whose box ends at 7. The forward icon does the same on the other
             // side.
             arrow(p, u, false, orange, 2);
             letters(p, u, QRectF(8 * u, 0, 8 * u, 7 * u), QStringLiteral("?"), QColor(150, 30, 20));
         }},
        {"nextunfinished.png", [orange](QPainter &p, qreal u) {
             arrow(p, u, true, orange, 2);
             letters(p, u, QRectF(0, 0, 8 * u, 7 * u), QStringLiteral("?"), QColor(150, 30, 20));
         }},
        {"doneandnext.png", [blue](QPainter &p, qreal u) {
             // Shrinks the arrow towards the lower right: x from 2 to 14 becomes 5.5 to 14.5. The
             // state is restored before checkMark, so the tick keeps its full size and lies over
             // the arrow.
             p.save();
             p.translate(4 * u, 4 * u);
             p.scale(0.75, 0.75);
             arrow(p, u, true, blue);
             p.restore();
             checkMark(p, u, QPointF(1 * u, 1 * u), 1.0);
         }},
        {"accelerator.png", [](QPainter &p, qreal u) {
             letters(p, u, QRectF(0, 0, 16 * u, 15 * u), QStringLiteral("A"), QColor(30, 30, 120), true);
         }},
        {"punctuation.png", [](QPainter &p, qreal u) {
             letters(p, u, QRectF(0, 0, 16 * u, 15 * u), QStringLiteral(".?!"), QColor(30, 30, 120));
         }},
        {"phrase.png", [](QPainter &p, qreal u) {
             book(p, u, QColor(60, 140, 80));
             letters(p, u, QRectF(5 * u, 3 * u, 8 * u, 7 * u), QStringLiteral("ab"), Qt::white);
         }},
        {"validateplacemarkers.png", [](QPainter &p, qreal u) {
             letters(p, u, QRectF(0, 0, 16 * u, 15 * u), QStringLiteral("%1"), QColor(30, 30, 120));
         }},
        {"book.png", [](QPainter &p, qreal u) { book(p, u, QColor(170, 50, 50)); }},
        {"whatsthis.png", [](QPainter &p, qreal u) {
             QPolygonF pointer;
             pointer << QPointF(1 * u, 1 * u) << QPointF(1 * u, 12 * u) << QPointF(3.8 * u, 9.5 * u)
                     << QPointF(6 * u, 14 * u) << QPointF(7.8 * u, 13 * u) << QPointF(5.6 * u, 8.6 * u)
                     << QPointF(9 * u, 8.6 * u);
             p.setPen(outline(u));
             p.setBrush(Qt::white);
             p.drawPolygon(pointer);
             letters(p, u, QRectF(8 * u, 1 * u, 8 * u, 10 * u), QStringLiteral("?"), QColor(30, 80, 160));
         }},
    };
}

// --- splash and application icon ---------------------------------------------------

void leaf(QPainter &p, const QRectF &r)
{
    // Two curves run from the lower left corner to the upper right and back, which closes the
    // outline without a further step. r is in pixels.
    QPainterPath shape;
    shape.moveTo(r.bottomLeft());
    shape.cubicTo(QPointF(r.left(), r.top() + r.height() * 0.3),
                  QPointF(r.left() + r.width() * 0.5, r.top()), r.topRight());
    shape.cubicTo(QPointF(r.right(), r.top() + r.height() * 0.6),
                  QPointF(r.left() + r.width() * 0.6, r.bottom()), r.bottomLeft());
    QLinearGradient g(r.bottomLeft(), r.topRight());
    g.setColorAt(0, QColor(40, 140, 60));
    g.setColorAt(1, QColor(160, 220, 90));
    // The outline is a fortieth of the width but at least one pixel: 3 for a leaf 120 wide, and 1
    // rather than 0.9 for the one 36 wide in the application icon.
    p.setPen(QPen(QColor(20, 90, 40), qMax(1.0, r.width() / 40)));
    p.setBrush(g);
    p.drawPath(shape);
    // The vein ends three quarters of the way along the diagonal; the height is subtracted because
    // y grows downwards.
    p.drawLine(r.bottomLeft(), r.center() + QPointF(r.width() * 0.25, -r.height() * 0.25));
}

// All positions are pixels of the 440 by 260 picture, so changing its size means moving
// everything. The gradient covers the whole image, which is why no clearing is needed before it.
QImage drawSplash()
{
    QImage image(440, 260, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(235, 248, 230));
    sky.setColorAt(1, QColor(150, 205, 160));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(40, 90, 50), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel, the two-pixel frame lies wholly inside the picture.
    p.drawRect(QRectF(1, 1, 438, 258));
    leaf(p, QRectF(30, 40, 120, 120));
    leaf(p, QRectF(95, 95, 60, 60));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(52);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(25, 70, 40));
    p.drawText(QRectF(170, 60, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vernalix"));
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPixelSize(15);
    p.setFont(text);
    p.drawText(QRectF(172, 130, 260, 24), Qt::AlignLeft, QStringLiteral("Translations for VEK games"));
    text.setPixelSize(12);
    // The painter keeps its own copy of the font, so the new size takes effect only when it is set
    // again.
    p.setFont(text);
    p.setPen(QColor(40, 80, 50));
    // The version is literal text in the picture and has to be changed here by hand.
    p.drawText(QRectF(20, 225, 400, 20), Qt::AlignLeft, QStringLiteral("Version 4.3.2 - Norvantic"));
    return image;
}

QImage drawAppIcon()
{
    // At 64 pixels the unit is 4, so the leaf's box is 36 by 28 pixels.
    return paintIcon(64, [](QPainter &p, qreal u) {
        p.setPen(QPen(QColor(30, 60, 110), u * 0.6));
        p.setBrush(QColor(240, 245, 255));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1 * u, 1.5 * u, 14 * u, 10 * u), 2.5 * u, 2.5 * u);
        QPolygonF tail;
        tail << QPointF(4 * u, 11 * u) << QPointF(3.5 * u, 14.5 * u) << QPointF(7.5 * u, 11 * u);
        bubble.addPolygon(tail);
        // The tail overlaps the bubble by half a unit; simplified merges them, so no outline
        // crosses the join.
        p.drawPath(bubble.simplified());
        leaf(p, QRectF(3 * u, 3 * u, 9 * u, 7 * u));
    });
}

bool save(const QImage &image, const QString &path)
{
    return image.save(path, "PNG");
}

} // namespace

// Shared by the icons here and the status images in main. The painting gets a cleared, antialiased
// canvas and the unit to draw with.
QImage paintIcon(int size, const Painting &paint)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by 16.0 keeps the fraction: size 22 gives 1.375, where whole numbers would give 1
    // and leave the icon too small.
    paint(painter, size / 16.0);
    return image;
}

bool drawWindowImages(const QDir &images)
{
    // The operands run from left to right and stop at the first false, so a failed splash means
    // neither the icon nor the curl is written.
    bool ok = save(drawSplash(), images.filePath(QStringLiteral("splash.png")))
        && save(drawAppIcon(), images.filePath(QStringLiteral("appicon.png")))
        && writeGreyAlphaPng(images.filePath(QStringLiteral("pagecurl.png")), drawPageCurl());
    // The two sets share their names; only win is used, mac is drawn larger.
    const struct { const char *folder; int size; } sets[] = {{"win", 22}, {"mac", 32}};
    for (const auto &set : sets) {
        // Saving does not create folders, so this must come before the icons. A folder that is
        // already there counts as success.
        ok = ok && images.mkpath(QLatin1String(set.folder));
        for (const Icon &icon : toolbarIcons()) {
            const QString path = images.filePath(QLatin1String(set.folder) + QLatin1Char('/')
                                                 + QLatin1String(icon.name));
            // Once ok is false the loops still run, but nothing more is painted or written. Files
            // saved before the failure stay in place.
            ok = ok && save(paintIcon(set.size, icon.paint), path);
        }
    }
    return ok;
}
