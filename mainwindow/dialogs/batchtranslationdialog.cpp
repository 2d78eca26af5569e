/*
 * Lets the user check and order phrase books, then runs a BatchTranslator over the model with the
 * checked ones in list order. Rows refer to m_phraseBooks through the number under BookIndexRole,
 * so moving a row leaves that list as it is. startTranslation() runs the translator under a
 * progress dialog, offers the changed messages while finished() is emitted and then reports the
 * count. The progress callback processes events in the middle of a run, so m_running blocks
 * closing and a second start until the run is over.
 */
#include "batchtranslationdialog.h"

#include "mainwindow/units/batchtranslator.h"
#include "ui_batchtranslation.h"

#include "data/messagemodel.h"
#include "data/reporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QProgressDialog>

#include <utility>

CheckableListModel::CheckableListModel(QObject *parent)
    : QStandardItemModel(parent)
{
}

Qt::ItemFlags CheckableListModel::flags(const QModelIndex &index) const
{
    // The flags stored in the items are ignored: a QStandardItem is editable and draggable by
    // default, and leaving those bits out here turns both off for all rows.
    Q_UNUSED(index);
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

BatchTranslationDialog::BatchTranslationDialog(MessageModel *model, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::databaseTranslationDialog>())
    , listModel(this)
    , m_model(model)
{
    ui->setupUi(this);
    connect(ui->runButton, &QPushButton::clicked, this, &BatchTranslationDialog::startTranslation);
    connect(ui->cancelButton, &QPushButton::clicked, this, &BatchTranslationDialog::reject);
    connect(ui->moveUpButton, &QPushButton::clicked, this,
            &BatchTranslationDialog::movePhraseBookUp);
    connect(ui->moveDownButton, &QPushButton::clicked, this,
            &BatchTranslationDialog::movePhraseBookDown);
    ui->phrasebookList->setModel(&listModel);
    ui->phrasebookList->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->phrasebookList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection model comes with setModel(), so this connection has to follow it.
    connect(ui->phrasebookList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BatchTranslationDialog::updateMoveButtons);
    updateMoveButtons();
}

BatchTranslationDialog::~BatchTranslationDialog() = default;

void BatchTranslationDialog::setPhraseBooks(const QList<PhraseBook> &books)
{
    listModel.clear();
    listModel.setColumnCount(1);
    m_phraseBooks = books;
    for (int i = 0; i < books.size(); ++i) {
        auto *item = new QStandardItem(books.at(i).displayName());
        item->setCheckState(Qt::Checked);
        // The number points into m_phraseBooks. With books A, B and C the rows hold 0, 1, 2; after
        // C moves up once they hold 0, 2, 1, and checkedPhraseBooks() returns A, C, B.
        item->setData(i, BookIndexRole);
        listModel.appendRow(item); // owned by the model
    }
    updateMoveButtons(); // the reset cleared the selection without a signal
}

void BatchTranslationDialog::reject()
{
    // Escape ends here as well as the Cancel button, so disabling the button alone would not keep
    // the dialog open during a run.
    if (!m_running)
        QDialog::reject();
}

void BatchTranslationDialog::closeEvent(QCloseEvent *event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void BatchTranslationDialog::movePhraseBookUp()
{
    movePhraseBook(-1);
}

void BatchTranslationDialog::movePhraseBookDown()
{
    movePhraseBook(1);
}

// Each button only where it can move the selected book.
void BatchTranslationDialog::updateMoveButtons()
{
    const QModelIndexList selected = ui->phrasebookList->selectionModel()->selectedIndexes();
    // Row -1 stands for "nothing to move" and fails both tests below. With three rows, row 0
    // enables only the down button, row 2 only the up button and row 1 both; a single row enables
    // neither.
    const int row = selected.isEmpty() || m_running ? -1 : selected.first().row();
    ui->moveUpButton->setEnabled(row > 0);
    ui->moveDownButton->setEnabled(row >= 0 && row < listModel.rowCount() - 1);
}

// Swaps every role, so the name, the check state and the book index travel together.
void BatchTranslationDialog::movePhraseBook(int step)
{
    const QModelIndexList selected = ui->phrasebookList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.first();
    // A step past either end, such as -1 from row 0, gives an invalid index, and the list stays
    // unchanged.
    const QModelIndex other = index.sibling(index.row() + step, 0);
    if (!other.isValid())
        return;
    // This copy must be taken before the next line overwrites the row.
    const QMap<int, QVariant> data = listModel.itemData(index);
    listModel.setItemData(index, listModel.itemData(other));
    listModel.setItemData(other, data);
    // The selection follows the moved book, so repeated clicks carry the same book further; the
    // change of selection also refreshes the move buttons.
    ui->phrasebookList->selectionModel()->setCurrentIndex(other,
                                                         QItemSelectionModel::ClearAndSelect);
}

QList<PhraseBook> BatchTranslationDialog::checkedPhraseBooks() const
{
    QList<PhraseBook> books;
    for (int row = 0; row < listModel.rowCount(); ++row) {
        const QModelIndex index = listModel.index(row, 0);
        // Rows are read from top to bottom, which makes their order the order of the result. The
        // range test below keeps a number that does not fit m_phraseBooks away from at().
        const int book = index.data(BookIndexRole).toInt();
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked && book >= 0
            && book < m_phraseBooks.size())
            books.append(m_phraseBooks.at(book));
    }
    return books;
}

// Events run during a run: nothing may start a second one or change this one.
void BatchTranslationDialog::setRunning(bool running)
{
    // Set before the buttons are updated, because updateMoveButtons() reads it.
    m_running = running;
    const QList<QWidget *> controls = {ui->runButton,       ui->cancelButton, ui->groupBox,
                                       ui->phrasebookList, ui->moveUpButton, ui->moveDownButton};
    for (QWidget *widget : controls)
        widget->setEnabled(!running);
    // The loop has just switched both move buttons on after a run; this turns off again those that
    // the selected row does not allow.
    updateMoveButtons();
}

void BatchTranslationDialog::startTranslation()
{
    if (m_running)
        return;
    // Gathered before anything is switched to running: with no book checked the method returns
    // with the dialog unchanged and finished() not emitted.
    const QList<PhraseBook> books = checkedPhraseBooks();
    if (books.isEmpty()) {
        Reporter::instance()->information(
            this, tr("Vernalix batch translator"),
            tr("No phrase book is checked: open a phrase book or check one first."));
        return;
    }
    BatchTranslator translator(books, {ui->ckOnlyUntranslated->isChecked(),
                                       ui->ckMarkFinished->isChecked()});
    setRunning(true);
    // cursor() also returns a cursor inherited from the parent, so the attribute is needed to tell
    // whether the dialog had one of its own. Without that test, the end of the run would pin an
    // inherited cursor to the dialog.
    const bool hadCursor = testAttribute(Qt::WA_SetCursor);
    const QCursor oldCursor = cursor();
    setCursor(Qt::BusyCursor);

    const int total = m_model->messageCount();
    BatchTranslator::Outcome outcome;
    {
        // The inner block destroys the progress dialog before the controls are enabled again and
        // the result is shown.
        QProgressDialog progress(tr("Searching, please wait..."), tr("&Cancel"), 0, total, this);
        progress.show(); // at once: it would wait seconds before showing itself
        // Updating the bar and running events for every message would cost more than the
        // run; the first time they run at once.
        QElapsedTimer sinceEvents;
        // The callback returns false once the user has cancelled. A click on Cancel is only
        // noticed when events are processed, so it can take about 50 ms, or one message if that
        // takes longer, to show up here.
        outcome = translator.run(*m_model, [&progress, &sinceEvents](int done) {
            if (!sinceEvents.isValid() || sinceEvents.elapsed() >= 50) {
                progress.setValue(done);
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
            return !progress.wasCanceled();
        });
        progress.setValue(total);
    }

    if (hadCursor)
        setCursor(oldCursor);
    else
        unsetCursor();
    // Every change repainted its rows; a reset would collapse the views' trees.
    setRunning(false);
    // Filled before the signal, because slots read it through changedMessages(). The dialog is
    // already out of its running state, so they find it usable.
    m_changed = std::move(outcome.changed);
    emit finished();
    m_changed.clear(); // a later load deletes the messages
    Reporter::instance()->information(
        this, tr("Vernalix batch translator"),
        outcome.count == 1 ? tr("Batch translated 1 entry")
                           : tr("Batch translated %n entries", nullptr, outcome.count));
}
