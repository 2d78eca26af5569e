#include "translationstore.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

const QLatin1String CompiledSuffix(".tra");
const QLatin1String SourceSuffix(".trs");
const QLatin1String Compiler("vekbuild.exe");

} // namespace

// Runs the engine's compiler on the saved .trs file beside the .tra to make, and
// waits for it however long it takes. True only when it ran and reported success.
bool TranslationStore::release(const QString &fileName) const
{
    if (!fileName.endsWith(CompiledSuffix))
        return false;
    const QString program = QStandardPaths::findExecutable(Compiler);
    if (program.isEmpty())
        return false;
    const QString source = fileName.chopped(CompiledSuffix.size()) + SourceSuffix;

    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::ForwardedChannels);
    compiler.start(program, {QFileInfo(source).absoluteFilePath()});
    if (!compiler.waitForStarted(-1) || !compiler.waitForFinished(-1))
        return false;
    return compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0;
}
