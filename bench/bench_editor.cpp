// Times showing messages of the large file in the editor, guess search included, and
// one keystroke in a translation field. Showing a message must fit in a frame.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "editor/editorpage.h"
#include "editor/messageeditor.h"
#include "editor/transeditor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double median;
    double worst;
};

Figures summarize(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large_de.trs"));
    if (!dir.isValid() || !writeLargeTrs(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }

    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    window.setCentralWidget(central);
    auto *model = new MessageModel(&window);
    auto *altModel = new MessageModel(&window);
    auto *editor = new MessageEditor(model, altModel, &window);
    layout->addWidget(editor);
    editor->setPluralForms(QStringLiteral("German translation"),
                           {QStringLiteral("Singular"), QStringLiteral("Plural")});
    window.resize(900, 700);
    window.show();
    if (!model->load(path)) {
        std::fprintf(stderr, "cannot load the benchmark file\n");
        return 1;
    }
    std::printf("messages: %d, finished: %d\n", model->messageCount(), model->finishedCount());

    // 1,000 messages spread over the whole file, the first one shown twice so that
    // whatever is built once is not counted.
    std::vector<MessageItem *> items;
    const int step = std::max(1, model->messageCount() / 1000);
    int n = 0;
    for (MessageIterator it(&model->contextList()); it.current(); ++it, ++n) {
        if (n % step == 0 && items.size() < 1000)
            items.push_back(it.current());
    }
    const auto show = [&](const MessageItem *item) {
        editor->showMessage(item->contextItem()->name(), item->sourceText(), item->comment(),
                            item->contextItem()->comment().trimmed(), model->translationForms(item),
                            item->type(), {});
    };
    QElapsedTimer first;
    first.start();
    show(items.front());
    std::printf("first showMessage after the load (builds the guess cache): %.2f ms\n",
                first.nsecsElapsed() / 1e6);

    std::vector<double> showMs;
    for (const MessageItem *item : items) {
        QElapsedTimer timer;
        timer.start();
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
    return 0;
}
