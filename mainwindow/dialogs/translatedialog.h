#pragma once

#include <QtWidgets/QDialog>

#include <memory>

namespace Ui {
class TranslateDialog;
}

// The non-modal search-and-translate dialog of the main window: it only gathers the request.
class TranslateDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TranslateDialog(QWidget *parent = nullptr);
    ~TranslateDialog() override;

    void setFindText(const QString &text); // nothing in the program calls it

signals:
    void translateAndFindNext(const QString &findWhat, const QString &translateTo,
                              int matchOption, int mode, bool markFinished);

private slots:
    void emitFindNext();
    void emitTranslateAndFindNext();
    void emitTranslateAll();
    void verifyText(const QString &text);

private:
    void emitRequest(int mode);

    // The generated form stays out of this header, as the window's does.
    std::unique_ptr<Ui::TranslateDialog> ui;
};
