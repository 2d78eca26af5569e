/*
 * Supplies the refusal text with the limit of 1000 filled in.
 */
#include "xmlnesting.h"

QString XmlNesting::errorText()
{
    return QStringLiteral("elements nested deeper than %1 levels").arg(MaxXmlNesting);
}
