/*
 * Shows a list of phrases as a three-column table and tracks how far the list still follows the
 * last sort. sort() records column and order and rewrites the whole list. Adding, changing or
 * removing a phrase moves no other phrase into place and only updates misplacedRow. sortAgain()
 * for one index relies on that: it moves a single row by binary search while the others are in
 * order, and otherwise sorts everything.
 */
#include "phrasemodel.h"
#include "longtext.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <vector>

namespace {

// Read by phraseLessThan, which std::sort cannot hand the model.
int phraseSortColumn = 1;
Qt::SortOrder phraseSortOrder = Qt::AscendingOrder;

// Drops every '&', so "&Open" and "Open" sort as equal.
QString withoutAccelerators(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('&'));
    return result;
}

// Guesses (phrases with a shortcut) form their own group when sorting by definition.
int sortGroup(const Phrase &phrase, int column)
{
    // Group 0 comes first when ascending, so guesses precede phrases without a shortcut; a
    // descending sort reverses the groups too.
    return column == 2 && phrase.shortcut == -1 ? 1 : 0;
}

QString sortText(const Phrase &phrase, int column)
{
    switch (column) {
    case 0:
        return withoutAccelerators(phrase.source);
    case 1:
        return withoutAccelerators(phrase.target);
    default:
        return phrase.definition;
    }
}

// Negative when a sorts before b by column (0 to 2) in ascending order, positive when
// after, 0 when equal; compareTexts orders the texts.
template<typename CompareTexts>
int comparePhrases(const Phrase &a, const Phrase &b, int column, CompareTexts compareTexts)
{
    const int groupA = sortGroup(a, column);
    const int groupB = sortGroup(b, column);
    if (groupA != groupB)
        return groupA - groupB;
    return compareTexts(sortText(a, column), sortText(b, column));
}

// A phrase's place in a sort, computed once per sort: the same order as phraseLessThan
// at a fraction of its cost.
struct PhraseSortKey
{
    int group;
    // Comparable only with keys of the same collator, so one sort makes all its keys from one.
    QCollatorSortKey text;
    Phrase phrase;
};

PhraseSortKey phraseSortKey(const Phrase &phrase, int column, const QCollator &collator)
{
    return {sortGroup(phrase, column), collator.sortKey(sortText(phrase, column)), phrase};
}

int compareKeys(const PhraseSortKey &a, const PhraseSortKey &b)
{
    if (a.group != b.group)
        return a.group < b.group ? -1 : 1;
    return a.text.compare(b.text);
}

} // namespace

// Uses the column and order that sort() stored last, whichever model ran it. Equal phrases give
// false in both orders, as a strict ordering must.
bool phraseLessThan(const Phrase &a, const Phrase &b)
{
    if (phraseSortColumn < 0 || phraseSortColumn > 2)
        return false;
    const int cmp = comparePhrases(a, b, phraseSortColumn, [](const QString &x, const QString &y) {
        return QString::localeAwareCompare(x, y);
    });
    return phraseSortOrder == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
}

PhraseModel::PhraseModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int PhraseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(plist.size());
}

int PhraseModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant PhraseModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !namesRow(index) || index.column() < 0)
        return QVariant();
    const Phrase &p = plist.at(index.row());
    switch (index.column()) {
    case 0:
        return itemText(p.source);
    case 1:
        return itemText(p.target);
    case 2:
        return p.definition;
    default:
        return QVariant();
    }
}

QVariant PhraseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Source phrase");
    case 1:
        return tr("Translation");
    case 2:
        return tr("Definition");
    default:
        return QVariant();
    }
}

// An empty list records the sort too: the phrases added later are sorted by it.
void PhraseModel::sort(int column, Qt::SortOrder order)
{
    m_sort.set(column, order);
    phraseSortColumn = column;
    phraseSortOrder = order;
    // Also set for a column outside 0 to 2: compareInSort() then finds every pair equal, so the
    // list counts as ordered as it stands.
    misplacedRow = InOrder;
    if (plist.isEmpty())
        return;
    if (column >= 0 && column <= 2) {
        const QCollator collator;
        std::vector<PhraseSortKey> keys;
        keys.reserve(size_t(plist.size()));
        for (const Phrase &phrase : std::as_const(plist))
            keys.push_back(phraseSortKey(phrase, column, collator));
        // std::sort is not stable, so phrases that compare equal may swap places.
        std::sort(keys.begin(), keys.end(), [order](const auto &a, const auto &b) {
            const int cmp = compareKeys(a, b);
            return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        });
        for (size_t i = 0; i < keys.size(); ++i)
            plist[qsizetype(i)] = keys[i].phrase;
    }
    // Rows are reported as changed, not moved: an index held across a sort keeps its row number
    // but may name another phrase.
    emit dataChanged(index(0, 0), index(int(plist.size()) - 1, 2));
}

Phrase PhraseModel::phrase(const QModelIndex &index) const
{
    return namesRow(index) ? plist.at(index.row()) : Phrase();
}

