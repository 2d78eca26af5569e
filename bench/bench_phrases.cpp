// Validation and phrase books in an offscreen main window over the large .trs file with a 5,000-phrase book made of
// the file's own source texts (so that phrases apply), 1,000 of whose phrases share
// five first words. Times:
// - opening the book with the file loaded (read, index, quiet revalidation);
// - a revalidation alone, and one through a switch that changes many flags;
// - one verbose check and one suggestion (medians over 1,000 messages);
// - loading the file with the book open (read, model, quiet validation);
// - in a second window, each of the four switches turned off and on again (a full
//   revalidation each time), first without a book, then with a 100,000-phrase book,
//   and the opening of that book.
#include "common/largetrs.h"
#include "common/steptimes.h"
#include "common/windowbench.h"
#include "data/messagemodel.h"
#include "data/reporter.h"
#include "mainwindow/units/phrasebooklist.h"
#include "mainwindow/trwindow.h"
#include "mainwindow/units/validation.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 1,000 phrases are whole source texts starting with one of five words; of the other
// 4,000, every second one is a whole source text and the rest their first three words.
// Targets are the start of the message's translation, so some phrases are used, some not.
// The large book has 99,000 others in place of the 4,000.
PhraseBook benchBook(const MessageModel &model, int others = 4000)
{
    const QStringList shared{"The", "Open", "Gold", "Press", "Save"};
    QList<int> sharedLeft(shared.size(), 200);
    int othersLeft = others;
    PhraseBook book;
    for (MessageIterator it(&model); *it && (othersLeft > 0 || book.phrases.size() < 1000 + others);
         ++it) {
        const QString source = (*it)->sourceText();
        const QStringList words = source.split(QLatin1Char(' '));
        const QString target = (*it)->translation().section(QLatin1Char(' '), 0, 1);
        const int sharedNo = int(shared.indexOf(words.first()));
        if (sharedNo >= 0 && sharedLeft[sharedNo] > 0) {
            --sharedLeft[sharedNo];
            book.phrases.append(Phrase(source, target, QString()));
        } else if (sharedNo < 0 && othersLeft > 0) {
            const bool whole = othersLeft % 2 == 0;
            --othersLeft;
            book.phrases.append(Phrase(whole ? source : words.mid(0, 3).join(QLatin1Char(' ')),
                                       target, QString()));
        }
    }
    return book;
}

// The five steps one by one, as the phrase check did them per phrase.
QString literalSimplify(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[.,:;!?()-]"));
    QString result = text.toLower();
    result.replace(breaks, QStringLiteral(" "));
    result.remove(QLatin1Char('&'));
    return result.simplified().toLower();
}

// Each validator switch off and on again, as a translator flips one in the menu.
void timeSwitches(TrWindow &window, const char *what)
{
    std::vector<double> times;
    for (const char *name : {"actionAccelerators", "actionEndingPunctuation",
                             "actionPhraseMatches", "actionPlaceMarkerMatches"}) {
        QAction *toggle = window.findChild<QAction *>(QLatin1String(name));
        const std::vector<double> offOn = timeEach(2, [toggle](int) { toggle->trigger(); });
        times.insert(times.end(), offOn.begin(), offOn.end());
    }
    std::printf("switch toggled, %s:", what);
    for (const double ms : times)
        std::printf(" %.0f", ms);
    std::sort(times.begin(), times.end());
    std::printf(" ms (off and on in menu order); median %.0f ms, worst %.0f ms\n",
                times[times.size() / 2], times.back());
    std::fflush(stdout);
}

} // namespace

// Answers the open dialog with one file, and nothing else.
class OpenAnswer final : public Reporter
{
public:
    explicit OpenAnswer(const QString &name) : m_name(name) { Reporter::setInstance(this); }
    ~OpenAnswer() override { Reporter::setInstance(nullptr); }
    void answerWith(const QString &name) { m_name = name; }
    void information(QWidget *, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return m_name;
    }

private:
    QString m_name;
};

