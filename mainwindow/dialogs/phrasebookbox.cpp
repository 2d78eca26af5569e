/*
 * Edits the phrases of a book in a sorted list and writes them back on request. Typing in a line
 * edit goes through changeCurrentPhrase(), which stores the text in the current row and moves the
 * row to its sorted place; a change of the current row goes the other way, through updateFields().
 * Blocked signals and blockSelectionChange keep these two directions from triggering each other.
 * The modified flag is set by each edit and cleared by a successful save, and done() relies on it
 * to decide whether to ask.
 */
#include "phrasebookbox.h"
#include "ui_phrasebookbox.h"

#include "data/filefailure.h"
#include "data/phrasemodel.h"
#include "data/reporter.h"

#include <QtWidgets/QHeaderView>

#include <initializer_list>

// The member form is declared before ui, so the form exists when the reference is bound to it.
PhraseBookBox::PhraseBookBox(const QString &fileName, const PhraseBook &book, QWidget *parent)
    : QDialog(parent)
    , form(std::make_unique<Ui::PhraseBookBox>())
    , ui(*form)
    , fileName(fileName)
    , book(book)
{
    ui.setupUi(this);
    // The names the form cannot carry: uic wants them unique and usable as identifiers.
    setObjectName(QStringLiteral("phrase book box"));
    ui.phraseList->setObjectName(QStringLiteral("phraseTable"));
    for (QObject *layout : std::initializer_list<QObject *>{ui.hboxLayout, ui.vboxLayout,
                                                            ui.gridLayout, ui.vboxLayout1})
        layout->setObjectName(QStringLiteral("unnamed"));
    setModal(false); // the caller still runs it with exec()

    ui.source->setBuddy(ui.sourceLed);
    ui.target->setBuddy(ui.targetLed);
    ui.definition->setBuddy(ui.definitionLed);

    phraseModel = new PhraseModel(this);
    // Must come before the connection to selectionModel() below, since the view gets its selection
    // model for this model here.
    ui.phraseList->setModel(phraseModel);
    ui.phraseList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.phraseList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.phraseList->setRootIsDecorated(false);
    ui.phraseList->setUniformRowHeights(true); // one line each; large books stay quick
    ui.phraseList->header()->setSectionResizeMode(QHeaderView::Interactive);
    ui.phraseList->header()->setSectionsClickable(true);

    connect(ui.sourceLed, &QLineEdit::textChanged, this, &PhraseBookBox::sourceChanged);
    connect(ui.targetLed, &QLineEdit::textChanged, this, &PhraseBookBox::targetChanged);
    connect(ui.definitionLed, &QLineEdit::textChanged, this, &PhraseBookBox::definitionChanged);
    connect(ui.phraseList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PhraseBookBox::selectionChanged);
    connect(ui.newBut, &QPushButton::clicked, this, &PhraseBookBox::newPhrase);
    connect(ui.removeBut, &QPushButton::clicked, this, &PhraseBookBox::removePhrase);
    connect(ui.saveBut, &QPushButton::clicked, this, &PhraseBookBox::save);
    connect(ui.closeBut, &QPushButton::clicked, this, &QDialog::accept);

    for (const Phrase &phrase : book.phrases)
        phraseModel->addPhrase(phrase);
    // One sort after all phrases are in; from then on an edit only has to move its own row.
    phraseModel->sort(0, Qt::AscendingOrder);

    // No row has been selected yet, so this disables the line edits and the remove button.
    updateFields();
}

PhraseBookBox::~PhraseBookBox() = default;

void PhraseBookBox::keyPressEvent(QKeyEvent *event)
{
    QDialog::keyPressEvent(event);
}

// Close, Escape and the window's close all end here: unsaved edits are not dropped
// without asking.
void PhraseBookBox::done(int result)
{
    if (modified) {
        switch (Reporter::instance()->question(this, tr("Vernalix"),
                                               tr("Do you want to save '%1'?").arg(fileName))) {
        case Reporter::Yes:
            // save() clears the flag only when the file was written. If it is still set, the
            // dialog stays open and the edits remain in the list.
            save();
            if (modified)
                return;
            break;
        case Reporter::No:
            break;
        case Reporter::Cancel:
            return;
        }
    }
    QDialog::done(result);
}

void PhraseBookBox::newPhrase()
{
    modified = true;
    // Making the new row current runs updateFields(), which sees the "(New Phrase)" text and puts
    // the focus on the source field, selected for typing over.
    selectPhraseIndex(phraseModel->addPhrase(Phrase(tr("(New Phrase)"), QString(), QString())));
}

