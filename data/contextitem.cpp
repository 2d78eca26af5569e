/*
 * Holds the messages of one context in display order and sorts them by keys computed beforehand. A
 * sort in a context with a model goes to MessageModel::sortContextMessages, which calls back
 * sortMessageList between its layout signals; without a model the list is sorted at once. Every
 * item's m_row equals its position in the list, after appends and sorts alike.
 */
#include "contextitem.h"
#include "messageitem.h"
#include "messagemodel.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A message's place in a message sort, computed once per sort.
struct MessageSortKey
{
    int weight;
    std::optional<QCollatorSortKey> text; // without '&'
    MessageItem *item;
};

MessageSortKey messageSortKey(MessageItem *item, int column, const QCollator &collator)
{
    if (column == 0) {
        // Ranges from 0 to 3: an unfinished message with text and no danger weighs 0, a finished
        // one with danger and text 2.
        const int weight = int(item->danger()) + int(item->isFinished())
                         + int(item->translation().isEmpty());
        return {weight, std::nullopt, item};
    }
    QString text = column == 1 ? item->sourceText() : item->translation();
    text.remove(QLatin1Char('&'));
    return {0, collator.sortKey(text), item};
}

bool messageItemLessThan(const MessageSortKey &a, const MessageSortKey &b)
{
    // Keys of one sort share a column, so either both hold a text or neither does.
    return a.text ? a.text->compare(*b.text) < 0 : a.weight < b.weight;
}

} // namespace

ContextItem::ContextItem(const QString &name, MessageModel *model) : m_name(name), m_model(model)
{
}

ContextItem::~ContextItem()
{
    qDeleteAll(m_messages);
}

void ContextItem::addCommentText(const QString &text)
{
    if (!m_comment.isEmpty())
        m_comment += QLatin1String("\n\n");
    m_comment += text;
}

MessageItem *ContextItem::messageItemAt(int messageNo) const
{
    return m_messages.value(messageNo, nullptr);
}

void ContextItem::appendMessage(MessageItem *item)
{
    // Obsolete entries are counted only here, so the type must be settled before the append.
    if (item->isObsolete())
        ++m_obsoleteCount;
    item->m_row = int(m_messages.size());
    m_messages.append(item);
}

void ContextItem::sortMessages(int column, Qt::SortOrder order)
{
    m_sort.set(column, order);
    if (m_model)
        m_model->sortContextMessages(this, column, order);
    else
        sortMessageList(column, order);
}

void ContextItem::sortMessageList(int column, Qt::SortOrder order)
{
    // Any other column puts no message before another.
    if (column < 0 || column > 2)
        return;
    const QCollator collator;
    std::vector<MessageSortKey> keys;
    keys.reserve(m_messages.size());
    for (MessageItem *item : std::as_const(m_messages))
        keys.push_back(messageSortKey(item, column, collator));
    // Descending swaps the arguments rather than negating the result, which would make equal keys
    // less than each other and break std::sort.
    if (order == Qt::AscendingOrder)
        std::sort(keys.begin(), keys.end(), messageItemLessThan);
    else
        std::sort(keys.begin(), keys.end(),
                  [](const auto &a, const auto &b) { return messageItemLessThan(b, a); });
    for (size_t i = 0; i < keys.size(); ++i) {
        m_messages[qsizetype(i)] = keys[i].item;
        keys[i].item->m_row = int(i);
    }
}
