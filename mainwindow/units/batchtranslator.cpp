#include "batchtranslator.h"

#include "data/messagemodel.h"

BatchTranslator::BatchTranslator(const QList<PhraseBook> &books, const Options &options)
    : m_options(options)
{
    // A hash per book instead of every message against every phrase; QMultiHash would
    // hand the targets back newest first.
    m_targets.reserve(books.size());
    for (const PhraseBook &book : books) {
        QHash<QString, QStringList> targets;
        for (const Phrase &phrase : book.phrases)
            targets[phrase.source].append(phrase.target);
        m_targets.append(targets);
    }
}

BatchTranslator::Outcome BatchTranslator::run(MessageModel &model,
                                              const std::function<bool(int done)> &keepGoing)
{
    // The model announces the modified flag, the progress and the statistics once, at the end.
    const MessageModel::BulkChange bulk(&model);
    Outcome outcome;
    int done = 0;
    for (MessageIterator it(&model); MessageItem *message = it.current(); ++it) {
        if (m_options.onlyUntranslated && !message->translation().isEmpty())
            continue;
        const QString source = message->sourceText();
        for (const QHash<QString, QStringList> &book : std::as_const(m_targets)) {
            const auto found = book.constFind(source);
            if (found != book.cend()) {
                // With mark finished off each later phrase applies again: the last one wins.
                for (const QString &target : *found) {
                    if (message->isFinished())
                        break;
                    // A message's phrases are all tried before the next message's.
                    if (model.setTranslation(message, target)
                        && (outcome.changed.isEmpty() || outcome.changed.constLast() != message))
                        outcome.changed.append(message);
                    model.setFinished(message, m_options.markFinished);
                    ++outcome.count;
                }
            }
            if (!keepGoing(done))
                return outcome;
        }
        ++done;
    }
    return outcome;
}
