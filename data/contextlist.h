#pragma once

#include <QtCore/QList>

class ContextItem;
class MessageItem;

// The model's contexts in display order, with the unsaved-changes flag.
// The model owns the items; the list never deletes them.
class ContextList
{
public:
    ContextItem *contextItemAt(int contextNo) const;
    MessageItem *messageItemAt(int contextNo, int messageNo) const;
    int count() const { return int(m_contexts.size()); }
    const QList<ContextItem *> &contexts() const { return m_contexts; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    friend class MessageModel;

    QList<ContextItem *> m_contexts;
    bool m_modified = false;
};
