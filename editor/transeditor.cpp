/*
 * Shows one translation under a label, with control characters as images, and cuts a long text
 * down to its first part. While a text is shortened, heldText is the value and the document only a
 * view of it; otherwise the document is the value. Each document change, whether typed or filled
 * in by showText, refits the height and may send heightUpdated.
 */
#include "transeditor.h"

#include "backtabtextedit.h"
#include "shortenedtext.h"
#include "specialchars.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TransEditor::TransEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    fieldLabel = new QLabel(this);
    textEdit = new BackTabTextEdit(this);
    layout->addWidget(fieldLabel);
    layout->addWidget(textEdit);
    fieldLabel->setFocusProxy(textEdit);
    setFocusProxy(textEdit);
    connect(textEdit->document(), &QTextDocument::contentsChanged, this,
            &TransEditor::handleTranslationChanges);
    if (parent) {
        QFont bold = parent->font();
        bold.setBold(true);
        fieldLabel->setFont(bold);
    }
}

void TransEditor::setLabel(const QString &text)
{
    fieldLabel->setText(text);
}

void TransEditor::showText(const QString &text)
{
    const qsizetype shown = shownLength(text);
    // Set first: the fill's own change signals already read the field.
    heldText = shown < text.size() ? text : QString();
    textEdit->setReadOnly(!editable || isShortened());
    if (!isShortened()) {
        fillTranslationField(textEdit, text);
        return;
    }
    textEdit->clear();
    QTextCursor cursor = textEdit->textCursor();
    insertFieldText(cursor, text.left(shown), FieldInsertion::Display);
    insertNotShownMark(cursor, text.size() - shown, true);
    // The edit's own cursor is pushed along by the insertion; moving it back shows the text from
    // its beginning.
    textEdit->moveCursor(QTextCursor::Start);
}

void TransEditor::setEditable(bool on)
{
    // The wish is kept apart from the read-only state, so a short text shown after a shortened one
    // is writable again.
    editable = on;
    textEdit->setReadOnly(!editable || isShortened());
}

QString TransEditor::translation() const
{
    if (isShortened())
        return heldText;
    const QTextDocument *doc = textEdit->document();
    return fieldText(doc, 0, doc->characterCount());
}

std::pair<int, int> TransEditor::shownRange(qsizetype from, qsizetype to) const
{
    if (isShortened()) {
        // The document holds the shown part and then the mark, which is no text.
        const qsizetype shown = shownLength(heldText);
        // If 1000 characters were shown, [990, 1010) would become [990, 1000). A range wholly in
        // the hidden part becomes empty.
        from = qMin(from, shown);
        to = qMin(to, shown);
    }
    const QTextDocument *doc = textEdit->document();
    return {fieldPosition(doc, from), fieldPosition(doc, to)};
}

void TransEditor::fitHeight()
{
    const int h = qRound(textEdit->document()->documentLayout()->documentSize().height());
    if (h == textEdit->height())
        return;
    const int oldEditHeight = textEdit->height();
    // The edit is given at least 30: a document height of 20 and a label of 16 make 30 + 16 + 8 =
    // 54.
    resize(width(), qMax(h, 30) + fieldLabel->height() + 8);
    emit heightUpdated(height() + textEdit->height() - oldEditHeight);
}

QTextEdit *TransEditor::editor() const
{
    return textEdit;
}

QLabel *TransEditor::label() const
{
    return fieldLabel;
}

void TransEditor::handleTranslationChanges()
{
    fitHeight();
}
