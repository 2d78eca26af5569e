/*
 * Derives the About box's text and the settings key prefix from the one version constant, so
 * changing that constant changes both.
 */
#include "version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVersionNumber>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

} // namespace

QString aboutText()
{
    const QString version = tr("Version %1").arg(QLatin1String(programVersion));
    const QString licence = tr("This program is free software: you may run, study, share and "
                               "change it under the terms of the licence that came with it."
                               "<br/><br/>It is provided as it is, without warranty of any "
                               "kind, including the warranty of design, merchantability and "
                               "fitness for a particular purpose.");
    // The version line and the licence are translated separately and put in together by one arg
    // call, so neither text is searched for place markers.
    return tr("<center><img src=\":/images/splash.png\"/></img><p>%1</p></center>"
              "<p>Vernalix is a tool for adding translations to VEK games.</p>"
              "<p>%2</p>"
              "<p>Copyright (C) 2026 Norvantic.</p>"
              "<p></p>"
              "<p>modified for VEK</p>")
        .arg(version, licence);
}

QString settingsPrefix()
{
    // Only the first two numbers are used: "4.3.2" gives "4.3/", so a change of the third number
    // alone keeps the same settings.
    const QVersionNumber version = QVersionNumber::fromString(QLatin1String(programVersion));
    return QStringLiteral("%1.%2/").arg(version.majorVersion()).arg(version.minorVersion());
}
