/*
 * Checks the list of open phrase books: finding a book by file name or by one of its three menu
 * entries, replacing and removing it, suggesting phrases for a source text, and naming and
 * creating book files. A book is added with a close, an edit and a print action, and any of the
 * three serves as a key to it. Suggestions come from a separate index, so the tests call
 * rebuildPhraseIndex() after adding or removing books and before they ask for phrases. Most tests
 * own the actions themselves through Entries; one lets the list create them under a parent object.
 */
#include "common/testfiles.h"
#include "mainwindow/units/phrasebooklist.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <memory>

using PhraseList = QList<Phrase>;

namespace {

PhraseBook bookOf(const QStringList &sources, const QString &fileName = QString())
{
    PhraseBook book;
    book.fileName = fileName;
    // The target is the source in capitals, which lets a test see that a phrase came back whole.
    for (const QString &source : sources)
        book.phrases.append(Phrase(source, source.toUpper(), QString()));
    return book;
}

QStringList sourcesOf(const PhraseList &phrases)
{
    QStringList sources;
    for (const Phrase &phrase : phrases)
        sources << phrase.source;
    return sources;
}

QStringList fileNamesOf(const QList<PhraseBook> &books)
{
    QStringList names;
    for (const PhraseBook &book : books)
        names << book.fileName;
    return names;
}

// Three menu entries for one book, owned by the test.
struct Entries
{
    // The actions belong to this struct. The list gets bare pointers from entries(), so it must
    // not delete them, and they can still be compared after a book is removed.
    Entries()
        : close(std::make_unique<QAction>()), edit(std::make_unique<QAction>()),
          print(std::make_unique<QAction>())
    {
    }
    PhraseBookEntries entries() const { return {close.get(), edit.get(), print.get()}; }

    std::unique_ptr<QAction> close;
    std::unique_ptr<QAction> edit;
    std::unique_ptr<QAction> print;
};

} // namespace

class tst_PhraseBookList : public QObject
{
    Q_OBJECT

private slots:
    void suggestions_data();
    void suggestions();
    void booksAreVisitedInOpeningOrder();
    void openBooksAreFoundByExactFileName();
    void eachEntryReachesItsBook();
    void closingForgetsTheBookUnderAllEntries();
    void editedBookReplacesAllThreeCopies();
    void openedBooksGetEntriesOfTheirOwn();
    void suffixRule_data();
    void suffixRule();
    void createWritesAnEmptyBook();
    void createFailsUnderARegularFile();
};

void tst_PhraseBookList::suggestions_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("phrase inside the source") << QStringList{"Open file"} << "Please open file now"
                                              << QStringList{"Open file"};
    // Both words occur in the source, but the phrase must also appear in it as one piece, and
    // "file open" does not contain "open file".
    QTest::newRow("key word present, phrase not") << QStringList{"Open file"} << "File open"
                                                  << QStringList();
    // The phrase is suggested once for each time its key word is met in the source, so two
    // occurrences of "open" give it twice.
    QTest::newRow("key word twice") << QStringList{"Open it"} << "open it, open it"
                                    << QStringList{"Open it", "Open it"};
    QTest::newRow("not on word boundaries") << QStringList{"Open f"} << "Open file"
                                            << QStringList{"Open f"};
    QTest::newRow("ampersand in the phrase") << QStringList{"&Save"} << "Save all"
                                             << QStringList{"&Save"};
    QTest::newRow("letter case and punctuation") << QStringList{"open FILE..."} << "(Open File)"
                                                 << QStringList{"open FILE..."};
    // Such phrases hold no word that could serve as a key, so they are not found even by a source
    // made of the same characters.
    QTest::newRow("breaks only are never suggested") << QStringList{"...", "()"} << "... ()"
                                                     << QStringList();
    QTest::newRow("an empty source") << QStringList{"Open"} << "" << QStringList();
    // The source is read word by word: "save" gives "Save as", then "open" gives its two phrases
    // in the order of the list.
    QTest::newRow("words of the source, then list order")
        << QStringList{"Open file", "Save as", "Open"} << "Save as, open file"
        << QStringList{"Save as", "Open file", "Open"};
    QTest::newRow("equal phrases kept") << QStringList{"Quit", "Quit"} << "Quit"
                                        << QStringList{"Quit", "Quit"};
}

void tst_PhraseBookList::suggestions()
{
    QFETCH(QStringList, phrases);
    QFETCH(QString, source);
    QFETCH(QStringList, expected);

    PhraseBookList list;
    Entries entries;
    list.add(bookOf(phrases, QStringLiteral("book.qph")), entries.entries());
    // The index is built from the books now in the list, so this comes after add() and before
    // suggestPhrases().
    list.rebuildPhraseIndex();
    const PhraseList suggested = list.suggestPhrases(source);
    QCOMPARE(sourcesOf(suggested), expected);
    for (const Phrase &phrase : suggested)
        QCOMPARE(phrase.target, phrase.source.toUpper()); // the whole phrase, not its simplified form
}

