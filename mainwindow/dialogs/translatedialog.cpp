/*
 * Gathers a search text, a translation and the options, and sends them out as one signal. Each
 * button has its own slot, which differs only in the mode it hands to emitRequest; the fields are
 * read at the click. The buttons are enabled only while there is a search text.
 */
#include "translatedialog.h"

#include "mainwindow/units/messagesearch.h"
#include "ui_translatedialog.h"

TranslateDialog::TranslateDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TranslateDialog>())
{
    ui->setupUi(this);
    connect(ui->findNxt, &QPushButton::clicked, this, &TranslateDialog::emitFindNext);
    connect(ui->translate, &QPushButton::clicked, this, &TranslateDialog::emitTranslateAndFindNext);
    connect(ui->translateAll, &QPushButton::clicked, this, &TranslateDialog::emitTranslateAll);
    connect(ui->ledFindWhat, &QLineEdit::textChanged, this, &TranslateDialog::verifyText);
    ui->ledFindWhat->setFocus(Qt::OtherFocusReason);
    // textChanged comes only with a change, so the first state of the buttons, disabled, is set by
    // hand.
    verifyText(QString());
}

// Defined here, where the generated form is a complete type, as unique_ptr needs to delete it.
TranslateDialog::~TranslateDialog() = default;

void TranslateDialog::setFindText(const QString &text)
{
    ui->ledFindWhat->setText(text);
}

void TranslateDialog::emitFindNext()
{
    emitRequest(TranslateRequest::FindNext);
}

void TranslateDialog::emitTranslateAndFindNext()
{
    emitRequest(TranslateRequest::TranslateAndFindNext);
}

void TranslateDialog::emitTranslateAll()
{
    emitRequest(TranslateRequest::TranslateAll);
}

// The texts go as typed: blanks may matter, and an empty translation is allowed.
void TranslateDialog::emitRequest(int mode)
{
    emit translateAndFindNext(ui->ledFindWhat->text(), ui->ledTranslateTo->text(),
                              ui->ckMatchCase->isChecked() ? 1 : 0, mode,
                              ui->ckMarkFinished->isChecked());
}

void TranslateDialog::verifyText(const QString &text)
{
    for (QPushButton *button : {ui->findNxt, ui->translate, ui->translateAll})
        button->setEnabled(!text.isEmpty());
}
