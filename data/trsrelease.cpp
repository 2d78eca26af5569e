#include "translationstore.h"
#include "filefailure.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

const QLatin1String CompiledSuffix(".tra");
const QLatin1String SourceSuffix(".trs");
const QLatin1String Compiler("vekbuild.exe");

QString tr(const char *text)
{
    return QCoreApplication::translate("TranslationStore", text);
}

// Runs the compiler to its end; an empty text when it reported success.
QString runCompiler(const QString &program, const QString &source)
{
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::ForwardedChannels);
    compiler.start(program, {QFileInfo(source).absoluteFilePath()});
    if (!compiler.waitForStarted(-1))
        return tr("\"%1\" could not be started: %2.").arg(program, compiler.errorString());
    if (!compiler.waitForFinished(-1) || compiler.exitStatus() != QProcess::NormalExit)
        return tr("\"%1\" crashed.").arg(program);
    if (compiler.exitCode() != 0)
        return tr("\"%1\" ended with the exit code %2.").arg(program).arg(compiler.exitCode());
    return QString();
}

} // namespace

// Runs the engine's compiler on the saved .trs file beside the .tra to make, and
// waits for it however long it takes. True only when it ran and reported success.
bool TranslationStore::release(const QString &fileName, QString *error) const
{
    QString why;
    if (!fileName.endsWith(CompiledSuffix)) {
        why = tr("The name of the compiled file does not end with \".tra\".");
    } else {
        // The compiler would put its file in the place of a pipe or a device, or wait
        // for ever on a source that is one.
        const QString source = fileName.chopped(CompiledSuffix.size()) + SourceSuffix;
        if (!isRegularOrAbsent(fileName, error))
            return false;
        if (!isRegularOrAbsent(source, nullptr))
            return failWith(error, tr("The source file '%1' is not a regular file.").arg(source));
        const QString program = QStandardPaths::findExecutable(Compiler);
        if (program.isEmpty())
            why = tr("\"%1\" was not found on the program search path.").arg(Compiler);
        else
            why = runCompiler(program, source);
    }
    return why.isEmpty() ? succeed(error) : failWith(error, why);
}
