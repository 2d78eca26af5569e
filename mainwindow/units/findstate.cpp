/*
 * Holds one search request and the place where the last search stopped; findAgain lends that place
 * by reference to a short-lived MessageSearch, which moves it on for the next call.
 */
#include "findstate.h"

void FindState::request(const QString &text, int where, bool matchCase)
{
    findText = text;
    findWhere = where;
    findMatchCase = matchCase;
}

void FindState::setText(const QString &text, bool matchCase)
{
    findText = text;
    findMatchCase = matchCase;
}

void FindState::restart()
{
    foundWhere = 0;
    foundOffset = 0;
}

MessageSearch::Hit FindState::findAgain(const ContextList &list, const MessagePosition &start)
{
    MessageSearch search(findText, findWhere, findMatchCase, foundWhere, foundOffset);
    return search.findAgain(list, start.contextNo, start.messageNo);
}
