/*
 * Looks for a manual page in a list of folders and hands the first match to the desktop to open.
 * When that fails, a warning goes out through the Reporter, worded by whether the page was found.
 */
#include "helpclient.h"

#include "data/reporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QWidget>

HelpClient::HelpClient(const QStringList &folders, QObject *parent)
    : QObject(parent)
    , m_folders(folders)
{
}

QStringList HelpClient::defaultFolders()
{
    // The order counts twice: showPage searches from the front, but names the last folder when the
    // page is in none of them.
    return {QLibraryInfo::path(QLibraryInfo::DocumentationPath) + QLatin1String("/html"),
            QCoreApplication::applicationDirPath()};
}

bool HelpClient::showPage(const QString &page)
{
    // Our own copy, which the build puts beside the program, is named when none is found.
    QString path = m_folders.isEmpty() ? page : QDir(m_folders.last()).filePath(page);
    bool found = false;
    for (const QString &folder : std::as_const(m_folders)) {
        const QString candidate = QDir(folder).filePath(page);
        // A directory of that name does not count as the page.
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            found = true;
            break;
        }
    }
    // The desktop is asked only for a page that was found.
    if (found && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    // A refusing desktop found no program for the page, which is there all the same.
    const QString text = found ? QCoreApplication::translate(
                                     "TrWindow", "No program to show the manual was found.\n"
                                                 "The manual is at '%1'.")
                               : QCoreApplication::translate("TrWindow", "Cannot open '%1'.");
    Reporter::instance()->warning(qobject_cast<QWidget *>(parent()),
                                  QCoreApplication::translate("TrWindow", "Vernalix"),
                                  text.arg(path));
    return false;
}
