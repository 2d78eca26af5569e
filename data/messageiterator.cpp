/*
 * Steps through the messages by a context number and a message number, looking the item up afresh
 * on each call of current(). Past the last message the context number equals the number of
 * contexts, so current() gives null, which ends a loop.
 */
#include "messageiterator.h"
#include "contextitem.h"
#include "contextlist.h"
#include "messagemodel.h"

MessageIterator::MessageIterator(const ContextList *list, int contextNo, int messageNo)
    : m_list(list), m_contextNo(contextNo), m_messageNo(messageNo)
{
    // Other start numbers are taken as given, even in an empty context.
    if (contextNo == 0 && messageNo == 0)
        skipEmptyContexts();
}

MessageIterator::MessageIterator(const MessageModel *model, int contextNo, int messageNo)
    : MessageIterator(&model->contextList(), contextNo, messageNo)
{
}

void MessageIterator::reset()
{
    m_contextNo = 0;
    m_messageNo = 0;
    skipEmptyContexts();
}

MessageIterator &MessageIterator::operator++()
{
    const ContextItem *context = m_list->contextItemAt(m_contextNo);
    // At the end, further steps change nothing.
    if (!context)
        return *this;
    if (++m_messageNo >= context->messageCount()) {
        ++m_contextNo;
        m_messageNo = 0;
        skipEmptyContexts();
    }
    return *this;
}

MessageItem *MessageIterator::current() const
{
    return m_list->messageItemAt(m_contextNo, m_messageNo);
}

void MessageIterator::skipEmptyContexts()
{
    while (m_contextNo < m_list->count()
           && m_list->contextItemAt(m_contextNo)->messageCount() == 0)
        ++m_contextNo;
}
