#pragma once

#include "data/longtext.h"

#include <QtCore/QString>

class QTextCursor;

// Ends a shortened text with a mark in its own line that names how many characters
// are not shown; a translation field also says why it cannot be edited. The mark
// carries the user property -1, so copying from a source view leaves it out.
void insertNotShownMark(QTextCursor &cursor, qsizetype hidden, bool translationField);
