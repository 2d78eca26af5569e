/*
 * Tests the message model from loading and structure to sorting, searching, saving and statistics.
 * Most tests fill a fresh model from a short list of entries through loadStore, change it by the
 * model's own operations and compare its answers, its signals and its counts. verifyCounts and
 * recount work the totals out again from the messages, so the counters the model keeps up to date
 * are held against an independent result. A model tester is attached to the shared model during
 * each test and turns a breach of Qt's item model rules into a failure.
 */
#include "common/testfiles.h"
#include "data/messageiterator.h"
#include "data/messagemodel.h"
#include "data/messagemodeltranslator.h"
#include "data/statusimages.h"
#include "data/translationstore.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH carry the values of a data
// row.
Q_DECLARE_METATYPE(TranslationEntry::Type)

namespace {

using Type = TranslationEntry::Type;

// Builds an entry with exactly one translation form, so a null translation still gives a list of
// one text, not an empty list. The false here is true in the entries below whose source texts hold
// UTF-8 bytes.
TranslationEntry entry(const char *context, const char *source, const QString &translation,
                       Type type = TranslationEntry::Unfinished, const char *comment = "")
{
    return TranslationEntry(context, source, comment, QString(), 0, {translation}, false, type);
}

// A store holding the entries in the order given.
bool fill(MessageModel &model, const QList<TranslationEntry> &entries,
          const QString &fileName = QStringLiteral("story_de.trs"))
{
    // Loads without touching the disk. The file name still matters: the model takes its language
    // from the part after the underscore, so the default name makes the model German.
    TranslationStore store;
    for (const TranslationEntry &e : entries)
        store.insert(e);
    return model.loadStore(store, fileName);
}

// Three contexts: Alpha (2 finished of 3, 1 obsolete), Beta (only a context comment),
// Gamma (1 unfinished with translation, 1 empty).
QList<TranslationEntry> sampleEntries()
{
    // Tests address these by position: row 0 is Alpha with Open, Old and Save, row 1 is Beta
    // without messages, row 2 is Gamma with Quit and Help. Save stands after Beta on purpose, so
    // that grouping has to bring it back to Alpha. A change here shifts the positions and totals
    // that many tests expect.
    return {
        entry("Alpha", "Open", "Oeffnen", TranslationEntry::Finished),
        entry("Alpha", "Old", "Alt", TranslationEntry::Obsolete),
        entry("Beta", ContextCommentSource, QString(), TranslationEntry::Unfinished, "About beta"),
        entry("Alpha", "Save", "Sichern", TranslationEntry::Finished),
        entry("Gamma", "Quit", "Ende"),
        entry("Gamma", "Help", QString()),
    };
}

QImage imageOf(const QVariant &decoration)
{
    // Pixmaps have no comparison of their content, images do. A value that holds no pixmap becomes
    // a null image, which equals none of the status pictures.
    return qvariant_cast<QPixmap>(decoration).toImage();
}

// The model's counts and rows, recounted from its messages.
void verifyCounts(const MessageModel &model)
{
    // A failing check in here returns from this helper alone, not from the test that called it.
    // Callers that loop therefore ask QTest::currentTestFailed() to stop at the step that broke
    // the counts.
    int finished = 0;
    int nonObsolete = 0;
    int messages = 0;
    const QList<ContextItem *> &contexts = model.contextList().contexts();
    for (int row = 0; row < contexts.size(); ++row) {
        const ContextItem *context = contexts.at(row);
        // The row a context reports has to match its place in the list, also after the contexts
        // were sorted.
        QCOMPARE(context->row(), row);
        int contextFinished = 0;
        int danger = 0;
        int obsolete = 0;
        for (const MessageItem *item : context->messageItems()) {
            QCOMPARE(item->contextItem(), context);
            contextFinished += item->isFinished();
            // Danger is summed over all messages of the context, obsolete ones included, while the
            // model's total of non-obsolete messages leaves those out.
            danger += item->danger();
            obsolete += item->isObsolete();
            // A message without translation holds one empty text, so the list has at least one
            // element.
            QVERIFY(!item->translations().isEmpty());
        }
        QCOMPARE(context->finishedCount(), contextFinished);
        QCOMPARE(context->dangerCount(), danger);
        QCOMPARE(context->obsoleteCount(), obsolete);
        finished += contextFinished;
        nonObsolete += context->messageCount() - obsolete;
        messages += context->messageCount();
    }
    QCOMPARE(model.finishedCount(), finished);
    QCOMPARE(model.nonObsoleteCount(), nonObsolete);
    QCOMPARE(model.messageCount(), messages);
}

} // namespace

class tst_MessageModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusImagesAreSixDifferentPictures();
    void loadGroupsContextsInFirstSeenOrder();
    void loadReadsATrsFile();
    void loadHandsOnWhatASaveWouldNotKeep();
    void failedLoadKeepsEverything();
    void structure();
    void headers();
    void messageDisplay_data();
    void messageDisplay();
    void contextDisplay_data();
    void contextDisplay();
    void countsFollowEveryChange();
    void finishedStateRules_data();
    void finishedStateRules();
    void removingFinishedAtZeroStaysZero();
    void setTranslationKeepsOneForm();
    void updateItemCoversRowAndContext();
    void changeOperations_data();
    void changeOperations();
    void bulkChangeAnnouncesOnce();
    void modifiedFlagIsAnnouncedWhenItChanges();
    void iteratorPassesEmptyContexts();
    void lookups();
    void findMessage_data();
    void findMessage();
    void translatorAnswersFromTheModel();
    void resetCountersGivesANewTranslator();
    void languageFromFileName_data();
    void languageFromFileName();
    void languageChangedOnFirstLoadOnly();
    void setLanguageAndCountry();
    void contextComments();
    void saveClearsModified();
    void failedSaveKeepsModifiedAndGivesTheReason();
    void nestedLoadIsRefused();
    void deleteContexts();
    void findText_data();
    void findText();
    void contextSort_data();
    void contextSort();
    void sortingAnEmptyModelKeepsNoSort();
    void messageSort_data();
    void messageSort();
    void messageSortKeepsPersistentIndexes();
    void messagesSortAsLocaleAwareCompare_data();
    void messagesSortAsLocaleAwareCompare();
    void codeUnitSortIgnoresAmpersandsThroughout_data();
    void codeUnitSortIgnoresAmpersandsThroughout();
    void changeAfterASortAnnouncesTheShownRow();
    void countStats_data();
    void countStats();
    void statisticsCountFinishedTranslations();
    void statisticsEqualARecountAfterEveryChange();

private:
    // Declared before the tester that watches it: members are destroyed in reverse order, so the
    // tester goes first even when cleanup did not run.
    std::unique_ptr<MessageModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // No '_' in the folder: load takes a language code from the first one in the path.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/vernalix-model-XXXXXX")};
};

void tst_MessageModel::initTestCase()
{
    // The model falls back to the default locale when a file name gives no language. Fixing it to
    // Canadian French makes that fallback the same on every machine and distinct from the German
    // that most file names here ask for.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    QVERIFY(m_dir.isValid());
}

void tst_MessageModel::init()
{
    // Runs before each test function and each of its data rows, so no row sees the content, sort
    // or flag left by another. In QtTest mode the tester reports a broken model rule as a failure
    // of the running test.
    m_model = std::make_unique<MessageModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_MessageModel::cleanup()
{
    // The tester holds on to the model, so it has to go first.
    m_tester.reset();
    // Destroyed without deleteContexts: the model frees what it still holds.
    m_model.reset();
}

void tst_MessageModel::statusImagesAreSixDifferentPictures()
{
    const StatusImages &images = StatusImages::instance();
    const QList<QImage> all{images.checkOnPixmap.toImage(),     images.checkOffPixmap.toImage(),
                            images.checkObsoletePixmap.toImage(), images.checkDangerPixmap.toImage(),
                            images.checkWarningPixmap.toImage(), images.checkEmptyPixmap.toImage()};
    // Compares each picture with those after it, 15 pairs for six pictures. Tests further down
    // tell states apart by their picture alone, which proves something only while no two are
    // alike.
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(all.at(i).size(), QSize(16, 16));
        for (int j = i + 1; j < all.size(); ++j)
            QVERIFY2(all.at(i) != all.at(j), qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }
    // The same object comes back from a second call; the pictures are not made anew.
    QCOMPARE(&StatusImages::instance(), &images);
}

void tst_MessageModel::loadGroupsContextsInFirstSeenOrder()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.contextItemAt(0)->name(), QString("Alpha"));
    QCOMPARE(model.contextItemAt(1)->name(), QString("Beta"));
    QCOMPARE(model.contextItemAt(2)->name(), QString("Gamma"));
    // Save was inserted after Beta's entry and must still end up third in Alpha: entries join the
    // context of their name, in the order they came.
    QStringList alpha;
    for (const MessageItem *item : model.contextItemAt(0)->messageItems())
        alpha << item->sourceText();
    QCOMPARE(alpha, (QStringList{"Open", "Old", "Save"}));
    QCOMPARE(model.contextItemAt(1)->messageCount(), 0);
    // Six entries give five messages, because Beta's one entry is a context comment. Leaving out
    // the obsolete Old gives four, and Open and Save are the two finished.
    QCOMPARE(model.messageCount(), 5);
    QCOMPARE(model.nonObsoleteCount(), 4);
    QCOMPARE(model.finishedCount(), 2);
    QVERIFY(!model.contextList().isModified());
    verifyCounts(model);
}

