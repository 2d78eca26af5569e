/*
 * Drives a PhraseModel through its public calls and checks the rows, returned indexes and signals
 * that come out. The tests build their own models, so the default locale set at the start is the
 * one thing they share. fill() puts phrases in without ordering them; sort() then orders the list
 * and is remembered, sortAgain() repeats it for the whole list, and sortAgain() with an index
 * moves one changed row to its place and returns where it went. The helpers rows(), sortKeys() and
 * column() turn a model into string lists, so that whole lists can be compared at once.
 */
#include "data/phrasemodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <algorithm>

// Qt Test runs the private slots in the order they are declared, after initTestCase(). A slot
// whose name ends in _data is not a test itself: it fills the table for the slot of the same name,
// which then runs once per row.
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
    void sortOfAnEmptyListSortsWhatIsAddedLater();
    void movingOneChangedPhraseEqualsAFullSort_data();
    void movingOneChangedPhraseEqualsAFullSort();
    void anyMixOfChangesEndsInTheOrderOfAFullSort();
    void indexOfIgnoresShortcut();
    void addAndRemove();
    void removePhrasesResetsOnlyWhenFilled();
    void setPhraseReplacesRow();
    void indexNamingNoRowIsHarmless_data();
    void indexNamingNoRowIsHarmless();
};

using PhraseList = QList<Phrase>;

namespace {

// Appends one phrase after another, so the model announces an insertion for each. The order given
// is the order in the model, even if a sort came before; tests use this to get a list that is
// partly out of order. A spy meant to watch a later call has to be created after this one.
void fill(PhraseModel *model, const PhraseList &phrases)
{
    for (const Phrase &p : phrases)
        model->addPhrase(p);
}

// Each row as "source=target=definition", with "#n" for a shortcut n.
QStringList rows(const PhraseModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Phrase p = model.phrase(model.index(row, 0));
        // The shortcut goes into the text so that a lost or swapped one shows as a difference. A
        // phrase with source "g0", no target, definition "echo" and shortcut 0 gives "g0==echo#0";
        // with shortcut -1 the "#0" is missing.
        texts.append(p.source + '=' + p.target + '=' + p.definition
                     + (p.shortcut == -1 ? QString() : '#' + QString::number(p.shortcut)));
    }
    return texts;
}

// What a sort by the column compares of each row, in row order: two orders that differ
// only among equal phrases give the same list.
QStringList sortKeys(const PhraseModel &model, int col)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Phrase p = model.phrase(model.index(row, 0));
        // These keys are compared for equality, not for order. In columns 0 and 1 "O&pen" and
        // "Open" both give "Open", as '&' does not count there. In column 2 the prefix keeps a
        // guess and a phrase with the same definition apart, because they belong to different
        // groups of the sort.
        QString key = col == 0 ? p.source : col == 1 ? p.target : p.definition;
        if (col != 2)
            key.remove('&');
        else
            key.prepend(p.shortcut == -1 ? "phrase:" : "guess:");
        keys.append(key);
    }
    return keys;
}

// Reads through data(), so it returns what a view would show, with the white space of source and
// target simplified. Use rows() or phrase() where the stored text matters.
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
    // Sort orders depend on the locale. Fixing the default one keeps the expected orders from
    // changing with the settings of the machine that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_PhraseModel::passesModelTester()
{
    PhraseModel model;
    // The tester is the check here, as the test compares nothing itself. It listens to the model's
    // signals and verifies the model's consistency around them, so it must be attached before the
    // first change. In QtTest mode a violation fails the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(&model, {Phrase("b", "2", "x"), Phrase("a", "1", QString(), 0), Phrase("c", "3", "y")});
    model.sort(0, Qt::AscendingOrder);
    // The sorted list is a, b, c; putting "d" in row 1 makes it a, d, c, so the sortAgain() below
    // has real work to do.
    model.setPhrase(model.index(1, 0), Phrase("d", "4", "z"));
    model.sortAgain();
    model.sort(2, Qt::DescendingOrder);
    model.removePhrase(model.index(0, 0));
    // Two rows are left at this point, so row 7 does not exist and the call must change nothing.
    model.removePhrase(model.index(7, 0));
    model.removePhrases();
    // The second call meets an empty model, and the phrase added after it shows that the model
    // still takes rows following a reset.
    model.removePhrases();
    model.addPhrase(Phrase("e", "5", QString()));
}

