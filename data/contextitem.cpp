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
    // The item's own text; for the collator without '&', kept apart when stripped.
    QStringView text;
    // In code-unit order: the first eight units without '&', zero-padded, which decide
    // most comparisons without looking at the texts again.
    quint64 head = 0;
    quint64 tail = 0;
    MessageItem *item = nullptr;
};

const QString &sortText(const MessageItem *item, int column)
{
    return column == 1 ? item->sourceTextRef() : item->entry().translations.constFirst();
}

MessageSortKey messageSortKey(MessageItem *item, int column, bool codeUnits,
                              std::vector<QString> *stripped)
{
    MessageSortKey key;
    key.item = item;
    if (column == 0) {
        key.weight = int(item->danger()) + int(item->isFinished())
                   + int(item->entry().translations.constFirst().isEmpty());
        return key;
    }
    key.text = sortText(item, column);
    if (codeUnits) {
        int taken = 0;
        for (qsizetype i = 0; i < key.text.size() && taken < 8; ++i) {
            const char16_t c = key.text[i].unicode();
            if (c == u'&')
                continue;
            quint64 &half = taken < 4 ? key.head : key.tail;
            half |= quint64(c) << (16 * (3 - taken % 4));
            ++taken;
        }
    } else if (key.text.contains(QLatin1Char('&'))) {
        stripped->push_back(key.text.toString().remove(QLatin1Char('&')));
        key.text = stripped->back();
    }
    return key;
}

// The texts without '&' in the order of their code units, a text before its longer
// continuations.
int compareWithoutAmpersands(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        while (i < a.size() && a[i] == u'&')
            ++i;
        while (j < b.size() && b[j] == u'&')
            ++j;
        if (i == a.size() || j == b.size())
            return int(i < a.size()) - int(j < b.size());
        if (a[i] != b[j])
            return a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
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
    const QCollator &collator = defaultCollator();
    // The C locale orders texts by their code units, which spares the collator's cost for
    // each of the many comparisons.
    const bool codeUnits = collator.locale().language() == QLocale::C;
    std::vector<MessageSortKey> keys;
    keys.reserve(m_messages.size());
    std::vector<QString> stripped; // the texts the keys view, where '&' was removed
    stripped.reserve(codeUnits ? 0 : m_messages.size());
    // The items and their texts lie scattered, the more so after another sort: asked for
    // all at once, they arrive together rather than one after the other.
    for (const MessageItem *item : std::as_const(m_messages))
        __builtin_prefetch(item);
    if (column != 0) {
        for (const MessageItem *item : std::as_const(m_messages))
            __builtin_prefetch(sortText(item, column).constData());
    }
    for (MessageItem *item : std::as_const(m_messages))
        keys.push_back(messageSortKey(item, column, codeUnits, &stripped));
    const auto lessThan = [column, codeUnits, &collator](const MessageSortKey &a,
                                                         const MessageSortKey &b) {
        if (column == 0)
            return a.weight < b.weight;
        if (!codeUnits)
            return collator.compare(a.text, b.text) < 0;
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        return compareWithoutAmpersands(a.text, b.text) < 0;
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
