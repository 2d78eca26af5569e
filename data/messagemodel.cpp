/*
 * Holds a translation file as a two-level tree for item views, contexts on top and their messages
 * below. A load builds new contexts apart and swaps them in under one model reset; a save walks
 * the messages in display order into a fresh store. Edits of translations and finished marks
 * change the item, adjust running totals, mark the model modified and announce what changed. The
 * totals are not recounted after an edit, so an edit that went past these methods would leave them
 * wrong. Between beginBulkChange and endBulkChange the modified, progress and statistics signals
 * wait and are sent at most once.
 */
#include "messagemodel.h"
#include "longtext.h"
#include "filefailure.h"
#include "messagemodeltranslator.h"
#include "refusallist.h"
#include "statusimages.h"
#include "translationstore.h"
#include "trsformat.h"

#include <QtCore/QCollator>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QScopedValueRollback>
#include <QtCore5Compat/QTextCodec>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int ColumnCount = 3;
// How long a load may keep the event loop waiting.
constexpr int LoadEventInterval = 50;

// A context's place in a context sort, computed once per sort.
struct ContextSortKey
{
    std::pair<int, int> primary; // percent finished (with its tie rule) or finished count
    QCollatorSortKey name;
    ContextItem *item;
};

ContextSortKey contextSortKey(ContextItem *item, int column, const QCollator &collator)
{
    std::pair<int, int> primary(0, 0);
    if (column == 0) {
        const int nonObsolete = item->nonObsoleteCount();
        // Integer division rounds down: 1 of 3 gives 33 and 199 of 200 gives 99, so 100 means that
        // nothing is left to do. A context with only obsolete messages counts as 100, which also
        // avoids dividing by zero. At 0 %, contexts of 20 and 5 messages get {0, -20} and {0, -5},
        // so the larger sorts first in ascending order.
        const int percent = nonObsolete == 0 ? 100 : item->finishedCount() * 100 / nonObsolete;
        // At 0 % the larger context counts as less finished.
        primary = {percent, percent == 0 ? -nonObsolete : 0};
    } else if (column == 2) {
        primary = {item->finishedCount(), 0};
    }
    return {primary, collator.sortKey(item->name()), item};
}

// Descending is the exact reverse of ascending; equal keys fall back to the
// names, ascending in both orders.
bool contextItemLessThan(const ContextSortKey &a, const ContextSortKey &b, int column,
                         Qt::SortOrder order)
{
    if (column == 1) {
        const int c = a.name.compare(b.name);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    }
    if ((column == 0 || column == 2) && a.primary != b.primary)
        return order == Qt::AscendingOrder ? a.primary < b.primary : b.primary < a.primary;
    // Reached on a tie, and for a column outside 0 to 2, which therefore sorts by name whatever
    // the order.
    return a.name.compare(b.name) < 0;
}

} // namespace

MessageModel::MessageModel(QObject *parent) : QAbstractItemModel(parent)
{
}

MessageModel::~MessageModel()
{
    // The pairs point at messages that the contexts own, so they go before the contexts are
    // deleted.
    m_sourcePairs.clear();
    qDeleteAll(m_contextList.m_contexts);
    m_contextList.m_contexts.clear();
}

// A context's index carries no internal pointer, while a message's index carries its context. The
// other methods tell the two levels apart by this alone, so every index made here has to keep to
// it.
QModelIndex MessageModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_contextList.count() ? createIndex(row, column) : QModelIndex();
    // Only column 0 of a context row has children.
    if (parent.model() != this || parent.internalPointer() || parent.column() != 0)
        return QModelIndex();
    ContextItem *context = contextItemAt(parent.row());
    if (!context || row >= context->messageCount())
        return QModelIndex();
    return createIndex(row, column, context);
}

QModelIndex MessageModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    const auto *context = static_cast<const ContextItem *>(index.internalPointer());
    // The parent's row is the one kept in the context, so it is right only while renumberContexts
    // has run after the last change of order.
    return context ? createIndex(context->row(), 0) : QModelIndex();
}

int MessageModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_contextList.count();
    if (parent.model() != this || parent.internalPointer() || parent.column() != 0)
        return 0;
    const ContextItem *context = contextItemAt(parent.row());
    return context ? context->messageCount() : 0;
}

int MessageModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::DecorationRole)
        return QVariant();
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int column = index.column();
    const bool display = role == Qt::DisplayRole;
    // Column 0 shows only an image and the other columns only text, so the two crossed cases end
    // here.
    if ((display && column == 0) || (!display && column != 0))
        return QVariant();

    if (const MessageItem *item = messageItem(index)) {
        if (display)
            return itemText(column == 1 ? item->sourceText() : item->translation());
        const StatusImages &images = StatusImages::instance();
        switch (item->type()) {
        case TranslationEntry::Unfinished:
            // The empty image wins over the danger mark: an unfinished message without a first
            // translation looks the same whether or not it is marked.
            if (item->translation().isEmpty())
                return images.checkEmptyPixmap;
            return item->danger() ? images.checkDangerPixmap : images.checkOffPixmap;
        case TranslationEntry::Finished:
            return item->danger() ? images.checkWarningPixmap : images.checkOnPixmap;
        case TranslationEntry::Obsolete:
            return images.checkObsoletePixmap;
        }
        return QVariant();
    }
    // A pointer without a message means a row beyond the end of its context. Going on would take
    // that row for a context number and show an unrelated context.
    if (index.internalPointer())
        return QVariant();
    const ContextItem *context = contextItemAt(index.row());
    if (!context)
        return QVariant();
    if (display) {
        if (column == 1)
            return context->name().simplified();
        return QString::asprintf("%d/%d", context->finishedCount(), context->nonObsoleteCount());
    }
    const StatusImages &images = StatusImages::instance();
    // Tested before the finished counts, because a context with only obsolete messages has 0 of 0
    // finished and would otherwise pass as done.
    if (context->obsoleteCount() == context->messageCount())
        return images.checkObsoletePixmap;
    if (context->finishedCount() == context->nonObsoleteCount())
        return images.checkOnPixmap;
    return images.checkOffPixmap;
}

QVariant MessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Done");
    case 1:
        return tr("Context");
    case 2:
        return tr("Items");
    default:
        return QStringLiteral("Error");
    }
}

void MessageModel::sort(int column, Qt::SortOrder order)
{
    QList<ContextItem *> &contexts = m_contextList.m_contexts;
    if (contexts.isEmpty())
        return;
    // Kept only when there is something to sort, since an empty model has returned by now.
    m_sort.set(column, order);

    const QCollator collator;
    std::vector<ContextSortKey> keys;
    keys.reserve(contexts.size());
    for (ContextItem *context : std::as_const(contexts))
        keys.push_back(contextSortKey(context, column, collator));
    std::sort(keys.begin(), keys.end(), [column, order](const auto &a, const auto &b) {
        return contextItemLessThan(a, b, column, order);
    });

    // A reset invalidates the persistent indexes of the views, unlike sortContextMessages, which
    // carries them along.
    beginResetModel();
    for (size_t i = 0; i < keys.size(); ++i)
        contexts[qsizetype(i)] = keys[i].item;
    // Has to come before the reset ends, because views then ask again and parent() answers from
    // the kept rows.
    renumberContexts();
    endResetModel();
}

void MessageModel::sortContextMessages(ContextItem *context, int column, Qt::SortOrder order)
{
    const QList<QPersistentModelIndex> parents{createIndex(context->row(), 0)};
    // Sent before the persistent indexes are collected, since a view may still create some of its
    // own in answer to this signal.
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);

    // Persistent indexes follow their messages to the new rows.
    QModelIndexList before;
    QList<MessageItem *> items;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &index : persistent) {
        if (index.internalPointer() == context) {
            before.append(index);
            // The item is remembered because its old row number says nothing once the list is
            // sorted.
            items.append(context->messageItemAt(index.row()));
        }
    }
    context->sortMessageList(column, order);
    QModelIndexList after;
    // Each old index gets a partner at the same position in the new list: a message that moved
    // from row 7 to row 2 keeps its column and context and gets row 2. An index that named no
    // message becomes invalid.
    for (int i = 0; i < before.size(); ++i) {
        const MessageItem *item = items.at(i);
        after.append(item ? createIndex(item->row(), before.at(i).column(), context) : QModelIndex());
    }
    changePersistentIndexList(before, after);

    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

// Has to follow every change in the order of the contexts, and before views are told that it is
// over; parent() and the indexes built from a context's row rely on it.
void MessageModel::renumberContexts()
{
    const QList<ContextItem *> &contexts = m_contextList.m_contexts;
    for (int row = 0; row < contexts.size(); ++row)
        contexts.at(row)->m_row = row;
}

