#pragma once

#include "data/phrasebook.h"

#include <QtWidgets/QDialog>

#include <memory>

class PhraseModel;
class QModelIndex;

namespace Ui {
class PhraseBookBox;
}

// Adds, changes and removes the phrases of one phrase book and saves it to its file.
// The edits live in the list until Save; closing with unsaved edits asks whether to
// save them.
class PhraseBookBox final : public QDialog
{
    Q_OBJECT

public:
    PhraseBookBox(const QString &fileName, const PhraseBook &book, QWidget *parent = nullptr);
    ~PhraseBookBox() override;

    // The phrases as of the last save, or the book as handed over when never saved.
    PhraseBook phraseBook() const { return book; }

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void newPhrase();
    void removePhrase();
    void save();
    void sourceChanged(const QString &source);
    void targetChanged(const QString &target);
    void definitionChanged(const QString &definition);
    void selectionChanged();

private:
    void selectPhraseIndex(const QModelIndex &index);
    void resortAndReselect(const QModelIndex &index);
    void updateFields();
    void changeCurrentPhrase(QString Phrase::*field, const QString &text);

    // The generated form lives behind a pointer, so that users of this header need not
    // see it; ui names it for the code.
    std::unique_ptr<Ui::PhraseBookBox> form;
    Ui::PhraseBookBox &ui;
    bool blockSelectionChange = false; // the edited phrase moves to its sorted place
    bool modified = false;             // edits since the last successful save
    QString fileName;
    PhraseBook book;
    PhraseModel *phraseModel; // a child of the dialog
};
