#pragma once

#include <QtCore/Qt>

// Column and order of the last sort of a model or of one context's messages.
struct SortState
{
    Qt::SortOrder order = Qt::AscendingOrder;
    int column = -1; // no sort yet

    void set(int sortColumn, Qt::SortOrder sortOrder)
    {
        column = sortColumn;
        order = sortOrder;
    }
    // False, leaving the outputs alone, until the first sort.
    bool get(Qt::SortOrder *sortOrder, int *sortColumn) const
    {
        if (column == -1)
            return false;
        if (sortOrder)
            *sortOrder = order;
        if (sortColumn)
            *sortColumn = column;
        return true;
    }
};