void tst_MessageModel::loadReadsATrsFile()
{
    const QString path = m_dir.filePath("menu_de.trs");
    // A header line opens a context, then source and translation lines alternate. The blank line
    // after Quit is its empty translation, so Menu has two messages with one finished and shows
    // 1/2.
    QVERIFY(writeTestFile(path, "// **** Menu\nStart\nLos\nQuit\n\n// **** Game\nJump\nSpringen\n"));
    MessageModel &model = *m_model;
    QVERIFY(model.load(path));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Menu"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString("1/2"));
    QCOMPARE(model.data(model.modelIndex(0, 1, 1)).toString(), QString("Quit"));
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString("1/1"));
    QCOMPARE(model.language(), QLocale::German);
    // The file name gives a language but no country, and none is made up from the default locale.
    QCOMPARE(model.country(), QLocale::AnyCountry);
    verifyCounts(model);
}

// The model loads the file as the format reads it, and passes the reader's warning on.
void tst_MessageModel::loadHandsOnWhatASaveWouldNotKeep()
{
    const QString path = m_dir.filePath("twice_de.trs");
    // Start appears twice with different translations, and the later one wins. The two blank lines
    // after Anfang end the data, so Help is left out and one message remains.
    QVERIFY(writeTestFile(path, "// **** Menu\nStart\nLos\nStart\nAnfang\n\n\nHelp\nHilfe\n"));
    MessageModel &model = *m_model;
    QString warning = QStringLiteral("stale");
    QVERIFY(model.load(path, nullptr, &warning));
    QCOMPARE(warning.split(QLatin1Char('\n')),
             QStringList({"Text follows the two blank lines that end the data; it was not read.",
                          "Context \"Menu\", source text \"Start\": it appears more than once "
                          "with other translations; the one kept is \"Anfang\"."}));
    QCOMPARE(model.messageCount(), 1);
    QCOMPARE(model.messageItemAt(0, 0)->translation(), QStringLiteral("Anfang"));

    // The warning still holds the text of the first load; a load with nothing to report has to
    // empty it.
    QVERIFY(writeTestFile(path, "// **** Menu\nStart\nLos\n"));
    QVERIFY(model.load(path, nullptr, &warning));
    QVERIFY(warning.isEmpty());
}

void tst_MessageModel::failedLoadKeepsEverything()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    // The flag is raised first so that a failed load which cleared it would be noticed.
    model.setFinished(model.messageItemAt(0, 0), false);
    QVERIFY(model.contextList().isModified());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The folder does not exist, so reading fails. The name asks for French: a model that took the
    // language before the load had succeeded would no longer be German below.
    QVERIFY(!model.load(m_dir.filePath("missing/none_fr.trs")));
    // Without a reset, views keep their selection and expanded rows when a file cannot be loaded.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.language(), QLocale::German);
    QVERIFY(model.contextList().isModified());
    verifyCounts(model);
}

void tst_MessageModel::structure()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    const QModelIndex alpha = model.index(0, 0);
    // Contexts are the top level and messages their children, so this is the third message of
    // Alpha in the source column.
    const QModelIndex save = model.index(2, 1, alpha);
    QCOMPARE(model.rowCount(alpha), 3);
    QCOMPARE(model.rowCount(save), 0);
    QCOMPARE(model.rowCount(model.index(0, 1)), 0); // only column 0 has children
    QCOMPARE(model.columnCount(save), 3);
    QCOMPARE(model.parent(save), alpha);
    QCOMPARE(model.parent(alpha), QModelIndex());
    QVERIFY(!model.index(3, 0, alpha).isValid());
    // Messages have no children, so an index below one is invalid.
    QVERIFY(!model.index(0, 0, save).isValid());
    QVERIFY(!model.index(0, 3).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QCOMPARE(model.messageItem(save)->sourceText(), QString("Save"));
    // A message index and the index of its context lead to the same context item. The reverse does
    // not hold: an index of a context gives no message item.
    QCOMPARE(model.contextItem(save), model.contextItemAt(0));
    QCOMPARE(model.contextItem(alpha), model.contextItemAt(0));
    QVERIFY(!model.messageItem(alpha));
    QVERIFY(!model.contextItem(QModelIndex()));
}

void tst_MessageModel::headers()
{
    const MessageModel &model = *m_model;
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Done"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Context"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Items"));
    // The header names a fourth section, although the model hands out indexes for columns 0 to 2
    // only.
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Error"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void tst_MessageModel::messageDisplay_data()
{
    // The rows fix which picture wins. Obsolete comes before everything, even danger. A finished
    // message shows on, or warning when in danger, whether or not it has text. An unfinished one
    // without text shows empty even in danger, and with text it shows danger or off.
    QTest::addColumn<TranslationEntry::Type>("type");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("danger");
    QTest::addColumn<QString>("image");
    QTest::newRow("empty even in danger") << TranslationEntry::Unfinished << "" << true << "empty";
    QTest::newRow("unfinished") << TranslationEntry::Unfinished << "t" << false << "off";
    QTest::newRow("unfinished in danger") << TranslationEntry::Unfinished << "t" << true << "danger";
    QTest::newRow("finished") << TranslationEntry::Finished << "t" << false << "on";
    QTest::newRow("finished in danger") << TranslationEntry::Finished << "t" << true << "warning";
    QTest::newRow("finished without text") << TranslationEntry::Finished << "" << false << "on";
    QTest::newRow("obsolete") << TranslationEntry::Obsolete << "t" << true << "obsolete";
}

void tst_MessageModel::messageDisplay()
{
    QFETCH(TranslationEntry::Type, type);
    QFETCH(QString, translation);
    QFETCH(bool, danger);
    QFETCH(QString, image);
    const StatusImages &images = StatusImages::instance();
    const QHash<QString, QPixmap> byName{{"empty", images.checkEmptyPixmap},
                                         {"off", images.checkOffPixmap},
                                         {"danger", images.checkDangerPixmap},
                                         {"on", images.checkOnPixmap},
                                         {"warning", images.checkWarningPixmap},
                                         {"obsolete", images.checkObsoletePixmap}};
    MessageModel &model = *m_model;
    // A line break and extra blanks are added to check that the view folds them. An empty
    // translation stays empty, since added text would change the expected picture.
    const QString text = translation.isEmpty() ? translation : translation + "\n  two";
    QVERIFY(fill(model, {entry("C", "  A line\nbreak  and   blanks ", text, type)}));
    // Set on the item itself and not through the model: this is preparation, so no signals are
    // wanted.
    model.messageItemAt(0, 0)->setDanger(danger);
    const QModelIndex index = model.modelIndex(0, 0, 0);
    QCOMPARE(imageOf(model.data(index, Qt::DecorationRole)), byName.value(image).toImage());
    // Column 0 has a picture and no text; the other two columns have text and no picture.
    QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
    QCOMPARE(model.data(index.siblingAtColumn(1)).toString(), QString("A line break and blanks"));
    QCOMPARE(model.data(index.siblingAtColumn(2)).toString(), text.simplified());
    QVERIFY(!model.data(index.siblingAtColumn(1), Qt::DecorationRole).isValid());
    QVERIFY(!model.data(index.siblingAtColumn(1), Qt::ToolTipRole).isValid());
}

void tst_MessageModel::contextDisplay_data()
{
    QTest::addColumn<QList<TranslationEntry>>("entries");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("image");
    // Obsolete messages count on neither side of the fraction: with done, old and open the context
    // has one finished of two and shows 1/2, not 1/3.
    const TranslationEntry old = entry("C", "Old", "x", TranslationEntry::Obsolete);
    const TranslationEntry done = entry("C", "A", "a", TranslationEntry::Finished);
    const TranslationEntry done2 = entry("C", "B", "b", TranslationEntry::Finished);
    const TranslationEntry open = entry("C", "B", "b");
    QTest::newRow("all obsolete") << QList<TranslationEntry>{old} << "0/0" << "obsolete";
    // A context without messages has nothing left to translate and looks the same as one whose
    // messages are all obsolete, 0/0 with the obsolete picture.
    QTest::newRow("no messages")
        << QList<TranslationEntry>{entry("C", ContextCommentSource, QString())} << "0/0"
        << "obsolete";
    QTest::newRow("all finished") << QList<TranslationEntry>{done, old, done2} << "2/2" << "on";
    QTest::newRow("one open") << QList<TranslationEntry>{done, old, open} << "1/2" << "off";
}

void tst_MessageModel::contextDisplay()
{
    QFETCH(QList<TranslationEntry>, entries);
    QFETCH(QString, counts);
    QFETCH(QString, image);
    const StatusImages &images = StatusImages::instance();
    const QPixmap expected = image == "obsolete" ? images.checkObsoletePixmap
                           : image == "on"       ? images.checkOnPixmap
                                                 : images.checkOffPixmap;
    MessageModel &model = *m_model;
    QVERIFY(fill(model, entries));
    QCOMPARE(model.data(model.index(0, 2)).toString(), counts);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("C"));
    QCOMPARE(imageOf(model.data(model.index(0, 0), Qt::DecorationRole)), expected.toImage());
}

