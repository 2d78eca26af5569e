#pragma once

#include "data/phrasebook.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

class MessageItem;
class MessageModel;

// Fills in translations from phrase books: every message whose source text equals a
// phrase's source gets that phrase's target. Books are tried in the order given and
// within a book in book order; a finished message is never changed.
class BatchTranslator final
{
public:
    struct Options
    {
        bool onlyUntranslated = true; // pass over messages whose first translation is set
        bool markFinished = true;     // the state every translated message gets
    };

    struct Outcome
    {
        int count = 0;                // how many times a phrase was applied
        QList<MessageItem *> changed; // the messages whose translation changed, each once
    };

    // Takes what the run needs now, so that nothing changed meanwhile alters it.
    BatchTranslator(const QList<PhraseBook> &books, const Options &options);

    // Walks every message from the first. keepGoing is asked after each book tried on a
    // message, with the number of messages done so far; false stops the run there.
    Outcome run(MessageModel &model, const std::function<bool(int done)> &keepGoing);

private:
    // Per book: source text to the targets of its phrases, in book order.
    QList<QHash<QString, QStringList>> m_targets;
    Options m_options;
};
