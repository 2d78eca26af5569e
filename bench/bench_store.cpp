// Times the .trs reader and writer on a large file against the floor of reading the
// file's bytes and splitting them into lines. Each figure is the best of a few runs.
#include "common/largetrs.h"
#include "data/translationstore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 5;

// The clock starts after prepare() returns, so resetting state between runs never counts towards
// the figure. Taking the minimum drops runs slowed by other load: 12, 10 and 11 ms give 10.
double bestMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Returns -1 when the file does not open. The piece after the last newline counts too, so "a\nb\n"
// gives 3.
qsizetype splitLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        // Dropping the '\r' leaves the count alone, but its cost belongs to the floor.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("large.trs");
    const QString savePath = dir.filePath("saved.trs");
    if (!dir.isValid() || !writeLargeTrs(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }
    const qint64 size = QFileInfo(path).size();

    qsizetype lineCount = 0;
    const double floorMs = bestMs([] {}, [&] { lineCount = splitLines(path); });

    TranslationStore store;
    bool ok = true;
    QString error;
    // Clearing is untimed, and every load starts from an emptied store. The call stands before "&&
    // ok" so that it still runs after a failure, while ok stays false. The last load's content is
    // what messages() and save() work on below.
    const double loadMs =
        bestMs([&] { store.clear(); }, [&] { ok = store.load(path, &error) && ok; });
    const qsizetype entries = store.entries.size();

    qsizetype messageCount = 0;
    const double messagesMs = bestMs([] {}, [&] { messageCount = store.messages().size(); });

    // Removing the old file first makes each run create it anew. Once ok is false, save gets no
    // error pointer and cannot overwrite the reason already held.
    const double saveMs = bestMs([&] { QFile::remove(savePath); },
                                 [&] { ok = store.save(savePath, ok ? &error : nullptr) && ok; });
    if (!ok) {
        std::fprintf(stderr, "load or save failed: %s\n", qPrintable(error));
        return 1;
    }

    std::printf("file: %lld bytes, %lld lines, %lld entries (%lld messages)\n",
                static_cast<long long>(size), static_cast<long long>(lineCount),
                static_cast<long long>(entries), static_cast<long long>(messageCount));
    // With a floor of 20 ms, a load of 80 ms prints load/floor 4.0.
    std::printf("floor (read + split lines): %8.1f ms\n", floorMs);
    std::printf("TranslationStore::load:     %8.1f ms   load/floor %.1f\n", loadMs,
                loadMs / floorMs);
    std::printf("TranslationStore::messages: %8.1f ms\n", messagesMs);
    std::printf("TranslationStore::save:     %8.1f ms   save/floor %.1f\n", saveMs,
                saveMs / floorMs);
    QFile generated(path);
    QFile saved(savePath);
    // Compared byte for byte, outside the timings. A difference is only reported; the exit code
    // stays 0.
    const bool same = generated.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly)
        && generated.readAll() == saved.readAll();
    std::printf("saved file %s the generated one\n", same ? "is identical to" : "differs from");
    return 0;
}
