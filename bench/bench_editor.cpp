// Times showing messages of the large file in the editor, guess search included, and
// one keystroke in a translation field. Showing a message must fit in a frame.
// Then, each in a process of its own for its peak memory: a file whose one source
// line is 1 MB or 30 MB long, with and without blanks, shown and left again.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "editor/editorpage.h"
#include "editor/messageeditor.h"
#include "editor/transeditor.h"
#include "tests/common/childprocess.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Figures
{
    double median;
    double worst;
};

// Takes a copy, so the caller's samples keep their order. The list must not be empty. With an even
// count the median is the upper of the two middle values: for 1,000 samples, index 500.
Figures summarize(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// An editor in a window of its own, without the application's main window. The window is the
// parent of the models and the editor, so the raw pointers stay valid as long as the panel does
// and nothing is deleted by hand.
struct Panel
{
    QMainWindow window;
    MessageModel *model;
    MessageEditor *editor;

    Panel()
    {
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        window.setCentralWidget(central);
        model = new MessageModel(&window);
        // The editor gets a second, empty model besides the one that the benchmark loads.
        editor = new MessageEditor(model, new MessageModel(&window), &window);
        layout->addWidget(editor);
        // Set by hand, as nothing else here tells the editor which translation fields to offer.
        editor->setPluralForms(QStringLiteral("German translation"),
                               {QStringLiteral("Singular"), QStringLiteral("Plural")});
        window.resize(900, 700);
        window.show();
    }

    // The item must come from this panel's own model, which is asked for its translation forms.
    // The last argument, an empty list, passes nothing on.
    void show(const MessageItem *item)
    {
        editor->showMessage(item->contextItem()->name(), item->sourceText(), item->comment(),
                            item->contextItem()->comment().trimmed(), model->translationForms(item),
                            item->type(), {});
    }
};

// One file with a huge source line (its translation as long) beside a short message:
// show the huge one, paint, move on to the short one, paint.
int hugeTextCase(double megabytes, bool blanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge_de.trs"));
    // Counts in units of 1,048,576 bytes, so "1" gives a line of exactly that many bytes.
    const qsizetype size = qsizetype(megabytes * 1024 * 1024);
    QByteArray line;
    line.reserve(size);
    const QByteArray word = blanks ? QByteArray("treasure ") : QByteArray("treasure");
    // Whole words are appended until the size is reached, then the excess is cut. With blanks,
    // 1,048,576 bytes hold 116,508 words of 9 bytes and 4 bytes more, so the line ends in "trea".
    while (line.size() < size)
        line += word;
    line.truncate(size);
    QByteArray translation = line;
    // Both words have 8 letters, so the translation is exactly as long as the source. A word cut
    // off at the end stays as it is.
    translation.replace("treasure", "Schatzes");
    QFile file(path);
    const QByteArray bytes = "// **** Huge\n" + line + "\n" + translation + "\nNext\nWeiter\n";
    // The file is still open when the model reads it by its path, so the buffered bytes must be
    // flushed first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write the file\n");
        return 1;
    }
    // Read after the text is built and before the panel exists, so the rise up to the final figure
    // comes from the window, the load and the showing.
    const double before = peakMemoryMiB();
    Panel panel;
    QElapsedTimer timer;
    timer.start();
    if (!panel.model->load(path))
        return 1;
    const double loadMs = timer.nsecsElapsed() / 1e6;
    QApplication::processEvents();

    timer.start();
    panel.show(panel.model->messageItemAt(0, 0));
    // Handled inside the timing, so that layout and painting count as well.
    QApplication::processEvents();
    const double showMs = timer.nsecsElapsed() / 1e6;
    timer.start();
    // The short message: this times leaving the huge text.
    panel.show(panel.model->messageItemAt(0, 1));
    QApplication::processEvents();
    const double nextMs = timer.nsecsElapsed() / 1e6;
    std::printf("%5.0f MB source %s blanks: load %.0f ms, show %.0f ms, next %.0f ms, "
                "peak memory %.0f MiB (%.0f MiB before)\n",
                megabytes, blanks ? "with" : "without", loadMs, showMs, nextMs, peakMemoryMiB(), before);
    return 0;
}

