/*
 * Checks the phrase table model through its public interface: what it shows, how it sorts, and
 * which signals it sends when rows change. The tests fill a model with addPhrase, perform one
 * operation, and compare the rows read back through data or phrase. QSignalSpy objects are mostly
 * created after filling, so that the insertions do not mix with the signals under test. Sorting
 * has memory: a sort of a filled model is remembered and can be repeated with sortAgain, so the
 * order of the calls matters in those tests.
 */
#include "data/phrasemodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

class tst_PhraseModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void passesModelTester();
    void display_data();
    void display();
    void header_data();
    void header();
    void sort_data();
    void sort();
    void sortOrdersAsTheLessThanSays_data();
    void sortOrdersAsTheLessThanSays();
    void sortAnnouncesDataChangeOnly();
    void sortAgainRepeatsLastSort();
    void sortOfNothingStoresNothing();
    void indexOfIgnoresShortcut();
    void addAndRemove();
    void removePhrasesResetsOnlyWhenFilled();
    void setPhraseReplacesRow();
    void indexNamingNoRowIsHarmless_data();
    void indexNamingNoRowIsHarmless();
};

using PhraseList = QList<Phrase>;

namespace {

// Adds the phrases one by one in the given order; it does not sort, even if the model has been
// sorted before.
void fill(PhraseModel *model, const PhraseList &phrases)
{
    for (const Phrase &p : phrases)
        model->addPhrase(p);
}

// Reads through data with the display role, so source and target come out with simplified white
// space. Tests that need the stored text or the shortcut use phrase instead.
QStringList column(const PhraseModel &model, int col)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.data(model.index(row, col)).toString());
    return texts;
}

} // namespace

void tst_PhraseModel::initTestCase()
{
    // The default locale holds for the whole process. Fixing it once here keeps locale-dependent
    // results from varying with the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_PhraseModel::passesModelTester()
{
    PhraseModel model;
    // The tester listens to the model's signals and checks its consistency as they arrive, so the
    // calls below need no comparisons of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(&model, {Phrase("b", "2", "x"), Phrase("a", "1", QString(), 0), Phrase("c", "3", "y")});
    model.sort(0, Qt::AscendingOrder);
    // After the sort the rows are a, b, c. This turns them into a, d, c, which gives sortAgain
    // something to move.
    model.setPhrase(model.index(1, 0), Phrase("d", "4", "z"));
    model.sortAgain();
    model.sort(2, Qt::DescendingOrder);
    model.removePhrase(model.index(0, 0));
    // Two rows are left at this point, so index(7, 0) is invalid and nothing may be removed. The
    // second removePhrases below likewise meets an empty model.
    model.removePhrase(model.index(7, 0));
    model.removePhrases();
    model.removePhrases();
    model.addPhrase(Phrase("e", "5", QString()));
}

void tst_PhraseModel::display_data()
{
    QTest::addColumn<Phrase>("phrase");
    QTest::addColumn<QStringList>("shown");
    // Simplifying trims the ends and turns inner runs of white space into one blank, so " Open\n
    // file " shows as "Open file". The definition keeps its line feed and its trailing blank.
    QTest::newRow("source and target simplified, definition as it is")
        << Phrase(" Open\n  file ", "\tDatei\n\u00f6ffnen ", "two\nlines ")
        << QStringList{"Open file", QStringLiteral("Datei \u00f6ffnen"), "two\nlines "};
    QTest::newRow("shortcut not shown") << Phrase("s", "t", "Guess (Ctrl+1)", 0)
                                        << QStringList{"s", "t", "Guess (Ctrl+1)"};
}

void tst_PhraseModel::display()
{
    QFETCH(Phrase, phrase);
    QFETCH(QStringList, shown);
    PhraseModel model;
    model.addPhrase(phrase);
    QCOMPARE(QStringList({column(model, 0).first(), column(model, 1).first(),
                          column(model, 2).first()}),
             shown);
    // Roles other than display yield nothing, so the edit role cannot be used to fetch the
    // unsimplified text.
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // Column 3, row 1 and the invalid index all lie outside a table of one row and three columns.
    QVERIFY(!model.data(model.index(0, 3)).isValid());
    QVERIFY(!model.data(model.index(1, 0)).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    // The table is flat: a cell has no rows below it, which agrees with the flag for having no
    // children.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                 | Qt::ItemNeverHasChildren);
}

void tst_PhraseModel::header_data()
{
    QTest::addColumn<int>("section");
    // Orientation and role travel as int, and header() casts the orientation back for the call.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("header");
    QTest::newRow("0") << 0 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Source phrase"));
    QTest::newRow("1") << 1 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Translation"));
    QTest::newRow("2") << 2 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Definition"));
    // Section 3 is one past the last column; it gives an invalid value, not an empty string.
    QTest::newRow("3") << 3 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("vertical") << 0 << int(Qt::Vertical) << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("tool tip") << 0 << int(Qt::Horizontal) << int(Qt::ToolTipRole) << QVariant();
}

void tst_PhraseModel::header()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, header);
    PhraseModel model;
    QCOMPARE(model.headerData(section, Qt::Orientation(orientation), role), header);
}

