#pragma once

#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QTreeView>

// Paints the context names bold.
class MessagesItemDelegate : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// The tree of contexts and their messages in the main window.
class MessagesTreeView final : public QTreeView
{
    Q_OBJECT

public:
    explicit MessagesTreeView(QWidget *parent = nullptr);

    // Applies the column rules again for every model.
    void setModel(QAbstractItemModel *model) override;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
};
