#pragma once

#include "data/similartextmatcher.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <vector>

class MessageItem;
class MessageIterator;

// The pair matrices of a model's source texts, kept between guess searches: source
// texts never change, so only a new set or order of messages makes them stale.
class GuessCache
{
public:
    struct Entry
    {
        const MessageItem *item;
        TextPairs pairs;
    };

    void clear() { entries.clear(); }
    // The entries of every message in display order, built on first use.
    const std::vector<Entry> &messages(MessageIterator iterator);

private:
    std::vector<Entry> entries;
};

// The best finished or obsolete messages with a translation whose source text is
// like source (Latin-1 bytes), best first, at most maximum of them. Texts longer
// than an editor field shows are neither searched for nor offered.
QList<Guess> collectGuessCandidates(MessageIterator iterator, const QByteArray &source, int maximum,
                                    GuessCache *cache);