void tst_MessageModel::countsFollowEveryChange()
{
    MessageModel &model = *m_model;
    QList<TranslationEntry> entries;
    for (int c = 0; c < 4; ++c) {
        for (int m = 0; m < 6; ++m) {
            // Casts 0, 1 and 2 to the three types in turn, so each context of six messages gets
            // two of each. Odd messages have text and even ones none, which mixes empty texts into
            // every type.
            const Type type = Type((c + m) % 3);
            entries << entry(QByteArray("Ctx") + char('A' + c),
                             QByteArray("Msg") + char('a' + m), m % 2 ? "t" : "", type);
        }
    }
    QVERIFY(fill(model, entries));
    verifyCounts(model);
    // A fixed seed makes a run repeat the same steps, so the step number in a failure message can
    // be used to find the change that broke a count.
    QRandomGenerator random(7);
    for (int step = 0; step < 400; ++step) {
        // Looked up again at each step because the sorts below move messages and contexts; a
        // position does not stay with one message.
        MessageItem *item = model.messageItemAt(random.bounded(4), random.bounded(6));
        const auto order = Qt::SortOrder(random.bounded(2));
        switch (random.bounded(6)) {
        case 0:
            model.setFinished(item, true);
            break;
        case 1:
            model.setFinished(item, false);
            break;
        case 2:
            model.setDanger(item, random.bounded(2));
            break;
        case 3:
            model.setTranslation(item, random.bounded(2) ? "t" : "");
            break;
        case 4:
            model.sort(random.bounded(3), order);
            break;
        default:
            item->contextItem()->sortMessages(random.bounded(3), order);
            break;
        }
        verifyCounts(model);
        // verifyCounts returned only from itself, so without this check the loop would go on and
        // bury the first broken step under later ones.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("after step %1").arg(step)));
    }
}

void tst_MessageModel::finishedStateRules_data()
{
    QTest::addColumn<TranslationEntry::Type>("type");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<TranslationEntry::Type>("result");
    QTest::addColumn<int>("finishedCount");
    QTest::addColumn<bool>("modified");
    // A change of state counts once and marks the model modified; asking for the state a message
    // already has does neither. An obsolete message refuses both, so it stays obsolete and out of
    // the finished count.
    QTest::newRow("finish") << TranslationEntry::Unfinished << true << TranslationEntry::Finished
                            << 1 << true;
    QTest::newRow("unfinish") << TranslationEntry::Finished << false
                              << TranslationEntry::Unfinished << 0 << true;
    QTest::newRow("already finished")
        << TranslationEntry::Finished << true << TranslationEntry::Finished << 1 << false;
    QTest::newRow("already unfinished")
        << TranslationEntry::Unfinished << false << TranslationEntry::Unfinished << 0 << false;
    QTest::newRow("obsolete stays") << TranslationEntry::Obsolete << true
                                    << TranslationEntry::Obsolete << 0 << false;
}

void tst_MessageModel::finishedStateRules()
{
    QFETCH(TranslationEntry::Type, type);
    QFETCH(bool, finished);
    QFETCH(TranslationEntry::Type, result);
    QFETCH(int, finishedCount);
    QFETCH(bool, modified);
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("C", "A", "a", type)}));
    MessageItem *item = model.messageItemAt(0, 0);
    model.setFinished(item, finished);
    QCOMPARE(item->type(), result);
    QCOMPARE(model.finishedCount(), finishedCount);
    QCOMPARE(model.contextItemAt(0)->finishedCount(), finishedCount);
    QCOMPARE(model.contextList().isModified(), modified);

    // A flag set earlier survives a change that does nothing.
    model.contextList().setModified(true);
    // Asks for the state the item already has. The flag was raised by hand just before, so a model
    // that wrote its result into the flag instead of only raising it would lose an earlier change.
    model.setFinished(item, item->isFinished());
    QVERIFY(model.contextList().isModified());
    // Taking the danger away again is a real change, yet the flag stays clear: danger is a result
    // of checks and does not make the file differ.
    model.setDanger(item, true);
    model.contextList().setModified(false);
    model.setDanger(item, false);
    QVERIFY(!model.contextList().isModified());
}

void tst_MessageModel::removingFinishedAtZeroStaysZero()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("C", "A", "a", TranslationEntry::Finished)}));
    // The counters are now zero while the message is still finished. Taking it out of the finished
    // ones would lead to -1, so the count has to stop at zero.
    model.resetCounters();
    model.setFinished(model.messageItemAt(0, 0), false);
    QCOMPARE(model.finishedCount(), 0);
    QCOMPARE(model.contextItemAt(0)->finishedCount(), 0);
}

void tst_MessageModel::setTranslationKeepsOneForm()
{
    MessageModel &model = *m_model;
    TranslationEntry plural("C", "%n files", "", QString(), 0, {"eine Datei", "%n Dateien"},
                            false, TranslationEntry::Unfinished, true);
    QVERIFY(fill(model, {plural, entry("C", "Empty", QString())}));
    MessageItem *item = model.messageItemAt(0, 0);
    QCOMPARE(model.translationForms(item), (QStringList{"eine Datei", "%n Dateien"}));
    // The text equals the first form, which counts as no change, so the second form survives and
    // nothing is marked.
    model.setTranslation(item, "eine Datei");
    QVERIFY(!model.contextList().isModified());
    QCOMPARE(item->translations().size(), 2);
    // Any other text replaces the whole list: two forms become the one given.
    model.setTranslation(item, "Dateien");
    QCOMPARE(item->translations(), QStringList{"Dateien"});
    QVERIFY(model.contextList().isModified());
    // A message read without translation holds one empty text.
    QCOMPARE(model.messageItemAt(0, 1)->translations(), QStringList{QString("")});
    QVERIFY(!model.messageItemAt(0, 1)->translation().isNull());

    MessageIterator it(&model.contextList(), 0, 1);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The overload that takes an iterator repaints just the translation cell, here column 2 of the
    // second message. The overloads for an item or an index announce the whole row and the context
    // row, as changeOperations checks.
    model.setTranslation(it, "Leer");
    QCOMPARE(model.messageItemAt(0, 1)->translation(), QString("Leer"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), model.modelIndex(0, 1, 2));
    QCOMPARE(changes.at(0).at(1).toModelIndex(), model.modelIndex(0, 1, 2));
}

void tst_MessageModel::updateItemCoversRowAndContext()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The index may point at any column. The message's whole row is announced first, columns 0 to
    // 2, then the row of its context, because the context's counts and picture depend on its
    // messages.
    model.updateItem(model.modelIndex(2, 1, 1));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), model.modelIndex(2, 1, 0));
    QCOMPARE(changes.at(0).at(1).toModelIndex(), model.modelIndex(2, 1, 2));
    QCOMPARE(changes.at(1).at(0).toModelIndex(), model.index(2, 0));
    QCOMPARE(changes.at(1).at(1).toModelIndex(), model.index(2, 2));
}

void tst_MessageModel::changeOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("position"); // "context,message" in sampleEntries()
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("finishedCount");
    // Says whether statisticsOutdated is expected. The translation side counts finished messages
    // only, so new text in an unfinished message leaves it alone, while finishing, unfinishing or
    // changing a finished text moves it.
    QTest::addColumn<bool>("statistics");
    QTest::addColumn<bool>("modified");
    // Alpha: Open finished, Old obsolete, Save finished; Gamma: Quit "Ende", Help empty.
    QTest::newRow("finish") << "finish" << "2,0" << true << 3 << true << true;
    QTest::newRow("unfinish") << "unfinish" << "0,0" << true << 1 << true << true;
    QTest::newRow("finish a finished one") << "finish" << "0,0" << false << 2 << false << false;
    QTest::newRow("unfinish an unfinished one") << "unfinish" << "2,1" << false << 2 << false
                                                << false;
    QTest::newRow("finish an obsolete one") << "finish" << "0,1" << false << 2 << false << false;
    QTest::newRow("unfinish an obsolete one") << "unfinish" << "0,1" << false << 2 << false
                                              << false;
    QTest::newRow("text of an unfinished one") << "text" << "2,1" << true << 2 << false << true;
    QTest::newRow("text of a finished one") << "text" << "0,0" << true << 2 << true << true;
    QTest::newRow("the same text") << "same text" << "2,0" << false << 2 << false << false;
    QTest::newRow("a list of forms") << "forms" << "2,0" << true << 2 << false << true;
    QTest::newRow("the same list") << "same forms" << "2,0" << false << 2 << false << false;
    // Help already holds one empty text, and an empty list is stored as just that, so the two are
    // equal and nothing changes.
    QTest::newRow("an empty list is one empty text") << "no forms" << "2,1" << false << 2
                                                     << false << false;
    // Danger repaints the rows and changes the context's danger count, but it touches neither the
    // modified flag nor the statistics.
    QTest::newRow("danger") << "danger" << "2,0" << true << 2 << false << false;
    QTest::newRow("no danger again") << "no danger" << "2,0" << false << 2 << false << false;
}

