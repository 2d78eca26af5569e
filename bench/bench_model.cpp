// Times the message model on the large .trs file: loading against the store's own
// load, sorting by each column, the statistics walk, the per-cell queries and a run of
// 2,000 changes in one bulk change.
#include "common/largetrs.h"
#include "data/messagemodel.h"
#include "data/messageiterator.h"
#include "data/translationstore.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Each step runs this often, so a step passed to Timing must be repeatable or have its state
// restored by prepare.
constexpr int repeats = 3;

// The fastest of a few timings of one step, in milliseconds.
class Timing
{
public:
    // For steps that need no preparation: passes an empty one on to the other constructor.
    template<typename Work>
    explicit Timing(Work work) : Timing([] {}, work)
    {
    }
    // prepare runs untimed before each timing.
    template<typename Prepare, typename Work>
    Timing(Prepare prepare, Work work)
    {
        for (int i = 0; i < repeats; ++i) {
            prepare();
            QElapsedTimer timer;
            timer.start();
            work();
            // Keeps the fastest run, as other work on the machine can only make a run slower.
            m_ms = std::min(m_ms, timer.nsecsElapsed() / 1e6);
        }
    }
    double ms() const { return m_ms; }

private:
    // Larger than any real time, so the first run always replaces it.
    double m_ms = 1e300;
};

void report(const char *what, double ms)
{
    std::printf("%-44s %9.1f ms\n", what, ms);
}

