// Drives an offscreen main window over the large .trs file, with the statistics hidden:
// - opens it as File > Open does and reports the time until the window is usable
//   (file read, model built, messages validated, tree filled, first message shown and
//   painted) and the peak memory;
// - steps through 1,000 messages with Next and types 200 keystrokes into the
//   translation, and reports the median and worst time per step and per keystroke;
// - reverts the sorting five times, each after the contexts and messages were sorted by
//   another column (untimed), and reports the median and worst time.
#include "common/largetrs.h"
#include "common/windowbench.h"
#include "common/steptimes.h"
#include "data/messagemodel.h"
#include "mainwindow/trwindow.h"
#include "tests/common/childprocess.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>

#include <cstdio>

namespace {

} // namespace

int main(int argc, char **argv)
{
    const WindowBench bench(argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.trs"));
    if (!dir.isValid() || !writeLargeTrs(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }

    TrWindow window;
    window.show();
    QCoreApplication::processEvents();
    const double before = peakMemoryMiB();

    QElapsedTimer timer;
    timer.start();
    window.loadTranslationFile(path);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    auto *tree = window.findChild<QTreeView *>();
    const QAbstractItemModel *model = tree->model();
    tree->setCurrentIndex(model->index(0, 1, model->index(0, 0)));
    QCoreApplication::processEvents(); // paint the tree and the editor
    const double usableMs = timer.nsecsElapsed() / 1e6;

    if (model->rowCount() == 0 || !tree->currentIndex().isValid()) {
        std::fprintf(stderr, "the file did not load\n");
        return 1;
    }
    std::printf("open 200000 messages: usable after %.0f ms (loadTranslationFile %.0f ms, "
                "first message shown %.0f ms)\n",
                usableMs, loadMs, usableMs - loadMs);
    std::printf("peak memory: %.0f MiB (%.0f MiB before the load)\n", peakMemoryMiB(),
                before);

    QAction *next = window.findChild<QAction *>(QStringLiteral("actionNext"));
    reportSteps("Next", timeEach(1000, [next](int) { next->trigger(); }));
    // The same without guesses: what the search for them costs.
    QAction *guesses = window.findChild<QAction *>(QStringLiteral("actionDisplayGuesses"));
    guesses->trigger();
    reportSteps("Next without guesses", timeEach(1000, [next](int) { next->trigger(); }));
    guesses->trigger();

    auto *field = window.findChild<QTextEdit *>(QStringLiteral("translation editor"));
    field->setFocus();
    QString typed;
    reportSteps("keystroke",
                timeEach(200, [field, &typed](int i) { typed += typeLetter(field, i); }));
    if (!field->toPlainText().endsWith(typed)) {
        std::fprintf(stderr, "the keystrokes did not reach the translation\n");
        return 1;
    }

    auto *messageModel = qobject_cast<MessageModel *>(tree->model());
    QAction *revert = window.findChild<QAction *>(QStringLiteral("actionRevertSorting"));
    std::vector<double> reverts;
    for (int run = 0; run < 5; ++run) {
        for (ContextItem *context : messageModel->contextList().contexts())
            context->sortMessages(2, Qt::DescendingOrder);
        tree->sortByColumn(0, Qt::DescendingOrder);
        QCoreApplication::processEvents();
        const std::vector<double> once = timeEach(1, [revert](int) { revert->trigger(); });
        reverts.push_back(once.front());
    }
    reportSteps("Revert Sorting", reverts, 0);
    const ContextItem *firstContext = messageModel->contextItemAt(0);
    if (firstContext->messageCount() > 1
        && QString::localeAwareCompare(firstContext->messageItemAt(0)->sourceText(),
                                       firstContext->messageItemAt(1)->sourceText()) > 0) {
        std::fprintf(stderr, "the sorting was not reverted\n");
        return 1;
    }
    return 0;
}
