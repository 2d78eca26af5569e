// Feeds arbitrary bytes to the phrase-book reader; a book it accepts must save and
// read back with as many phrases.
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

} // namespace

// Runs many times in one process, so the reporter and directory are static and both files are
// overwritten. Input the reader rejects is a normal outcome; abort() marks a real failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QuietReporter reporter;
    static QTemporaryDir dir;
    Reporter::setInstance(&reporter);
    const QString in = dir.filePath(QStringLiteral("in.qph"));
    const QString out = dir.filePath(QStringLiteral("out.qph"));
    {
        // The block closes the file, so its bytes are flushed before load() opens it.
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PhraseBook book;
    if (book.load(in)) {
        if (!book.save(out))
            std::abort();
        PhraseBook again;
        if (!again.load(out) || again.phrases.size() != book.phrases.size())
            std::abort();
    }
    return 0;
}
