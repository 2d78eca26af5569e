#pragma once

#include "phrase.h"
#include "sortstate.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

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
    bool lastSort(Qt::SortOrder *order, int *column) const { return m_sort.get(order, column); }

private:
    bool namesRow(const QModelIndex &index) const;

    SortState m_sort;
    QList<Phrase> plist;
};
