#pragma once

#include <QtCore/QString>

class QXmlParseException;

// "Parse error at line %1, column %2 (%3).", the reader's message taken through Latin-1
// as the box has always shown it. Built with arg: Qt 6's asprintf reads %s as UTF-8.
QString xmlParseErrorText(const QXmlParseException &exception);
// The same text for a reader that reports line, column and message of its own.
QString xmlParseErrorText(qint64 line, qint64 column, const QString &message);
