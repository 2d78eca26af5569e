/*
 * Shows contexts as top-level rows with their messages below them, and keeps painting and updates
 * cheap for long lists. The view sets its fixed behaviour once in the constructor, while column
 * sizes wait for setModel(), because the header has no sections before a model is there. The
 * delegate decides row by row whether a name is painted bold.
 */
#include "messagestreeview.h"

#include <QtWidgets/QHeaderView>

#include <algorithm>

void MessagesItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // A row without a parent is a context, and column 1 holds its name; message rows and the other
    // columns keep the normal font.
    const bool contextName = !index.model()->parent(index).isValid() && index.column() == 1;
    if (!contextName) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // The option is const and shared with the caller, so the font is changed in a copy.
    QStyleOptionViewItem bold = option;
    bold.font.setWeight(QFont::Bold);
    QItemDelegate::paint(painter, bold, index);
}

MessagesTreeView::MessagesTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new MessagesItemDelegate(this));
    header()->setSortIndicatorShown(true);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    setSortingEnabled(true);
}

void MessagesTreeView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    // Wide enough for the translated title, but at least 64 pixels: a title 40 wide still gets 64,
    // one 90 wide gets 90.
    header()->resizeSection(0, std::max(64, fontMetrics().horizontalAdvance(tr("Done"))));
    header()->setSectionResizeMode(1, QHeaderView::Interactive);
    header()->setSectionResizeMode(2, QHeaderView::Stretch);
    header()->setSectionsClickable(true);
}

// A revalidation changes the flags of many messages one by one. Rows of a collapsed context
// are not shown, and the base class would walk every shown row looking for each of them.
void MessagesTreeView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    // Context rows have no parent and so pass through. A skipped message row loses nothing, as it
    // is painted from the model's current data once its context is expanded.
    const QModelIndex parent = topLeft.parent();
    if (parent.isValid() && !isExpanded(parent))
        return;
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}
