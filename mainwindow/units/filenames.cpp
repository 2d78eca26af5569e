/*
 * Works out release names, start folders and filter strings for file dialogs. The filter functions
 * pass their text through tr first and dialogFilter last, so the separator is put into the
 * translated text.
 */
#include "filenames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

} // namespace

QString releaseName(const QString &fileName)
{
    // The match is case-sensitive: app.trs becomes app.tra, while app.TRS becomes app.TRS.tra.
    if (fileName.endsWith(QLatin1String(".trs")))
        return fileName.chopped(4) + QLatin1String(".tra");
    return fileName + QLatin1String(".tra");
}

QString folderOf(const QString &fileName)
{
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

QString qtPhraseBookFolder()
{
    return QLibraryInfo::path(QLibraryInfo::DataPath) + QLatin1String("/phrasebooks");
}

QString phraseBookStartFolder(const QString &qtBooks, const QString &translationFile,
                              const QString &lastFolder)
{
    // The first usable choice wins; lastFolder counts only without a Qt book folder and a
    // translation file.
    if (QFileInfo(qtBooks).isDir())
        return qtBooks;
    if (!translationFile.isEmpty())
        return folderOf(translationFile);
    return lastFolder;
}

QString translationFileFilter()
{
    return dialogFilter(tr("VEK translation source (*.trs)\nAll files (*)"));
}

QString releaseFileFilter()
{
    return dialogFilter(tr("VEK message files for released applications (*.tra)\nAll files (*)"));
}

QString phraseBookFilter()
{
    return dialogFilter(tr("Qt phrase books (*.qph)\nAll files (*)"));
}

QString dialogFilter(const QString &translated)
{
    // Qt file dialogs separate filters with two semicolons, not line breaks. The copy is needed
    // because replace changes the string in place.
    QString filter = translated;
    return filter.replace(QLatin1Char('\n'), QLatin1String(";;"));
}
