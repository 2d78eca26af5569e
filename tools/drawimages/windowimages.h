#pragma once

class QDir;

// Draws the main window's images into the images folder: the splash, the page curl,
// the application icon and the toolbar icons of both sets (win and mac).
// Returns false when a file cannot be written.
bool drawWindowImages(const QDir &images);
