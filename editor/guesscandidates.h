#pragma once

#include "data/similartextmatcher.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

class MessageModel;

// The best finished or obsolete messages with a translation whose source text is
// like source (Latin-1 bytes), best first, at most maximum of them; equal scores in
// display order, and a message of the same source and translation as a better placed
// one is no guess of its own. Texts longer than an editor field shows are neither
// searched for nor offered.
QList<Guess> collectGuessCandidates(const MessageModel &model, const QByteArray &source,
                                    int maximum);