// Each operation keeps every count and the flag in step, repaints the message row and its
// context row, and announces only what changed.
void tst_MessageModel::changeOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, position);
    QFETCH(bool, changed);
    QFETCH(int, finishedCount);
    QFETCH(bool, statistics);
    QFETCH(bool, modified);
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    // Splits the position at its comma: "2,0" gives context 2 and message 0, which is Quit in
    // Gamma.
    const int contextNo = position.section(',', 0, 0).toInt();
    const int messageNo = position.section(',', 1, 1).toInt();
    MessageItem *item = model.messageItemAt(contextNo, messageNo);
    const QModelIndex index = model.modelIndex(contextNo, messageNo, 2); // any column will do
    QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy progress(&model, &MessageModel::progressChanged);
    QSignalSpy outdated(&model, &MessageModel::statisticsOutdated);
    QSignalSpy modifiedChanges(&model, &MessageModel::modifiedChanged);

    bool result = false;
    if (operation == "finish" || operation == "unfinish")
        result = model.setFinished(index, operation == "finish");
    else if (operation == "text")
        result = model.setTranslation(index, "neu");
    else if (operation == "same text")
        result = model.setTranslation(item, item->translation());
    else if (operation == "forms")
        result = model.setTranslations(index, {"eins", "zwei"});
    else if (operation == "same forms")
        result = model.setTranslations(item, item->translations());
    else if (operation == "no forms")
        result = model.setTranslations(item, {});
    else
        result = model.setDanger(item, operation == "danger");

    QCOMPARE(result, changed);
    verifyCounts(model);
    QCOMPARE(model.finishedCount(), finishedCount);
    // No sample entry starts in danger, so one row alone can raise this count to 1.
    QCOMPARE(model.contextItemAt(contextNo)->dangerCount(), operation == "danger" ? 1 : 0);
    QCOMPARE(model.isModified(), modified);
    QCOMPARE(modifiedChanges.count(), modified ? 1 : 0);
    if (modified)
        QCOMPARE(modifiedChanges.takeFirst(), QVariantList{true});
    QCOMPARE(outdated.count(), statistics ? 1 : 0);
    // The sample starts with two finished messages. progressChanged is expected when the count
    // left two, and it carries the new count and the one before: finishing Quit gives 3 and 2,
    // unfinishing Open gives 1 and 2.
    if (finishedCount != 2) {
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.takeFirst(), (QVariantList{finishedCount, 2}));
    } else {
        QCOMPARE(progress.count(), 0);
    }
    // An operation that changed nothing returned false and must not cause a repaint either.
    if (!changed) {
        QCOMPARE(rows.count(), 0);
        return;
    }
    // One change makes two signals: the message's row in full width, then the row of its context.
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.at(0).at(0).toModelIndex(), model.modelIndex(contextNo, messageNo, 0));
    QCOMPARE(rows.at(0).at(1).toModelIndex(), model.modelIndex(contextNo, messageNo, 2));
    QCOMPARE(rows.at(1).at(0).toModelIndex(), model.index(contextNo, 0));
    QCOMPARE(rows.at(1).at(1).toModelIndex(), model.index(contextNo, 2));
}

void tst_MessageModel::bulkChangeAnnouncesOnce()
{
    MessageModel &model = *m_model;
    QList<TranslationEntry> entries;
    for (int i = 0; i < 20; ++i)
        entries << entry("C", QByteArray::number(i), QString());
    QVERIFY(fill(model, entries));
    QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy progress(&model, &MessageModel::progressChanged);
    QSignalSpy outdated(&model, &MessageModel::statisticsOutdated);
    QSignalSpy modifiedChanges(&model, &MessageModel::modifiedChanged);
    {
        // Opens the run in its constructor and closes it when the block ends. It needs a name: an
        // unnamed object would be gone at the end of this statement and the changes below would be
        // announced one by one.
        const MessageModel::BulkChange bulk(&model);
        for (int i = 0; i < 10; ++i) {
            model.setTranslation(model.messageItemAt(0, i), "t");
            model.setFinished(model.messageItemAt(0, i), true);
            QCOMPARE(model.finishedCount(), i + 1); // counted per change
        }
        model.beginBulkChange(); // nested: its end announces nothing yet
        // The eleventh finished message. The inner run ends right after it, yet progress,
        // statistics and the flag's change stay unannounced while the outer run is open; the flag
        // itself is already up.
        model.setFinished(model.messageItemAt(0, 10), true);
        model.endBulkChange();
        QVERIFY(model.isModified());
        QCOMPARE(progress.count(), 0);
        QCOMPARE(outdated.count(), 0);
        QCOMPARE(modifiedChanges.count(), 0);
    }
    // Row repaints are not held back. Ten texts, ten finished states and the one from the inner
    // run make 21 changes with two signals each, 42 in all.
    QCOMPARE(rows.count(), 21 * 2);
    QCOMPARE(modifiedChanges.count(), 1);
    QCOMPARE(progress.count(), 1);
    // Progress compares the end of the run with its start, 11 against 0, and passes over the steps
    // between.
    QCOMPARE(progress.takeFirst(), (QVariantList{11, 0}));
    QCOMPARE(outdated.count(), 1);
    verifyCounts(model);

    // A run that ends where it began announces no progress; the statistics still moved.
    outdated.clear();
    // The message is unfinished and finished again, so the count returns to 11 and there is no
    // progress to tell. The model was already modified, so that signal stays at one as well.
    model.beginBulkChange();
    model.setFinished(model.messageItemAt(0, 0), false);
    model.setFinished(model.messageItemAt(0, 0), true);
    model.endBulkChange();
    QCOMPARE(progress.count(), 0);
    QCOMPARE(outdated.count(), 1);
    QCOMPARE(modifiedChanges.count(), 1);

    // A run that changes nothing announces nothing.
    outdated.clear();
    model.beginBulkChange();
    model.setFinished(model.messageItemAt(0, 0), true);
    model.endBulkChange();
    // The surplus end must not push the nesting depth below zero, or the next run would not hold
    // its signals back properly.
    model.endBulkChange(); // one end too many is ignored
    QCOMPARE(outdated.count(), 0);
    QCOMPARE(progress.count(), 0);
}

void tst_MessageModel::modifiedFlagIsAnnouncedWhenItChanges()
{
    MessageModel &model = *m_model;
    QSignalSpy modifiedChanges(&model, &MessageModel::modifiedChanged);
    QVERIFY(fill(model, sampleEntries()));
    // The load's language marks the model modified and its end clears the flag: no word.
    QCOMPARE(modifiedChanges.count(), 0);
    // The second call finds the flag already up and is not announced, so listeners hear of changes
    // and not of calls.
    model.setModified(true);
    model.setModified(true);
    QCOMPARE(modifiedChanges.count(), 1);
    QCOMPARE(modifiedChanges.takeFirst(), QVariantList{true});
    // Loading over modified content ends with the flag down. This time the flag differs from its
    // state before the load, so one signal follows.
    QVERIFY(fill(model, sampleEntries()));
    QCOMPARE(modifiedChanges.count(), 1);
    QCOMPARE(modifiedChanges.takeFirst(), QVariantList{false});
    model.setCountry(QLocale::Germany);
    QCOMPARE(modifiedChanges.count(), 1);
    QCOMPARE(modifiedChanges.takeFirst(), QVariantList{true});
    QVERIFY(model.save(m_dir.filePath("announced.trs")));
    QCOMPARE(modifiedChanges.count(), 1);
    QCOMPARE(modifiedChanges.takeFirst(), QVariantList{false});
    // Item-only changes build a model; they mark nothing.
    QVERIFY(model.messageItemAt(2, 0)->setTranslation("anders"));
    QVERIFY(!model.isModified());
}

void tst_MessageModel::iteratorPassesEmptyContexts()
{
    MessageModel &model = *m_model;
    // Row 0 and row 2 hold a context comment and no messages. The walk therefore has to skip an
    // empty context at the start and one in the middle, giving the positions 1,0 then 3,0 and 3,1.
    QVERIFY(fill(model, {entry("Empty", ContextCommentSource, QString()), entry("A", "1", ""),
                         entry("B", ContextCommentSource, QString()), entry("C", "2", ""),
                         entry("C", "3", "")}));
    QStringList walked;
    QList<QPair<int, int>> positions;
    MessageIterator it(&model.contextList(), 0, 0);
    for (; it.current(); ++it) {
        walked << (*it)->sourceText();
        positions << qMakePair(it.contextNo(), it.messageNo());
        QCOMPARE(model.messageItemAt(it.contextNo(), it.messageNo()), it.current());
    }
    QCOMPARE(walked, (QStringList{"1", "2", "3"}));
    QCOMPARE(positions, (QList<QPair<int, int>>{{1, 0}, {3, 0}, {3, 1}}));
    // Behind the last message the context number equals the number of contexts, four here, and a
    // further step stays there instead of running on.
    QCOMPARE(it.contextNo(), 4);
    ++it;
    QCOMPARE(it.contextNo(), 4);
    QVERIFY(!it.current());
    // Back at the first message, which is in row 1, as the empty context at the start is passed
    // over again.
    it.reset();
    QCOMPARE(it.current()->sourceText(), QString("1"));

    MessageIterator fromModel(m_model.get());
    QCOMPARE(fromModel.current(), it.current());
    MessageModel empty;
    // With no contexts at all the iterator begins at its end, so a loop over it runs zero times.
    QVERIFY(!MessageIterator(&empty).current());
}

