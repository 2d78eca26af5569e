/*
 * Walks a model's contexts and messages by row number and hands back a place, changing nothing in
 * the model. The four public stepping functions only fix a direction of 1 or -1 and leave the work
 * to two shared helpers, one for messages and one for contexts. Nothing is remembered between
 * calls, so the caller passes its current place each time.
 */
#include "messagenavigation.h"
#include "messagemodel.h"

namespace {

bool qualifies(const MessageItem *message, bool onlyUnfinished)
{
    return !onlyUnfinished || message->type() == TranslationEntry::Unfinished;
}

// direction 1 walks in display order, -1 against it.
QModelIndex stepMessage(const MessageModel &model, const QModelIndex &start, bool onlyUnfinished,
                        int direction)
{
    const ContextList &list = model.contextList();
    const int total = model.messageCount();
    int contextNo = 0;
    // Backward, 0 becomes -1 on the first step, which sends the walk to the previous context.
    int messageNo = direction > 0 ? -1 : 0; // just before a context's first message
    if (start.isValid() && start.parent().isValid()) {
        contextNo = start.parent().row();
        messageNo = start.row();
    } else if (start.isValid()) {
        contextNo = start.row();
    }
    // A model without messages skips the loop, so the modulo below never divides by zero.
    for (int tested = 0; tested < total; ++tested) {
        messageNo += direction;
        // Repeats across empty contexts; it ends because a positive total means some context has a
        // message.
        while (messageNo < 0 || messageNo >= list.contextItemAt(contextNo)->messageCount()) {
            // Adding the count keeps the remainder from going negative: with 3 contexts, stepping
            // back from 0 gives (0 - 1 + 3) % 3 = 2.
            contextNo = (contextNo + direction + list.count()) % list.count();
            messageNo = direction > 0 ? 0 : list.contextItemAt(contextNo)->messageCount() - 1;
        }
        if (qualifies(list.messageItemAt(contextNo, messageNo), onlyUnfinished))
            return model.modelIndex(contextNo, messageNo, 1);
    }
    return QModelIndex();
}

int stepContext(const MessageModel &model, int contextNo, bool onlyUnfinished, int direction)
{
    // A contextNo of -1 going forward starts at row 0.
    for (int row = contextNo + direction; row >= 0 && row < model.contextList().count();
         row += direction) {
        const ContextItem *context = model.contextItemAt(row);
        // Obsolete messages are outside both counts, so a context holding nothing else is passed
        // over.
        if (!onlyUnfinished || context->finishedCount() < context->nonObsoleteCount())
            return row;
    }
    return -1;
}

} // namespace

namespace MessageNavigation {

QModelIndex nextMessage(const MessageModel &model, const QModelIndex &start, bool onlyUnfinished)
{
    return stepMessage(model, start, onlyUnfinished, 1);
}

QModelIndex previousMessage(const MessageModel &model, const QModelIndex &start,
                            bool onlyUnfinished)
{
    return stepMessage(model, start, onlyUnfinished, -1);
}

int nextContext(const MessageModel &model, int contextNo, bool onlyUnfinished)
{
    return stepContext(model, contextNo, onlyUnfinished, 1);
}

int previousContext(const MessageModel &model, int contextNo, bool onlyUnfinished)
{
    return stepContext(model, contextNo, onlyUnfinished, -1);
}

QModelIndex findMessage(const MessageModel &model, const MessageItem *message)
{
    const QList<ContextItem *> &contexts = model.contextList().contexts();
    // A null message ends the loop before its first pass.
    for (int contextNo = 0; message && contextNo < contexts.size(); ++contextNo) {
        const int messageNo = int(contexts.at(contextNo)->messageItems().indexOf(message));
        if (messageNo >= 0)
            return model.modelIndex(contextNo, messageNo, 1);
    }
    return QModelIndex();
}

} // namespace MessageNavigation
