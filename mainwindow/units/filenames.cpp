#include "filenames.h"

#include <QtCore/QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

} // namespace

QString releaseName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".trs")))
        return fileName.chopped(4) + QLatin1String(".tra");
    return fileName + QLatin1String(".tra");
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
    QString filter = translated;
    return filter.replace(QLatin1Char('\n'), QLatin1String(";;"));
}
