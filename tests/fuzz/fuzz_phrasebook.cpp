// Feeds arbitrary bytes to the phrase-book reader; a book it accepts must save and
// read back equal, unless it holds a character that XML cannot hold: those the
// writer must refuse, since the reader would then refuse the whole book.
#include "data/phrasebook.h"
#include "data/reporter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Swallows information messages, so one raised while reading does not interrupt the run.
class QuietReporter final : public Reporter
{
public:
    void information(QWidget *, const QString &, const QString &) override { }
};

// Outside XML's characters: controls but tab, LF and CR; U+FFFE, U+FFFF; lone surrogates.
bool outsideXml(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        if (control || QChar::isSurrogate(c) || c >= 0xFFFE)
            return true;
    }
    return false;
}

bool outsideXml(const PhraseBook &book)
{
    for (const Phrase &p : book.phrases) {
        if (outsideXml(p.source) || outsideXml(p.target) || outsideXml(p.definition))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QuietReporter reporter;
    static QTemporaryDir dir;
    Reporter::setInstance(&reporter);
    const QString in = dir.filePath(QStringLiteral("in.qph"));
    const QString out = dir.filePath(QStringLiteral("out.qph"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PhraseBook book;
    if (!book.load(in))
        return 0;
    const bool refusable = outsideXml(book);
    if (book.save(out) == refusable)
        std::abort();
    if (!refusable) {
        PhraseBook again;
        if (!again.load(out) || again.phrases != book.phrases)
            std::abort();
    }
    return 0;
}