void tst_PhraseModel::display_data()
{
    QTest::addColumn<Phrase>("phrase");
    // Holds the texts expected in columns 0, 1 and 2, in that order.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("source and target simplified, definition as it is")
        << Phrase(" Open\n  file ", "\tDatei\n\u00f6ffnen ", "two\nlines ")
        << QStringList{"Open file", QStringLiteral("Datei \u00f6ffnen"), "two\nlines "};
    // The definition merely contains a text that looks like a shortcut. The phrase's real
    // shortcut, 0, must add nothing to any column.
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
    // Roles other than display, a column or row past the end and the invalid index must give an
    // invalid QVariant, not an empty string.
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(0, 3)).isValid());
    QVERIFY(!model.data(model.index(1, 0)).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    // In a table no cell has children, so the row count below a valid index has to be 0; otherwise
    // a view could take the list for a tree.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                 | Qt::ItemNeverHasChildren);
}

void tst_PhraseModel::header_data()
{
    QTest::addColumn<int>("section");
    // Enums travel as int in these tables. QFETCH wants the exact type the column was declared
    // with, hence the int() casts here and the cast back in header().
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("header");
    QTest::newRow("0") << 0 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Source phrase"));
    QTest::newRow("1") << 1 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Translation"));
    QTest::newRow("2") << 2 << int(Qt::Horizontal) << int(Qt::DisplayRole)
                       << QVariant(QStringLiteral("Definition"));
    // Section 3 is one past the last column. Like the vertical header and the tool tip role, it
    // has no header, which an invalid QVariant stands for.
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

    // The sources and the targets give different orders, so sorting by the wrong column is
    // noticed. By source the list is Ant, Bear, Zebra; by target it is kiwi, lime, mango, that is
    // Bear, Ant, Zebra.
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

    // By text alone "echo" and "golf" would come after "alpha" and "delta". That g0 and g1 still
    // lead the ascending order shows that having a shortcut outranks the definition. p3 has the
    // shortcut -1, so it counts as a phrase, and its empty definition puts it first among the
    // phrases.
    const PhraseList withGuesses{Phrase("p1", "", "delta"), Phrase("g1", "", "golf", 1),
                                 Phrase("p2", "", "alpha"), Phrase("g0", "", "echo", 0),
                                 Phrase("p3", "", "", -1)};
    QTest::newRow("definition ascending, shortcuts first")
        << withGuesses << 2 << int(Qt::AscendingOrder)
        << QStringList{"g0", "g1", "p3", "p2", "p1"};
    // Descending turns the whole order round, the two groups included, so the guesses end up at
    // the bottom.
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
    const QStringList words{"apple", "Apple", "&apple", "Äpfel", "apfel", "zebra", "Zoo", "z&oo",
                            "(new)", "new", "", " ", "éclair", "eclair", "Eclair", "1st", "_x"};
    PhraseModel model;
    // Runs over the 17 words three times, giving 51 phrases. The factors 7 and 5 share no divisor
    // with 17, so target and definition also go through the whole list, but out of step with the
    // source. Every fourth phrase is a guess: i = 0 gives "apple", "Äpfel", "Apple" and shortcut
    // 0, while i = 12 gets shortcut 12 % 9 = 3.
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

void tst_PhraseModel::sortAnnouncesDataChangeOnly()
{
    PhraseModel model;
    fill(&model, {Phrase("b", "", ""), Phrase("a", "", "")});
    // The spies are created after fill(), so what they count comes from the sort alone.
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    QSignalSpy reset(&model, &PhraseModel::modelReset);
    QSignalSpy layout(&model, &PhraseModel::layoutChanged);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(changed.size(), 1);
    const QList<QVariant> args = changed.takeFirst();
    QCOMPARE(args.at(0).toModelIndex(), model.index(0, 0));
    // One signal covers the whole table, from the first cell to the last column of the last row.
    // Without a layout change or a reset, views and persistent indexes keep their row numbers, and
    // these may now show other phrases. Code that has to follow a phrase through a sort must find
    // its row anew.
    QCOMPARE(args.at(1).toModelIndex(), model.index(1, 2));
    QCOMPARE(reset.size(), 0);
    QCOMPARE(layout.size(), 0);
}

void tst_PhraseModel::sortAgainRepeatsLastSort()
{
    PhraseModel model;
    Qt::SortOrder order = Qt::AscendingOrder;
    // An arbitrary start value: before the first sort, lastSort() must return false and leave the
    // caller's variable as it was.
    int col = 7;
    QVERIFY(!model.lastSort(&order, &col));
    QCOMPARE(col, 7);

    fill(&model, {Phrase("Beta", "", ""), Phrase("Alpha", "", "")});
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    // With no sort to repeat, the call must neither reorder the rows nor announce a change.
    model.sortAgain();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(column(model, 0), QStringList({"Beta", "Alpha"}));

    model.sort(0, Qt::DescendingOrder);
    // Emptying the model must not forget the column and direction. The new phrases Alpha, Gamma,
    // Beta are therefore sorted descending by the call below, although sort() is not called for
    // them.
    model.removePhrases();
    fill(&model, {Phrase("Alpha", "", ""), Phrase("Gamma", "", ""), Phrase("Beta", "", "")});
    model.sortAgain();
    QCOMPARE(column(model, 0), QStringList({"Gamma", "Beta", "Alpha"}));
    QVERIFY(model.lastSort(&order, &col));
    QCOMPARE(order, Qt::DescendingOrder);
    QCOMPARE(col, 0);
}

void tst_PhraseModel::sortOfAnEmptyListSortsWhatIsAddedLater()
{
    PhraseModel model;
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    model.sort(0, Qt::DescendingOrder);
    // There are no rows to announce, yet the sort is still remembered, as lastSort() shows next.
    QCOMPARE(changed.size(), 0);
    // Both variables start with values other than the expected ones, so a match proves that
    // lastSort() has written them.
    Qt::SortOrder order = Qt::AscendingOrder;
    int col = -1;
    QVERIFY(model.lastSort(&order, &col));
    QCOMPARE(order, Qt::DescendingOrder);
    QCOMPARE(col, 0);

    fill(&model, {Phrase("Beta", "", ""), Phrase("Alpha", "", ""), Phrase("Gamma", "", "")});
    model.sortAgain();
    QCOMPARE(column(model, 0), QStringList({"Gamma", "Beta", "Alpha"}));
    // addPhrase() returns the index of the new last row, 3, and sortAgain() moves that row up
    // between Gamma and Beta. The index passed in names a different phrase afterwards; the
    // returned one, row 1, follows Delta.
    const QModelIndex moved = model.sortAgain(model.addPhrase(Phrase("Delta", "", "")));
    QCOMPARE(moved, model.index(1, 0));
    QCOMPARE(column(model, 0), QStringList({"Gamma", "Delta", "Beta", "Alpha"}));
}

// A sorted list, perhaps with phrases appended after the sort, of which one row changes
// and is moved to its place: the order must be the one a full sort gives, the moved
// phrase first among those that sort equal to it (a full sort leaves their order open).
void tst_PhraseModel::movingOneChangedPhraseEqualsAFullSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<PhraseList>("phrases");  // sorted by the column and order
    QTest::addColumn<PhraseList>("appended"); // after the sort, unsorted
    // Counts through the sorted phrases and then the appended ones. With four sorted phrases, 4 is
    // the first appended one.
    QTest::addColumn<int>("row");
    QTest::addColumn<Phrase>("changed");
    // The row after the move, counted in the finished list. A phrase moved to the end of four thus
    // lands in row 3, not 4.
    QTest::addColumn<int>("expectedRow");

    const int asc = Qt::AscendingOrder;
    const int desc = Qt::DescendingOrder;
    const PhraseList letters{Phrase("Bear", "b", ""), Phrase("Cat", "c", ""),
                             Phrase("Dog", "d", ""), Phrase("Eel", "e", "")};
    QTest::newRow("to the front") << 0 << asc << letters << PhraseList() << 3
                                  << Phrase("Ant", "e", "") << 0;
    QTest::newRow("to the end") << 0 << asc << letters << PhraseList() << 0
                                << Phrase("Zebra", "b", "") << 3;
    // "Doe" falls between "Bear" and "Dog", so the changed phrase belongs in the row it already
    // has.
    QTest::newRow("one row down") << 0 << asc << letters << PhraseList() << 1
                                  << Phrase("Doe", "c", "") << 1;
    QTest::newRow("in place, only the target changed")
        << 0 << asc << letters << PhraseList() << 2 << Phrase("Dog", "dd", "") << 2;
    QTest::newRow("descending, to the front")
        << 0 << desc
        << PhraseList{Phrase("Eel", "", ""), Phrase("Dog", "", ""), Phrase("Bear", "", "")}
        << PhraseList() << 2 << Phrase("Fox", "", "") << 0;
    QTest::newRow("the only phrase") << 0 << asc << PhraseList{Phrase("One", "", "")}
                                     << PhraseList() << 0 << Phrase("Two", "", "") << 0;

    // '&' does not count, so "&Open" and "Open" sort equal.
    const PhraseList opens{Phrase("Apple", "", ""), Phrase("&Open", "1", ""),
                           Phrase("Open", "2", ""), Phrase("Op&en", "3", ""),
                           Phrase("Zoo", "", "")};
    // Taking Zoo out leaves Apple and three phrases that read "Open" without '&'. The new "O&pen"
    // equals those three and goes in front of them, to row 1.
    QTest::newRow("'&' ignored, first among equals")
        << 0 << asc << opens << PhraseList() << 4 << Phrase("O&pen", "4", "") << 1;
    QTest::newRow("last of equals becomes first")
        << 0 << asc << opens << PhraseList() << 3 << Phrase("Open", "3!", "") << 1;
    // "Opener" sorts behind the two remaining equals. Without the changed row the list is Apple,
    // Open, Op&en, Zoo, so the place before Zoo is row 3.
    QTest::newRow("out of the equals")
        << 0 << asc << opens << PhraseList() << 1 << Phrase("&Opener", "1", "") << 3;
    // The moved phrase goes in front of its equals in descending order too: "O&pen" lands before
    // "&Open", in row 0.
    QTest::newRow("descending, '&' ignored")
        << 0 << desc
        << PhraseList{Phrase("Zoo", "", ""), Phrase("&Open", "", ""), Phrase("Apple", "", "")}
        << PhraseList() << 0 << Phrase("O&pen", "z", "") << 0;
    // The three phrases end up alike, so the row contents cannot tell which one moved; the
    // returned index is what pins down row 0.
    QTest::newRow("identical phrases")
        << 0 << asc
        << PhraseList{Phrase("Other", "x", ""), Phrase("Same", "t", "d"), Phrase("Same", "t", "d")}
        << PhraseList() << 0 << Phrase("Same", "t", "d") << 0;
    QTest::newRow("by target, '&' ignored")
        << 1 << asc
        << PhraseList{Phrase("x", "&apple", ""), Phrase("y", "kiwi", ""), Phrase("z", "lime", "")}
        << PhraseList() << 0 << Phrase("x", "l&ime", "") << 1;

    const PhraseList guesses{Phrase("g0", "", "echo", 0), Phrase("g1", "", "golf", 1),
                             Phrase("p1", "", "alpha"), Phrase("p2", "", "delta")};
    // Among guesses the definition decides, not the shortcut number: "delta" with shortcut 2 goes
    // before "echo" with 0 and "golf" with 1.
    QTest::newRow("by definition, a phrase becomes a guess")
        << 2 << asc << guesses << PhraseList() << 3 << Phrase("p2", "", "delta", 2) << 0;
    QTest::newRow("by definition, a guess becomes a phrase")
        << 2 << asc << guesses << PhraseList() << 0 << Phrase("g0", "", "echo") << 3;
    // p2 joins the guesses at the bottom, behind p1. Within them "zulu" comes before "golf"
    // because the order is descending, which gives row 1.
    QTest::newRow("by definition descending, guesses last")
        << 2 << desc
        << PhraseList{Phrase("p2", "", "delta"), Phrase("p1", "", "alpha"),
                      Phrase("g1", "", "golf", 1)}
        << PhraseList() << 0 << Phrase("p2", "", "zulu", 3) << 1;

    // Appended phrases are not yet in order: the moved one must not be placed among them.
    QTest::newRow("the appended phrase changes")
        << 0 << asc << letters << PhraseList{Phrase("(New)", "", "")} << 4
        << Phrase("Cow", "", "") << 2;
    // Aardvark still waits at the end when Cat becomes Fox, so moving Fox alone would leave the
    // list unsorted. The full order is Aardvark, Bear, Dog, Eel, Fox, with Fox in row 4.
    QTest::newRow("another phrase changes while one appended is out of place")
        << 0 << asc << letters << PhraseList{Phrase("Aardvark", "", "")} << 1
        << Phrase("Fox", "c", "") << 4;
    // Yak becomes Gnu while Ape is still out of place. Everything has to be sorted, and with Ape
    // in front Gnu ends up in row 5.
    QTest::newRow("two appended") << 0 << asc << letters
                                  << PhraseList{Phrase("Yak", "", ""), Phrase("Ape", "", "")} << 4
                                  << Phrase("Gnu", "", "") << 5;
}

