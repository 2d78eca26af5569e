// Times the dialogs offscreen:
// - the phrase book editor over a 100,000-phrase book: opening, 200 keystrokes at the end
//   of a middle phrase's source (it moves a row or two) and 200 at its front (it moves
//   across the book), median and worst, and saving;
// - the statistics over the large .trs file, shown: one recount, and Done and Next over
//   1,000 messages (median and worst), with guesses on and the validators off.
#include "common/largetrs.h"
#include "common/windowbench.h"
#include "common/steptimes.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
#include "data/phrasemodel.h"
#include "mainwindow/dialogs/phrasebookbox.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <cstdio>
#include <iterator>

namespace {

// Sources of 5 to 40 characters from a fixed seed, every seventh with an accelerator.
PhraseBook largeBook(const QString &fileName, int count)
{
    static const char *const syllables[] = {"ka", "lo", "mir", "sen", "tu", "vor", "ad",
                                            "el", "ri", "gan", "po", "que", "sta", "ne"};
    // The fixed seed makes every run build the same phrases, so timings of different runs can be
    // compared.
    QRandomGenerator random(4711);
    PhraseBook book;
    book.fileName = fileName;
    for (int i = 0; i < count; ++i) {
        // bounded(36) gives 0 to 35, hence 5 to 40 characters.
        const int length = 5 + int(random.bounded(36));
        QString source;
        while (source.size() < length) {
            // About one syllable in four starts a new word. The check for an empty source keeps a
            // blank from coming first.
            if (!source.isEmpty() && random.bounded(4) == 0)
                source += QLatin1Char(' ');
            source += QLatin1String(syllables[random.bounded(int(std::size(syllables)))]);
        }
        // The last syllable may overshoot: for length 5, "kalo" plus "mir" has 7 characters and is
        // cut to "kalom".
        source.truncate(length);
        // Inserted after the cut, so these sources are one character longer than length. The
        // position is at most length - 1, which leaves a character after the ampersand.
        if (i % 7 == 0)
            source.insert(int(random.bounded(length)), QLatin1Char('&'));
        book.phrases.append(Phrase(source, source.toUpper(), QString::number(i)));
    }
    return book;
}

// Types count letters into the source at the cursor, which sits at its end or its front.
bool typeIntoSource(QLineEdit *source, const char *what, bool atFront, int count)
{
    if (atFront)
        source->home(false);
    else
        source->end(false);
    const QString before = source->text();
    QString typed;
    reportSteps(what, timeEach(count, [&](int i) { typed += typeLetter(source, i); }));
    const QString expected = atFront ? typed + before : before + typed;
    if (source->text() != expected) {
        std::fprintf(stderr, "the keystrokes did not reach the source field\n");
        return false;
    }
    return true;
}

// The edited phrase is current and sits between neighbours it sorts between.
bool inSortedPlace(const QTreeView *list, const QLineEdit *source)
{
    const auto *model = qobject_cast<const PhraseModel *>(list->model());
    const int row = list->currentIndex().row();
    const Phrase phrase = model->phrase(model->index(row, 0));
    return phrase.source == source->text()
        && (row == 0 || !phraseLessThan(phrase, model->phrase(model->index(row - 1, 0))))
        && (row + 1 == model->rowCount()
            || !phraseLessThan(model->phrase(model->index(row + 1, 0)), phrase));
}

bool benchPhraseBookBox(const QTemporaryDir &dir)
{
    const int count = 100000;
    const QString fileName = dir.filePath(QStringLiteral("large.qph"));
    const PhraseBook book = largeBook(fileName, count);

    QElapsedTimer timer;
    timer.start();
    PhraseBookBox box(fileName, book, nullptr);
    box.resize(500, 300);
    box.show();
    QCoreApplication::processEvents();
    std::printf("phrase book editor, %d phrases: open %.1f ms\n", count, msSince(timer));

    auto *list = box.findChild<QTreeView *>(QStringLiteral("phraseTable"));
    auto *source = box.findChild<QLineEdit *>(QStringLiteral("sourceLed"));
    list->setCurrentIndex(list->model()->index(count / 2, 0));
    source->setFocus();
    // Typed at the front, the phrase wanders from one end of the book to the other.
    if (!typeIntoSource(source, "keystroke at the end of a middle phrase's source", false, 200)
        || !typeIntoSource(source, "keystroke at the front of the source", true, 200))
        return false;
    if (!inSortedPlace(list, source)) {
        std::fprintf(stderr, "the edited phrase is not in its sorted place\n");
        return false;
    }

    timer.start();
    QMetaObject::invokeMethod(box.findChild<QPushButton *>(QStringLiteral("saveBut")), "click");
    std::printf("save: %.1f ms\n", msSince(timer));
    return box.phraseBook().phrases.size() == count;
}

bool benchStatistics(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("large.trs"));
    if (!writeLargeTrs(path))
        return false;
    TrWindow window;
    window.show();
    window.loadTranslationFile(path);
    auto *tree = window.findChild<QTreeView *>();
    auto *model = qobject_cast<MessageModel *>(tree->model());
    // Selects the first message of the first context, so that Done and Next has a current message
    // to start from.
    tree->setCurrentIndex(model->index(0, 1, model->index(0, 0)));
    QCoreApplication::processEvents();

    window.findChild<QAction *>(QStringLiteral("actionStatistics"))->trigger();
    auto *statistics = window.findChild<QDialog *>(QStringLiteral("vernalix_stats"));
    if (!statistics || !statistics->isVisible())
        return false;
    reportSteps("statistics recount, 200000 messages",
           timeEach(50, [model](int) { model->updateStatistics(); }));

    // Done and Next only beeps on a doubtful message: the validators stay out of the way.
    for (const char *name : {"actionAccelerators", "actionEndingPunctuation", "actionPhraseMatches",
                             "actionPlaceMarkerMatches"})
        window.findChild<QAction *>(QLatin1String(name))->trigger();
    int counts = 0;
    // The dialog is the context object, so the connection ends with it. The counter shows that the
    // statistics really were updated during the timed steps.
    QObject::connect(model, &MessageModel::statsChanged, statistics, [&counts] { ++counts; });
    QAction *doneAndNext = window.findChild<QAction *>(QStringLiteral("actionDoneAndNext"));
    reportSteps("Done and Next, statistics shown",
           timeEach(1000, [doneAndNext](int) { doneAndNext->trigger(); }));
    // Each of the 1,000 steps must announce new statistics at least once; more announcements are
    // fine.
    if (counts < 1000) {
        std::fprintf(stderr, "the statistics did not follow Done and Next\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before any window, since widgets need the application object, and lives until main
    // ends.
    const WindowBench bench(argc, argv);

    // Shared by both benchmarks. It outlives their windows and removes the files at the end.
    QTemporaryDir dir;
    if (!dir.isValid() || !benchPhraseBookBox(dir)) {
        std::fprintf(stderr, "the phrase book editor benchmark failed\n");
        return 1;
    }
    if (!benchStatistics(dir)) {
        std::fprintf(stderr, "the statistics benchmark failed\n");
        return 1;
    }
    return 0;
}