ContextItem *MessageModel::contextItem(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // Both levels are accepted: a message's index leads to the context that holds it, a context's
    // index to the context itself.
    if (auto *context = static_cast<ContextItem *>(index.internalPointer()))
        return context;
    return contextItemAt(index.row());
}

ContextItem *MessageModel::contextItemAt(int contextNo) const
{
    return m_contextList.contextItemAt(contextNo);
}

MessageItem *MessageModel::messageItem(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto *context = static_cast<const ContextItem *>(index.internalPointer());
    // Null for a context's index, so callers can use this to ask whether an index names a message.
    return context ? context->messageItemAt(index.row()) : nullptr;
}

MessageItem *MessageModel::messageItemAt(int contextNo, int messageNo) const
{
    return m_contextList.messageItemAt(contextNo, messageNo);
}

QModelIndex MessageModel::modelIndex(int contextNo, int messageNo, int column) const
{
    // Only the context number is checked here; index() refuses a message number or column out of
    // range.
    if (!contextItemAt(contextNo))
        return QModelIndex();
    return index(messageNo, column, createIndex(contextNo, 0));
}

QStringList MessageModel::translationForms(const MessageItem *item) const
{
    return item->entry().translationForms(m_language, m_country);
}

// Searches the first context of that name and no other, and answers with the first message that
// fits, obsolete ones included. Names and texts are compared exactly, after conversion from UTF-8.
MessageItem *MessageModel::findMessage(const char *context, const char *sourceText,
                                       const char *comment) const
{
    const QString contextName = QString::fromUtf8(context);
    for (const ContextItem *c : m_contextList.contexts()) {
        if (c->name() != contextName)
            continue;
        const QString source = QString::fromUtf8(sourceText);
        const QString commentText = QString::fromUtf8(comment);
        for (MessageItem *item : c->messageItems()) {
            // A null comment accepts any message with this source text, while an empty one accepts
            // only a message whose comment is empty.
            if (item->sourceText() == source && (!comment || item->comment() == commentText))
                return item;
        }
        return nullptr;
    }
    return nullptr;
}

bool MessageModel::isFinished(const QModelIndex &index) const
{
    const MessageItem *item = messageItem(index);
    return item && item->isFinished();
}

bool MessageModel::findText(int &contextNo, int &messageNo, const QString &text, int where,
                            bool substring, Qt::CaseSensitivity cs) const
{
    const int count = m_contextList.count();
    if (count == 0)
        return false;
    int c = contextNo;
    int first = messageNo;
    // One round more than there are contexts, so the starting context is visited twice: first from
    // the given message on, last from its beginning. With 3 contexts and a start at context 1,
    // message 4, the order is context 1 from message 4, then 2, 0, and 1 from message 0.
    for (int visited = 0; visited <= count; ++visited) {
        if (const ContextItem *context = contextItemAt(c)) {
            for (int m = qMax(first, 0); m < context->messageCount(); ++m) {
                const MessageItem *item = context->messageItemAt(m);
                // The field is chosen by 1, 2 or 4; for another value the search runs against an
                // empty text.
                const QString field = where == 1 ? item->sourceText()
                                    : where == 2 ? item->translation()
                                    : where == 4 ? item->comment()
                                                 : QString();
                // Without substring the whole field has to be equal; when case does not matter,
                // both sides are lowered first.
                const bool hit = substring ? field.contains(text, cs)
                               : cs == Qt::CaseSensitive ? field == text
                                                         : field.toLower() == text.toLower();
                if (hit) {
                    messageNo = 0;
                    contextNo = (c + 1) % count;
                    return true;
                }
            }
        }
        first = 0;
        c = (c + 1) % count;
    }
    return false;
}

void MessageModel::updateItem(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != this)
        return;
    // Invalid for a context's own index, in which case the row is announced once, at the top
    // level.
    const QModelIndex parentIndex = index.parent();
    emit dataChanged(this->index(index.row(), 0, parentIndex),
                     this->index(index.row(), ColumnCount - 1, parentIndex));
    // A message's change also shows in its context's image and counts.
    if (parentIndex.isValid())
        emit dataChanged(this->index(parentIndex.row(), 0),
                         this->index(parentIndex.row(), ColumnCount - 1));
}