// Runs this program again for each of the four cases, because a process's peak memory never falls
// and one case would hide the next.
void hugeTextCases(const QString &program, int timeLimitS)
{
    for (const char *megabytes : {"1", "30"}) {
        for (const char *blanks : {"blanks", "no-blanks"}) {
            QProcess child;
            // The child prints its own result line straight to this process's output.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(program, {QStringLiteral("-huge"), QLatin1String(megabytes), QLatin1String(blanks)});
            if (!child.waitForFinished(timeLimitS * 1000)) {
                child.kill();
                // Waits for the killed process to be gone before its QProcess is destroyed and the
                // next case starts.
                child.waitForFinished();
                std::printf("%5s MB source %s: not done after %d s\n", megabytes,
                            qstrcmp(blanks, "blanks") == 0 ? "with blanks" : "without blanks",
                            timeLimitS);
            }
            // Puts this process's line out before the next child writes to the same output.
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is built, which picks the platform then. The child
    // processes inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The child's side of hugeTextCases: size in megabytes, then "blanks" or any other word for
    // none.
    if (argc == 4 && qstrcmp(argv[1], "-huge") == 0) {
        QApplication app(argc, argv);
        return hugeTextCase(std::atof(argv[2]), qstrcmp(argv[3], "blanks") == 0);
    }
    QApplication app(argc, argv);
    // "-huge-only [seconds]": only the huge texts, each given at most that long.
    if (argc >= 2 && qstrcmp(argv[1], "-huge-only") == 0) {
        hugeTextCases(QCoreApplication::applicationFilePath(), argc > 2 ? std::atoi(argv[2]) : 300);
        return 0;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large_de.trs"));
    if (!dir.isValid() || !writeLargeTrs(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }

    Panel panel;
    MessageModel *model = panel.model;
    MessageEditor *editor = panel.editor;
    if (!model->load(path)) {
        std::fprintf(stderr, "cannot load the benchmark file\n");
        return 1;
    }
    std::printf("messages: %d, finished: %d\n", model->messageCount(), model->finishedCount());

    // 1,000 messages spread over the whole file, the first one shown twice so that
    // whatever is built once is not counted.
    std::vector<MessageItem *> items;
    // At least 1, so that the modulo below never divides by zero. With 200,000 messages the step
    // is 200, and numbers 0, 200 and so on up to 199,800 are taken.
    const int step = std::max(1, model->messageCount() / 1000);
    int n = 0;
    for (MessageIterator it(&model->contextList()); it.current(); ++it, ++n) {
        if (n % step == 0 && items.size() < 1000)
            items.push_back(it.current());
    }
    const auto show = [&panel](const MessageItem *item) { panel.show(item); };
    QElapsedTimer first;
    first.start();
    show(items.front());
    std::printf("first showMessage after the load (builds the guess cache): %.2f ms\n",
                first.nsecsElapsed() / 1e6);

    std::vector<double> showMs;
    for (const MessageItem *item : items) {
        QElapsedTimer timer;
        timer.start();
        // No events are handled in this loop, so painting that is only queued stays out of these
        // figures, unlike in hugeTextCase.
        show(item);
        showMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const Figures shown = summarize(showMs);
    std::printf("showMessage with guesses over %zu messages: median %.2f ms, worst %.2f ms\n",
                items.size(), shown.median, shown.worst);

    // Keystrokes into the field of the last message shown, each reported as an edit.
    auto *page = editor->findChild<EditorPage *>(QStringLiteral("editor page"));
    QTextEdit *field = page->translationEditors().first()->editor();
    field->setFocus();
    std::vector<double> keyMs;
    for (int i = 0; i < 500; ++i) {
        // sendEvent delivers at once and does not take ownership, so the events can live on the
        // stack and the time includes the field's whole reaction.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
        keyMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const Figures keys = summarize(keyMs);
    std::printf("keystroke in a translation field: median %.3f ms, worst %.3f ms\n", keys.median,
                keys.worst);
    // The children write to the same output, so the lines so far must go out first.
    std::fflush(stdout);
    hugeTextCases(QCoreApplication::applicationFilePath(), 300);
    return 0;
}