void tst_PhraseModel::movingOneChangedPhraseEqualsAFullSort()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(PhraseList, phrases);
    QFETCH(PhraseList, appended);
    QFETCH(int, row);
    QFETCH(Phrase, changed);
    QFETCH(int, expectedRow);

    PhraseModel moved;
    PhraseModel sorted;
    // Both models go through the same steps and differ only in the sortAgain() call further down.
    // The phrases come in sorted already, but sort() is still needed: without it there would be no
    // column and direction for sortAgain() to use. Appending has to wait until after it, or the
    // appended phrases would be sorted too.
    for (PhraseModel *model : {&moved, &sorted}) {
        fill(model, phrases);
        model->sort(column, Qt::SortOrder(order));
        fill(model, appended);
        model->setPhrase(model->index(row, 0), changed);
    }
    QAbstractItemModelTester tester(&moved,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Created after setPhrase(), which announces a data change of its own that must not be
    // counted.
    QSignalSpy changes(&moved, &PhraseModel::dataChanged);
    const QModelIndex index = moved.sortAgain(moved.index(row, 0));
    sorted.sortAgain();

    // Compares sort keys instead of rows, because the two models may order equal phrases
    // differently.
    QCOMPARE(sortKeys(moved, column), sortKeys(sorted, column));
    // Sorting the row texts takes the order out of the comparison. What remains checks that the
    // move has neither lost nor doubled a phrase, nor changed a shortcut.
    QStringList movedRows = rows(moved);
    QStringList sortedRows = rows(sorted);
    std::sort(movedRows.begin(), movedRows.end());
    std::sort(sortedRows.begin(), sortedRows.end());
    QCOMPARE(movedRows, sortedRows);
    QCOMPARE(index, moved.index(expectedRow, 0));
    QCOMPARE(moved.phrase(index), changed);
    QCOMPARE(moved.phrase(index).shortcut, changed.shortcut);
    // Only an order broken elsewhere than in the changed row needs the whole list sorted
    // (and announced); otherwise the move is announced alone.
    const bool brokenElsewhere =
        appended.size() > 1 || (appended.size() == 1 && row != phrases.size());
    // phrases.size() is the row of the first appended phrase. With Aardvark appended to four
    // phrases, changing row 1 leaves row 4 out of place, so one signal is expected. If row 4
    // itself changes, nothing else is out of order and the count stays 0.
    QCOMPARE(changes.size(), brokenElsewhere ? 1 : 0);
}