void MessageModel::announceMessageRows(const ContextItem *context, int first, int last)
{
    // A negative first row stands for nothing to announce. A context that is not in this model is
    // passed over too, since an index made for it would belong to no row here.
    if (first < 0 || !context || context->model() != this)
        return;
    emit dataChanged(createIndex(first, 0, context), createIndex(last, ColumnCount - 1, context));
}

// An empty reset makes the views read everything again, at the price of their persistent indexes.
void MessageModel::updateAll()
{
    beginResetModel();
    endResetModel();
}

void MessageModel::setTranslation(const MessageIterator &iterator, const QString &text)
{
    MessageItem *item = iterator.current();
    // The order of the tests matters: changeTranslations comes last because it has already stored
    // the text when it answers true.
    if (!item || text == item->translation() || !changeTranslations(item, QStringList(text)))
        return;
    const QModelIndex index = modelIndex(iterator.contextNo(), iterator.messageNo(), 2);
    emit dataChanged(index, index);
}

bool MessageModel::setTranslations(const QModelIndex &index, const QStringList &translations)
{
    return setTranslations(messageItem(index), translations);
}

bool MessageModel::setTranslations(MessageItem *item, const QStringList &translations)
{
    // An unchanged list ends here, so it neither marks the model modified nor causes a repaint.
    if (!item || !changeTranslations(item, translations))
        return false;
    emitRowChanged(item);
    return true;
}

bool MessageModel::setTranslation(const QModelIndex &index, const QString &text)
{
    return setTranslation(messageItem(index), text);
}

bool MessageModel::setTranslation(MessageItem *item, const QString &text)
{
    // Only the first text is compared: an equal one keeps the further plural forms.
    if (!item || text == item->translation())
        return false;
    return setTranslations(item, QStringList(text));
}

// Stores the list and marks the file modified; the caller repaints.
bool MessageModel::changeTranslations(MessageItem *item, const QStringList &translations)
{
    // Brought to the form the item would store, so that the comparison below holds: clearing a
    // message that already has one empty text is no change.
    const QStringList stored = translations.isEmpty() ? QStringList(QString("")) : translations;
    if (stored == item->translations())
        return false;
    // The old text has to be taken out before it is replaced and the new one added after. For a
    // finished message going from "one two" to "three", the word total changes by -2 and +1, the
    // characters by -6 and +5, and those with spaces by -7 and +5.
    countTranslation(item, -1);
    item->setTranslations(stored);
    countTranslation(item, 1);
    setModified(true);
    // Unfinished messages add nothing to the totals, so a change to one leaves the statistics
    // valid.
    if (item->isFinished())
        announceStatistics();
    return true;
}

bool MessageModel::setFinished(const QModelIndex &index, bool finished)
{
    return setFinished(messageItem(index), finished);
}

bool MessageModel::setFinished(MessageItem *item, bool finished)
{
    // Obsolete messages are turned away here because the item would ignore the call while the
    // count below still moved.
    if (!item || item->isObsolete() || item->isFinished() == finished)
        return false;
    const int oldFinishedCount = m_finishedCount;
    // Only one of the two calls has an effect, since countTranslation skips unfinished messages:
    // when finishing, the second adds the text; when unfinishing, the first removes it.
    countTranslation(item, -1);
    item->setFinished(finished);
    countTranslation(item, 1);
    if (finished)
        ++m_finishedCount;
    else if (m_finishedCount > 0)
        --m_finishedCount;
    emitRowChanged(item);
    setModified(true);
    announceProgress(oldFinishedCount);
    announceStatistics();
    return true;
}

// The mark is a verdict about the message and not part of its entry, so the row is repainted but
// the model is not marked modified.
bool MessageModel::setDanger(MessageItem *item, bool danger)
{
    if (!item || !item->setDanger(danger))
        return false;
    emitRowChanged(item);
    return true;
}

void MessageModel::setModified(bool modified)
{
    if (modified == m_contextList.isModified())
        return;
    // The flag itself changes at once even during a bulk change; only the signal waits for
    // endBulkChange.
    m_contextList.setModified(modified);
    if (m_bulkDepth == 0)
        emit modifiedChanged(modified);
}

void MessageModel::beginBulkChange()
{
    // Calls may nest. Only the outermost one records the starting state, against which the
    // matching end compares.
    if (m_bulkDepth++ > 0)
        return;
    m_bulkModified = m_contextList.isModified();
    m_bulkFinishedCount = m_finishedCount;
    m_bulkStatistics = false;
}