int main(int argc, char **argv)
{
    const WindowBench bench(argc, argv);

    QTemporaryDir dir;
    const QString trsPath = dir.filePath(QStringLiteral("large.trs"));
    const QString bookPath = dir.filePath(QStringLiteral("bench.qph"));
    const QString largeBookPath = dir.filePath(QStringLiteral("large.qph"));
    if (!dir.isValid() || !writeLargeTrs(trsPath)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }
    {
        MessageModel model;
        if (!model.load(trsPath) || !benchBook(model).save(bookPath)
            || !benchBook(model, 99000).save(largeBookPath)) {
            std::fprintf(stderr, "cannot prepare the benchmark\n");
            return 1;
        }
        model.deleteContexts();
    }

    OpenAnswer answer(bookPath);
    TrWindow window;
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.loadTranslationFile(trsPath);
    std::printf("loadTranslationFile without a book: %.0f ms\n", msSince(timer));
    const auto *model = qobject_cast<MessageModel *>(window.findChild<QTreeView *>()->model());
    QCoreApplication::processEvents();

    timer.start();
    window.findChild<QAction *>(QStringLiteral("actionOpenPhraseBook"))->trigger();
    const double openMs = msSince(timer);
    if (window.phraseBookList().count() != 1
        || window.phraseBookList().books().first().phrases.size() != 5000) {
        std::fprintf(stderr, "the book did not open\n");
        return 1;
    }
    std::printf("open a 5000-phrase book over %d messages: %.0f ms\n", model->messageCount(),
                openMs);

    for (int run = 0; run < 3; ++run) {
        timer.start();
        QMetaObject::invokeMethod(&window, "revalidate");
        std::printf("revalidate: %.0f ms\n", msSince(timer));
    }
    // A switch toggled off and on again: here many flags change, and each is announced.
    QAction *ending = window.findChild<QAction *>(QStringLiteral("actionEndingPunctuation"));
    for (const char *what : {"off", "on"}) {
        timer.start();
        ending->trigger();
        std::printf("Ending Punctuation %s: %.0f ms\n", what, msSince(timer));
    }
    int dangers = 0;
    for (MessageIterator it(model); *it; ++it)
        dangers += (*it)->danger();
    std::printf("  %d messages in danger\n", dangers);

    const Validation validation(window.phraseBookList().phraseIndex());
    const ValidatorSwitches switches;
    std::vector<double> checks, suggestions;
    int suggested = 0;
    MessageIterator it(model);
    for (int i = 0; i < 1000; ++i, ++it) {
        for (int skip = 0; skip < 150 && *it; ++skip)
            ++it; // spread over the file
        if (!*it)
            it.reset();
        timer.start();
        const QString reason = validation.check(**it, switches, model->language()).reason();
        checks.push_back(msSince(timer));
        timer.start();
        suggested += int(window.phraseBookList().suggestPhrases((*it)->sourceText()).size());
        suggestions.push_back(msSince(timer));
    }
    reportSteps("verbose check", checks, 3);
    reportSteps("suggestPhrases", suggestions, 3);
    std::printf("  %d phrases suggested\n", suggested);

    // For comparison: the phrase check simplifying every phrase under every key word of
    // the message anew, with one regular expression, over 2,000 messages spread over the
    // file, and whether its verdicts agree with the check's.
    int literalFailures = 0, disagreements = 0;
    const ValidatorSwitches phrasesOnly{false, false, true, false};
    MessageIterator sample(model);
    timer.start();
    for (int i = 0; i < 2000 && *sample; ++i) {
        for (int skip = 0; skip < 99 && *sample; ++skip)
            ++sample;
        if (!*sample)
            break;
        const QString source = literalSimplify((*sample)->sourceText());
        const QString translation = literalSimplify((*sample)->translation());
        bool failed = false;
        for (const QString &word : source.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
            bool applies = false, used = false;
            for (const IndexedPhrase &indexed : window.phraseBookList().phraseIndex().phrasesUnder(word)) {
                if (literalSimplify(indexed.phrase.source) != source)
                    continue;
                applies = true;
                if ((used = translation.contains(literalSimplify(indexed.phrase.target))))
                    break;
            }
            if (applies && !used) {
                failed = true;
                break;
            }
        }
        literalFailures += failed;
        disagreements += failed != validation.check(**sample, phrasesOnly, model->language()).danger();
        ++sample;
    }
    std::printf("phrase check simplifying per phrase: %.0f ms per 2000 messages, %.0f s for all "
                "(%d failures, %d verdicts differ)\n",
                msSince(timer), msSince(timer) * model->messageCount() / 2000 / 1000, literalFailures,
                disagreements);

    // Loading again replaces the loaded file, as File > Open does.
    for (int run = 0; run < 2; ++run) {
        timer.start();
        window.loadTranslationFile(trsPath);
        std::printf("loadTranslationFile with the book open: %.0f ms\n", msSince(timer));
    }

    TrWindow second;
    second.show();
    second.loadTranslationFile(trsPath);
    QCoreApplication::processEvents();
    timeSwitches(second, "no book");
    answer.answerWith(largeBookPath);
    timer.start();
    second.findChild<QAction *>(QStringLiteral("actionOpenPhraseBook"))->trigger();
    const double largeOpenMs = msSince(timer);
    if (second.phraseBookList().count() != 1
        || second.phraseBookList().books().first().phrases.size() != 100000) {
        std::fprintf(stderr, "the large book did not open\n");
        return 1;
    }
    std::printf("open a 100000-phrase book: %.0f ms\n", largeOpenMs);
    QCoreApplication::processEvents();
    timeSwitches(second, "100000-phrase book");
    return 0;
}