void tst_MessageModel::lookups()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    // Positions below zero or one past the end give null or an invalid index instead of reading
    // outside the lists. Callers may therefore probe a position without checking the counts first.
    QVERIFY(!model.contextItemAt(3));
    QVERIFY(!model.contextItemAt(-1));
    QVERIFY(!model.messageItemAt(0, 3));
    QVERIFY(!model.messageItemAt(3, 0));
    QVERIFY(!model.contextItemAt(0)->messageItemAt(-1));
    QVERIFY(!model.modelIndex(3, 0).isValid());
    QVERIFY(!model.modelIndex(0, 3).isValid());
    QVERIFY(model.isFinished(model.modelIndex(0, 0)));
    QVERIFY(!model.isFinished(model.modelIndex(2, 0)));
    // The index of a context is not a message and so counts as not finished, even though Alpha has
    // finished messages.
    QVERIFY(!model.isFinished(model.index(0, 0)));
}

void tst_MessageModel::findMessage_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("found");
    // A null comment means any comment, and the first message with the source text is taken. An
    // empty comment is a condition of its own: B has just the comment "other", so asking for an
    // empty one finds nothing.
    QTest::newRow("null comment takes the first") << QByteArray("C") << QByteArray("A")
                                                  << QByteArray() << "first";
    QTest::newRow("empty comment needs an empty one") << QByteArray("C") << QByteArray("B")
                                                      << QByteArray("") << "";
    QTest::newRow("comment matched") << QByteArray("C") << QByteArray("A")
                                     << QByteArray("note") << "second";
    // The literal is split before the e because a hexadecimal escape takes in every hexadecimal
    // digit that follows it.
    QTest::newRow("UTF-8 source") << QByteArray("C") << QByteArray("Gr\xc3\xb6\xc3\x9f" "e")
                                  << QByteArray() << "size";
    QTest::newRow("unknown source") << QByteArray("C") << QByteArray("Z") << QByteArray() << "";
    // Context D has a source B but no A. The A in context C must not be offered instead: the
    // search stays within the context asked for.
    QTest::newRow("only the first context of the name is tried")
        << QByteArray("D") << QByteArray("A") << QByteArray() << "";
    QTest::newRow("unknown context") << QByteArray("X") << QByteArray("A") << QByteArray() << "";
}

void tst_MessageModel::findMessage()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, comment);
    QFETCH(QString, found);
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("C", "A", "first", TranslationEntry::Unfinished, ""),
                         entry("C", "A", "second", TranslationEntry::Unfinished, "note"),
                         entry("C", "B", "b", TranslationEntry::Unfinished, "other"),
                         TranslationEntry("C", "Gr\xc3\xb6\xc3\x9f" "e", "", QString(), 0,
                                          {"size"}, true),
                         entry("D", "B", "d")}));
    // constData() returns a valid pointer to an empty text even for a null array. The null has to
    // be passed on by hand, or the rows for a null and for an empty comment would test the same
    // thing.
    const MessageItem *item =
        model.findMessage(context.constData(), source.constData(),
                          comment.isNull() ? nullptr : comment.constData());
    // A message that was not found gives a null string, which compares equal to the empty text
    // expected in those rows.
    QCOMPARE(item ? item->translation() : QString(), found);
}

void tst_MessageModel::translatorAnswersFromTheModel()
{
    MessageModel &model = *m_model;
    MessageModelTranslator *translator = model.translator();
    // The translator is made once and handed out again. The pointer taken before the load stays
    // good and answers from the new content afterwards.
    QCOMPARE(model.translator(), translator);
    QVERIFY(translator->isEmpty());
    QVERIFY(fill(model, {entry("Dialog", "Size", "Taille", TranslationEntry::Finished),
                         entry("Dialog", "Open", QString()),
                         TranslationEntry("Dialog", "Gr\xc3\xb6\xc3\x9f" "e", "", QString(), 0,
                                          {"Grandeur"}, true, TranslationEntry::Obsolete)}));
    QVERIFY(!translator->isEmpty());
    QCOMPARE(translator->translate("Dialog", "Size"), QString("Taille"));
    // An untranslated message gives a null string, not an empty one. Qt then goes on to the next
    // translator or the source text, so the user sees "Open" instead of a blank.
    QVERIFY(translator->translate("Dialog", "Open").isNull());
    QVERIFY(translator->translate("Dialog", "Missing").isNull());
    // An obsolete message is still answered, and its source is matched by its UTF-8 bytes.
    QCOMPARE(translator->translate("Dialog", "Gr\xc3\xb6\xc3\x9f" "e"), QString("Grandeur"));

    // Installed, it answers through Qt and leaves the rest to the source text.
    QVERIFY(QCoreApplication::installTranslator(translator));
    QCOMPARE(QCoreApplication::translate("Dialog", "Gr\xc3\xb6\xc3\x9f" "e"), QString("Grandeur"));
    QCOMPARE(QCoreApplication::translate("Dialog", "Open"), QString("Open"));
    // The change shows up at the next lookup, with the translator still installed: it reads the
    // model each time instead of holding a copy of the texts.
    model.setTranslation(model.messageItemAt(0, 1), "Ouvrir");
    QCOMPARE(QCoreApplication::translate("Dialog", "Open"), QString("Ouvrir"));
    QVERIFY(QCoreApplication::removeTranslator(translator));

    MessageModel onlyComments;
    QVERIFY(fill(onlyComments, {entry("C", ContextCommentSource, QString())}));
    // There is a context here but no message, and a translator without messages counts as empty.
    QVERIFY(onlyComments.translator()->isEmpty());
}

void tst_MessageModel::resetCountersGivesANewTranslator()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    MessageModelTranslator *first = model.translator();
    model.resetCounters();
    // The counters go to zero although the contexts and their messages are still there;
    // verifyCounts would fail from here on.
    QCOMPARE(model.finishedCount(), 0);
    QCOMPARE(model.messageCount(), 0);
    MessageModelTranslator *second = model.translator();
    QVERIFY(second != first);
    // The earlier translator is not deleted; it stays a child of the model, so whoever still holds
    // it keeps a valid object. Both answer from the same messages.
    QCOMPARE(first->parent(), m_model.get());
    QCOMPARE(first->translate("Alpha", "Open"), QString("Oeffnen"));
    QCOMPARE(second->translate("Alpha", "Open"), QString("Oeffnen"));
}

void tst_MessageModel::languageFromFileName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QLocale::Country>("country");
    QTest::newRow("suffix") << "" << "C:/games/story_de.trs" << QLocale::German
                            << QLocale::AnyCountry;
    // The first underscore of the whole path counts, not the one of the file name. What follows it
    // here begins with "ga", the code for Irish. This is why the test folder's name has no
    // underscore.
    QTest::newRow("first underscore anywhere")
        << "" << "C:/my_games/story.trs" << QLocale::Irish << QLocale::AnyCountry;
    // A single letter is no language code, so both language and country come from the default
    // locale, which initTestCase set to Canadian French.
    QTest::newRow("no language: the default locale")
        << "" << "story_x.trs" << QLocale::French << QLocale::Canada;
    QTest::newRow("no underscore") << "" << "story.trs" << QLocale::French << QLocale::Canada;
    QTest::newRow("too short after it") << "" << "story_" << QLocale::French << QLocale::Canada;
    // A code stored in the file wins over the file name: pt_BR gives Portuguese and Brazil
    // although the name says de.
    QTest::newRow("the store's code first") << "pt_BR" << "story_de.trs" << QLocale::Portuguese
                                            << QLocale::Brazil;
}

void tst_MessageModel::languageFromFileName()
{
    QFETCH(QString, code);
    QFETCH(QString, fileName);
    QFETCH(QLocale::Language, language);
    QFETCH(QLocale::Country, country);
    TranslationStore store;
    store.insert(entry("C", "A", "a"));
    store.setLanguageCode(code);
    MessageModel &model = *m_model;
    QVERIFY(model.loadStore(store, fileName));
    QCOMPARE(model.language(), language);
    QCOMPARE(model.country(), country);
    // Taking over the language during a load is not an edit, so the flag is down at the end.
    QVERIFY(!model.contextList().isModified());
}

