#include "xmlparseerror.h"

#include <QtCore5Compat/QXmlParseException>

QString xmlParseErrorText(const QXmlParseException &exception)
{
    return QStringLiteral("Parse error at line %1, column %2 (%3).")
        .arg(QString::number(exception.lineNumber()), QString::number(exception.columnNumber()),
             QString::fromLatin1(exception.message().toLatin1()));
}
