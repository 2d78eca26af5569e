#pragma once

#include "data/similartextmatcher.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

class MessageIterator;

// The best finished or obsolete messages with a translation whose source text is
// like source (Latin-1 bytes), best first, at most maximum of them.
QList<Guess> collectGuessCandidates(MessageIterator iterator, const QByteArray &source, int maximum);
