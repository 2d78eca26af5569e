/*
 * Keeps a list of phrases as a flat table and tells attached views of each change by row, reset or
 * data signals. Sorting reorders the list itself, so a row number holds only until the next sort
 * or removal. A sort leaves its column and order in two places: m_sort, from which sortAgain
 * repeats it, and two file-wide variables, from which phraseLessThan compares. Methods that look
 * up a phrase by index check it with namesRow first.
 */
#include "phrasemodel.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <vector>

namespace {

// Read by phraseLessThan, which std::sort cannot hand the model.
int phraseSortColumn = 1;
// Shared by all models: phraseLessThan follows whichever of them sorted last.
Qt::SortOrder phraseSortOrder = Qt::AscendingOrder;

// Lets "&Open" and "Open" sort as equals; a doubled "&&" is dropped as well.
QString withoutAccelerators(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('&'));
    return result;
}

// A phrase's place in a sort, computed once per sort: the same order as phraseLessThan
// at a fraction of its cost, which matters when every keystroke re-sorts a large book.
struct PhraseSortKey
{
    int group; // guesses before phrases, by definition only
    QCollatorSortKey text;
    // Carried along so that sorted keys can be written straight back over the list.
    Phrase phrase;
};

// Columns 0 and 1 give each phrase group 0, which leaves the text to decide. By definition, a
// phrase with shortcut 3 gets group 0 and one with -1 gets group 1, whatever their texts.
PhraseSortKey phraseSortKey(const Phrase &phrase, int column, const QCollator &collator)
{
    switch (column) {
    case 0:
        return {0, collator.sortKey(withoutAccelerators(phrase.source)), phrase};
    case 1:
        return {0, collator.sortKey(withoutAccelerators(phrase.target)), phrase};
    default:
        return {phrase.shortcut != -1 ? 0 : 1, collator.sortKey(phrase.definition), phrase};
    }
}

int compareKeys(const PhraseSortKey &a, const PhraseSortKey &b)
{
    if (a.group != b.group)
        return a.group < b.group ? -1 : 1;
    return a.text.compare(b.text);
}

} // namespace

bool phraseLessThan(const Phrase &a, const Phrase &b)
{
    int cmp = 0;
    switch (phraseSortColumn) {
    case 0:
        cmp = QString::localeAwareCompare(withoutAccelerators(a.source),
                                          withoutAccelerators(b.source));
        break;
    case 1:
        cmp = QString::localeAwareCompare(withoutAccelerators(a.target),
                                          withoutAccelerators(b.target));
        break;
    case 2: {
        // Guesses (phrases with a shortcut) form their own group.
        const bool aShortcut = a.shortcut != -1;
        const bool bShortcut = b.shortcut != -1;
        if (aShortcut != bShortcut)
            cmp = aShortcut ? -1 : 1;
        else
            cmp = QString::localeAwareCompare(a.definition, b.definition);
        break;
    }
    default:
        return false;
    }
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
        // Line breaks and runs of spaces become single spaces for display only; phrase() returns
        // the text as stored.
        return p.source.simplified();
    case 1:
        return p.target.simplified();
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

void PhraseModel::sort(int column, Qt::SortOrder order)
{
    // An empty list does not record the request, so sortAgain keeps to the earlier one.
    if (plist.isEmpty())
        return;
    m_sort.set(column, order);
    phraseSortColumn = column;
    phraseSortOrder = order;
    // A column outside 0 to 2 leaves the rows in place, though it is recorded and announced like
    // the others.
    if (column >= 0 && column <= 2) {
        const QCollator collator;
        std::vector<PhraseSortKey> keys;
        keys.reserve(size_t(plist.size()));
        for (const Phrase &phrase : std::as_const(plist))
            keys.push_back(phraseSortKey(phrase, column, collator));
        std::sort(keys.begin(), keys.end(), [order](const auto &a, const auto &b) {
            const int cmp = compareKeys(a, b);
            // Descending turns the whole comparison round, groups included, so guesses then come
            // last. Equal keys give false in both orders, as std::sort requires.
            return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        });
        for (size_t i = 0; i < keys.size(); ++i)
            plist[qsizetype(i)] = keys[i].phrase;
    }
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
    // The phrase goes to the end whatever the last sort was; sortAgain moves it into place.
    beginInsertRows(QModelIndex(), row, row);
    plist.append(phrase);
    endInsertRows();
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
}

void PhraseModel::setPhrase(const QModelIndex &index, const Phrase &phrase)
{
    if (!namesRow(index))
        return;
    const int row = index.row();
    plist[row] = phrase;
    // The parameter hides the method index(), hence this->.
    emit dataChanged(this->index(row, 0), this->index(row, 2));
}

void PhraseModel::removePhrases()
{
    if (plist.isEmpty())
        return;
    beginResetModel();
    plist.clear();
    endResetModel();
}

void PhraseModel::sortAgain()
{
    if (m_sort.column != -1)
        sort(m_sort.column, m_sort.order);
}

bool PhraseModel::namesRow(const QModelIndex &index) const
{
    // The model check refuses indexes of a proxy or another model; the row check refuses those
    // left over from a longer list.
    return index.isValid() && index.model() == this && index.row() >= 0
        && index.row() < plist.size();
}
