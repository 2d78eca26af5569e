// Times the dialogs offscreen:
// - the phrase book editor over a 5,000-phrase book: opening, 200 keystrokes into the
//   source of a middle phrase (median and worst), and saving;
// - the statistics over the large .trs file, shown: one recount, and Done and Next over
//   1,000 messages (median and worst), with guesses on and the validators off.
#include "common/largetrs.h"
#include "common/windowbench.h"
#include "common/steptimes.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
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
    QRandomGenerator random(4711);
    PhraseBook book;
    book.fileName = fileName;
    for (int i = 0; i < count; ++i) {
        const int length = 5 + int(random.bounded(36));
        QString source;
        while (source.size() < length) {
            if (!source.isEmpty() && random.bounded(4) == 0)
                source += QLatin1Char(' ');
            source += QLatin1String(syllables[random.bounded(int(std::size(syllables)))]);
        }
        source.truncate(length);
        if (i % 7 == 0)
            source.insert(int(random.bounded(length)), QLatin1Char('&'));
        book.phrases.append(Phrase(source, source.toUpper(), QString::number(i)));
    }
    return book;
}

bool benchPhraseBookBox(const QTemporaryDir &dir)
{
    const QString fileName = dir.filePath(QStringLiteral("large.qph"));
    const PhraseBook book = largeBook(fileName, 5000);

    QElapsedTimer timer;
    timer.start();
    PhraseBookBox box(fileName, book, nullptr);
    box.resize(500, 300);
    box.show();
    QCoreApplication::processEvents();
    std::printf("phrase book editor, 5000 phrases: open %.1f ms\n", msSince(timer));

    auto *list = box.findChild<QTreeView *>(QStringLiteral("phraseTable"));
    auto *source = box.findChild<QLineEdit *>(QStringLiteral("sourceLed"));
    list->setCurrentIndex(list->model()->index(2500, 0));
    source->setFocus();
    source->end(false);
    const QString before = source->text();
    QString typed;
    reportSteps("keystroke into a middle phrase's source",
                timeEach(200, [&](int i) { typed += typeLetter(source, i); }));
    if (source->text() != before + typed) {
        std::fprintf(stderr, "the keystrokes did not reach the source field\n");
        return false;
    }

    timer.start();
    QMetaObject::invokeMethod(box.findChild<QPushButton *>(QStringLiteral("saveBut")), "click");
    std::printf("save: %.1f ms\n", msSince(timer));
    return box.phraseBook().phrases.size() == 5000;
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
    QObject::connect(model, &MessageModel::statsChanged, statistics, [&counts] { ++counts; });
    QAction *doneAndNext = window.findChild<QAction *>(QStringLiteral("actionDoneAndNext"));
    reportSteps("Done and Next, statistics shown",
           timeEach(1000, [doneAndNext](int) { doneAndNext->trigger(); }));
    if (counts < 1000) {
        std::fprintf(stderr, "the statistics did not follow Done and Next\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const WindowBench bench(argc, argv);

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
