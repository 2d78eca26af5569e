/*
 * Turns the search text and the check boxes into one findNext() signal. Changes to the text or to
 * a field's check box pass through verifyText(), which enables the button only for a request that
 * has text and at least one field.
 */
#include "finddialog.h"

#include "mainwindow/units/messagesearch.h"
#include "ui_finddialog.h"

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::FindDialog>())
{
    ui->setupUi(this);
    // The text has not changed yet, so verifyText() has not run and the initial state is set by
    // hand.
    ui->findNxt->setEnabled(false);
    connect(ui->findNxt, &QPushButton::clicked, this, &FindDialog::emitFindNext);
    connect(ui->led, &QLineEdit::textChanged, this, &FindDialog::verifyText);
    // A search in no field would only end in "Cannot find".
    for (QCheckBox *field : {ui->sourceText, ui->translations, ui->comments})
        connect(field, &QCheckBox::toggled, this, [this] { verifyText(ui->led->text()); });
    ui->led->setFocus(Qt::OtherFocusReason);
}

FindDialog::~FindDialog() = default;

void FindDialog::emitFindNext()
{
    // Each checked box adds its flag: source text and comments together give SourceText |
    // Comments.
    const int where = (ui->sourceText->isChecked() ? MessageSearch::SourceText : 0)
                    | (ui->translations->isChecked() ? MessageSearch::Translations : 0)
                    | (ui->comments->isChecked() ? MessageSearch::Comments : 0);
    emit findNext(ui->led->text(), where, ui->matchCase->isChecked());
}

void FindDialog::focusText()
{
    ui->led->selectAll();
    ui->led->setFocus(Qt::OtherFocusReason);
}

void FindDialog::verifyText(const QString &text)
{
    const bool anyField = ui->sourceText->isChecked() || ui->translations->isChecked()
                          || ui->comments->isChecked();
    ui->findNxt->setEnabled(!text.isEmpty() && anyField);
}
