/*
 * Cuts the program version to its first two numbers: "4.3.2" gives "4.3/".
 */
#include "version.h"

#include <QtCore/QVersionNumber>

QString settingsPrefix()
{
    const QVersionNumber version = QVersionNumber::fromString(QLatin1String(programVersion));
    return QStringLiteral("%1.%2/").arg(version.majorVersion()).arg(version.minorVersion());
}