void MessageModel::endBulkChange()
{
    // An end without a beginning is ignored, and an inner end only lowers the depth.
    if (m_bulkDepth == 0 || --m_bulkDepth > 0)
        return;
    // The state at the end is compared with the state at the start, so a flag that was set and
    // cleared again in between sends nothing. The count works alike: 10 to 14 in four steps gives
    // one signal with 14 and 10.
    if (m_contextList.isModified() != m_bulkModified)
        emit modifiedChanged(m_contextList.isModified());
    if (m_finishedCount != m_bulkFinishedCount)
        emit progressChanged(m_finishedCount, m_bulkFinishedCount);
    // The flag is cleared before the signal goes out, so a listener finds no old request pending.
    if (std::exchange(m_bulkStatistics, false))
        emit statisticsOutdated();
}

void MessageModel::announceProgress(int oldFinishedCount)
{
    // Nothing is noted for later during a bulk change, because endBulkChange compares the counts
    // itself.
    if (m_bulkDepth == 0 && m_finishedCount != oldFinishedCount)
        emit progressChanged(m_finishedCount, oldFinishedCount);
}

// Adds (sign 1) or takes away (sign -1) what a finished message's first translation counts.
void MessageModel::countTranslation(const MessageItem *item, int sign)
{
    // The item's state at the moment of the call decides, so a change of text or state needs one
    // call before it and one after.
    if (!item->isFinished())
        return;
    int words = 0;
    int characters = 0;
    int charactersWithSpaces = 0;
    countStats(item->translation(), words, characters, charactersWithSpaces);
    m_translationWords += sign * words;
    m_translationCharacters += sign * characters;
    m_translationCharactersWithSpaces += sign * charactersWithSpaces;
}

void MessageModel::announceStatistics()
{
    // However many changes ask during a bulk change, they set one flag and lead to one signal.
    if (m_bulkDepth > 0)
        m_bulkStatistics = true;
    else
        emit statisticsOutdated();
}

QModelIndex MessageModel::indexOf(const MessageItem *item, int column) const
{
    const ContextItem *context = item->contextItem();
    if (!context || context->model() != this)
        return QModelIndex();
    // The kept row, not a search: a change in a context of many messages stays cheap.
    const int row = item->row();
    // The kept row is checked against the item itself, so a row that no longer fits gives an
    // invalid index and not that of another message.
    return context->messageItemAt(row) == item ? createIndex(row, column, context) : QModelIndex();
}

void MessageModel::emitRowChanged(MessageItem *item)
{
    // An item outside this model gives an invalid index, which updateItem ignores.
    updateItem(indexOf(item, 0));
}

bool MessageModel::load(const QString &fileName, QString *error, QString *warning)
{
    if (warning)
        warning->clear();
    // Events run during a load; one of them must not start another.
    if (m_loading)
        return failWith(error, tr("Another file is still being loaded."));
    // Read into a store of its own, so a file that cannot be read leaves the model's content as it
    // was.
    TranslationStore store;
    if (!store.load(fileName, error, warning))
        return false;
    if (!loadStore(store, fileName, error))
        return false;
    // Has to follow loadStore, which empties this list. While it has entries, save refuses.
    for (auto it = store.entries.cbegin(); it != store.entries.cend(); ++it) {
        if (it.key().sourceText == ContextCommentSource)
            m_markerPairContexts.append(store.toUnicode(it.key().context.constData(), it.key().utf8));
    }
    return true;
}

