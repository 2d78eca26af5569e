#pragma once

#include <QtCore/QString>

// Texts longer than these bounds are shown only in part. Qt lays out a line without
// blanks in time that grows with the square of its length (a million characters take
// more than a minute), and item views lay out the whole of a text to elide it. No game
// text comes near either bound; the texts themselves are always kept whole.
inline constexpr qsizetype ShownTextLimit = 10000; // a field of the message editor
inline constexpr qsizetype ItemTextLimit = 1000;   // one row of an item view

// How much of text is shown under limit: all of it up to the bound, a surrogate pair
// kept whole.
qsizetype shownLength(const QString &text, qsizetype limit = ShownTextLimit);

// The one line an item view shows for text: simplified, and beyond ItemTextLimit cut
// with an ellipsis.
QString itemText(const QString &text);

// A text as a message box quotes it: beyond ItemTextLimit cut with an ellipsis, since a
// box lays out the whole of its text before it shows.
QString quotedText(const QString &text);
