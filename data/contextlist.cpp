/*
 * Looks up contexts and messages by position, giving null for any number out of range, negative
 * ones included.
 */
#include "contextlist.h"
#include "contextitem.h"

ContextItem *ContextList::contextItemAt(int contextNo) const
{
    return m_contexts.value(contextNo, nullptr);
}

MessageItem *ContextList::messageItemAt(int contextNo, int messageNo) const
{
    const ContextItem *context = contextItemAt(contextNo);
    return context ? context->messageItemAt(messageNo) : nullptr;
}