// Words that differ in their first letter (same case) sort alike under every collation.
void tst_PhraseModel::sort_data()
{
    QTest::addColumn<PhraseList>("phrases");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("sources");

    // With "&" ignored the targets read mango, kiwi and lime, so ascending order is Bear, Ant,
    // &Zebra. Sources and targets lead to different orders, so sorting by the wrong column shows.
    const PhraseList byText{Phrase("&Zebra", "mango", QString()), Phrase("Bear", "k&iwi", QString()),
                            Phrase("Ant", "&lime", QString())};
    QTest::newRow("source ascending, '&' ignored")
        << byText << 0 << int(Qt::AscendingOrder) << QStringList{"Ant", "Bear", "&Zebra"};
    QTest::newRow("source descending")
        << byText << 0 << int(Qt::DescendingOrder) << QStringList{"&Zebra", "Bear", "Ant"};
    QTest::newRow("target ascending, '&' ignored")
        << byText << 1 << int(Qt::AscendingOrder) << QStringList{"Bear", "Ant", "&Zebra"};
    QTest::newRow("target descending")
        << byText << 1 << int(Qt::DescendingOrder) << QStringList{"&Zebra", "Ant", "Bear"};

    // Phrases with a shortcut come first, ordered by its number: g0, then g1, although "golf"
    // would follow "delta" as text. Those with -1 follow by definition, the empty one leading: p3,
    // p2, p1. Descending is the exact reverse.
    const PhraseList withGuesses{Phrase("p1", "", "delta"), Phrase("g1", "", "golf", 1),
                                 Phrase("p2", "", "alpha"), Phrase("g0", "", "echo", 0),
                                 Phrase("p3", "", "", -1)};
    QTest::newRow("definition ascending, shortcuts first")
        << withGuesses << 2 << int(Qt::AscendingOrder)
        << QStringList{"g0", "g1", "p3", "p2", "p1"};
    QTest::newRow("definition descending, shortcuts last")
        << withGuesses << 2 << int(Qt::DescendingOrder)
        << QStringList{"p1", "p2", "p3", "g1", "g0"};
}

void tst_PhraseModel::sort()
{
    QFETCH(PhraseList, phrases);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, sources);

    // The fetched variable named column hides the helper function of that name, so the sources are
    // gathered with a loop below.
    PhraseModel model;
    fill(&model, phrases);
    model.sort(column, Qt::SortOrder(order));
    QStringList sorted;
    for (int row = 0; row < model.rowCount(); ++row)
        sorted.append(model.phrase(model.index(row, 0)).source);
    QCOMPARE(sorted, sources);
}

void tst_PhraseModel::sortOrdersAsTheLessThanSays_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    // Three columns in two directions make six rows.
    for (int column = 0; column < 3; ++column) {
        QTest::addRow("column %d ascending", column) << column << int(Qt::AscendingOrder);
        QTest::addRow("column %d descending", column) << column << int(Qt::DescendingOrder);
    }
}

