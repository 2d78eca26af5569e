// The form preview over the large .trs file: 10 forms of 100 labels whose texts are
// messages of the file (one context each, spread over the file), opened in the preview.
// Reports the median and worst time of a selection (no translation, the compiled file of
// the same messages, the file's live translations) and of a reload, each rebuilding every
// form, and the time of one live lookup.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "data/messagemodeltranslator.h"
#include "data/reporter.h"
#include "preview/trpreviewtool.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Answers the preview's file dialogs from a list.
class ScriptReporter final : public Reporter
{
public:
    // Filled by main before the open action is triggered; every multi-file dialog gets the whole
    // list.
    QStringList forms;
    // Set only once the forms are open, just before the load action asks for a file.
    QString translation;
    void information(QWidget *, const QString &, const QString &) override {}
    // Goes to stderr instead of a box, so a failed step is visible in the output and nothing waits
    // for a click.
    void warning(QWidget *, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &) override
    {
        return forms;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return translation;
    }
};

// Builds one .ui form as text: a vertical layout with one QLabel per entry of texts. The context
// becomes the form's class name, which ties the labels to the messages of that context. It is
// inserted unescaped, so it must hold no XML markup characters.
QByteArray formOf(const QByteArray &context, const QList<QByteArray> &texts)
{
    QByteArray labels;
    // The sources are Latin-1 bytes and the XML header declares UTF-8, so each text is converted.
    // Escaping keeps characters such as < and & from breaking the XML.
    for (int i = 0; i < texts.size(); ++i)
        labels += "<item><widget class=\"QLabel\" name=\"label" + QByteArray::number(i)
            + "\"><property name=\"text\"><string>" + QString::fromLatin1(texts.at(i)).toHtmlEscaped().toUtf8()
            + "</string></property></widget></item>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>" + context
        + "</class>\n<widget class=\"QWidget\" name=\"form\"><property name=\"windowTitle\">"
          "<string>" + context + "</string></property>\n<layout class=\"QVBoxLayout\" name=\"layout\">\n"
        + labels + "</layout></widget></ui>\n";
}

// Takes the times by value, so sorting leaves the caller's vector alone. The vector must not be
// empty. With an even count the median is the upper middle one: for 20 times, index 10, the 11th
// smallest.
void report(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, worst %.1f ms over %zu\n", what, times[times.size() / 2],
                times.back(), times.size());
}