void tst_MessageModel::languageChangedOnFirstLoadOnly()
{
    MessageModel &model = *m_model;
    QCOMPARE(model.language(), QLocale::AnyLanguage);
    // Starts with a value that the German file does not give, so the comparison below shows that
    // the slot ran and what it saw.
    QLocale::Country countryWhenAnnounced = QLocale::Canada;
    connect(&model, &MessageModel::languageChanged, this,
            [&] { countryWhenAnnounced = model.country(); });
    QSignalSpy spy(&model, &MessageModel::languageChanged);
    QVERIFY(fill(model, sampleEntries(), "a_de.trs"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QLocale::Language>(), QLocale::German);
    QCOMPARE(countryWhenAnnounced, QLocale::AnyCountry); // the country follows the language
    // The second file is German as well. The signal reports a change of language, not a load, so
    // its count stays at one.
    QVERIFY(fill(model, sampleEntries(), "b_de.trs"));
    QCOMPARE(spy.count(), 1);
    // This name has no code, so the default locale turns the model French and Canadian, which is a
    // change.
    QVERIFY(fill(model, sampleEntries(), "b.trs"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(model.country(), QLocale::Canada);
}

void tst_MessageModel::setLanguageAndCountry()
{
    MessageModel &model = *m_model;
    QSignalSpy spy(&model, &MessageModel::languageChanged);
    bool modifiedWhenAnnounced = true;
    // Records the flag at the moment of the signal: the model announces the language first and
    // marks itself modified afterwards. A slot that reads the flag still sees the old state.
    connect(&model, &MessageModel::languageChanged, this,
            [&] { modifiedWhenAnnounced = model.contextList().isModified(); });
    model.setLanguage(QLocale::Polish);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!modifiedWhenAnnounced);
    QVERIFY(model.contextList().isModified());
    model.contextList().setModified(false);
    // Language and country both keep their present value, so neither the signal nor the flag may
    // react.
    model.setLanguage(QLocale::Polish);
    model.setCountry(QLocale::AnyCountry);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!model.contextList().isModified());
    // A new country marks the model modified, but languageChanged stays silent because the
    // language is the same.
    model.setCountry(QLocale::Poland);
    QCOMPARE(spy.count(), 1);
    QVERIFY(model.contextList().isModified());
}

void tst_MessageModel::contextComments()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model,
                 {entry("A", ContextCommentSource, QString(), TranslationEntry::Unfinished, "one"),
                  TranslationEntry("A", ContextCommentSource, "two", QString(), 1, {}),
                  entry("A", "x", ""),
                  TranslationEntry("B", ContextCommentSource, "", QString(), 0, {}),
                  TranslationEntry("B", ContextCommentSource, "only", QString(), 1, {})}));
    // Several comments of one context are joined with a blank line between them. B's first comment
    // is empty and leaves no blank line behind, so "only" stands alone.
    QCOMPARE(model.contextItemAt(0)->comment(), QString("one\n\ntwo"));
    // Comment entries do not become messages, so x is the one message of A.
    QCOMPARE(model.contextItemAt(0)->messageCount(), 1);
    QCOMPARE(model.contextItemAt(1)->comment(), QString("only"));
    QCOMPARE(model.messageCount(), 1);
}

void tst_MessageModel::saveClearsModified()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    model.setFinished(model.messageItemAt(2, 0), true);
    const QString path = m_dir.filePath("saved.trs");
    // A successful save must empty the text, so a caller can show it without looking at the result
    // first.
    QString error = QStringLiteral("stale");
    QVERIFY(model.save(path, &error));
    QVERIFY(!model.contextList().isModified());
    QVERIFY(error.isEmpty());

    MessageModel reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.rowCount(), 2); // Beta had no message
    QCOMPARE(reread.messageItemAt(1, 0)->sourceText(), QString("Quit"));
    QVERIFY(reread.messageItemAt(1, 0)->isFinished());
    // The format has no mark for obsolete or unfinished; a message read with text counts as
    // finished. Open, Old, Save and Quit come back that way, and Help without text does not.
    QCOMPARE(reread.finishedCount(), 4); // the obsolete one comes back finished
}

void tst_MessageModel::failedSaveKeepsModifiedAndGivesTheReason()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    // The format gives each text one line, so a translation with a line break cannot be written.
    // The save refuses before a file appears and names the message in the error.
    model.setTranslation(model.messageItemAt(0, 0), "Zwei\nZeilen");
    const QString path = m_dir.filePath("refused.trs");
    QString error;
    QVERIFY(!model.save(path, &error));
    QVERIFY(model.contextList().isModified());
    QVERIFY(!QFile::exists(path));
    QVERIFY2(error.contains("Open"), qPrintable(error));

    // Makes the content writable again, so the next failure can come from the path alone.
    model.setTranslation(model.messageItemAt(0, 0), "Zeile");
    // A regular file stands where the path needs a folder. That fails for every user, root
    // included, unlike a folder without write permission.
    QVERIFY(writeTestFile(m_dir.filePath("plainfile"), "x"));
    QVERIFY(!model.save(m_dir.filePath("plainfile/story.trs")));
    QVERIFY(model.contextList().isModified());
}

void tst_MessageModel::nestedLoadIsRefused()
{
    const QString other = m_dir.filePath("other_de.trs");
    QVERIFY(writeTestFile(other, "// **** Other\nA\na\n"));
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sampleEntries()));
    QList<TranslationEntry> big;
    // Five hundred messages, which has to be enough for the load to process events while it runs;
    // the check of ran below shows that it did.
    for (int i = 0; i < 500; ++i)
        big << entry("Big", QByteArray::number(i), "t", TranslationEntry::Finished);

    bool ran = false;
    // With a delay of zero this runs as soon as events are processed, here in the middle of the
    // load that starts below.
    QTimer::singleShot(0, &model, [&] {
        ran = true;
        // Whatever runs during the load sees the old content whole...
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.finishedCount(), 2);
        QCOMPARE(model.nonObsoleteCount(), 4);
        verifyCounts(model);
        // ...and cannot start a second load.
        QVERIFY(!model.load(other));
        QVERIFY(!fill(model, sampleEntries()));
    });
    QVERIFY(fill(model, big));
    // Without this the test would pass even if the timer had not fired and none of the checks
    // inside had run.
    QVERIFY(ran);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.finishedCount(), 500);
    verifyCounts(model);
    // The refusal ends with the outer load; the same file is now accepted.
    QVERIFY(model.load(other));
    QCOMPARE(model.contextItemAt(0)->name(), QString("Other"));
}

void tst_MessageModel::deleteContexts()
{
    MessageModel &model = *m_model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // With nothing to delete there is no reset, so views are not disturbed.
    model.deleteContexts();
    QCOMPARE(resets.count(), 0);
    QVERIFY(fill(model, sampleEntries()));
    model.contextList().setModified(true);
    resets.clear();
    model.deleteContexts();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    // Rows go, but counts, modified flag and language stay as they were. Until resetCounters or a
    // load follows, the totals do not match the empty list.
    QCOMPARE(model.finishedCount(), 2); // counts are the caller's to reset
    QVERIFY(model.contextList().isModified());
    QCOMPARE(model.language(), QLocale::German);
}

void tst_MessageModel::findText_data()
{
    QTest::addColumn<int>("contextNo");
    QTest::addColumn<int>("messageNo");
    QTest::addColumn<QString>("text");
    // Names the field to search: 1 is the source text, 2 the translation. Any other value is
    // treated as an empty text, so it matches an empty whole text and contains nothing else.
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("substring");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("nextContext");
    // After a hit the position is the first message of the context behind the hit, counted round.
    // "ui" is found in Quit in the last context, row 2, so the next context is 0.
    QTest::newRow("source substring") << 0 << 0 << "ui" << 1 << true << true << true << 0;
    QTest::newRow("translation whole") << 0 << 0 << "Sichern" << 2 << false << true << true << 1;
    QTest::newRow("case-insensitive whole") << 0 << 0 << "sichern" << 2 << false << false
                                            << true << 1;
    QTest::newRow("case-sensitive whole") << 0 << 0 << "sichern" << 2 << false << true << false
                                          << 0;
    // The start lies on the last message of the last context. The search goes on from the top and
    // finds Open in context 0, which leaves the position at context 1.
    QTest::newRow("wraps to the start") << 2 << 1 << "Open" << 1 << false << true << true << 1;
    QTest::newRow("unknown field is empty") << 0 << 0 << "" << 3 << false << true << true << 1;
    QTest::newRow("unknown field holds no text") << 0 << 0 << "Open" << 3 << true << true
                                                 << false << 0;
}

void tst_MessageModel::findText()
{
    QFETCH(int, contextNo);
    QFETCH(int, messageNo);
    QFETCH(QString, text);
    QFETCH(int, where);
    QFETCH(bool, substring);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, found);
    QFETCH(int, nextContext);
    MessageModel &model = *m_model;
    // An empty model has nowhere to start, so the search has to end with false instead of looping.
    QVERIFY(!model.findText(contextNo, messageNo, text, where, substring, Qt::CaseSensitive));
    QVERIFY(fill(model, sampleEntries()));
    // findText takes the two numbers by reference and moves them on a hit, so the start is kept to
    // check that a miss leaves them where they were.
    const int startContext = contextNo;
    const int startMessage = messageNo;
    QCOMPARE(model.findText(contextNo, messageNo, text, where, substring,
                            caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
             found);
    QCOMPARE(contextNo, found ? nextContext : startContext);
    QCOMPARE(messageNo, found ? 0 : startMessage);
}

namespace {

// Contexts named so that they sort the same under every collation.
QList<TranslationEntry> sortEntries()
{
    const Type f = TranslationEntry::Finished;
    const Type u = TranslationEntry::Unfinished;
    const Type o = TranslationEntry::Obsolete;
    // The contexts are listed in an order that matches none of the expected results, so a sort
    // that did nothing would be noticed.
    return {entry("Delta", "a", "x", f),   entry("Delta", "b", "x", u),    // 50 %
            entry("Bravo", "a", "x", u),   entry("Bravo", "b", "x", f),    // 50 %
            entry("Alpha", "a", "x", f),   entry("Alpha", "b", "x", f),    // 100 %
            entry("Echo", "a", "x", o),                                    // 100 %, none left
            entry("Charlie", "a", "x", u), entry("Charlie", "b", "x", o),  // 0 %, one message
            entry("Foxtrot", "a", "x", u), entry("Foxtrot", "b", "x", u),
            entry("Foxtrot", "c", "x", u)};                                // 0 %, three
}

QStringList contextNames(const MessageModel &model)
{
    QStringList names;
    for (const ContextItem *context : model.contextList().contexts())
        names << context->name();
    return names;
}

} // namespace