bool MessageModel::loadStore(const TranslationStore &store, const QString &fileName,
                             QString *error)
{
    // Checked here as well as in load, because this method can be called with a store directly.
    if (m_loading)
        return failWith(error, tr("Another file is still being loaded."));
    // Puts the flag back on every way out, so a load that ends early does not block the next one.
    const QScopedValueRollback<bool> loading(m_loading, true);
    // The language set below marks the model modified and the end clears it again:
    // listeners hear only the outcome.
    const BulkChange bulk(this);
    if (store.codec)
        m_codecName = store.codec->name();

    // The new items and counts are built apart and put in place together, so that
    // whatever runs meanwhile sees the old content whole.
    std::vector<std::unique_ptr<ContextItem>> contexts;
    // Entries are grouped by the raw bytes of their context, so a context whose entries lie
    // scattered still gets one row, placed where it first appears.
    QHash<QByteArray, ContextItem *> contextsByBytes;
    int nonObsolete = 0;
    int messages = 0;
    int words = 0;
    int characters = 0;
    int charactersWithSpaces = 0;
    int translationWords = 0;
    int translationCharacters = 0;
    int translationCharactersWithSpaces = 0;
    std::vector<SourcePairs> sourcePairs;
    QElapsedTimer sinceEvents;
    const QList<TranslationEntry> entries = store.messages();
    sourcePairs.reserve(size_t(entries.size()));
    for (const TranslationEntry &entry : entries) {
        // The timer starts out invalid, so events run before the first entry and then about every
        // 50 milliseconds. User input is held back, but timers and repaints run and may call this
        // model.
        if (!sinceEvents.isValid() || sinceEvents.hasExpired(LoadEventInterval)) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceEvents.start();
        }
        ContextItem *context = contextsByBytes.value(entry.context);
        if (!context) {
            // The context gets no model yet, so methods that compare its model with this one treat
            // its messages as foreign until the swap.
            contexts.push_back(std::make_unique<ContextItem>(
                store.toUnicode(entry.context.constData(), entry.utf8), nullptr));
            context = contexts.back().get();
            contextsByBytes.insert(entry.context, context);
        }
        // An entry with this source text holds the context's comment: it becomes no row and enters
        // no count, though it can create the context.
        if (entry.sourceText == ContextCommentSource) {
            context->addCommentText(store.toUnicode(entry.comment.constData(), entry.utf8));
            continue;
        }
        context->appendMessage(new MessageItem(entry,
                                               store.toUnicode(entry.sourceText.constData(),
                                                               entry.utf8),
                                               store.toUnicode(entry.comment.constData(),
                                                               entry.utf8),
                                               context));
        // The message just appended is the last one; the context owns it from here on.
        const MessageItem *item = context->messageItems().constLast();
        sourcePairs.push_back({item, textPairs(item->sourceTextRef())});
        // The totals differ in scope: the source side takes every message that is not obsolete,
        // the translation side only finished ones, and the message count all of them.
        if (entry.type != TranslationEntry::Obsolete) {
            ++nonObsolete;
            countStats(item->sourceText(), words, characters, charactersWithSpaces);
        }
        if (item->isFinished())
            countStats(item->translation(), translationWords, translationCharacters,
                       translationCharactersWithSpaces);
        ++messages;
    }

    // From here to the end of the reset no events are run, so nobody finds the old and new content
    // mixed.
    m_markerPairContexts.clear();
    beginResetModel();
    // The new pairs replace the old ones before the old messages they point at are deleted.
    m_sourcePairs = std::move(sourcePairs);
    qDeleteAll(m_contextList.m_contexts);
    m_contextList.m_contexts.clear();
    m_finishedCount = 0;
    for (auto &context : contexts) {
        context->m_model = this;
        m_finishedCount += context->finishedCount();
        // Ownership passes from the unique pointer to the list, whose contexts the model deletes
        // itself.
        m_contextList.m_contexts.append(context.release());
    }
    renumberContexts();
    m_nonObsoleteCount = nonObsolete;
    m_messageCount = messages;
    m_sourceWords = words;
    m_sourceCharacters = characters;
    m_sourceCharactersWithSpaces = charactersWithSpaces;
    m_translationWords = translationWords;
    m_translationCharacters = translationCharacters;
    m_translationCharactersWithSpaces = translationCharactersWithSpaces;
    endResetModel();

    QString code = store.languageCode();
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    // Without a code in the store, the two characters after the first underscore serve:
    // "app_de.ts" has its underscore at 3 and 9 characters, so 6 remain and "de" is taken. A name
    // like "app_d" is too short and gives no code.
    if (code.isEmpty() && underscore >= 0 && fileName.size() - underscore > 2)
        code = fileName.mid(underscore + 1, 2);
    QLocale::Language language;
    QLocale::Country country;
    parseLanguageCode(code, &language, &country);
    // A code that leads to no language falls back to the language and country of the system.
    if (language == QLocale::C) {
        const QLocale system;
        language = system.language();
        country = system.territory();
    }
    // The listeners of languageChanged are called right here, even within the bulk change, so the
    // new content has to be in place already.
    setLanguage(language);
    setCountry(country);
    // Comes last because the two setters above mark the model modified when they change something.
    setModified(false);
    return true;
}

