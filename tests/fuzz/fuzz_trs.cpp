// Arbitrary bytes as a .trs file: loading must survive them, and whatever a save
// accepts must read back as the store that was saved, and save again to the very
// same bytes.
#include "data/translationstore.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry with all that the format keeps, in the store's order. Lines with the
// context-comment mark read as context comments, which are never written: a save that
// accepts them would lose them, and the comparison shows it.
QStringList describe(const TranslationStore &store)
{
    QStringList lines;
    for (auto it = store.entries.cbegin(); it != store.entries.cend(); ++it) {
        const TranslationEntry &e = it.key();
        lines << QString::fromLatin1(e.context.toHex() + '|' + e.sourceText.toHex() + '|'
                                     + e.comment.toHex() + '|')
                + e.translations.join(QChar(0x2028)) + QLatin1Char('|')
                + QString::number(e.type) + QString::number(e.utf8) + QString::number(e.plural)
                + QString::number(e.textLost);
    }
    return lines;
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
    QString warning;
    if (!store.load(input, nullptr, &warning))
        std::abort();
    if (!store.save(first))
        return 0;
    TranslationStore again;
    if (!again.load(first) || describe(again) != describe(store) || !again.save(second))
        std::abort();
    if (contentOf(first) != contentOf(second))
        std::abort();
    return 0;
}
