#pragma once

#include "messagesearch.h"

#include <QtCore/QString>

class ContextList;

// What Find Next looks for and where the last search stopped, kept between searches:
// foundWhere is the field the search stands at (0 before the source text), foundOffset
// where the next search in that field starts.
class FindState final
{
public:
    // A request from the Find dialog. The place where the last search stopped stays, so
    // that the new text is looked for from there on.
    void request(const QString &text, int where, bool matchCase);
    // Search and translate sets the text and the case rule; the fields searched stay.
    void setText(const QString &text, bool matchCase);
    // A new file: the next search starts before the source text of its message.
    void restart();

    // One search from start on, as Find Next runs it; a hit moves the place on.
    MessageSearch::Hit findAgain(const ContextList &list, const MessagePosition &start);

    QString findText;
    int findWhere = 0;
    bool findMatchCase = false;
    int foundWhere = 0;
    int foundOffset = 0;
};
