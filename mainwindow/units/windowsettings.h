#pragma once

#include "validation.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the main window keeps in the user's settings between runs, under keys that all
// start with prefix ("major.minor/" of the program's version).
struct WindowSettings
{
    QStringList recentFiles; // absolute paths, newest first; at most ten
    QByteArray geometry;     // the window's saved geometry
    QByteArray state;        // its docks and toolbars
    ValidatorSwitches validators;

    // Reads them from the default settings store; what is missing keeps its default, and
    // of the recent files only the first ten are taken.
    // False with why in error (may be null) when the store cannot be read.
    bool read(const QString &prefix, QString *error = nullptr);
    // Writes them back; false with why when the store cannot be written.
    bool write(const QString &prefix, QString *error = nullptr) const;

    // Puts an opened file first in the recent files, unless it is there already; the
    // list keeps its ten newest.
    void rememberRecentFile(const QString &fileName);
};
