#pragma once

#include "data/messagemodel.h"
#include "data/translationstore.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Fixtures of the search and batch tests: small models built in memory, with what a .trs
// file cannot say (comments, obsolete messages).
struct FixtureMessage
{
    const char *context;
    const char *source;
    QString translation;
    TranslationEntry::Type type = TranslationEntry::Unfinished;
    const char *comment = "";
};

// A context of its own holding only its comment has no messages.
inline FixtureMessage emptyContext(const char *context)
{
    return {context, ContextCommentSource, QString(), TranslationEntry::Unfinished, "no messages"};
}

// Fills the model with the messages in the order given; their contexts in first-seen order.
inline bool fillModel(MessageModel &model, const QList<FixtureMessage> &messages,
                      const QString &fileName = QStringLiteral("fixture_de.trs"))
{
    TranslationStore store;
    for (const FixtureMessage &m : messages)
        store.insert(TranslationEntry(m.context, m.source, m.comment, QString(), 0,
                                      {m.translation}, false, m.type));
    return model.loadStore(store, fileName);
}

// Each message's first translation, "+" when finished, "~" when obsolete, in walk order.
inline QStringList messageStates(const MessageModel &model)
{
    QStringList result;
    for (MessageIterator it(&model); *it; ++it) {
        const MessageItem *message = *it;
        result << message->translation()
                      + (message->isFinished() ? QStringLiteral("+")
                         : message->isObsolete() ? QStringLiteral("~")
                                                 : QString());
    }
    return result;
}
