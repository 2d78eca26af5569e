/*
 * Builds the window's title, status count, field labels and menu texts from plain values, keeping
 * no state; the fixed words are translated in the window's own context.
 */
#include "windowtexts.h"

#include <QtCore/QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

// "C" and "Default" name no language a translator would recognise.
bool namesALanguage(QLocale::Language language)
{
    return language != QLocale::C && language != QLocale::AnyLanguage;
}

} // namespace

QString windowCaption(const QString &fileName, bool modified)
{
    const QString caption = tr("Vernalix (Vernalix by Norvantic)");
    if (fileName.isEmpty())
        return caption;
    // One call with three arguments fills the places in a single pass, so a file name that itself
    // contains "%1" stays as it is.
    return tr("%1 - %2%3").arg(caption, fileName, modified ? QStringLiteral("*") : QString());
}

QString progressText(int finished, int nonObsolete)
{
    if (nonObsolete == 0)
        return QStringLiteral("    ");
    // With 3 finished of 12 this gives " 3/12 ".
    return QStringLiteral(" %1/%2 ").arg(finished).arg(nonObsolete);
}

QString translationLabel(QLocale::Language language)
{
    if (!namesALanguage(language))
        return tr("Translation");
    return tr("%1 translation").arg(QLocale::languageToString(language));
}

QString altSourceLabel(QLocale::Language language)
{
    if (!namesALanguage(language))
        return tr("Existing translation");
    return tr("Existing %1 translation").arg(QLocale::languageToString(language));
}

QString menuEntryText(const QString &name)
{
    // A copy, because replace works in place and name is const: "a&b" becomes "a&&b".
    QString text = name;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
