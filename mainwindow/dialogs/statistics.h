#pragma once

#include "ui_statistics.h"

#include <QtWidgets/QDialog>

// The non-modal statistics dialog of the main window: words and characters of the
// source texts and of the finished translations.
class Statistics final : public QDialog, public Ui::Statistics
{
    Q_OBJECT

public:
    explicit Statistics(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

public slots:
    virtual void updateStats(int w1, int c1, int cs1, int w2, int c2, int cs2);

protected slots:
    virtual void languageChange();

protected:
    void changeEvent(QEvent *event) override;
};
