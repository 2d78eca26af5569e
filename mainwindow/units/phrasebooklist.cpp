/*
 * Keeps a copy of each open book in three maps, one per kind of menu entry, while m_order holds
 * the entry triples in opening order. Lookups by file name walk m_order and read the book through
 * its close entry; lookups by action go to the maps. Adding, replacing and removing change all
 * three maps together, so that each entry of a book yields the same content. None of them touches
 * the phrase index, which stays as it was until rebuildPhraseIndex runs.
 */
#include "phrasebooklist.h"
#include "windowtexts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>

bool PhraseBookList::isPhraseBookOpen(const QString &fileName) const
{
    for (const PhraseBookEntries &entries : m_order) {
        if (closePhraseBookMap.value(entries.close).fileName == fileName)
            return true;
    }
    return false;
}

PhraseBook PhraseBookList::findPhraseBook(const QString &fileName) const
{
    for (const PhraseBookEntries &entries : m_order) {
        const PhraseBook book = closePhraseBookMap.value(entries.close);
        if (book.fileName == fileName)
            return book;
    }
    return PhraseBook();
}

QList<PhraseBook> PhraseBookList::books() const
{
    QList<PhraseBook> result;
    result.reserve(m_order.size());
    for (const PhraseBookEntries &entries : m_order)
        result.append(closePhraseBookMap.value(entries.close));
    return result;
}

PhraseBook PhraseBookList::book(QAction *entry) const
{
    for (const QMap<QAction *, PhraseBook> *map :
         {&closePhraseBookMap, &editPhraseBookMap, &printPhraseBookMap}) {
        const auto found = map->constFind(entry);
        if (found != map->cend())
            return *found;
    }
    return PhraseBook();
}

void PhraseBookList::add(const PhraseBook &book, const PhraseBookEntries &entries)
{
    closePhraseBookMap.insert(entries.close, book);
    editPhraseBookMap.insert(entries.edit, book);
    printPhraseBookMap.insert(entries.print, book);
    m_order.append(entries);
}

PhraseBookEntries PhraseBookList::open(const PhraseBook &book, QObject *owner)
{
    const auto entry = [&](const char *whatsThis) {
        auto *action = new QAction(menuEntryText(book.displayName()), owner);
        action->setWhatsThis(QCoreApplication::translate("TrWindow", whatsThis));
        return action;
    };
    const PhraseBookEntries entries{
        entry("Close this phrase book."),
        entry("Allow you to add, modify, or delete phrases of this phrase book."),
        entry("Print the entries of the phrase book.")};
    add(book, entries);
    return entries;
}

bool PhraseBookList::replace(QAction *entry, const PhraseBook &book)
{
    // Looked up first because inserting under an unknown action would leave a book in the maps
    // that m_order does not list.
    const int found = entriesOf(entry);
    if (found < 0)
        return false;
    const PhraseBookEntries &entries = m_order.at(found);
    closePhraseBookMap.insert(entries.close, book);
    editPhraseBookMap.insert(entries.edit, book);
    printPhraseBookMap.insert(entries.print, book);
    return true;
}

PhraseBookEntries PhraseBookList::remove(QAction *entry)
{
    const int found = entriesOf(entry);
    if (found < 0)
        return PhraseBookEntries();
    // Copied out of the list, since its pointers are still needed as keys for the three maps. The
    // actions themselves are not deleted here.
    const PhraseBookEntries entries = m_order.takeAt(found);
    closePhraseBookMap.remove(entries.close);
    editPhraseBookMap.remove(entries.edit);
    printPhraseBookMap.remove(entries.print);
    return entries;
}

int PhraseBookList::entriesOf(QAction *entry) const
{
    if (!entry)
        return -1;
    for (int i = 0; i < m_order.size(); ++i) {
        const PhraseBookEntries &entries = m_order.at(i);
        if (entries.close == entry || entries.edit == entry || entries.print == entry)
            return i;
    }
    return -1;
}

QString PhraseBookList::withPhraseBookSuffix(const QString &fileName)
{
    // "/my.books/terms" stays as it is because of the folder's dot, while "/books/terms" becomes
    // "/books/terms.qph".
    if (fileName.contains(QLatin1Char('.')))
        return fileName;
    return fileName + QLatin1String(".qph");
}

bool PhraseBookList::createPhraseBook(QString &fileName, const PhraseBook &book, QString *error)
{
    // The caller's string changes before the write, so it holds the suffixed name even when saving
    // fails.
    fileName = withPhraseBookSuffix(fileName);
    return book.save(fileName, error);
}
