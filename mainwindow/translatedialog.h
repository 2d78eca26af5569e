#pragma once

#include <QtWidgets/QDialog>

// The non-modal search-and-translate dialog of the main window.
class TranslateDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TranslateDialog(QWidget *parent = nullptr);

signals:
    void translateAndFindNext(const QString &findWhat, const QString &translateTo,
                              int matchOption, int mode, bool markFinished);
};
