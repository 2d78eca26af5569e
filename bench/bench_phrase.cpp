// Scores 200,000 message texts against one reference, as the editor does for every shown
// message, and loads and saves a phrase book of 5,000 phrases.
#include "data/phrasebook.h"
#include "data/similartextmatcher.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <limits>

namespace {

const QStringList words{"Open", "file", "the", "Save", "changes", "before", "closing", "game",
                        "level", "player", "Cannot", "load", "%1", "settings", "&Options",
                        "Quit", "new", "score", "of", "sound", "volume", "Continue", "menu",
                        "\u00e9quipe", "Stra\u00dfe", "to", "your", "inventory", "is", "full."};

// A text of 10 to 80 characters made of words, as game texts are.
QString randomText(QRandomGenerator *random)
{
    const int length = int(random->bounded(10, 81));
    QString text;
    while (text.size() < length) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += words.at(int(random->bounded(qsizetype(words.size()))));
    }
    return text.left(length);
}

} // namespace

int main()
{
    QTextStream out(stdout);
    QRandomGenerator random(4711);

    QStringList candidates;
    candidates.reserve(200000);
    for (int i = 0; i < 200000; ++i)
        candidates.append(randomText(&random));

    // Best of five runs, so that other work on the machine counts as little as it can.
    QElapsedTimer timer;
    qint64 best = std::numeric_limits<qint64>::max();
    int guesses = 0;
    for (int run = 0; run < 5; ++run) {
        timer.start();
        const SimilarTextMatcher matcher(QStringLiteral("Save changes to the game before closing?"));
        guesses = 0;
        for (const QString &text : std::as_const(candidates))
            guesses += matcher.score(text) > GuessScoreThreshold;
        best = qMin(best, timer.nsecsElapsed());
    }
    out << "score 200000 texts: " << QString::number(best / 1e6, 'f', 1) << " ms (best of 5; "
        << guesses << " above " << GuessScoreThreshold << ")\n";

    PhraseBook book;
    for (int i = 0; i < 5000; ++i)
        book.phrases.append(Phrase(randomText(&random), randomText(&random),
                                   i % 3 ? QString() : randomText(&random)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qph"));

    timer.restart();
    if (!book.save(path))
        return 1;
    out << "save 5000 phrases: " << timer.elapsed() << " ms\n";

    timer.restart();
    PhraseBook loaded;
    if (!loaded.load(path) || loaded.phrases.size() != book.phrases.size())
        return 1;
    out << "load 5000 phrases: " << timer.elapsed() << " ms\n";
    return 0;
}
