// Draws the program's own images into the folder given on the command line.
#include "windowimages.h"

#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

const QColor Green(0x2e, 0x9d, 0x3a);
const QColor Amber(0xe0, 0x9a, 0x10);
const QColor Red(0xd0, 0x2a, 0x20);
const QColor Grey(0x8a, 0x8a, 0x8a);
const QColor Yellow(0xf5, 0xc8, 0x18);

// The points are pixels of a 16 by 16 picture: main paints these images at size 16, where one
// drawing unit is one pixel.
void drawTick(QPainter &p, const QColor &color, qreal width)
{
    QPainterPath tick;
    tick.moveTo(4.5, 8.5);
    tick.lineTo(7, 11);
    tick.lineTo(11.5, 5);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawDisc leaves its fill in the painter, and drawPath would fill the bend of the open tick
    // with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// The box runs from 1.5 to 14.5 and the outline reaches half a pixel further, which leaves a clear
// margin of one pixel around the disc.
void drawDisc(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(fill.darker(130), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void drawTriangle(QPainter &p, const QRectF &box, const QColor &fill)
{
    const QPolygonF triangle{QPointF(box.center().x(), box.top()), box.bottomRight(),
                             box.bottomLeft()};
    p.setPen(QPen(fill.darker(140), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(triangle);
}

void drawExclamation(QPainter &p, const QRectF &box, const QColor &color)
{
    const qreal x = box.center().x();
    p.setPen(QPen(color, box.width() / 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, box.top() + box.height() * 0.35), QPointF(x, box.top() + box.height() * 0.65));
    p.drawPoint(QPointF(x, box.top() + box.height() * 0.85));
}

// Finished: a white tick on a green disc.
void checkOn(QPainter &p)
{
    drawDisc(p, Green);
    drawTick(p, Qt::white, 2);
}

// Unfinished with a translation: an amber ring around a dot, waiting.
void checkOff(QPainter &p)
{
    p.setPen(QPen(Amber, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Amber);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

// Obsolete: a grey disc struck through.
void checkObsolete(QPainter &p)
{
    drawDisc(p, Grey.lighter(140));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}

// Unfinished and doubtful: a red warning triangle.
void checkDanger(QPainter &p)
{
    const QRectF box(1, 1.5, 14, 13);
    drawTriangle(p, box, Red);
    drawExclamation(p, box, Qt::white);
}

// Finished but doubtful: the green tick with a small yellow triangle.
void checkWarning(QPainter &p)
{
    drawDisc(p, Green);
    drawTick(p, Qt::white, 2);
    // The small triangle comes after disc and tick because it has to cover their lower right part.
    const QRectF box(7.5, 7.5, 8, 8);
    drawTriangle(p, box, Yellow);
    drawExclamation(p, box, Qt::black);
}

// Unfinished without a translation: an empty grey ring.
void checkEmpty(QPainter &p)
{
    p.setPen(QPen(Grey, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 12, 12));
}

} // namespace

int main(int argc, char **argv)
{
    // Needed before any text is drawn, as fonts depend on it. It also takes the options Qt knows
    // out of argc and argv, so the count below sees only what remains.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: drawimages <images folder>\n";
        return 2;
    }
    // The folder must exist already, because saving an image does not create it.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char *name;
        void (*draw)(QPainter &);
    } statusImages[] = {
        {"s_check_on.png", checkOn},         {"s_check_off.png", checkOff},
        {"s_check_obsolete.png", checkObsolete}, {"s_check_danger.png", checkDanger},
        {"s_check_warning.png", checkWarning}, {"s_check_empty.png", checkEmpty},
    };
    int failures = 0;
    for (const auto &image : statusImages) {
        const QString path = dir.filePath(QLatin1String(image.name));
        // paintIcon also passes the unit, which is 16 / 16 = 1 here, so the adapter drops it.
        const Painting paint = [draw = image.draw](QPainter &p, qreal) { draw(p); };
        // A failed image is reported and counted, and the loop goes on to the next one.
        if (!paintIcon(16, paint).save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            ++failures;
        }
    }
    if (!drawWindowImages(dir)) {
        err << "cannot write the window images into " << dir.path() << '\n';
        ++failures;
    }
    // The count is reduced to 1, which keeps write failures distinct from the 2 returned for wrong
    // usage.
    return failures ? 1 : 0;
}
