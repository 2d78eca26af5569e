#pragma once

#include <QtGui/QPixmap>

// The six status images, loaded once on first use and kept for the program's lifetime.
// Needs a QGuiApplication.
class StatusImages
{
public:
    static const StatusImages &instance();

    QPixmap checkOnPixmap;
    QPixmap checkOffPixmap;
    QPixmap checkObsoletePixmap;
    QPixmap checkDangerPixmap;
    QPixmap checkWarningPixmap;
    QPixmap checkEmptyPixmap;

    StatusImages();
};
