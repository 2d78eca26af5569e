#pragma once

class QByteArray;
class QString;
class QXmlErrorHandler;

// A first pass over an XML document that only adds up what its internal entities
// expand to, so that a small file cannot make the reader build gigabytes of text.
// False when they expand too far, or when elements nest deeper than the readers
// allow; the error then goes to the given handler. Other errors are left to the
// reading pass, which meets them at the same place.
bool withinEntityBudget(const QByteArray &document, QXmlErrorHandler *errors);
// The same over a document already decoded.
bool withinEntityBudget(const QString &document, QXmlErrorHandler *errors);