bool MessageModel::save(const QString &fileName, QString *error)
{
    // Refused before the store is built: nothing of it would be written.
    if (!m_markerPairContexts.isEmpty()) {
        // All affected contexts are gathered into one answer, so the user learns of them together.
        RefusalList refusals;
        for (const QString &context : std::as_const(m_markerPairContexts))
            refusals.add(context, QString::fromLatin1(ContextCommentSource),
                         contextCommentMarkReason());
        return failWith(error, refusals.text());
    }
    TranslationStore store;
    // Obsolete messages are written too, since the iterator passes over empty contexts only.
    for (MessageIterator it(&m_contextList); it.current(); ++it)
        store.insert(it.current()->entry());

    // With a country the full name is stored, such as "de_AT" for German in Austria.
    if (m_country != QLocale::AnyCountry) {
        store.setLanguageCode(QLocale(m_language, m_country).name());
    } else {
        // Without a chosen country QLocale may still name a default one, as in "de_DE"; cutting at
        // the underscore leaves "de".
        const QString code = QLocale(m_language, QLocale::AnyCountry).name().section('_', 0, 0);
        if (code.size() <= 3)
            store.setLanguageCode(code);
    }
    store.setCodec(m_codecName.constData());

    // After a failure the model stays modified, so the changes still count as unsaved.
    if (!store.save(fileName, error))
        return false;
    setModified(false);
    return true;
}

bool MessageModel::release(const QString &fileName, QString *error)
{
    const TranslationStore store;
    return store.release(fileName, error);
}

void MessageModel::setLanguage(QLocale::Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    // Sent even during a bulk change, unlike the signal of setModified below.
    emit languageChanged(language);
    setModified(true);
}

// A new country has no signal of its own; it shows only through the modified flag.
void MessageModel::setCountry(QLocale::Country country)
{
    if (country == m_country)
        return;
    m_country = country;
    setModified(true);
}

MessageModelTranslator *MessageModel::translator()
{
    // Made on first use, and made anew on the first call after resetCounters has dropped the
    // pointer.
    if (!m_translator)
        m_translator = new MessageModelTranslator(this);
    return m_translator;
}

void MessageModel::deleteContexts()
{
    if (m_contextList.m_contexts.isEmpty())
        return;
    beginResetModel();
    // As in the destructor, the pairs go before the messages they point at.
    m_sourcePairs.clear();
    qDeleteAll(m_contextList.m_contexts);
    m_contextList.m_contexts.clear();
    // What the items' translations counted went with them.
    m_translationWords = 0;
    m_translationCharacters = 0;
    m_translationCharactersWithSpaces = 0;
    endResetModel();
}

// Sends no signal, so listeners keep their last numbers until they are told anew.
void MessageModel::resetCounters()
{
    m_finishedCount = 0;
    m_nonObsoleteCount = 0;
    m_messageCount = 0;
    m_sourceWords = 0;
    m_sourceCharacters = 0;
    m_sourceCharactersWithSpaces = 0;
    m_translationWords = 0;
    m_translationCharacters = 0;
    m_translationCharactersWithSpaces = 0;
    // Forgotten, not deleted: it stays a child and keeps answering from this model.
    m_translator = nullptr;
}

// Adds to the numbers passed in, so one set of totals can run over many texts. A word is an
// unbroken run of letters, digits and underscores: "don't stop_it 2" gives 4 words (don, t,
// stop_it, 2), 13 characters and 15 with spaces. Sizes are in UTF-16 units, so a character stored
// as a surrogate pair counts as two.
void MessageModel::countStats(const QString &text, int &words, int &characters,
                              int &charactersWithSpaces)
{
    charactersWithSpaces += int(text.size());
    bool inWord = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            if (!inWord) {
                ++words;
                inWord = true;
            }
        } else {
            inWord = false;
        }
        if (!c.isSpace())
            ++characters;
    }
}

// Sends the totals as they stand, without reading a message; statisticsOutdated only says that
// they changed.
void MessageModel::updateStatistics()
{
    emit statsChanged(m_sourceWords, m_sourceCharacters, m_sourceCharactersWithSpaces,
                      m_translationWords, m_translationCharacters,
                      m_translationCharactersWithSpaces);
}