// Two books sharing a key word give their phrases in the order they were opened, even
// when the later book's entries lie lower in memory.
void tst_PhraseBookList::booksAreVisitedInOpeningOrder()
{
    Entries one, other;
    // Picks as first the one whose close action has the higher address. If the books were ordered
    // by pointer, second.qph would come first and the checks below would fail.
    Entries &first = one.close.get() > other.close.get() ? one : other;
    Entries &second = &first == &one ? other : one;

    PhraseBookList list;
    list.add(bookOf({"Open file"}, QStringLiteral("first.qph")), first.entries());
    list.add(bookOf({"Open"}, QStringLiteral("second.qph")), second.entries());
    list.rebuildPhraseIndex();

    QCOMPARE(fileNamesOf(list.books()), (QStringList{"first.qph", "second.qph"}));
    QCOMPARE(list.entries().first().close, first.close.get());
    QCOMPARE(sourcesOf(list.suggestPhrases(QStringLiteral("Open file"))),
             (QStringList{"Open file", "Open"}));
}

void tst_PhraseBookList::openBooksAreFoundByExactFileName()
{
    PhraseBookList list;
    Entries entries;
    QVERIFY(!list.isPhraseBookOpen(QStringLiteral("/books/words.qph")));
    list.add(bookOf({"Open"}, QStringLiteral("/books/words.qph")), entries.entries());

    QVERIFY(list.isPhraseBookOpen(QStringLiteral("/books/words.qph")));
    // Names are compared as plain text: other letter case, an unresolved "..", a bare file name
    // and an empty name do not find the book.
    for (const char *other : {"/books/Words.qph", "/books/../books/words.qph", "words.qph", ""})
        QVERIFY2(!list.isPhraseBookOpen(QLatin1String(other)), other);
    const PhraseBook found = list.findPhraseBook(QStringLiteral("/books/words.qph"));
    QCOMPARE(found.phrases.size(), 1);
    QCOMPARE(found.fileName, QStringLiteral("/books/words.qph"));
    // A name that is not open gives an empty book, so callers can tell by the empty file name.
    const PhraseBook none = list.findPhraseBook(QStringLiteral("/books/Words.qph"));
    QVERIFY(none.phrases.isEmpty());
    QVERIFY(none.fileName.isEmpty());
}

void tst_PhraseBookList::eachEntryReachesItsBook()
{
    PhraseBookList list;
    Entries a, b;
    list.add(bookOf({"One"}, QStringLiteral("a.qph")), a.entries());
    list.add(bookOf({"Two"}, QStringLiteral("b.qph")), b.entries());

    for (QAction *entry : {a.close.get(), a.edit.get(), a.print.get()}) {
        QVERIFY(list.contains(entry));
        QCOMPARE(list.book(entry).fileName, QStringLiteral("a.qph"));
    }
    QCOMPARE(list.book(b.print.get()).fileName, QStringLiteral("b.qph"));
    // An action the list does not know, or a null pointer, gives an empty book instead of a
    // failure.
    QAction stranger;
    QVERIFY(!list.contains(&stranger));
    QVERIFY(list.book(&stranger).fileName.isEmpty());
    QVERIFY(list.book(nullptr).fileName.isEmpty());
}

void tst_PhraseBookList::closingForgetsTheBookUnderAllEntries()
{
    PhraseBookList list;
    Entries a, b, c;
    list.add(bookOf({"Open"}, QStringLiteral("a.qph")), a.entries());
    list.add(bookOf({"Open"}, QStringLiteral("b.qph")), b.entries());
    list.add(bookOf({"Open"}, QStringLiteral("c.qph")), c.entries());
    list.rebuildPhraseIndex();

    QAction stranger;
    // Removing by an unknown action changes nothing and returns three null pointers.
    const PhraseBookEntries none = list.remove(&stranger);
    QVERIFY(!none.close && !none.edit && !none.print);
    QCOMPARE(list.count(), 3);

    // One action is enough to remove the book. The other two are handed back as well, so the
    // caller can take all three out of its menus.
    const PhraseBookEntries removed = list.remove(b.close.get());
    QCOMPARE(removed.close, b.close.get());
    QCOMPARE(removed.edit, b.edit.get());
    QCOMPARE(removed.print, b.print.get());
    QCOMPARE(fileNamesOf(list.books()), (QStringList{"a.qph", "c.qph"}));
    for (QAction *entry : {b.close.get(), b.edit.get(), b.print.get()})
        QVERIFY(!list.contains(entry));
    QVERIFY(!list.isPhraseBookOpen(QStringLiteral("b.qph")));

    // The index is renewed after the removal; "Open" is then found in the two books that are left.
    list.rebuildPhraseIndex();
    QCOMPARE(list.suggestPhrases(QStringLiteral("Open")).size(), 2);
    list.remove(a.close.get());
    list.remove(c.close.get());
    QVERIFY(list.isEmpty());
    // Rebuilding with no books must empty the index, or phrases of closed books would still be
    // suggested.
    list.rebuildPhraseIndex();
    QVERIFY(list.phraseIndex().isEmpty());
    QVERIFY(list.suggestPhrases(QStringLiteral("Open")).isEmpty());
}

