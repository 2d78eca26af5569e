// Feeds arbitrary bytes to the form preview's reader as a .ui file: it must survive them,
// and whatever it refuses it must say why, keeping the form it showed before.
#include "preview/formholder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *dir = nullptr;    // lives as long as the process
FormHolder *holder = nullptr;    // the same holder for every input, as a reload uses it

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

// The font library drops some of what it allocates as it sets up; that is not ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The loader builds widgets, so it needs an application; Qt is kept off the fuzzer's
    // own arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    new QApplication(qtArgc, qtArgv);
    qInstallMessageHandler(quiet); // the loader warns about every unknown class
    dir = new QTemporaryDir;
    holder = new FormHolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = dir->filePath(QStringLiteral("in.ui"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString title = holder->windowTitle();
    QString error;
    if (!holder->loadFormFile(path, &error)) {
        if (error.isEmpty() || holder->windowTitle() != title)
            std::abort();
    }
    return 0;
}
