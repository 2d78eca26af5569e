#pragma once

#include <QtCore/QModelIndex>

class MessageItem;
class MessageModel;

// The walks behind Next, Previous and their unfinished variants, over a model alone.
namespace MessageNavigation {

// The message after (or before) start in display order, in column 1, or an invalid
// index when none qualifies. The walk wraps around, passes over contexts without
// messages and tests every message once, so a walk that starts on a message ends on it.
// A context row starts with its first message (forward) or with the previous context's
// last one (backward); an invalid start, with the first or the last message.
// onlyUnfinished passes over finished and obsolete messages.
QModelIndex nextMessage(const MessageModel &model, const QModelIndex &start, bool onlyUnfinished);
QModelIndex previousMessage(const MessageModel &model, const QModelIndex &start,
                            bool onlyUnfinished);

// The context row after (or before) contextNo, without wrapping; -1 when there is none.
// No command moves by context; these stand beside the message walks for callers that do.
// onlyUnfinished passes over contexts without an unfinished message.
int nextContext(const MessageModel &model, int contextNo, bool onlyUnfinished);
int previousContext(const MessageModel &model, int contextNo, bool onlyUnfinished);

// Where message stands now, in column 1; an invalid index when it is gone. Compared as
// a pointer only, so that a message deleted meanwhile is never read.
QModelIndex findMessage(const MessageModel &model, const MessageItem *message);

} // namespace MessageNavigation
