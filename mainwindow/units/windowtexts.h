#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

// The window's title: the program's long name, then the open file and a '*' while it
// has unsaved changes.
QString windowCaption(const QString &fileName, bool modified);

// The status bar's count of finished messages among those not obsolete; blanks when
// there are none.
QString progressText(int finished, int nonObsolete);

// The labels above the translation field and above the other file's translation; a
// file that names no language gets them without one.
QString translationLabel(QLocale::Language language);
QString altSourceLabel(QLocale::Language language);

// A file or book name as a menu entry shows it: each '&' doubled, so that none is taken
// for a mnemonic.
QString menuEntryText(const QString &name);