// Times only what step does before it returns; events it posts for later are not processed here.
// The results are in milliseconds, in the order of the runs.
std::vector<double> timeEach(int count, const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Holds every file of the run and deletes them when main returns.
    QTemporaryDir dir;
    const QString trs = dir.filePath(QStringLiteral("large.trs"));
    const QString qm = dir.filePath(QStringLiteral("large.qm"));
    // Writing the .trs file below builds its own store, but with the same arguments and so the
    // same messages. The compiled file and the forms can therefore be made from this one.
    const TranslationStore store = largeTrsStore();
    QFile qmFile(qm);
    if (!dir.isValid() || !writeLargeTrs(trs) || !qmFile.open(QIODevice::WriteOnly)
        || !store.releaseQm(&qmFile, false, false, 0)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    // Flushes the compiled file to disk before the preview reads it.
    qmFile.close();

    MessageModel model;
    if (!model.load(trs)) {
        std::fprintf(stderr, "cannot load the benchmark file\n");
        return 1;
    }

    // Ten contexts spread over the file, up to 100 of their source texts each.
    ScriptReporter reporter;
    // Must be in place before the preview's actions are triggered, since their file dialogs are
    // answered through it.
    Reporter::setInstance(&reporter);
    const QList<TranslationEntry> entries = store.messages();
    const int contexts = model.contextList().count();
    // The source texts of all ten forms together, used at the end to tell translated labels from
    // untranslated ones.
    QSet<QString> sources;
    for (int f = 0; f < 10; ++f) {
        // Includes the first and the last context: with 2,000 contexts, f = 0, 1 and 9 give 0, 222
        // and 1999.
        const int contextNo = (contexts - 1) * f / 9;
        const QByteArray context = model.contextItemAt(contextNo)->name().toLatin1();
        QList<QByteArray> texts;
        for (const TranslationEntry &entry : entries) {
            if (entry.context == context && texts.size() < 100) {
                texts.append(entry.sourceText);
                sources.insert(QString::fromLatin1(entry.sourceText));
            }
        }
        const QString path = dir.filePath(QStringLiteral("form%1.ui").arg(f));
        // Local to the loop body, so the form is closed and flushed at the end of each round,
        // before the preview opens it.
        QFile form(path);
        if (!form.open(QIODevice::WriteOnly) || form.write(formOf(context, texts)) < 0) {
            std::fprintf(stderr, "cannot write a form\n");
            return 1;
        }
        reporter.forms.append(path);
    }

    // Has no parent, so main deletes it itself, while the application still exists.
    auto *preview = new TrPreviewTool(nullptr, {});
    preview->show();
    QElapsedTimer timer;
    timer.start();
    // Actions are looked up by object name, so renaming one in the preview makes findChild return
    // null here.
    preview->findChild<QAction *>(QStringLiteral("actionOpenForm"))->trigger();
    std::printf("opening 10 forms of 100 labels: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    reporter.translation = qm;
    timer.restart();
    preview->findChild<QAction *>(QStringLiteral("actionLoadTranslation"))->trigger();
    std::printf("loading the compiled file (%.1f MB) and selecting it: %.1f ms\n",
                QFileInfo(qm).size() / 1e6, timer.nsecsElapsed() / 1e6);
    // Added after the compiled file, so that the entries stand in the order that names[] below
    // relies on.
    preview->addTranslator(model.translator(), QStringLiteral("large.trs"));

    MessageModelTranslator *live = model.translator();
    const QByteArray lastContext = model.contextItemAt(contexts - 1)->name().toLatin1();
    const QByteArray lastSource = entries.last().sourceText;
    const std::vector<double> lookups = timeEach(1000, [&] {
        live->translate(lastContext.constData(), lastSource.constData());
    });
    std::printf("live lookup in the last context: median %.1f us\n",
                lookups[lookups.size() / 2] * 1000);

    QComboBox *combo = preview->findChild<QComboBox *>();
    // Indexed by the combo box position: 0 for no translation, 1 for the compiled file, 2 for the
    // live translations.
    const char *names[] = {"selection of no translation", "selection of the compiled file",
                           "selection of the live translations"};
    for (int target = 0; target < 3; ++target) {
        std::vector<double> times;
        for (int i = 0; i < 20; ++i) {
            // Setting the index a combo box already has changes nothing, so each timed selection
            // must start from another entry. Target 0 is left for 1, 1 for 2, and 2 for 0.
            combo->setCurrentIndex((target + 1) % 3); // away first, untimed
            times.push_back(timeEach(1, [&] { combo->setCurrentIndex(target); }).front());
        }
        report(names[target], times);
    }
    // The loop above ends on target 2, so the labels now show the live translations. A label
    // counts as translated when its text is none of the collected sources; a message without a
    // translation that still shows its source is not counted.
    int translated = 0;
    const QList<QLabel *> labels = preview->findChildren<QLabel *>();
    for (const QLabel *label : labels)
        translated += sources.contains(label->text()) ? 0 : 1;
    std::printf("labels showing a translation under the live selection: %d of %lld\n", translated,
                qlonglong(labels.size()));
    report("reload with the live translations selected", timeEach(20, [&] {
               preview->findChild<QAction *>(QStringLiteral("actionReloadTranslations"))->trigger();
           }));
    // The reporter is a local of main, so the global pointer to it is cleared before it goes out
    // of scope.
    Reporter::setInstance(nullptr);
    delete preview;
    return 0;
}
