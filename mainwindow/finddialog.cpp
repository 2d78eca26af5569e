/*
 * Gathers a search text and its options into the signal findNext; the button that sends it works
 * only while the text is not empty.
 */
#include "finddialog.h"

#include "messagesearch.h"

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    findNxt->setEnabled(false);
    connect(findNxt, &QPushButton::clicked, this, &FindDialog::emitFindNext);
    connect(led, &QLineEdit::textChanged, this, &FindDialog::verifyText);
    led->setFocus(Qt::OtherFocusReason);
}

void FindDialog::emitFindNext()
{
    // One bit for each ticked box; with none ticked where is 0, and the signal still goes out.
    const int where = (sourceText->isChecked() ? MessageSearch::SourceText : 0)
                    | (translations->isChecked() ? MessageSearch::Translations : 0)
                    | (comments->isChecked() ? MessageSearch::Comments : 0);
    emit findNext(led->text(), where, matchCase->isChecked());
}

void FindDialog::verifyText(const QString &text)
{
    findNxt->setEnabled(!text.isEmpty());
}
