#pragma once

#include "ui_finddialog.h"

#include <QtWidgets/QDialog>

// The non-modal find dialog of the main window: it only gathers the request.
class FindDialog final : public QDialog, public Ui::FindDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

signals:
    void findNext(const QString &text, int where, bool matchCase);

private slots:
    void emitFindNext();
    void verifyText(const QString &text);
};
