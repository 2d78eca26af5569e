/*
 * Turns an XML parse error into one line of text; the exception overload only unpacks its parts
 * for the other.
 */
#include "xmlparseerror.h"

#include <QtCore5Compat/QXmlParseException>

QString xmlParseErrorText(const QXmlParseException &exception)
{
    return xmlParseErrorText(exception.lineNumber(), exception.columnNumber(),
                             QString::fromLatin1(exception.message().toLatin1()));
}

QString xmlParseErrorText(qint64 line, qint64 column, const QString &message)
{
    // One arg() call fills the three places in a single pass, so a "%1" inside message stays
    // untouched.
    return QStringLiteral("Parse error at line %1, column %2 (%3).")
        .arg(QString::number(line), QString::number(column), message);
}
