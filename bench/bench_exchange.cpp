// Times the exchange formats on 200,000 messages: release into a compiled file in both
// modes, lookups through Qt's reader, and an XLIFF write and read of the same store.
#include "exchange/translator.h"
#include "exchange/xliffhandler.h"

#include "data/translationstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>

#include <cstdio>

namespace {

// 100 messages for each context.
const int messageCount = 200000;
const int contextCount = 2000;

// Pads each context name with "x" up to contextNameLength; 0 leaves the names short. Message 2005
// goes to "Ctx5", or with length 100 to "Ctx5" and 96 times "x". The padded names stay distinct,
// as no number contains an "x".
TranslationStore makeStore(int contextNameLength)
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("de"));
    for (int i = 0; i < messageCount; ++i) {
        QByteArray context = "Ctx" + QByteArray::number(i % contextCount);
        if (context.size() < contextNameLength)
            context += QByteArray(contextNameLength - context.size(), 'x');
        const QByteArray source = "Message number " + QByteArray::number(i);
        store.insert(TranslationEntry(context.constData(), source.constData(), "", QString(), 0,
                                      { QStringLiteral("Übersetzung %1").arg(i) }, false,
                                      TranslationEntry::Finished));
    }
    return store;
}

void report(const char *what, qint64 ms)
{
    printf("%-66s %6lld ms\n", what, static_cast<long long>(ms));
    fflush(stdout);
}

// contextNameLength must be the value the store was made with, because the lookups build the
// context names anew and would otherwise find nothing.
void benchRelease(const TranslationStore &store, const char *label, int contextNameLength)
{
    for (const int mode : { int(Translator::SaveAll), int(Translator::SaveCompact) }) {
        // A fresh buffer for each mode, so the reported size is that of one release.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QElapsedTimer timer;
        timer.start();
        if (!store.releaseQm(&buffer, false, false, mode))
            printf("release failed\n");
        const QByteArray what = QByteArray("release, ") + label
            + (mode == Translator::SaveAll ? ", save all" : ", compact") + " ("
            + QByteArray::number(buffer.data().size() / 1024) + " KiB)";
        report(what.constData(), timer.elapsed());

        // QTranslator does not copy data loaded from memory. The bytes must outlive the
        // translator, so they are declared before it.
        const QByteArray file = buffer.data();
        QTranslator translator;
        timer.restart();
        if (!translator.load(reinterpret_cast<const uchar *>(file.constData()), int(file.size())))
            printf("load failed\n");
        int found = 0;
        for (int i = 0; i < 10000; ++i) {
            // Jumps about the store instead of walking it in order. 7919 shares no factor with
            // 200,000, so the 10,000 numbers are all different. For i = 26, 205,894 becomes
            // message 5894 in "Ctx1894". The largest product, about 79 million, fits an int.
            const int n = (i * 7919) % messageCount;
            QByteArray context = "Ctx" + QByteArray::number(n % contextCount);
            if (context.size() < contextNameLength)
                context += QByteArray(contextNameLength - context.size(), 'x');
            const QByteArray source = "Message number " + QByteArray::number(n);
            // A message that is not found comes back as a null string; the count in the report
            // should therefore reach 10,000.
            found += !translator.translate(context.constData(), source.constData()).isNull();
        }
        const QByteArray lookups = QByteArray("  load and 10,000 lookups (") + QByteArray::number(found)
                                   + " found)";
        report(lookups.constData(), timer.elapsed());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const TranslationStore shortNames = makeStore(0);
    report("build store, 2,000 short contexts", timer.elapsed());
    benchRelease(shortNames, "2,000 short contexts", 0);

    // The same messages again, with only the context names longer. Building this store is not
    // reported.
    const TranslationStore longNames = makeStore(100);
    benchRelease(longNames, "2,000 contexts of 100 bytes (pool overflows)", 100);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlf"));
    timer.restart();
    if (!shortNames.saveXliff(path))
        printf("XLIFF write failed\n");
    report("XLIFF write", timer.elapsed());
    timer.restart();
    // Opening the file is part of the read time. The entries go into an empty store, so their
    // number in the report can be compared with the 200,000 written.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    TranslationStore back;
    if (!readXliff(&file, &back))
        printf("XLIFF read failed\n");
    const QByteArray what = "XLIFF read (" + QByteArray::number(back.entries.size()) + " entries, "
                            + QByteArray::number(file.size() / 1024) + " KiB)";
    report(what.constData(), timer.elapsed());
    return 0;
}
