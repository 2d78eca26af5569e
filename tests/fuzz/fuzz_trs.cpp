// Arbitrary bytes as a .trs file: loading must survive them, and whatever a save
// accepts must read back and save again to the very same bytes.
#include "data/translationstore.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString input = dir.filePath("input.trs");
    const QString first = dir.filePath("first.trs");
    const QString second = dir.filePath("second.trs");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    TranslationStore store;
    if (!store.load(input))
        std::abort();
    if (!store.save(first))
        return 0;
    TranslationStore again;
    if (!again.load(first) || !again.save(second))
        std::abort();
    if (contentOf(first) != contentOf(second))
        std::abort();
    return 0;
}