// Adding, removing and changing phrases in any order, some changes left where they are
// for a while: after each change has been moved to its place, the list is sorted.
void tst_PhraseModel::anyMixOfChangesEndsInTheOrderOfAFullSort()
{
    const QStringList words{"apple", "Apple", "&apple", "pear", "p&ear", "zoo", "(New)", "",
                            "kiwi", "fig", "lime", "Mango", "date", "&Nut", "olive"};
    // A fixed seed gives the same steps on the next run, so the step number in a failure message
    // can be reached again. The generator lives outside the loop over the two directions, so the
    // descending pass continues the sequence instead of repeating it.
    QRandomGenerator random(2024);
    const auto anyPhrase = [&] {
        return Phrase(words.at(random.bounded(int(words.size()))),
                      words.at(random.bounded(int(words.size()))), QString());
    };
    for (const int order : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)}) {
        PhraseModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 6; ++i)
            model.addPhrase(anyPhrase());
        model.sort(0, Qt::SortOrder(order));
        for (int step = 0; step < 2000; ++step) {
            const int count = model.rowCount();
            const quint32 action = random.bounded(6);
            // The draw means: 0 adds, 1 removes, 2 changes a phrase and leaves it, and 3 to 5
            // change one and move it. An empty list gets a phrase whatever was drawn, as there is
            // no row to pick.
            if (action == 0 || count == 0) {
                model.addPhrase(anyPhrase());
                continue;
            }
            const QModelIndex index = model.index(random.bounded(count), 0);
            if (action == 1) {
                model.removePhrase(index);
                continue;
            }
            const Phrase changed = anyPhrase();
            model.setPhrase(index, changed);
            // The row may now be out of order. A later sortAgain() for another row has to notice
            // that and still leave the whole list sorted.
            if (action == 2)
                continue;
            // The index still names the changed phrase, because setPhrase() replaces it in place.
            // After this call only the returned index is sure to do so.
            const QModelIndex moved = model.sortAgain(index);
            QCOMPARE(model.phrase(moved), changed);
            for (int row = 1; row < model.rowCount(); ++row) {
                QVERIFY2(!phraseLessThan(model.phrase(model.index(row, 0)),
                                         model.phrase(model.index(row - 1, 0))),
                         qPrintable(QStringLiteral("step %1, row %2").arg(step).arg(row)));
            }
        }
    }
}