void PhraseBookBox::removePhrase()
{
    const QModelIndex index = ui.phraseList->currentIndex();
    if (!index.isValid())
        return;
    modified = true;
    phraseModel->removePhrase(index);
}

// Unfinished entries stay in the list but never reach the file.
void PhraseBookBox::save()
{
    // The book is rebuilt from the rows, so the file gets the phrases in the order of the list.
    book.phrases.clear();
    const QString newPhrase = tr("(New Phrase)");
    for (int row = 0; row < phraseModel->rowCount(); ++row) {
        const Phrase phrase = phraseModel->phrase(phraseModel->index(row, 0));
        // Only the source decides: of three rows with the sources "", "(New Phrase)" and "Open",
        // just the last is written, even if its target is empty.
        if (!phrase.source.isEmpty() && phrase.source != newPhrase)
            book.phrases.append(phrase);
    }
    QString error;
    if (book.save(fileName, &error))
        modified = false;
    else
        Reporter::instance()->warning(this, tr("Vernalix"),
                                      withReason(tr("Cannot save phrase book '%1'.").arg(fileName),
                                                 error));
}

void PhraseBookBox::sourceChanged(const QString &source)
{
    changeCurrentPhrase(&Phrase::source, source);
}

void PhraseBookBox::targetChanged(const QString &target)
{
    changeCurrentPhrase(&Phrase::target, target);
}

void PhraseBookBox::definitionChanged(const QString &definition)
{
    changeCurrentPhrase(&Phrase::definition, definition);
}

// The field's text as typed replaces the whole field of the current phrase.
void PhraseBookBox::changeCurrentPhrase(QString Phrase::*field, const QString &text)
{
    const QModelIndex index = ui.phraseList->currentIndex();
    if (!index.isValid())
        return;
    // Works on the stored phrase and not on the line edits, which show simplified text. If the
    // source holds a line break, editing the target leaves that break in place.
    Phrase phrase = phraseModel->phrase(index);
    phrase.*field = text;
    modified = true;
    // Stored before the row is moved, because its sorted place can depend on the new text.
    phraseModel->setPhrase(index, phrase);
    resortAndReselect(index);
}

void PhraseBookBox::selectionChanged()
{
    // Without this test, each keystroke that moves the row would refill the fields, shift the
    // focus and select the text, so that the next key would replace what was typed.
    if (!blockSelectionChange)
        updateFields();
}

void PhraseBookBox::selectPhraseIndex(const QModelIndex &index)
{
    ui.phraseList->scrollTo(index, QAbstractItemView::EnsureVisible);
    ui.phraseList->setCurrentIndex(index);
}

// The edited phrase keeps being current, and the fields keep text, focus and cursor.
// Only the edited phrase moves: a large book is not sorted anew at every keystroke.
void PhraseBookBox::resortAndReselect(const QModelIndex &index)
{
    // The row may have moved, so only the returned index is used from here on.
    const QModelIndex newIndex = phraseModel->sortAgain(index);
    blockSelectionChange = true;
    selectPhraseIndex(newIndex);
    blockSelectionChange = false;
}

// Showing a phrase must not change it, although source and target show simplified.
void PhraseBookBox::updateFields()
{
    const QModelIndex index = ui.phraseList->currentIndex();
    const bool current = index.isValid();
    // With signals on, setText() would run changeCurrentPhrase(), which would store the simplified
    // text and set modified merely because a row was selected.
    for (QLineEdit *edit : {ui.sourceLed, ui.targetLed, ui.definitionLed})
        edit->blockSignals(true);
    const Phrase phrase = phraseModel->phrase(index);
    ui.sourceLed->setText(phrase.source.simplified());
    ui.targetLed->setText(phrase.target.simplified());
    ui.definitionLed->setText(phrase.definition);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.sourceLed, ui.targetLed,
                                                            ui.definitionLed, ui.removeBut})
        widget->setEnabled(current);
    for (QLineEdit *edit : {ui.sourceLed, ui.targetLed, ui.definitionLed})
        edit->blockSignals(false);

    // A new phrase starts at its source; for others the target is the field to type in. The
    // selected text is replaced by the first key.
    QLineEdit *focused = ui.sourceLed->text() == tr("(New Phrase)") ? ui.sourceLed : ui.targetLed;
    focused->setFocus(Qt::OtherFocusReason);
    focused->selectAll();
}
