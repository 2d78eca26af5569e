#pragma once

#include <QtWidgets/QDialog>

// The non-modal find dialog of the main window.
class FindDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

signals:
    void findNext(const QString &text, int where, bool matchCase);
};
