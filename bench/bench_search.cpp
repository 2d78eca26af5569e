// Drives an offscreen main window over the large .trs file, in which one source text
// stands 2,000 times (once per context):
// - Find Next without a hit over all fields, from the first message, with and without case
//   (five times each);
// - Translate All of the repeated source, statistics shown;
// - a batch run from two 5,000-phrase books built from the file's own source texts.
#include "common/largetrs.h"
#include "common/steptimes.h"
#include "common/windowbench.h"
#include "data/messagemodel.h"
#include "data/reporter.h"
#include "mainwindow/dialogs/batchtranslationdialog.h"
#include "mainwindow/dialogs/finddialog.h"
#include "mainwindow/dialogs/translatedialog.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QAction>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char repeatedSource[] = "Press [ to continue.";

// Boxes would wait for a click; the benchmark only counts them.
class QuietReporter final : public Reporter
{
public:
    void information(QWidget *, const QString &, const QString &text) override { last = text; }
    void warning(QWidget *, const QString &, const QString &text) override { last = text; }
    void beep() override {}
    QString last;
};

bool writeFixture(const QString &path)
{
    const TranslationStore large = largeTrsStore();
    TranslationStore store;
    QByteArray lastContext;
    for (const TranslationEntry &entry : large.messages()) {
        if (entry.context == lastContext || entry.context.startsWith("//")) {
            store.insert(entry);
            continue;
        }
        // The first message of each context gets the repeated text.
        lastContext = entry.context;
        store.insert(TranslationEntry(entry.context.constData(), repeatedSource,
                                      entry.comment.constData(), QString(), 0, entry.translations,
                                      false, entry.type));
    }
    return store.save(path);
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return msSince(timer);
}

} // namespace

int main(int argc, char **argv)
{
    const WindowBench bench(argc, argv);
    QuietReporter reporter;
    Reporter::setInstance(&reporter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.trs"));
    if (!dir.isValid() || !writeFixture(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }

    TrWindow window;
    window.show();
    window.loadTranslationFile(path);
    auto *tree = window.findChild<QTreeView *>();
    auto *model = qobject_cast<MessageModel *>(tree->model());
    if (!model || model->messageCount() < 200000) {
        std::fprintf(stderr, "the file did not load\n");
        return 1;
    }
    QCoreApplication::processEvents();
    const QModelIndex first = model->modelIndex(0, 0, 1);

    auto *find = window.findChild<FindDialog *>();
    find->findChild<QLineEdit *>(QStringLiteral("led"))
        ->setText(QStringLiteral("no such text anywhere"));
    for (const bool matchCase : {false, true}) {
        find->findChild<QCheckBox *>(QStringLiteral("matchCase"))->setChecked(matchCase);
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            tree->setCurrentIndex(first);
            times.push_back(timeMs(
                [find] { find->findChild<QPushButton *>(QStringLiteral("findNxt"))->click(); }));
        }
        std::sort(times.begin(), times.end());
        std::printf("Find Next without a hit, all fields, %s: median %.0f ms, worst %.0f ms "
                    "over 5 (%s)\n",
                    matchCase ? "with case" : "without case", times[2], times.back(),
                    qPrintable(reporter.last));
    }

    auto *translate = window.findChild<TranslateDialog *>();
    translate->findChild<QLineEdit *>(QStringLiteral("ledFindWhat"))->setText(repeatedSource);
    translate->findChild<QLineEdit *>(QStringLiteral("ledTranslateTo"))
        ->setText(QStringLiteral("Weiter mit ["));
    translate->findChild<QCheckBox *>(QStringLiteral("ckMarkFinished"))->setChecked(true);
    // With the statistics shown, as a translator watching the counts has them.
    window.findChild<QAction *>(QStringLiteral("actionStatistics"))->trigger();
    QCoreApplication::processEvents();
    tree->setCurrentIndex(first);
    const double translateMs = timeMs([translate] {
        translate->findChild<QPushButton *>(QStringLiteral("translateAll"))->click();
    });
    std::printf("Translate All of a source found 2000 times, statistics shown: %.0f ms (%s)\n",
                translateMs, qPrintable(reporter.last));

    // Two books from the file's sources, half of the second one also in the first.
    PhraseBook one;
    PhraseBook two;
    one.fileName = QStringLiteral("/books/one.qph");
    two.fileName = QStringLiteral("/books/two.qph");
    int n = 0;
    for (MessageIterator it(model); *it && two.phrases.size() < 5000; ++it, ++n) {
        if (n % 20 != 0)
            continue;
        const Phrase phrase((*it)->sourceText(), QStringLiteral("Buch %1").arg(n), QString());
        if (one.phrases.size() < 5000)
            one.phrases.append(phrase);
        if (one.phrases.size() > 2500)
            two.phrases.append(phrase);
    }
    auto *batch = window.findChild<BatchTranslationDialog *>();
    batch->setPhraseBooks({one, two});
    batch->show();
    const double batchMs = timeMs([batch] {
        batch->findChild<QPushButton *>(QStringLiteral("runButton"))->click();
    });
    std::printf("Batch translation from two 5000-phrase books, statistics shown: %.0f ms (%s)\n",
                batchMs, qPrintable(reporter.last));
    Reporter::setInstance(nullptr);
    return 0;
}
