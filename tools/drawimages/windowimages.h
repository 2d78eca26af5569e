#pragma once

#include <QtGui/QImage>

#include <functional>

class QDir;
class QPainter;

using Painting = std::function<void(QPainter &, qreal)>; // painter, unit (size / 16)

// A square, transparent, antialiased picture of the given size.
QImage paintIcon(int size, const Painting &paint);

// Draws the main window's images into the images folder: the splash, the page curl,
// the application icon and the toolbar icons of both sets (win and mac).
// Returns false when a file cannot be written.
bool drawWindowImages(const QDir &images);
