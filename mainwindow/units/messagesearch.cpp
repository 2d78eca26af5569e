#include "messagesearch.h"

#include "data/messagemodel.h"

#include <QtCore/QModelIndex>

#include <algorithm>
#include <limits>

MessagePosition MessagePosition::fromIndex(const QModelIndex &current)
{
    if (!current.isValid())
        return {};
    if (!current.parent().isValid())
        return {current.row(), 0, false};
    return {current.parent().row(), current.row(), true};
}

MessageSearch::MessageSearch(const QString &findText, int findWhere, bool findMatchCase,
                             int &foundWhere, int &foundOffset)
    : m_matcher(findText, findMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
    , m_findWhere(findWhere)
    , m_foundWhere(foundWhere)
    , m_foundOffset(foundOffset)
{
}

bool MessageSearch::findInField(QStringView text)
{
    if (!(m_foundWhere & m_findWhere)) {
        m_foundOffset = 0;
        return false;
    }
    // A start beyond the end finds nothing: that is how a field already reported is passed.
    const qsizetype found =
        m_foundOffset > text.size() ? -1 : m_matcher.indexIn(text, m_foundOffset);
    if (found < 0) {
        m_foundOffset = 0;
        return false;
    }
    m_foundOffset = int(found);
    return true;
}

namespace {

// Views, not copies: the walk looks at every field of the file.
QStringView fieldText(const MessageItem *message, int field)
{
    switch (field) {
    case MessageSearch::SourceText:
        return message->sourceTextRef();
    case MessageSearch::Translations:
        return message->entry().translations.constFirst();
    default:
        return message->commentRef();
    }
}

// Whether text.toLower() equals lowered (itself lowered), without building the lowered
// copy: while both sides are ASCII, whose letters each lower to one letter, the texts
// compare letter by letter; anything else takes the full lowering.
bool equalsLowered(QStringView text, const QString &lowered)
{
    const qsizetype size = std::min(text.size(), lowered.size());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t a = text[i].unicode();
        const char16_t b = lowered[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            return text.toString().toLower() == lowered;
        if ((a >= 'A' && a <= 'Z' ? a + 32 : a) != b)
            return false;
    }
    // No character lowers to nothing, so a longer rest never makes the two equal.
    return text.size() == lowered.size();
}

} // namespace

// The fields in order, from the one the search stands at (0: before the source text).
bool MessageSearch::searchMessage(const MessageItem *message)
{
    if (m_foundWhere == 0) {
        m_foundWhere = SourceText;
        m_foundOffset = 0;
    }
    for (; m_foundWhere <= Comments; m_foundWhere <<= 1) {
        if (findInField(fieldText(message, m_foundWhere)))
            return true;
        m_foundOffset = 0;
    }
    m_foundWhere = 0;
    m_foundOffset = 0;
    return false;
}

MessageSearch::Hit MessageSearch::findAgain(const ContextList &list, int startContext,
                                            int startMessage)
{
    Hit hit;
    const int contexts = list.count();
    if (contexts == 0)
        return hit;
    // The field of the last hit finds nothing at this offset, so the search goes on after it.
    m_foundOffset = std::numeric_limits<int>::max();
    int contextNo = startContext;
    int first = startMessage;
    for (int pass = 0; pass <= contexts; ++pass) {
        if (const ContextItem *context = list.contextItemAt(contextNo)) {
            const QList<MessageItem *> &messages = context->messageItems();
            for (int messageNo = first; messageNo < messages.size(); ++messageNo) {
                if (searchMessage(messages.at(messageNo))) {
                    hit.found = true;
                    hit.contextNo = contextNo;
                    hit.messageNo = messageNo;
                    return hit;
                }
            }
        }
        first = 0;
        if (++contextNo >= contexts) {
            contextNo = 0;
            hit.wrapped = true;
        }
    }
    hit.wrapped = false;
    m_foundWhere = 0;
    m_foundOffset = 0;
    return hit;
}

TranslateOutcome translateMatches(MessageModel &model, const TranslateRequest &request, int mode,
                                  const MessagePosition &start)
{
    TranslateOutcome outcome;
    const QString lowerText = request.findText.toLower();
    const auto matches = [&](const MessageItem *message) {
        return request.matchCase ? message->sourceTextRef() == request.findText
                                 : equalsLowered(message->sourceTextRef(), lowerText);
    };
    // The model announces the modified flag, the progress and the statistics once, at the end.
    const MessageModel::BulkChange bulk(&model);
    const auto translate = [&](MessageItem *message) {
        if (model.setTranslation(message, request.translateTo))
            outcome.changed.append(message);
        model.setFinished(message, request.markFinished);
    };
    const int total = model.messageCount();
    MessageIterator it(&model.contextList(), start.contextNo, start.messageNo);
    // Past the end the walk starts over.
    const auto current = [&it] {
        if (!it.current())
            it.reset();
        return it.current();
    };
    // An empty context, or one past the end, stands before the next message there is.
    if (!start.onMessage && !it.current())
        ++it;

    switch (mode) {
    case TranslateRequest::TranslateAndFindNext:
        if (start.onMessage && it.current() && matches(it.current())) {
            translate(it.current());
            outcome.count = 1;
            outcome.translatedStart = true;
        }
        [[fallthrough]];
    case TranslateRequest::FindNext: {
        // From a message row that message is not tested again; from anywhere else every one is.
        int tests = total;
        if (start.onMessage) {
            ++it;
            --tests;
        }
        for (int tested = 0; tested < tests; ++tested) {
            const MessageItem *message = current();
            if (!message)
                break;
            if (matches(message)) {
                outcome.found = outcome.hasResult = true;
                outcome.contextNo = it.contextNo();
                outcome.messageNo = it.messageNo();
                break;
            }
            ++it;
        }
        break;
    }
    case TranslateRequest::TranslateAll:
        for (int tested = 0; tested < total; ++tested) {
            MessageItem *message = current();
            if (!message)
                break;
            if (matches(message)) {
                translate(message);
                ++outcome.count;
                if (start.onMessage && it.contextNo() == start.contextNo
                    && it.messageNo() == start.messageNo)
                    outcome.translatedStart = true;
            }
            ++it;
        }
        // After every message the walk stands on its start again, or past the end when it
        // began with the first message.
        outcome.found = outcome.count > 0;
        outcome.hasResult = outcome.found && it.current();
        outcome.contextNo = it.contextNo();
        outcome.messageNo = it.messageNo();
        break;
    default:
        break;
    }
    return outcome;
}
