#pragma once

#include <QtWidgets/QDialog>

// The non-modal statistics dialog of the main window.
class Statistics final : public QDialog
{
    Q_OBJECT

public:
    explicit Statistics(QWidget *parent = nullptr);
};