// The sort computes one key per phrase; its order must be the comparison's own, also for
// letter case, accents, accelerators, punctuation and guesses mixed in.
void tst_PhraseModel::sortOrdersAsTheLessThanSays()
{
    QFETCH(int, column);
    QFETCH(int, order);
    // There are 17 words, a prime number, which the index arithmetic below depends on.
    const QStringList words{"apple", "Apple", "&apple", "Äpfel", "apfel", "zebra", "Zoo", "z&oo",
                            "(new)", "new", "", " ", "éclair", "eclair", "Eclair", "1st", "_x"};
    PhraseModel model;
    // Steps of 7 and 5 share no factor with 17, so within 17 phrases each word appears once as
    // source, once as target and once as definition. Three rounds repeat the same texts, partly
    // with other shortcuts. Every fourth phrase gets a shortcut from 0 to 8: for i = 4 the texts
    // are "apfel", "Eclair" and "apfel", with shortcut 4.
    for (int i = 0; i < words.size() * 3; ++i) {
        const QString &a = words.at(i % words.size());
        const QString &b = words.at((i * 7 + 3) % words.size());
        model.addPhrase(Phrase(a, b, words.at((i * 5 + 1) % words.size()), i % 4 == 0 ? i % 9 : -1));
    }
    model.sort(column, Qt::SortOrder(order));
    for (int row = 1; row < model.rowCount(); ++row) {
        const Phrase before = model.phrase(model.index(row - 1, 0));
        const Phrase after = model.phrase(model.index(row, 0));
        QVERIFY2(!phraseLessThan(after, before),
                 qPrintable(QStringLiteral("row %1: %2 before %3").arg(row).arg(before.source,
                                                                             after.source)));
    }
}

// Sorting must announce itself as one change from the first cell to the last, here (0, 0) to (1,
// 2). A model reset would make attached views drop their selection.
void tst_PhraseModel::sortAnnouncesDataChangeOnly()
{
    PhraseModel model;
    fill(&model, {Phrase("b", "", ""), Phrase("a", "", "")});
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    QSignalSpy reset(&model, &PhraseModel::modelReset);
    QSignalSpy layout(&model, &PhraseModel::layoutChanged);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(changed.size(), 1);
    const QList<QVariant> args = changed.takeFirst();
    QCOMPARE(args.at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(args.at(1).toModelIndex(), model.index(1, 2));
    QCOMPARE(reset.size(), 0);
    QCOMPARE(layout.size(), 0);
}

void tst_PhraseModel::sortAgainRepeatsLastSort()
{
    PhraseModel model;
    Qt::SortOrder order = Qt::AscendingOrder;
    // An arbitrary value that no column has: it is still there afterwards, so a failed lastSort
    // leaves it untouched.
    int col = 7;
    QVERIFY(!model.lastSort(&order, &col));
    QCOMPARE(col, 7);

    fill(&model, {Phrase("Beta", "", ""), Phrase("Alpha", "", "")});
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    // With no earlier sort to repeat, this must neither reorder the rows nor send a signal.
    model.sortAgain();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(column(model, 0), QStringList({"Beta", "Alpha"}));

    model.sort(0, Qt::DescendingOrder);
    // Emptying the model keeps the remembered column and order. The new phrases stay as added
    // until sortAgain puts them in descending order.
    model.removePhrases();
    fill(&model, {Phrase("Alpha", "", ""), Phrase("Gamma", "", ""), Phrase("Beta", "", "")});
    model.sortAgain();
    QCOMPARE(column(model, 0), QStringList({"Gamma", "Beta", "Alpha"}));
    QVERIFY(model.lastSort(&order, &col));
    QCOMPARE(order, Qt::DescendingOrder);
    QCOMPARE(col, 0);
}

void tst_PhraseModel::sortOfNothingStoresNothing()
{
    PhraseModel model;
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    // Sorting an empty model is not remembered. If it were, the sortAgain below would reorder the
    // rows and send a signal.
    model.sort(1, Qt::DescendingOrder);
    Qt::SortOrder order;
    int col;
    QVERIFY(!model.lastSort(&order, &col));
    fill(&model, {Phrase("Beta", "", ""), Phrase("Alpha", "", "")});
    model.sortAgain();
    QCOMPARE(column(model, 0), QStringList({"Beta", "Alpha"}));
    QCOMPARE(changed.size(), 0);
}

void tst_PhraseModel::indexOfIgnoresShortcut()
{
    PhraseModel model;
    fill(&model, {Phrase("a", "b", "c", 2), Phrase("a", "b", "d"), Phrase("a", "b", "c")});
    // Rows 0 and 2 are equal once the shortcut is ignored; the first match wins, and the index
    // returned is in column 0.
    QCOMPARE(model.indexOf(Phrase("a", "b", "c", -1)), model.index(0, 0));
    QCOMPARE(model.indexOf(Phrase("a", "b", "d", 4)), model.index(1, 0));
    QVERIFY(!model.indexOf(Phrase("a", "b", "e")).isValid());
}

void tst_PhraseModel::addAndRemove()
{
    PhraseModel model;
    fill(&model, {Phrase("0", "", ""), Phrase("1", "", ""), Phrase("2", "", ""),
                  Phrase("3", "", "")});
    QSignalSpy inserted(&model, &PhraseModel::rowsInserted);
    QSignalSpy removed(&model, &PhraseModel::rowsRemoved);

    const QModelIndex added = model.addPhrase(Phrase("4", "", "", 1));
    QCOMPARE(added, model.index(4, 0));
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(inserted.size(), 1);
    // The signal carries parent, first row and last row, so argument 1 is the first row. Taking
    // the entry out of the spy also sets its count back to zero for the next check.
    QCOMPARE(inserted.takeFirst().at(1).toInt(), 4);
    QCOMPARE(model.phrase(model.index(4, 2)).shortcut, 1);

    // The index points into column 1: a cell in whichever column stands for its whole row.
    model.removePhrase(model.index(1, 1));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.takeFirst().at(1).toInt(), 1);
    QCOMPARE(column(model, 0), QStringList({"0", "2", "3", "4"}));

    model.removePhrase(QModelIndex());
    QCOMPARE(removed.size(), 0);
    QCOMPARE(model.rowCount(), 4);
}