// 2,000 messages translated and finished, as translate-all or batch translation do, with
// the statistics recounted whenever the model says they are outdated (as the window does
// while they are shown): one bulk change recounts once.
void bulkChanges(MessageModel &model)
{
    // Chosen once, so that both ways of changing work on the same messages. Obsolete ones are left
    // out.
    QList<MessageItem *> items;
    for (MessageIterator it(&model); *it && items.size() < 2000; ++it) {
        if (!(*it)->isObsolete())
            items.append(*it);
    }
    // True only during the timed bulk change, so that undoing the changes beforehand triggers no
    // recount.
    bool recounting = false;
    int recounts = 0;
    int announcements = 0;
    QObject::connect(&model, &MessageModel::statisticsOutdated, &model, [&] {
        ++announcements;
        if (recounting) {
            ++recounts;
            model.updateStatistics();
        }
    });
    QObject::connect(&model, &MessageModel::progressChanged, &model, [&] { ++announcements; });
    QObject::connect(&model, &MessageModel::modifiedChanged, &model, [&] { ++announcements; });
    // Puts the messages back to unfinished and the model to unmodified before each run. The
    // counters are cleared last, because the undoing makes announcements too; they hold the
    // figures of the latest run alone.
    const auto unfinishAll = [&] {
        recounting = false;
        for (MessageItem *item : std::as_const(items))
            model.setFinished(item, false);
        model.setModified(false);
        recounts = 0;
        announcements = 0;
    };
    const auto changeAll = [&] {
        for (MessageItem *item : std::as_const(items)) {
            model.setTranslation(item, item->sourceText());
            model.setFinished(item, true);
        }
    };
    const Timing bulk(unfinishAll, [&] {
        recounting = true;
        // Lives until the end of the lambda, so whatever the model does when the bulk change ends
        // is still inside the timing.
        const MessageModel::BulkChange change(&model);
        changeAll();
    });
    char what[64];
    std::snprintf(what, sizeof what, "%lld changes in one bulk change",
                  static_cast<long long>(items.size()));
    report(what, bulk.ms());
    std::printf("%-44s %9d (announcements %d)\n", "  statistics recounts", recounts, announcements);
    // The same run change by change: counted, not recounted (each recount walks the file).
    unfinishAll();
    changeAll();
    std::printf("%-44s %9d\n", "  announcements change by change", announcements);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Fixed before any model exists, so that work depending on the default locale does not vary
    // with the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    const QString path = dir.filePath("large.trs");
    if (!dir.isValid() || !writeLargeTrs(path)) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }

    bool ok = true;
    const Timing storeLoad([&] {
        TranslationStore store;
        // The load stands first, so that it runs even after an earlier failure; the other way
        // round, && would skip it and time nothing.
        ok = store.load(path) && ok;
    });
    std::unique_ptr<MessageModel> model;
    // The new model is made, and the previous one destroyed, outside the timing. The store above
    // is built and destroyed inside its own. The last model loaded serves all later steps.
    const Timing modelLoad([&] { model = std::make_unique<MessageModel>(); },
                           [&] { ok = model->load(path) && ok; });
    if (!ok) {
        std::fprintf(stderr, "cannot load the benchmark file\n");
        return 1;
    }
    std::printf("%d messages in %d contexts\n", model->messageCount(),
                model->contextList().count());
    report("TranslationStore::load", storeLoad.ms());
    report("MessageModel::load", modelLoad.ms());
    std::printf("%-44s %9.2f\n", "ratio model load / store load", modelLoad.ms() / storeLoad.ms());

    const char *const sortNames[3][2] = {
        {"sort contexts by status, ascending", "sort contexts by status, descending"},
        {"sort contexts by name, ascending", "sort contexts by name, descending"},
        {"sort contexts by finished, ascending", "sort contexts by finished, descending"}};
    for (int column = 0; column < 3; ++column) {
        // Only the first of the three runs meets the order left by the previous step; the other
        // two sort what is already in order.
        report(sortNames[column][0], Timing([&] { model->sort(column, Qt::AscendingOrder); }).ms());
        report(sortNames[column][1], Timing([&] { model->sort(column, Qt::DescendingOrder); }).ms());
    }
    const char *const messageSortNames[3] = {"sort all messages by status",
                                             "sort all messages by source text",
                                             "sort all messages by translation"};
    for (int column = 0; column < 3; ++column) {
        report(messageSortNames[column], Timing([&] {
                   for (ContextItem *context : model->contextList().contexts())
                       context->sortMessages(column, Qt::AscendingOrder);
               }).ms());
    }
    // Sorts both levels by column 1 again, so the steps below start from this order rather than
    // from the last one timed.
    report("revert sorting (contexts and messages)", Timing([&] {
               model->sort(1, Qt::AscendingOrder);
               for (ContextItem *context : model->contextList().contexts())
                   context->sortMessages(1, Qt::AscendingOrder);
           }).ms());
    report("updateStatistics", Timing([&] { model->updateStatistics(); }).ms());

    // Changes up to 2,000 messages for good, so the walk below reads their new translations.
    bulkChanges(*model);

    // Every cell's index, parent and text, as a view asks for them.
    qint64 cells = 0;
    // Uses the results, so that the calls cannot be dropped as having no effect. Unlike cells, it
    // is not reset and adds up over all three runs.
    qsizetype characters = 0;
    const Timing walk([&] {
        cells = 0;
        for (int c = 0; c < model->rowCount(); ++c) {
            const QModelIndex context = model->index(c, 0);
            for (int m = 0; m < model->rowCount(context); ++m) {
                // Only columns 1 and 2 are visited, so each message counts as two cells.
                for (int column = 1; column < 3; ++column) {
                    const QModelIndex cell = model->index(m, column, context);
                    characters += model->data(cell).toString().size();
                    // A row number, added only so that the parent is used as well.
                    characters += model->parent(cell).row();
                    ++cells;
                }
            }
        }
    });
    report("index + parent + data over every cell", walk.ms());
    // Milliseconds times 1e6 are nanoseconds: 100 ms over 400,000 cells would be 250 ns each.
    std::printf("%-44s %9.1f ns (%lld cells)\n", "  per cell", walk.ms() * 1e6 / double(cells),
                static_cast<long long>(cells));
    // Fails if the walk read no text at all, as its timing would then mean nothing.
    return characters > 0 ? 0 : 1;
}
