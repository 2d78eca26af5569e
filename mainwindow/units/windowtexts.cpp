#include "windowtexts.h"

#include <QtCore/QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

} // namespace

QString windowCaption(const QString &fileName, bool modified)
{
    const QString caption = tr("Vernalix (Vernalix by Norvantic)");
    if (fileName.isEmpty())
        return caption;
    return tr("%1 - %2%3").arg(caption, fileName, modified ? QStringLiteral("*") : QString());
}

QString progressText(int finished, int nonObsolete)
{
    if (nonObsolete == 0)
        return QStringLiteral("    ");
    return QStringLiteral(" %1/%2 ").arg(finished).arg(nonObsolete);
}

QString translationLabel(QLocale::Language language)
{
    return tr("%1 translation").arg(QLocale::languageToString(language));
}

QString altSourceLabel(QLocale::Language language)
{
    return tr("Existing %1 translation").arg(QLocale::languageToString(language));
}