void tst_PhraseModel::indexOfIgnoresShortcut()
{
    PhraseModel model;
    // Rows 0 and 2 have the same texts and differ in the shortcut. A search with shortcut -1 must
    // find row 0: if the shortcut counted, the answer would be row 2.
    fill(&model, {Phrase("a", "b", "c", 2), Phrase("a", "b", "d"), Phrase("a", "b", "c")});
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
    // The arguments of rowsInserted and rowsRemoved are parent, first row and last row, so at(1)
    // is the first row. takeFirst() also empties the spy, which lets a later check count from
    // zero.
    QCOMPARE(inserted.takeFirst().at(1).toInt(), 4);
    QCOMPARE(model.phrase(model.index(4, 2)).shortcut, 1);

    // The index is in column 1, but a phrase fills a whole row, so the column plays no part in
    // what is removed.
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
    // Clearing an empty model must not reset it, as a reset makes views drop their selection and
    // current row for nothing.
    model.removePhrases();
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
    // The index names the middle column, yet the signal has to span columns 0 to 2, as the new
    // phrase replaces all three texts.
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
    const QModelIndex index = foreign ? other.index(1, 0) : QModelIndex();

    // Asking for a phrase that is not there gives one with empty texts and shortcut -1, so callers
    // get a usable value and need not test the index first.
    const Phrase empty = model.phrase(index);
    QCOMPARE(QStringList({empty.source, empty.target, empty.definition}),
             QStringList({"", "", ""}));
    QCOMPARE(empty.shortcut, -1);

    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    QSignalSpy removed(&model, &PhraseModel::rowsRemoved);
    // Both calls must pass without a signal and leave row "a" alone.
    model.setPhrase(index, Phrase("x", "y", "z"));
    model.removePhrase(index);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(column(model, 0), QStringList{"a"});
}

// Runs the tests with a QCoreApplication but no GUI. The .moc file included next is needed because
// the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_PhraseModel)
#include "tst_phrasemodel.moc"
