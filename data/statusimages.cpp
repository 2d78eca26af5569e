#include "statusimages.h"

#include "images/resources.h"

#include <QtGui/QImage>

namespace {

// Through QImage, so that the pixmaps stay out of the pixmap cache, which is
// gone before static objects are destroyed.
QPixmap loadImage(const char *path)
{
    return QPixmap::fromImage(QImage(QLatin1String(path)));
}

} // namespace

StatusImages::StatusImages()
{
    initImageResources();
    checkOnPixmap = loadImage(":/images/s_check_on.png");
    checkOffPixmap = loadImage(":/images/s_check_off.png");
    checkObsoletePixmap = loadImage(":/images/s_check_obsolete.png");
    checkDangerPixmap = loadImage(":/images/s_check_danger.png");
    checkWarningPixmap = loadImage(":/images/s_check_warning.png");
    checkEmptyPixmap = loadImage(":/images/s_check_empty.png");
}

Q_GLOBAL_STATIC(StatusImages, statusImages)

const StatusImages &StatusImages::instance()
{
    return *statusImages();
}
