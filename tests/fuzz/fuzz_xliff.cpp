// Feeds arbitrary bytes to the XLIFF reader; whatever store it makes must be written
// as well-formed XML that the reader takes back.
#include "exchange/xliffhandler.h"

#include "data/translationstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSet>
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

// A text as it comes back: the writer drops U+FFFE and U+FFFF, and the reader folds
// each run of white space in a note (which carries no xml:space) into one blank.
// Control codes travel as placeholders and stay as they are.
QString readBack(const QByteArray &bytes, bool folded)
{
    QString text;
    bool inSpace = false;
    for (const QChar c : QString::fromUtf8(bytes)) {
        if (c.unicode() == 0xfffe || c.unicode() == 0xffff)
            continue;
        const bool space = folded && c.isSpace() && c.unicode() >= 0x20;
        if (!space || !inSpace)
            text += space ? QChar(u' ') : c;
        inSpace = space;
    }
    return text;
}

// Entries whose keys come back equal become one.
qsizetype keysAfterRoundTrip(const TranslationStore &store)
{
    QSet<QString> keys;
    for (auto it = store.entries.keyBegin(); it != store.entries.keyEnd(); ++it) {
        keys.insert(readBack(it->context, false) + QChar(0) + readBack(it->sourceText, false)
                    + QChar(0) + readBack(it->comment, true));
    }
    return keys.size();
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
    if (!readBytes(written, &back) || back.entries.size() != keysAfterRoundTrip(store))
        abort();
    return 0;
}
