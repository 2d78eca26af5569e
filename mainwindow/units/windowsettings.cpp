/*
 * Moves the main window's remembered values between memory and the default QSettings store, and
 * turns the store's status into a result and a reason. Reading and writing build the same keys
 * from the prefix they are given, so both must get the same prefix, and a key changed in one must
 * change in the other. The recent files are kept to one limit both on reading and on adding.
 */
#include "windowsettings.h"

#include "data/filefailure.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

namespace {

constexpr int RecentFilesKept = 10;

// An empty result means no error; read and write take it as success, so each error status needs a
// text here.
QString statusReason(const QSettings &settings)
{
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        return QCoreApplication::translate("TrWindow", "The settings file cannot be accessed.");
    case QSettings::FormatError:
        return QCoreApplication::translate("TrWindow", "The settings file is not well-formed.");
    }
    return QString();
}

} // namespace

bool WindowSettings::read(const QString &prefix, QString *error)
{
    const QSettings settings;
    // Only the ten the window keeps: a longer list, written by another program or by
    // hand, would make every File menu build an entry for each; the next write drops the rest.
    recentFiles = settings.value(prefix + QLatin1String("RecentlyOpenedFiles"))
                      .toStringList()
                      .mid(0, RecentFilesKept);
    geometry = settings.value(prefix + QLatin1String("Geometry/WindowGeometry")).toByteArray();
    state = settings.value(prefix + QLatin1String("MainWindowState")).toByteArray();
    validators.accelerators =
        settings.value(prefix + QLatin1String("Validators/Accelerator"), true).toBool();
    validators.endingPunctuation =
        settings.value(prefix + QLatin1String("Validators/EndingPunctuation"), true).toBool();
    validators.phraseMatches =
        settings.value(prefix + QLatin1String("Validators/PhraseMatch"), true).toBool();
    validators.placeMarkers =
        settings.value(prefix + QLatin1String("Validators/PlaceMarkers"), true).toBool();
    // The fields are already assigned by now, so even a failed read leaves each one with its
    // stored or default value.
    const QString reason = statusReason(settings);
    return reason.isEmpty() ? succeed(error) : failWith(error, reason);
}

bool WindowSettings::write(const QString &prefix, QString *error) const
{
    QSettings settings;
    settings.setValue(prefix + QLatin1String("RecentlyOpenedFiles"), recentFiles);
    settings.setValue(prefix + QLatin1String("Geometry/WindowGeometry"), geometry);
    settings.setValue(prefix + QLatin1String("Validators/Accelerator"), validators.accelerators);
    settings.setValue(prefix + QLatin1String("Validators/EndingPunctuation"),
                      validators.endingPunctuation);
    settings.setValue(prefix + QLatin1String("Validators/PhraseMatch"), validators.phraseMatches);
    settings.setValue(prefix + QLatin1String("Validators/PlaceMarkers"), validators.placeMarkers);
    settings.setValue(prefix + QLatin1String("MainWindowState"), state);
    // setValue may only cache a change. Without this sync the status below could be read before a
    // failed write had shown itself.
    settings.sync();
    const QString reason = statusReason(settings);
    return reason.isEmpty() ? succeed(error) : failWith(error, reason);
}

void WindowSettings::rememberRecentFile(const QString &fileName)
{
    // Made absolute first, so that a relative and an absolute name of one file compare equal.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (recentFiles.contains(path))
        return;
    // Dropping the last entry first makes room: ten become nine, and the new one in front makes
    // ten again.
    if (recentFiles.size() >= RecentFilesKept)
        recentFiles.removeLast();
    recentFiles.prepend(path);
}