void tst_PhraseBookList::editedBookReplacesAllThreeCopies()
{
    PhraseBookList list;
    Entries a, b;
    list.add(bookOf({"Open"}, QStringLiteral("a.qph")), a.entries());
    list.add(bookOf({"Quit"}, QStringLiteral("b.qph")), b.entries());

    // The edit action is the key, but the new book must be seen through the close and print
    // actions as well. The book also keeps its place before b.qph.
    QVERIFY(list.replace(a.edit.get(), bookOf({"Open", "Close"}, QStringLiteral("a.qph"))));
    for (QAction *entry : {a.close.get(), a.edit.get(), a.print.get()})
        QCOMPARE(list.book(entry).phrases.size(), 2);
    QCOMPARE(list.book(b.edit.get()).phrases.size(), 1);
    QCOMPARE(fileNamesOf(list.books()), (QStringList{"a.qph", "b.qph"}));
    QAction stranger;
    QVERIFY(!list.replace(&stranger, PhraseBook()));
}

void tst_PhraseBookList::openedBooksGetEntriesOfTheirOwn()
{
    // Declared before the list, so it is destroyed after it, and the actions, being its children,
    // go with it.
    QObject owner;
    PhraseBookList list;
    const PhraseBook book = bookOf({"Open"}, QStringLiteral("/books/menu.qph"));
    // Here the list makes the three actions itself. Their text is the file name without its
    // folder.
    const PhraseBookEntries entries = list.open(book, &owner);
    for (QAction *entry : {entries.close, entries.edit, entries.print}) {
        QVERIFY(entry);
        QCOMPARE(entry->parent(), &owner);
        QCOMPARE(entry->text(), QStringLiteral("menu.qph"));
        QCOMPARE(list.book(entry).fileName, book.fileName);
    }
    QCOMPARE(entries.close->whatsThis(), QStringLiteral("Close this phrase book."));
    QCOMPARE(entries.edit->whatsThis(),
             QStringLiteral("Allow you to add, modify, or delete phrases of this phrase book."));
    QCOMPARE(entries.print->whatsThis(), QStringLiteral("Print the entries of the phrase book."));
    QCOMPARE(list.count(), 1);

    // The menus show the name as it is, no '&' taken for a mnemonic.
    const PhraseBookEntries named =
        list.open(bookOf({"Salt"}, QStringLiteral("/r&d/salt&pepper.qph")), &owner);
    // Qt shows "&&" in an action's text as a single "&". The "&" in the folder name does not
    // appear, because the folder is left out.
    for (QAction *entry : {named.close, named.edit, named.print})
        QCOMPARE(entry->text(), QStringLiteral("salt&&pepper.qph"));
}

void tst_PhraseBookList::suffixRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain name") << "/books/words" << "/books/words.qph";
    QTest::newRow("name with a dot") << "/books/my.words" << "/books/my.words";
    // The dot is looked for in the whole path, so one in a folder name is enough for the name to
    // be left as it is.
    QTest::newRow("dot in a folder name") << "/my.books/words" << "/my.books/words";
    QTest::newRow("suffix present") << "/books/words.qph" << "/books/words.qph";
    QTest::newRow("other letter case") << "/books/words.QPH" << "/books/words.QPH";
    QTest::newRow("capitals") << "WORDS" << "WORDS.qph";
}

void tst_PhraseBookList::suffixRule()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(PhraseBookList::withPhraseBookSuffix(name), expected);
}

void tst_PhraseBookList::createWritesAnEmptyBook()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Not const, because createPhraseBook() writes the completed name back into it; the file is
    // then read under that name.
    QString name = dir.filePath(QStringLiteral("words"));
    QVERIFY(PhraseBookList::createPhraseBook(name, PhraseBook()));
    QCOMPARE(name, dir.filePath(QStringLiteral("words.qph")));
    QCOMPARE(readTestFile(name), QByteArray("<!DOCTYPE QPH><QPH>\n</QPH>\n"));
}

void tst_PhraseBookList::createFailsUnderARegularFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeTestFile(dir.filePath(QStringLiteral("file")), "x"));
    // "file" is a regular file, so nothing can be created below it. The call fails, but the name
    // has already been given its suffix.
    QString name = dir.filePath(QStringLiteral("file/words"));
    QVERIFY(!PhraseBookList::createPhraseBook(name, PhraseBook()));
    QCOMPARE(name, dir.filePath(QStringLiteral("file/words.qph")));
}

// QAction is part of QtGui, so this test runs with a full application object and not with the
// guiless main used for tests of plain data.
QTEST_MAIN(tst_PhraseBookList)

#include "tst_phrasebooklist.moc"
