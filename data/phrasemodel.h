#pragma once

#include "phrase.h"
#include "sortstate.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

class QCollator;

// Less-than of phrase sorts, by the column and order of the sort under way.
bool phraseLessThan(const Phrase &a, const Phrase &b);

// Source phrase, translation and definition of a list of phrases.
class PhraseModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit PhraseModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // An index that names no row gives an empty phrase (no shortcut).
    Phrase phrase(const QModelIndex &index) const;
    QModelIndex indexOf(const Phrase &phrase) const;
    QModelIndex addPhrase(const Phrase &phrase);
    void removePhrase(const QModelIndex &index);
    // Does nothing for an index that names no row.
    void setPhrase(const QModelIndex &index, const Phrase &phrase);
    void removePhrases();

    void sortAgain();
    // Moves the changed phrase to its place in the last sort, first among the phrases
    // that sort equal to it, and returns its new index. Costs a binary search while the
    // other phrases are in that order, else a sortAgain().
    QModelIndex sortAgain(const QModelIndex &changed);
    bool lastSort(Qt::SortOrder *order, int *column) const { return m_sort.get(order, column); }

private:
    bool namesRow(const QModelIndex &index) const;
    int compareInSort(const Phrase &a, const Phrase &b, const QCollator &collator) const;
    bool inPlace(int row) const;

    // Since the last sort: every row in its order, every row but misplacedRow, or unknown.
    enum { InOrder = -1, OutOfOrder = -2 };

    SortState m_sort;
    QList<Phrase> plist;
    int misplacedRow = OutOfOrder;
};
