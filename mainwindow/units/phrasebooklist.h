#pragma once

#include "phraseindex.h"

#include "data/phrase.h"
#include "data/phrasebook.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QAction;
class QObject;

// The menu entries through which one open book is closed, edited and printed.
struct PhraseBookEntries
{
    QAction *close = nullptr; // not owned: the submenus own their entries
    QAction *edit = nullptr;
    QAction *print = nullptr;
};

// The open phrase books, in the order they were opened, each reachable by any of its
// three menu entries; and the index built from them.
class PhraseBookList
{
public:
    bool isEmpty() const { return m_order.isEmpty(); }
    int count() const { return int(m_order.size()); }

    // Whether a book of exactly this file name (as the dialog gave it) is open.
    bool isPhraseBookOpen(const QString &fileName) const;
    // The first open book of this file name; an empty book when none is.
    PhraseBook findPhraseBook(const QString &fileName) const;

    // The open books in opening order: for the index, for batch translation.
    QList<PhraseBook> books() const;
    const QList<PhraseBookEntries> &entries() const { return m_order; }
    // The book behind one of its Close, Edit or Print entries; an empty book for others.
    PhraseBook book(QAction *entry) const;
    bool contains(QAction *entry) const { return entriesOf(entry) >= 0; }

    // Opens a book read before under its three entries, as the last one.
    void add(const PhraseBook &book, const PhraseBookEntries &entries);
    // Opens a book read before under three new entries owned by owner, named after the
    // book, which the caller puts in its Close, Edit and Print menus.
    PhraseBookEntries open(const PhraseBook &book, QObject *owner);
    // Replaces the book behind entry (an edited book) under all three of its entries.
    bool replace(QAction *entry, const PhraseBook &book);
    // Closes the book behind entry; returns its entries (all null when entry is none),
    // which the caller takes out of the menus.
    PhraseBookEntries remove(QAction *entry);

    // Rebuilds the index from scratch from the open books; the caller revalidates.
    void rebuildPhraseIndex() { m_phraseIndex.rebuild(books()); }
    const PhraseIndex &phraseIndex() const { return m_phraseIndex; }
    QList<Phrase> suggestPhrases(const QString &sourceText) const
    {
        return m_phraseIndex.suggestions(sourceText);
    }

    // ".qph" is appended only when the name holds no '.' at all, folders included.
    static QString withPhraseBookSuffix(const QString &fileName);
    // Applies the suffix rule to fileName, then writes book there; why it failed goes to
    // error, when given.
    static bool createPhraseBook(QString &fileName, const PhraseBook &book,
                                 QString *error = nullptr);

private:
    int entriesOf(QAction *entry) const;

    // The same book by each of its entries; m_order gives the books their order.
    QMap<QAction *, PhraseBook> closePhraseBookMap;
    QMap<QAction *, PhraseBook> editPhraseBookMap;
    QMap<QAction *, PhraseBook> printPhraseBookMap;
    QList<PhraseBookEntries> m_order;
    PhraseIndex m_phraseIndex;
};