void tst_MessageModel::contextSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("names");
    const Qt::SortOrder up = Qt::AscendingOrder;
    const Qt::SortOrder down = Qt::DescendingOrder;
    // Charlie and Foxtrot are both at 0 %. Foxtrot has three open messages against one and comes
    // first, as it has more left to do. Bravo and Delta tie at 50 %, Alpha and Echo at 100 %, and
    // the names decide.
    QTest::newRow("percent up, larger 0 % context first, ties by name")
        << 0 << up << QStringList{"Foxtrot", "Charlie", "Bravo", "Delta", "Alpha", "Echo"};
    QTest::newRow("percent down is the reverse, ties by name")
        << 0 << down << QStringList{"Alpha", "Echo", "Bravo", "Delta", "Charlie", "Foxtrot"};
    QTest::newRow("names up")
        << 1 << up << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    QTest::newRow("names down")
        << 1 << down << QStringList{"Foxtrot", "Echo", "Delta", "Charlie", "Bravo", "Alpha"};
    QTest::newRow("finished up")
        << 2 << up << QStringList{"Charlie", "Echo", "Foxtrot", "Bravo", "Delta", "Alpha"};
    // Alpha has two finished messages, Bravo and Delta one each, the others none. The names within
    // a tie run upwards here too, so this is not the ascending list read backwards.
    QTest::newRow("finished down")
        << 2 << down << QStringList{"Alpha", "Bravo", "Delta", "Charlie", "Echo", "Foxtrot"};
    // A column without a rule of its own sorts by name upwards, even though descending was asked
    // for. The request is still recorded as given, column 5 and descending, as lastSort shows in
    // the test.
    QTest::newRow("other column: names up")
        << 5 << down << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
}

void tst_MessageModel::contextSort()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, names);
    MessageModel &model = *m_model;
    QVERIFY(fill(model, sortEntries()));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Sorting twice from different starting orders must give the same result.
    model.sort(1, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    model.sort(column, order);
    QCOMPARE(contextNames(model), names);
    // Sorting contexts is announced as a reset, one for each of the two sorts, so indexes held by
    // a view do not survive it. Sorting messages inside a context changes the layout instead.
    QCOMPARE(resets.count(), 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Goes down to a message and back up: the parent has to report the context's new row, not
        // the one it had before the sort.
        QCOMPARE(model.parent(model.index(0, 1, model.index(row, 0))).row(), row);
        QCOMPARE(model.data(model.index(row, 1)).toString(), names.at(row));
    }
    Qt::SortOrder lastOrder;
    // No column has this number, so a lastSort that wrote nothing would be seen.
    int lastColumn = -2;
    QVERIFY(model.lastSort(&lastOrder, &lastColumn));
    QCOMPARE(lastColumn, column);
    QCOMPARE(lastOrder, order);
    // The messages inside each context keep their order.
    QCOMPARE(model.contextItemAt(names.indexOf("Foxtrot"))->messageItemAt(2)->sourceText(),
             QString("c"));
    verifyCounts(model);
}

void tst_MessageModel::sortingAnEmptyModelKeepsNoSort()
{
    MessageModel &model = *m_model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(resets.count(), 0);
    int column = -2;
    // With no sort recorded, lastSort returns false and leaves the outputs alone. Sorting an empty
    // model does not count as a sort.
    QVERIFY(!model.lastSort(nullptr, &column));
    QCOMPARE(column, -2);
}

void tst_MessageModel::messageSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("keys");
    // Equal keys may come in any order, so only the keys are compared.
    QTest::newRow("source up, '&' ignored")
        << 1 << Qt::AscendingOrder << QStringList{"Close", "Open", "Open", "Save"};
    QTest::newRow("source down")
        << 1 << Qt::DescendingOrder << QStringList{"Save", "Open", "Open", "Close"};
    QTest::newRow("translation up") << 2 << Qt::AscendingOrder << QStringList{"", "a", "b", "c"};
    QTest::newRow("status up") << 0 << Qt::AscendingOrder << QStringList{"0", "1", "2", "3"};
    QTest::newRow("status down") << 0 << Qt::DescendingOrder << QStringList{"3", "2", "1", "0"};
}

void tst_MessageModel::messageSort()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, keys);
    MessageModel &model = *m_model;
    // Status weights: danger + finished + empty translation.
    QVERIFY(fill(model, {entry("C", "&Save", "&b", TranslationEntry::Finished),   // 1
                         entry("C", "Open", "", TranslationEntry::Finished),      // 3 with danger
                         entry("C", "Close", "c"),                                // 0
                         entry("C", "&Open", "a&", TranslationEntry::Finished)})); // 2 with danger
    // Set on the items directly, which is enough here because the sort reads each item's state.
    // Open reaches 3 by being finished, empty and in danger; the other, &Open, has text and
    // reaches 2.
    model.messageItemAt(0, 1)->setDanger(true);
    model.messageItemAt(0, 3)->setDanger(true);
    ContextItem *context = model.contextItemAt(0);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    context->sortMessages(column, order);
    // One change of layout and no reset: persistent indexes, and with them selections, can follow
    // their messages.
    QCOMPARE(layouts.count(), 1);
    QStringList sorted;
    for (const MessageItem *item : context->messageItems()) {
        // Works out the key of each message in its new place, by the same sum as the weights above
        // or as the text without '&', so that ties between different messages do not matter.
        if (column == 0)
            sorted << QString::number(item->danger() + item->isFinished()
                                      + item->translation().isEmpty());
        else
            sorted << (column == 1 ? item->sourceText() : item->translation()).remove('&');
    }
    QCOMPARE(sorted, keys);
    Qt::SortOrder lastOrder;
    int lastColumn;
    QVERIFY(context->lastSort(&lastOrder, &lastColumn));
    QCOMPARE(lastColumn, column);
    QCOMPARE(lastOrder, order);
    // Each context remembers its own sort. The model's record is about the order of the contexts
    // and stays empty.
    QVERIFY(!model.lastSort(&lastOrder, &lastColumn));
}

void tst_MessageModel::messageSortKeepsPersistentIndexes()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("A", "x", ""), entry("C", "c", ""), entry("C", "b", ""),
                         entry("C", "a", "")}));
    // Three indexes on different columns, two in the context to be sorted and one outside it.
    // Loaded as c, b, a, the messages turn round: c goes from row 0 to 2 and a from row 2 to 0.
    const QPersistentModelIndex c(model.modelIndex(1, 0, 2));
    const QPersistentModelIndex a(model.modelIndex(1, 2, 1));
    const QPersistentModelIndex other(model.modelIndex(0, 0, 1));
    QVERIFY(!model.contextItemAt(0)->lastSort(nullptr, nullptr));
    model.contextItemAt(1)->sortMessages(1, Qt::AscendingOrder);
    QCOMPARE(c.row(), 2);
    // Rows follow the message, but the column has to stay the one the index was made for.
    QCOMPARE(c.column(), 2);
    QCOMPARE(model.messageItem(c)->sourceText(), QString("c"));
    QCOMPARE(a.row(), 0);
    QCOMPARE(model.messageItem(a)->sourceText(), QString("a"));
    // A sort in one context must leave the indexes of another alone.
    QCOMPARE(model.messageItem(other)->sourceText(), QString("x"));
}

void tst_MessageModel::messagesSortAsLocaleAwareCompare_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"C", "en_US", "de_DE", "sv_SE"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Source texts sort as QString::localeAwareCompare orders them, in every locale, those
// beyond the first plane and those near its end too.
void tst_MessageModel::messagesSortAsLocaleAwareCompare()
{
    QFETCH(QString, locale);
    // Puts the locale back even when a check below returns early; later tests rely on the one set
    // in initTestCase.
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    // The values are chosen where orders disagree. By code units U+1F600 starts with 0xD83D and
    // comes before U+E000 and U+FF21, though its code point is larger. The umlauts take different
    // places in German and Swedish.
    const QStringList texts{"z", "\U0001F600", "\uFF21", "o", "\u00F6", "Z", "\u00E4", "\uE000",
                            "a&b", "ab", "\U00010400"};
    TranslationStore store;
    for (const QString &text : texts)
        store.insert(TranslationEntry("C", text.toUtf8().constData(), "", QString(), 0, {QString()},
                                      true));
    MessageModel &model = *m_model;
    QVERIFY(model.loadStore(store, QStringLiteral("story_de.trs")));
    model.contextItemAt(0)->sortMessages(1, Qt::AscendingOrder);
    QStringList sorted;
    for (const MessageItem *item : model.contextItemAt(0)->messageItems())
        sorted << item->sourceText().remove(QLatin1Char('&'));
    // Asks whether any text belongs before its left neighbour. "a&b" and "ab" are equal once '&'
    // is gone, so either may come first.
    QVERIFY2(std::is_sorted(sorted.cbegin(), sorted.cend(),
                            [](const QString &a, const QString &b) {
                                return QString::localeAwareCompare(a, b) < 0;
                            }),
             qPrintable(sorted.join(QLatin1Char(' '))));
}

void tst_MessageModel::codeUnitSortIgnoresAmpersandsThroughout_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    // Source and translation are separate sort columns, so each is tried in both directions.
    for (const int column : {1, 2}) {
        QTest::addRow("column %d up", column) << column << Qt::AscendingOrder;
        QTest::addRow("column %d down", column) << column << Qt::DescendingOrder;
    }
}

