#include "contextitem.h"
#include "messageitem.h"
#include "messagemodel.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

#include <algorithm>
#include <vector>

namespace {

// A message's place in a message sort, taken once per sort. The text is viewed, not
// copied: a copy's reference count would make each of the many scattered texts wait for
// the one before.
struct MessageSortKey
{
    int weight = 0;
    QStringView text; // without '&': the item's own text, or stripped
    QString stripped;
    MessageItem *item = nullptr;
};

MessageSortKey messageSortKey(MessageItem *item, int column)
{
    MessageSortKey key;
    key.item = item;
    if (column == 0) {
        key.weight = int(item->danger()) + int(item->isFinished())
                   + int(item->entry().translations.constFirst().isEmpty());
        return key;
    }
    const QString &text =
        column == 1 ? item->sourceTextRef() : item->entry().translations.constFirst();
    if (text.contains(QLatin1Char('&'))) {
        key.stripped = text;
        key.stripped.remove(QLatin1Char('&'));
        key.text = key.stripped;
    } else {
        key.text = text;
    }
    return key;
}

// One collator for the default locale, made again only when that locale changes: opening
// one for each of thousands of contexts costs more than sorting them. The texts are
// compared as QString::localeAwareCompare does; sort keys would cost an allocation or
// two for every message, more than the comparisons of a context's sort.
const QCollator &defaultCollator()
{
    static QCollator collator;
    if (collator.locale() != QLocale())
        collator = QCollator();
    return collator;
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
    const QCollator &collator = defaultCollator();
    std::vector<MessageSortKey> keys;
    keys.reserve(m_messages.size());
    for (MessageItem *item : std::as_const(m_messages))
        keys.push_back(messageSortKey(item, column));
    // The C locale orders texts by their code units, as QStringView::compare does without
    // the collator's cost for each of the many comparisons.
    const bool codeUnits = collator.locale().language() == QLocale::C;
    const auto lessThan = [column, codeUnits, &collator](const MessageSortKey &a,
                                                         const MessageSortKey &b) {
        if (column == 0)
            return a.weight < b.weight;
        return (codeUnits ? a.text.compare(b.text) : collator.compare(a.text, b.text)) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::sort(keys.begin(), keys.end(), lessThan);
    else
        std::sort(keys.begin(), keys.end(),
                  [&lessThan](const auto &a, const auto &b) { return lessThan(b, a); });
    for (size_t i = 0; i < keys.size(); ++i) {
        m_messages[qsizetype(i)] = keys[i].item;
        keys[i].item->m_row = int(i);
    }
}
