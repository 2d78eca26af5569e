#pragma once

#include "sortstate.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/Qt>

class MessageItem;
class MessageModel;

// One context row; owns its message items.
class ContextItem
{
public:
    // model may be null while a load builds the items apart from the live model.
    ContextItem(const QString &name, MessageModel *model);
    ~ContextItem();
    ContextItem(const ContextItem &) = delete;
    ContextItem &operator=(const ContextItem &) = delete;

    QString name() const { return m_name; }
    QString comment() const { return m_comment; }
    void addCommentText(const QString &text);

    int finishedCount() const { return m_finishedCount; }
    int dangerCount() const { return m_dangerCount; }
    int obsoleteCount() const { return m_obsoleteCount; }
    int messageCount() const { return int(m_messages.size()); }
    int nonObsoleteCount() const { return messageCount() - m_obsoleteCount; }

    // The context's own counts; the model keeps its total (MessageModel::setFinished).
    void addFinishedMessage() { ++m_finishedCount; }
    void removeFinishedMessage() { --m_finishedCount; }
    void addDangerMessage() { ++m_dangerCount; }
    void removeDangerMessage() { --m_dangerCount; }

    MessageItem *messageItemAt(int messageNo) const;
    const QList<MessageItem *> &messageItems() const { return m_messages; }
    // Takes ownership; counts an obsolete entry (a finished one counts itself).
    void appendMessage(MessageItem *item);

    MessageModel *model() const { return m_model; }
    // The context's row in its model, kept current through loads and sorts.
    int row() const { return m_row; }

    void sortMessages(int column, Qt::SortOrder order);
    bool lastSort(Qt::SortOrder *order, int *column) const { return m_sort.get(order, column); }

private:
    friend class MessageModel;

    void sortMessageList(int column, Qt::SortOrder order);

    SortState m_sort;
    QString m_comment;
    QString m_name;
    int m_finishedCount = 0;
    int m_dangerCount = 0;
    int m_obsoleteCount = 0;
    QList<MessageItem *> m_messages; // owned
    MessageModel *m_model;           // not owned
    int m_row = -1;
};