void tst_PhraseModel::removePhrasesResetsOnlyWhenFilled()
{
    PhraseModel model;
    QSignalSpy reset(&model, &PhraseModel::modelReset);
    model.removePhrases();
    // An empty model has nothing to drop, so views are not bothered with a reset.
    QCOMPARE(reset.size(), 0);
    fill(&model, {Phrase("a", "", "")});
    model.removePhrases();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void tst_PhraseModel::setPhraseReplacesRow()
{
    PhraseModel model;
    fill(&model, {Phrase("a", "b", "c"), Phrase("d", "e", "f")});
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    // Given a cell in column 1, the model replaces the whole phrase, shortcut included, and
    // reports columns 0 to 2 of that row as changed.
    model.setPhrase(model.index(1, 1), Phrase("x", "y", "z", 3));
    QCOMPARE(changed.size(), 1);
    const QList<QVariant> args = changed.takeFirst();
    QCOMPARE(args.at(0).toModelIndex(), model.index(1, 0));
    QCOMPARE(args.at(1).toModelIndex(), model.index(1, 2));
    const Phrase p = model.phrase(model.index(1, 0));
    QCOMPARE(QStringList({p.source, p.target, p.definition}), QStringList({"x", "y", "z"}));
    QCOMPARE(p.shortcut, 3);
}

// An empty selection hands the model an invalid index; another model's index names no
// row of this one.
void tst_PhraseModel::indexNamingNoRowIsHarmless_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::newRow("invalid") << false;
    QTest::newRow("other model's row") << true;
}

void tst_PhraseModel::indexNamingNoRowIsHarmless()
{
    QFETCH(bool, foreign);
    PhraseModel model;
    PhraseModel other;
    fill(&model, {Phrase("a", "b", "c", 1)});
    fill(&other, {Phrase("a", "b", "c"), Phrase("d", "e", "f")});
    // Row 1 exists in other, while model has row 0 alone.
    const QModelIndex index = foreign ? other.index(1, 0) : QModelIndex();

    // Asking for a row that does not exist yields an empty phrase with shortcut -1, the same value
    // that marks a phrase without a shortcut.
    const Phrase empty = model.phrase(index);
    QCOMPARE(QStringList({empty.source, empty.target, empty.definition}),
             QStringList({"", "", ""}));
    QCOMPARE(empty.shortcut, -1);

    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    QSignalSpy removed(&model, &PhraseModel::rowsRemoved);
    // Both calls must do nothing and stay silent, so a caller can pass on the current index
    // without checking it first.
    model.setPhrase(index, Phrase("x", "y", "z"));
    model.removePhrase(index);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(column(model, 0), QStringList{"a"});
}

QTEST_GUILESS_MAIN(tst_PhraseModel)
#include "tst_phrasemodel.moc"
