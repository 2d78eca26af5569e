#pragma once

class ContextList;
class MessageItem;
class MessageModel;

// Walks every message in display order, context by context, passing over
// contexts without messages. Its numbers always name the current message.
class MessageIterator
{
public:
    explicit MessageIterator(const ContextList *list, int contextNo = 0, int messageNo = 0);
    explicit MessageIterator(const MessageModel *model, int contextNo = 0, int messageNo = 0);

    void reset();
    MessageIterator &operator++();
    MessageItem *current() const;
    MessageItem *operator*() const { return current(); }

    int contextNo() const { return m_contextNo; }
    int messageNo() const { return m_messageNo; }

private:
    void skipEmptyContexts();

    const ContextList *m_list; // not owned
    int m_contextNo;
    int m_messageNo;
};