QModelIndex PhraseModel::indexOf(const Phrase &phrase) const
{
    const qsizetype row = plist.indexOf(phrase);
    return row < 0 ? QModelIndex() : index(int(row), 0);
}

QModelIndex PhraseModel::addPhrase(const Phrase &phrase)
{
    const int row = int(plist.size());
    beginInsertRows(QModelIndex(), row, row);
    plist.append(phrase);
    endInsertRows();
    // Comparing with the former last row is enough while the rows above are in order. Adding "b"
    // after "a", "c" in an ascending sort sets misplacedRow to 2; one more phrase makes it
    // OutOfOrder, as only one row can be tracked.
    if (misplacedRow == InOrder && row > 0
        && compareInSort(phrase, plist.at(row - 1), QCollator()) < 0)
        misplacedRow = row;
    else if (misplacedRow != InOrder)
        misplacedRow = OutOfOrder;
    return index(row, 0);
}

void PhraseModel::removePhrase(const QModelIndex &index)
{
    if (!namesRow(index))
        return;
    const int row = index.row();
    beginRemoveRows(QModelIndex(), row, row);
    plist.removeAt(row);
    endRemoveRows();
    // Without the misplaced row the rest is in order. Removing row 2 while row 5 is misplaced
    // makes that row 4; InOrder and OutOfOrder are negative and match neither test.
    if (misplacedRow == row)
        misplacedRow = InOrder;
    else if (misplacedRow > row)
        --misplacedRow;
}

void PhraseModel::setPhrase(const QModelIndex &index, const Phrase &phrase)
{
    if (!namesRow(index))
        return;
    const int row = index.row();
    plist[row] = phrase;
    emit dataChanged(this->index(row, 0), this->index(row, 2));
    // Neighbours tell nothing when another row is misplaced or the order is unknown. Changing the
    // misplaced row itself is checked afresh and may restore the order.
    if (misplacedRow != InOrder && misplacedRow != row)
        misplacedRow = OutOfOrder;
    else if (inPlace(row))
        misplacedRow = InOrder;
    else
        misplacedRow = row;
}

void PhraseModel::removePhrases()
{
    if (plist.isEmpty())
        return;
    beginResetModel();
    plist.clear();
    misplacedRow = InOrder;
    endResetModel();
}

void PhraseModel::sortAgain()
{
    if (m_sort.column != -1)
        sort(m_sort.column, m_sort.order);
}

QModelIndex PhraseModel::sortAgain(const QModelIndex &changed)
{
    if (!namesRow(changed) || m_sort.column < 0 || m_sort.column > 2)
        return changed;
    const int row = changed.row();
    if (misplacedRow != InOrder && misplacedRow != row) {
        // A copy, because the full sort overwrites the row. The phrase is then found by value, so
        // among equal phrases the first row is returned.
        const Phrase phrase = plist.at(row);
        sortAgain();
        return indexOf(phrase);
    }

    // The first place, among the other rows, that does not sort before the phrase.
    const Phrase &phrase = plist.at(row);
    const QCollator collator;
    int first = 0;
    int count = int(plist.size()) - 1;
    while (count > 0) {
        const int half = count / 2;
        const int middle = first + half;
        // Positions count the other rows only, so from the changed row on they map to one row
        // further. With "a", "z", "c", "e" and row 1 changed, middle 1 reads row 2 ("c") and
        // middle 2 reads row 3 ("e"); first ends at 3, giving "a", "c", "e", "z".
        if (compareInSort(plist.at(middle < row ? middle : middle + 1), phrase, collator) < 0) {
            first = middle + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    misplacedRow = InOrder;
    if (first != row) {
        // beginMoveRows() wants the row to insert before, counted before the move, so moving row 1
        // down to 3 passes 4, while QList::move() takes the final position 3.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), first > row ? first + 1 : first);
        plist.move(row, first);
        endMoveRows();
    }
    return index(first, 0);
}

// Negative when a sorts before b in the last sort, positive when after, 0 when equal.
int PhraseModel::compareInSort(const Phrase &a, const Phrase &b, const QCollator &collator) const
{
    const int column = m_sort.column;
    if (column < 0 || column > 2)
        return 0;
    const int cmp = comparePhrases(a, b, column, [&collator](const QString &x, const QString &y) {
        return collator.compare(x, y);
    });
    return m_sort.order == Qt::AscendingOrder ? cmp : -cmp;
}

// Whether the row sorts between its neighbours, the other rows being in order.
bool PhraseModel::inPlace(int row) const
{
    const QCollator collator;
    const Phrase &phrase = plist.at(row);
    // Equal neighbours count as in place, though sortAgain() may still move the row to the front
    // of its equals.
    return (row == 0 || compareInSort(plist.at(row - 1), phrase, collator) <= 0)
        && (row + 1 == plist.size() || compareInSort(phrase, plist.at(row + 1), collator) <= 0);
}

bool PhraseModel::namesRow(const QModelIndex &index) const
{
    // An index of another model could carry a row number that means a different phrase here.
    return index.isValid() && index.model() == this && index.row() >= 0
        && index.row() < plist.size();
}