// In the C locale texts sort by their code units without '&', wherever it stands: texts
// alike in their first units, one the start of another, a zero unit, units beyond the
// first plane and near its end.
void tst_MessageModel::codeUnitSortIgnoresAmpersandsThroughout()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale::c());
    // Many texts share their first eight units, so the order has to come from what follows, and an
    // '&' can stand inside that stretch. "abcdefg&h0" counts as "abcdefgh0" and belongs before
    // "abcdefgh1"; "&" counts as empty.
    QStringList texts{"abcdefgh1", "abcdefgh", "abcdefg&h0", "&abcdefgh2", "abcdefgi",
                      "abcdefgh&", "abc", "ab&c", "a&&bc&", "abcdefghij", "abcd\u00e9fgh",
                      "\uFFFF", "\U00010000", "&", "", "b", "B", "abcdefgH", "abcdefg"};
    if (column == 2) // only a translation can hold a zero unit
        texts << QStringView(u"ab\0c", 4).toString() << QStringView(u"ab\0", 3).toString()
              << QStringView(u"a&b\0", 4).toString();
    TranslationStore store;
    for (int i = 0; i < texts.size(); ++i) {
        // When translations are sorted, the running number gives each message a source text of its
        // own.
        const QByteArray source = column == 1 ? texts.at(i).toUtf8() : QByteArray::number(i);
        store.insert(TranslationEntry("C", source.constData(), "", QString(), 0,
                                      {column == 2 ? texts.at(i) : QString()}, true));
    }
    MessageModel &model = *m_model;
    QVERIFY(model.loadStore(store, QStringLiteral("story_de.trs")));
    model.contextItemAt(0)->sortMessages(column, order);
    QStringList sorted;
    for (const MessageItem *item : model.contextItemAt(0)->messageItems())
        sorted << (column == 1 ? item->sourceText() : item->translation()).remove(QLatin1Char('&'));
    // The order check below would also pass on a list from which texts had been lost.
    QCOMPARE(sorted.size(), texts.size());
    // For descending order the arguments change places. Negating the ascending result would call
    // equal texts smaller than each other, which std::is_sorted does not allow for its comparison.
    const auto before = [order](const QString &a, const QString &b) {
        return order == Qt::AscendingOrder ? a.compare(b) < 0 : b.compare(a) < 0;
    };
    QVERIFY2(std::is_sorted(sorted.cbegin(), sorted.cend(), before),
             qPrintable(sorted.join(QLatin1Char('|'))));
}

void tst_MessageModel::changeAfterASortAnnouncesTheShownRow()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("C", "c", ""), entry("C", "b", ""), entry("C", "a", "")}));
    MessageItem *a = model.messageItemAt(0, 2);
    model.contextItemAt(0)->sortMessages(1, Qt::AscendingOrder);
    // The item itself is the same object as before the sort; only its row went from 2 to 0.
    QCOMPARE(model.messageItemAt(0, 0), a);
    QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setTranslation(a, "A"));
    QCOMPARE(rows.size(), 2);
    // The announced row has to be the one the view shows now. Announcing the loaded position, row
    // 2, would repaint another message.
    const QModelIndex shown = rows.first().at(0).toModelIndex();
    QCOMPARE(shown.row(), 0);
    QCOMPARE(model.messageItem(shown), a);
}

void tst_MessageModel::countStats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("withSpaces");
    // Letters, digits and '_' form words, which gives Hello, world_2 and x. Characters leave out
    // blanks but include the comma: 6 + 7 + 1 = 14, and the three blanks make 17.
    QTest::newRow("words, digits, '_'") << "Hello, world_2  x" << 3 << 14 << 17;
    QTest::newRow("underscore alone") << "_" << 1 << 1 << 1;
    QTest::newRow("apostrophe splits") << "it's" << 2 << 4 << 4;
    // The line break separates words and counts as a space, and the hyphen separates words but
    // counts as a character: a, b, - and c make 4, with the break 5.
    QTest::newRow("line break") << "a\nb-c" << 3 << 4 << 5;
    QTest::newRow("non-ASCII letters") << "Gr\u00f6\u00dfe" << 1 << 5 << 5;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
}

void tst_MessageModel::countStats()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QFETCH(int, characters);
    QFETCH(int, withSpaces);
    // Counts are added to what the counters hold.
    int w = 10;
    int c = 20;
    int cs = 30;
    // The three counters are passed by reference and start above zero, so a function that set them
    // instead of adding would be caught.
    MessageModel::countStats(text, w, c, cs);
    QCOMPARE(w, 10 + words);
    QCOMPARE(c, 20 + characters);
    QCOMPARE(cs, 30 + withSpaces);
}

void tst_MessageModel::statisticsCountFinishedTranslations()
{
    MessageModel &model = *m_model;
    QVERIFY(fill(model, {entry("A", "Open file", "Datei oeffnen", TranslationEntry::Finished),
                         entry("A", "Old one", "Alt", TranslationEntry::Obsolete),
                         entry("A", "Quit", "Ende"),
                         entry("B", "Help", "", TranslationEntry::Finished)}));
    QSignalSpy spy(&model, &MessageModel::statsChanged);
    model.updateStatistics();
    QCOMPARE(spy.count(), 1);
    // Source: the non-obsolete messages; translations: the finished ones.
    QCOMPARE(spy.takeFirst(), (QVariantList{4, 16, 17, 2, 12, 13}));
    model.setFinished(model.messageItemAt(0, 2), true);
    model.updateStatistics();
    // Ende adds one word and four characters to the translation side; the source side does not
    // depend on the finished state.
    QCOMPARE(spy.takeFirst(), (QVariantList{4, 16, 17, 3, 16, 17}));
}

namespace {

// What the statistics must say, counted from scratch: the source texts of the non-obsolete
// messages, the first translations of the finished ones.
QVariantList recount(const MessageModel &model)
{
    // Slots 0 to 2 take words, characters and characters with spaces of the source texts, slots 3
    // to 5 the same for the translations, in the order of the signal's arguments.
    int counts[6] = {};
    for (MessageIterator it(&model); it.current(); ++it) {
        const MessageItem *item = it.current();
        if (!item->isObsolete())
            MessageModel::countStats(item->sourceText(), counts[0], counts[1], counts[2]);
        if (item->isFinished())
            MessageModel::countStats(item->translation(), counts[3], counts[4], counts[5]);
    }
    return {counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]};
}

} // namespace

// The translation side is kept up to date with each change instead of walking the file.
void tst_MessageModel::statisticsEqualARecountAfterEveryChange()
{
    MessageModel &model = *m_model;
    const QStringList texts{"", "Los", "Los geht's!", "  zwei  Woerter ", "a_b c-d", "Größe 10"};
    QRandomGenerator random(11);
    QSignalSpy stats(&model, &MessageModel::statsChanged);
    // The second load replaces what the first one counted.
    for (int load = 0; load < 2; ++load) {
        // The texts are shifted by the number of the load, so the second load has other
        // translations. Totals left over from the first one would show at once.
        QList<TranslationEntry> entries;
        for (int c = 0; c < 3; ++c) {
            for (int m = 0; m < 5; ++m)
                entries << entry(QByteArray("Ctx") + char('A' + c),
                                 QByteArray("Src word ") + char('a' + m),
                                 texts.at((c + m + load) % texts.size()), Type((c * 5 + m) % 3));
        }
        QVERIFY(fill(model, entries));
        model.updateStatistics();
        // Takes the newest signal and removes it, so the comparison after each step is about that
        // step's own update.
        QCOMPARE(stats.takeLast(), recount(model));
        for (int step = 0; step < 300; ++step) {
            MessageItem *item = model.messageItemAt(random.bounded(3), random.bounded(5));
            const QString text = texts.at(random.bounded(texts.size()));
            switch (random.bounded(6)) {
            case 0:
                model.setFinished(item, random.bounded(2));
                break;
            case 1:
                model.setTranslation(item, text);
                break;
            case 2:
                // A second form is passed along to show that it does not count: the recount reads
                // the first translation only.
                model.setTranslations(item, {text, texts.at(random.bounded(texts.size()))});
                break;
            case 3:
                model.setTranslations(item, {});
                break;
            // The braces give the bulk object its scope, so the run ends at the break, before the
            // statistics are asked for. Text and state change together here, and an obsolete
            // message keeps its state.
            case 4: {
                const MessageModel::BulkChange bulk(&model);
                model.setTranslation(item, text);
                model.setFinished(item, !item->isFinished());
                break;
            }
            default:
                // This overload announces less than the others but must keep the statistics just
                // as exact.
                model.setTranslation(MessageIterator(&model, random.bounded(3), random.bounded(5)),
                                     text);
                break;
            }
            model.updateStatistics();
            QCOMPARE(stats.takeLast(), recount(model));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("after step %1 of load %2").arg(step).arg(load)));
        }
    }
    // With the messages gone, the running totals of the translations must drop to zero as well.
    // Only the last three values, the translation side, are compared.
    model.deleteContexts();
    model.updateStatistics();
    QCOMPARE(stats.takeLast().mid(3), (QVariantList{0, 0, 0}));
}

// The status pictures are pixmaps, which need a GUI application; the guiless main would not do
// here.
QTEST_MAIN(tst_MessageModel)
#include "tst_messagemodel.moc"
