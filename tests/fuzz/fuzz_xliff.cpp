// Feeds arbitrary bytes to the XLIFF reader; whatever store it makes must be written
// as well-formed XML that the reader takes back.
#include "exchange/xliffhandler.h"

#include "data/translationstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool readBytes(const QByteArray &bytes, TranslationStore *store)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readXliff(&buffer, store);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TranslationStore store;
    readBytes(QByteArray(reinterpret_cast<const char *>(data), int(size)), &store);

    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlf"));
    if (!store.saveXliff(path))
        return 0; // refused: a control code in an attribute
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    const QByteArray written = file.readAll();
    QXmlStreamReader strict(written);
    while (!strict.atEnd())
        strict.readNext();
    if (strict.hasError()) {
        fprintf(stderr, "written XLIFF is not well-formed: %s\n",
                qPrintable(strict.errorString()));
        abort();
    }
    TranslationStore back;
    if (!readBytes(written, &back) || back.entries.size() != store.entries.size())
        abort();
    return 0;
}
