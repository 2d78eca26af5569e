#pragma once

#include "data/phrasebook.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QDialog>

#include <memory>

namespace Ui {
class databaseTranslationDialog;
}

class MessageItem;
class MessageModel;

// The offered phrase books: selectable and checkable by the user, never edited or dragged.
class CheckableListModel final : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit CheckableListModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

// Translates every message of a model from the open phrase books, in the order of
// preference the user gives.
class BatchTranslationDialog final : public QDialog
{
    Q_OBJECT

public:
    // Each row keeps the number of its book: two books may share a file name.
    static constexpr int BookIndexRole = Qt::UserRole + 1;

    BatchTranslationDialog(MessageModel *model, QWidget *parent = nullptr);
    ~BatchTranslationDialog() override;

    void setPhraseBooks(const QList<PhraseBook> &books);
    // The messages whose translation the run changed, while finished() is delivered.
    const QList<MessageItem *> &changedMessages() const { return m_changed; }

public slots:
    void reject() override; // refused while a run goes on

signals:
    void finished(); // at the end of every run

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void startTranslation();
    void movePhraseBookUp();
    void movePhraseBookDown();
    void updateMoveButtons();

private:
    void movePhraseBook(int step);
    QList<PhraseBook> checkedPhraseBooks() const;
    void setRunning(bool running);

    // The generated form stays out of this header, as the window's does.
    std::unique_ptr<Ui::databaseTranslationDialog> ui;
    CheckableListModel listModel;     // the dialog is its parent object
    MessageModel *m_model;            // not owned
    QList<PhraseBook> m_phraseBooks;
    QList<MessageItem *> m_changed; // not owned
    bool m_running = false;
};
