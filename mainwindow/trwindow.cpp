/*
 * Runs the main window: it ties the message model, the tree over it, the editor and the dialogs
 * together and turns menu commands into calls on them. A new current index in the tree leads to
 * showMessages(), which fills the editor; the editor's signals come back through
 * updateTranslation() and updateFinished(), which write to the model at that same index. What
 * decides which commands are enabled gathers in commands, and updateCommands() applies it. While a
 * translation file loads, loading turns away opening, saving, releasing and closing. A change to
 * the phrase books rebuilds their index and validates the messages again.
 */
#include "trwindow.h"
#include "ui_mainwindow.h"

#include "helpclient.h"
#include "messagestreeview.h"
#include "version.h"
#include "mainwindow/dialogs/batchtranslationdialog.h"
#include "mainwindow/dialogs/finddialog.h"
#include "mainwindow/dialogs/phrasebookbox.h"
#include "mainwindow/dialogs/statistics.h"
#include "mainwindow/dialogs/translatedialog.h"
#include "mainwindow/dialogs/translationsettingsdialog.h"
#include "mainwindow/printing/printjob.h"
#include "mainwindow/units/filenames.h"
#include "mainwindow/units/formfiles.h"
#include "mainwindow/units/windowtexts.h"

#include "data/filefailure.h"
#include "data/longtext.h"
#include "data/messagemodel.h"
#include "data/messagenavigation.h"
#include "data/pluralforms.h"
#include "data/reporter.h"
#include "data/statusimages.h"
#include "editor/messageeditor.h"
#include "preview/trpreviewtool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWhatsThis>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// The find and translate dialogs are shown, never made anew: shown, or raised when open.
void raiseDialog(QWidget *dialog)
{
    // An open dialog may lie behind another window, where making it visible changes nothing, so it
    // is activated and raised as well.
    dialog->setVisible(true);
    dialog->activateWindow();
    dialog->raise();
}

} // namespace

// ui refers to *form, so form has to be initialised first; that follows the order of the members
// in the class, not the order written here. In the body each step uses what the earlier ones made,
// so the calls cannot be moved freely.
TrWindow::TrWindow()
    : QMainWindow(nullptr, Qt::Window)
    , printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
    , form(std::make_unique<Ui::MainWindow>())
    , ui(*form)
{
    setWindowIcon(QPixmap(QStringLiteral(":/images/appicon.png")));
    StatusImages::instance(); // loaded once here, kept for the program's lifetime

    // By default Qt gives the corners to the top and bottom dock areas. Given to the sides
    // instead, a dock at the left or right runs the full height of the window.
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::BottomLeftCorner})
        setCorner(corner, Qt::LeftDockWidgetArea);
    for (const Qt::Corner corner : {Qt::TopRightCorner, Qt::BottomRightCorner})
        setCorner(corner, Qt::RightDockWidgetArea);

    altModel = new MessageModel(this);
    // Makes treeView and messageModel. The editor and the batch dialog below are handed the model,
    // so this has to come before them.
    createContextDock();
    messageEditor = new MessageEditor(messageModel, altModel, this);
    phraseView = messageEditor->phraseView();
    phraseModel = messageEditor->phraseListModel();

    // The dialogs are made before setupActions() and connectViews(), which connect their signals.
    translateDialog = new TranslateDialog(this);
    batchTranslateDialog = new BatchTranslationDialog(messageModel, this);
    findDialog = new FindDialog(this);

    // setupUi() runs in here and creates the central widget, the menus and the actions, so
    // whatever touches ui comes after it.
    setupActions();
    createToolbars();
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, ui.centralwidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(messageEditor);
    // Both labels must exist before the first refresh below: refreshProgressLabel() and
    // updateCaption() each end in updateCommands(), which switches modifiedLabel.
    progressLabel = new QLabel(statusBar());
    statusBar()->addPermanentWidget(progressLabel, 0);
    modifiedLabel = new QLabel(QStringLiteral(" %1 ").arg(tr("MOD")), statusBar());
    statusBar()->addPermanentWidget(modifiedLabel, 0);
    refreshProgressLabel();
    updateCaption();
    connectViews();
    treeView->setWhatsThis(tr("This panel lists the source contexts."));

    // Qt 6 has no desktop widget: the virtual desktop of the primary screen stands in.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    // At most 1000 by 800, and 30 less than the desktop where that is smaller: a desktop of 800 by
    // 600 gives 770 by 570. It is set before restoreSettings(), so that a stored geometry has the
    // last word.
    resize(std::min(desktop.width() - 30, 1000), std::min(desktop.height() - 30, 800));
    restoreSettings();
    setTabOrder(phraseView, treeView);
}

TrWindow::~TrWindow()
{
    // Comes first, as it reads the geometry, the dock state and the validation actions, all of
    // which must still exist.
    saveSettings();
    messageModel->deleteContexts();
    delete statistics;
    delete previewTool; // before the models: it holds the main model's translator
}

void TrWindow::createContextDock()
{
    contextDock = new QDockWidget(this);
    // saveState() and restoreState() know a dock by its object name. With another name, a stored
    // layout no longer finds this dock.
    contextDock->setObjectName(QStringLiteral("ContextDockWidget"));
    contextDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    contextDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                             | QDockWidget::DockWidgetFloatable);
    contextDock->setWindowTitle(tr("Context"));

    treeView = new MessagesTreeView(contextDock);
    messageModel = new MessageModel(contextDock);
    treeView->setModel(messageModel);
    treeView->setAllColumnsShowFocus(true);
    contextDock->setWidget(treeView);
    addDockWidget(Qt::LeftDockWidgetArea, contextDock);
}

void TrWindow::connectViews()
{
    // setModel() gives a view a new selection model, so this connection holds only for the model
    // set in createContextDock(). Another setModel() on the tree would need it made again.
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TrWindow::showNewCurrent);
    connect(messageModel, &MessageModel::languageChanged, this, &TrWindow::updateLanguage);
    connect(messageModel, &QAbstractItemModel::modelAboutToBeReset, this,
            &TrWindow::rememberCurrentMessage);
    // The tree connected its own reset when setModel() ran, which was earlier, and slots run in
    // the order they were connected. So the tree has dropped its old index by the time
    // restoreCurrentMessage() sets a new one.
    connect(messageModel, &QAbstractItemModel::modelReset, this, &TrWindow::restoreCurrentMessage);
    // The caption, the progress and the statistics follow the model's changes.
    connect(messageModel, &MessageModel::modifiedChanged, this, &TrWindow::updateCaption);
    connect(messageModel, &MessageModel::progressChanged, this, &TrWindow::refreshProgressLabel);
    connect(messageModel, &MessageModel::statisticsOutdated, this, &TrWindow::updateStatistics);
    connect(treeView, &QAbstractItemView::clicked, this, &TrWindow::toggleFinished);
    // updateTranslation() and updateFinished() each have a second form that takes message numbers;
    // qOverload picks the one that works on the current message.
    connect(messageEditor, &MessageEditor::translationChanged, this,
            qOverload<const QStringList &>(&TrWindow::updateTranslation));
    connect(messageEditor, &MessageEditor::finished, this,
            qOverload<bool>(&TrWindow::updateFinished));
    connect(messageEditor, &MessageEditor::prevUnfinished, this, &TrWindow::prevUnfinished);
    connect(messageEditor, &MessageEditor::nextUnfinished, this, &TrWindow::nextUnfinished);
    connect(messageEditor, &MessageEditor::focusSourceList, this, &TrWindow::focusSourceList);
    connect(messageEditor, &MessageEditor::focusPhraseList, this, &TrWindow::focusPhraseList);
    connect(findDialog, &FindDialog::findNext, this, &TrWindow::findNext);
    connect(translateDialog, &TranslateDialog::translateAndFindNext, this,
            &TrWindow::translateAndFindNext);
    connect(treeView->header(), &QHeaderView::sectionClicked, treeView,
            &QAbstractItemView::clearSelection);
}

void TrWindow::setupActions()
{
    ui.setupUi(this);
    // Fills commandActions in the order of Command, so that an action's position is its command's
    // number, as updateCommands() expects. Each name must belong to an action made by setupUi()
    // directly under the window: findChild() gives null for an unknown name, and the pointers are
    // used unchecked later. ModifiedMark ends the loop because it stands for a label, not an
    // action.
    for (int i = 0; i < int(Command::ModifiedMark); ++i)
        commandActions.append(findChild<QAction *>(QLatin1String(commandActionName(Command(i))),
                                                   Qt::FindDirectChildrenOnly));
    connectActions();
    // The editing commands follow the editor's own signals, not the window's state.
    using Available = void (MessageEditor::*)(bool);
    // Each row holds an action, the editor slot it triggers and the editor signal that enables or
    // disables it. Select All has no such signal, and the null keeps the loop from connecting one.
    const std::tuple<QAction *, void (MessageEditor::*)(), Available> editing[] = {
        {ui.actionUndo, &MessageEditor::undo, &MessageEditor::undoAvailable},
        {ui.actionRedo, &MessageEditor::redo, &MessageEditor::redoAvailable},
        {ui.actionCopy, &MessageEditor::copy, &MessageEditor::copyAvailable},
        {ui.actionCut, &MessageEditor::cut, &MessageEditor::cutAvailable},
        {ui.actionPaste, &MessageEditor::paste, &MessageEditor::pasteAvailable},
        {ui.actionSelectAll, &MessageEditor::selectAll, nullptr},
        {ui.actionBeginFromSource, &MessageEditor::beginFromSource, &MessageEditor::updateActions}};
    for (const auto &[action, slot, available] : editing) {
        connect(action, &QAction::triggered, messageEditor, slot);
        if (available)
            connect(messageEditor, available, action, &QAction::setEnabled);
    }

    // These are the docks' own actions, so their check marks follow a dock that is closed by its
    // title bar too.
    ui.menuViewViews->addAction(contextDock->toggleViewAction());
    ui.menuViewViews->addAction(messageEditor->phraseDockWidget()->toggleViewAction());
    connect(batchTranslateDialog, &BatchTranslationDialog::finished, this,
            &TrWindow::finishedBatchTranslation);

    ui.actionManual->setWhatsThis(tr("Display the manual for %1.").arg(tr("Vernalix")));
    ui.actionAbout->setWhatsThis(tr("Display information about %1.").arg(tr("Vernalix")));
    // Qt tells the main Return key from the Enter key of the keypad, so both are given.
    ui.actionDoneAndNext->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Return")),
                                        QKeySequence(QStringLiteral("Ctrl+Enter"))});
}

void TrWindow::connectActions()
{
    // The four validation actions share one slot, which needs no hint of which was switched, since
    // validatorSwitches() reads all four.
    const std::pair<QAction *, void (TrWindow::*)()> triggers[] = {
        {ui.actionOpen, &TrWindow::open}, {ui.actionOpenAltSource, &TrWindow::openAltSource},
        {ui.actionResetAltSource, &TrWindow::resetAltSource}, {ui.actionSave, &TrWindow::save},
        {ui.actionSaveAs, &TrWindow::saveAs}, {ui.actionRelease, &TrWindow::release},
        {ui.actionReleaseAs, &TrWindow::releaseAs}, {ui.actionPrint, &TrWindow::print},
        {ui.actionFind, &TrWindow::find}, {ui.actionFindNext, &TrWindow::findAgain},
        {ui.actionSearchAndTranslate, &TrWindow::showTranslateDialog},
        {ui.actionBatchTranslation, &TrWindow::showBatchTranslateDialog},
        {ui.actionTranslationFileSettings, &TrWindow::showTranslationSettings},
        {ui.actionPrevUnfinished, &TrWindow::prevUnfinished},
        {ui.actionNextUnfinished, &TrWindow::nextUnfinished}, {ui.actionNext, &TrWindow::next},
        {ui.actionPrev, &TrWindow::prev}, {ui.actionDoneAndNext, &TrWindow::doneAndNext},
        {ui.actionNewPhraseBook, &TrWindow::newPhraseBook},
        {ui.actionOpenPhraseBook, &TrWindow::openPhraseBook},
        {ui.actionAccelerators, &TrWindow::switchValidator},
        {ui.actionEndingPunctuation, &TrWindow::switchValidator},
        {ui.actionPhraseMatches, &TrWindow::switchValidator},
        {ui.actionPlaceMarkerMatches, &TrWindow::switchValidator},
        {ui.actionRevertSorting, &TrWindow::revertSorting},
        {ui.actionDisplayGuesses, &TrWindow::toggleGuessing},
        {ui.actionStatistics, &TrWindow::toggleStatistics},
        {ui.actionPreviewForm, &TrWindow::previewForm}, {ui.actionManual, &TrWindow::manual},
        {ui.actionAbout, &TrWindow::about}, {ui.actionAboutQt, &TrWindow::aboutQt},
        {ui.actionWhatsThis, &TrWindow::onWhatsThis}};
    for (const auto &[action, slot] : triggers)
        connect(action, &QAction::triggered, this, slot);
    // Goes through close() and so through closeEvent(), which asks about unsaved changes; quitting
    // the application directly would pass that by.
    connect(ui.actionExit, &QAction::triggered, this, &QWidget::close);

    // The entries of these menus come and go with the books and files, so the menu itself is
    // connected and hands its slot the chosen entry.
    connect(ui.menuClosePhraseBook, &QMenu::triggered, this, &TrWindow::closePhraseBook);
    connect(ui.menuEditPhraseBook, &QMenu::triggered, this, &TrWindow::editPhraseBook);
    connect(ui.menuPrintPhraseBook, &QMenu::triggered, this, &TrWindow::printPhraseBook);
    connect(ui.menuRecentlyOpenedFiles, &QMenu::triggered, this, &TrWindow::recentFileActivated);
    // These run just before a menu opens, so its check marks and entries are right when seen
    // without being kept up to date in between.
    connect(ui.menuView, &QMenu::aboutToShow, this, &TrWindow::updateViewMenu);
    connect(ui.menuFile, &QMenu::aboutToShow, this, &TrWindow::setupRecentFilesMenu);
    connect(ui.menuPhrases, &QMenu::aboutToShow, this, &TrWindow::setupPhrase);
}

// The form lays out the toolbars; Edit and Help start hidden.
void TrWindow::createToolbars()
{
    for (QToolBar *toolbar : {ui.FileToolbar, ui.EditToolbar, ui.TranslationToolbar,
                              ui.ValidationToolbar, ui.HelpToolbar})
        ui.menuToolbars->addAction(toolbar->toggleViewAction());
    // Hidden before restoreSettings() runs, so a stored window state can show them again.
    ui.EditToolbar->hide();
    ui.HelpToolbar->hide();
}

// A store that cannot be read leaves the defaults, as on a first start.
void TrWindow::restoreSettings()
{
    settings.read(settingsPrefix());
    restoreGeometry(settings.geometry);
    // The 0 is the version of the layout and must equal the one given to saveState() in
    // saveSettings(); Qt refuses a state stored under another number.
    restoreState(settings.state, 0);
    // setChecked() does not emit triggered(), so switchValidator() does not run four times here.
    // The switches take effect when a file is loaded and revalidated.
    ui.actionAccelerators->setChecked(settings.validators.accelerators);
    ui.actionEndingPunctuation->setChecked(settings.validators.endingPunctuation);
    ui.actionPhraseMatches->setChecked(settings.validators.phraseMatches);
    ui.actionPlaceMarkerMatches->setChecked(settings.validators.placeMarkers);
}

// The window is closing: nobody is left to be told that the store cannot be written.
void TrWindow::saveSettings()
{
    // Only the layout and the switches are gathered here. The recent files are in settings
    // already, put there by loadTranslationFile() as each file was opened.
    settings.geometry = saveGeometry();
    settings.state = saveState(0);
    settings.validators = validatorSwitches();
    settings.write(settingsPrefix());
}

// The file name also decides whether a file counts as loaded for the commands, so the two are
// brought up to date together.
void TrWindow::updateCaption()
{
    setWindowTitle(windowCaption(fileName, messageModel->isModified()));
    updateCommands();
}

void TrWindow::refreshProgressLabel()
{
    progressLabel->setText(
        progressText(messageModel->finishedCount(), messageModel->nonObsoleteCount()));
    updateCommands();
}

// The one place where the commands are enabled: the facts as they are now, and those
// kept since the events that set them.
void TrWindow::updateCommands()
{
    // follow() takes the facts of the model and the current message, and the next two are read off
    // here. The others, such as findRequested, altSourceLoaded and booksChangedSinceLoad, cannot
    // be read off afterwards and are set where they happen.
    commands.follow(*messageModel, messageModel->messageItem(treeView->currentIndex()));
    commands.fileLoaded = !fileName.isEmpty();
    commands.bookOpen = !phraseBooks.isEmpty();
    const CommandSet enabled = enabledCommands(commands);
    // The position in the list is the command's number, as setupActions() built it.
    for (int i = 0; i < commandActions.size(); ++i)
        commandActions.at(i)->setEnabled(enabled.contains(Command(i)));
    // The mark is always in the status bar and is greyed rather than hidden, so the bar does not
    // shift when the modified state changes.
    modifiedLabel->setEnabled(enabled.contains(Command::ModifiedMark));
}

// The language comes with the signal but the country is read from the model, so what counts is the
// country it holds at the moment of the signal.
void TrWindow::updateLanguage(QLocale::Language lang)
{
    QStringList forms;
    pluralFormInfo(lang, messageModel->country(), nullptr, &forms);
    messageEditor->setPluralForms(tr("Translation"), forms);
}

void TrWindow::updateViewMenu()
{
    // The dialog can also be closed from its own frame, which does not touch the action; the check
    // mark is therefore taken from what is on screen.
    ui.actionStatistics->setChecked(statistics && statistics->isVisible());
}

void TrWindow::onWhatsThis()
{
    QWhatsThis::enterWhatsThisMode();
}

void TrWindow::toggleGuessing()
{
    messageEditor->toggleGuessing();
}

// The editor never asks for it; the tree takes the focus all the same when it does.
void TrWindow::focusSourceList()
{
    treeView->setFocus(Qt::OtherFocusReason);
}

void TrWindow::focusPhraseList()
{
    phraseView->setFocus(Qt::OtherFocusReason);
}

void TrWindow::closeEvent(QCloseEvent *event)
{
    // loading is tested first, so a close during a load is refused without asking anything.
    // Answering the question with neither a save nor a No keeps the window open as well.
    if (!loading && maybeSave()) {
        event->accept();
        // The preview has no parent and would otherwise stay on screen after this window.
        delete previewTool;
    } else
        event->ignore();
}

// --- files ------------------------------------------------------------------------

void TrWindow::open()
{
    // The question about unsaved changes comes before the file dialog, so nobody picks a file only
    // to stay with the old one. An empty name from the dialog ends in loadTranslationFile()
    // without effect.
    if (loading || !maybeSave())
        return;
    loadTranslationFile(
        Reporter::instance()->openFileName(this, QString(), fileName, translationFileFilter()));
}

void TrWindow::loadTranslationFile(const QString &name)
{
    if (name.isEmpty() || loading)
        return;
    // Held through the model's own event processing too: commands that arrive while
    // the model is half built must not save, release or load it.
    const QScopedValueRollback<bool> guard(loading, true);

    QString warning;
    // loadModel() has already told the user why. The file name, the labels and the recent files
    // stay as they were, and guard clears loading on the way out.
    if (!loadModel(messageModel, name, tr("Loading..."), &warning))
        return;

    messageEditor->setTranslationLabel(translationLabel(messageModel->language()));
    // Works out the danger of the newly read messages with the switches as they stand; it needs
    // the model loaded.
    revalidate();
    treeView->clearSelection();
    // Set before the two refreshes below, which read it through updateCommands() and the caption.
    fileName = name;
    commands.loaded(messageModel->contextList().count() > 0);
    findState.restart();
    refreshProgressLabel();
    updateCaption();
    messageEditor->showNoMessage();
    statusBar()->showMessage(
        tr("%n source phrase(s) loaded.", nullptr, messageModel->messageCount()), 2500);
    // Reached only after a successful load, so a name that cannot be opened does not enter the
    // list.
    settings.rememberRecentFile(name);
    updateStatistics();
    // Now, before a save can replace what the format does not keep.
    if (!warning.isEmpty())
        reportFailure(
            tr("'%1' was opened, but saving will rewrite it in the translation format:").arg(name),
            warning);
}

// The progress text stays in the status bar while the model reads; a failure says why.
bool TrWindow::loadModel(MessageModel *model, const QString &name, const QString &progress,
                         QString *warning)
{
    statusBar()->showMessage(progress);
    // Lets the status bar paint the text before the load keeps the program busy. Keys and clicks
    // are held back until later, so no command can start in the middle of this.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString error;
    if (model->load(name, &error, warning))
        return true;
    // The progress text was shown without a time limit and would stay. After a success the
    // caller's own message takes its place.
    statusBar()->clearMessage();
    reportFailure(tr("Cannot open '%1'.").arg(name), error);
    return false;
}

void TrWindow::save()
{
    // Without a file name there is nothing to save under, and this does not ask for one as
    // saveAs() does. maybeSave() then finds the model still modified and answers false.
    if (loading || fileName.isEmpty())
        return;
    saveUnder(fileName);
}

// The document takes a name only once it is saved under it: a refused name would leave
// it unsavable and aim Release at a file that was never written.
void TrWindow::saveUnder(const QString &name)
{
    QString error;
    if (!messageModel->save(name, &error)) {
        reportFailure(tr("Cannot save '%1'.").arg(name), error);
        return;
    }
    // When save() is the caller, name is a reference to fileName itself and the assignment changes
    // nothing.
    fileName = name;
    updateCaption();
    statusBar()->showMessage(tr("File saved."), 2500);
}

void TrWindow::reportFailure(const QString &firstLine, const QString &reason)
{
    Reporter::instance()->warning(this, tr("Vernalix"), withReason(firstLine, reason));
}

void TrWindow::saveAs()
{
    if (loading)
        return;
    const QString newName = Reporter::instance()->saveFileName(this, QString(), fileName,
                                                               translationFileFilter());
    if (!newName.isEmpty())
        saveUnder(newName);
}

void TrWindow::release()
{
    if (loading || fileName.isEmpty())
        return;
    // The proposed name is derived from the translation file, which is why a release needs a file
    // name first; releaseAs() offers the same name as its default.
    releaseTo(releaseName(fileName));
}

void TrWindow::releaseAs()
{
    if (loading || fileName.isEmpty())
        return;
    const QString name = Reporter::instance()->saveFileName(
        this, tr("Release"), releaseName(fileName),
        releaseFileFilter());
    if (!name.isEmpty())
        releaseTo(name);
}

// Writes the release file and leaves fileName and the caption alone, so a later Save still goes to
// the translation file.
void TrWindow::releaseTo(const QString &name)
{
    QString error;
    if (messageModel->release(name, &error))
        statusBar()->showMessage(tr("File created."), 2500);
    else
        reportFailure(tr("Cannot save '%1'.").arg(name), error);
}

// True when the caller may drop the model's contents: nothing was modified, the answer was No, or
// it was Yes and the save worked. save() returns nothing, so its success is read from the model:
// if it is still modified after a Yes, the result is false and the changes stay open. Any other
// answer gives false too.
bool TrWindow::maybeSave()
{
    if (!messageModel->isModified())
        return true;
    const Reporter::Answer answer = Reporter::instance()->question(
        this, tr("Vernalix"), tr("Do you want to save '%1'?").arg(fileName));
    if (answer == Reporter::Yes)
        save();
    return answer == Reporter::No || (answer == Reporter::Yes && !messageModel->isModified());
}

void TrWindow::setupRecentFilesMenu()
{
    // The list is built anew each time the File menu opens; clear() also deletes the old entries,
    // which the menu owns.
    ui.menuRecentlyOpenedFiles->clear();
    ui.menuRecentlyOpenedFiles->setEnabled(!settings.recentFiles.isEmpty());
    for (const QString &path : std::as_const(settings.recentFiles)) {
        // The path rides in the data; the text doubles each '&', which would be a mnemonic.
        QAction *action = ui.menuRecentlyOpenedFiles->addAction(menuEntryText(path));
        action->setData(path);
    }
}

void TrWindow::recentFileActivated(QAction *action)
{
    const QString path = action->data().toString();
    if (loading || path.isEmpty() || !maybeSave())
        return;
    loadTranslationFile(path);
}

void TrWindow::openAltSource()
{
    if (loading)
        return;
    // Starts in the folder of the main file, where the other languages of the same program often
    // lie.
    loadAltTranslationFile(Reporter::instance()->openFileName(
        this, tr("Open auxiliary source"), folderOf(fileName), translationFileFilter()));
}

void TrWindow::loadAltTranslationFile(const QString &name)
{
    if (name.isEmpty() || !loadModel(altModel, name, tr("Loading alternative translation...")))
        return;
    commands.altSourceLoaded = true;
    messageEditor->setAltSourceLabel(altSourceLabel(altModel->language()));
    // The main model has not changed, only what can be shown beside it, so the current message is
    // shown again to bring the new text in.
    showMessages(treeView->currentIndex());
    // After the message, whose showing would clear it at once.
    statusBar()->showMessage(
        tr("%n alternative translation(s) loaded.", nullptr, altModel->messageCount()), 2500);
}

void TrWindow::resetAltSource()
{
    // The model is emptied, not deleted: the editor was given this object when it was made, and a
    // later load fills the same one.
    altModel->resetCounters();
    altModel->deleteContexts();
    altModel->updateAll();
    commands.altSourceLoaded = false;
    showMessages(treeView->currentIndex());
}

// --- translation settings, form preview and statistics -----------------------------

void TrWindow::showTranslationSettings()
{
    if (loading)
        return;
    // Made at first use and kept. The model is handed over again before each exec().
    if (!translationSettingsDialog)
        translationSettingsDialog = new TranslationSettingsDialog(this);
    translationSettingsDialog->setMessageModel(messageModel);
    translationSettingsDialog->exec();
}

void TrWindow::previewForm()
{
    if (loading)
        return;
    if (!previewTool) {
        // No parent: a window of its own, deleted by this window or by its own close.
        previewTool = new TrPreviewTool(nullptr, {});
        previewTool->setScreen(screen());
        // The forms go in first and the translator only once they are in; the windows are arranged
        // only when both have succeeded. The translator is named by the file name without its
        // folder.
        if (previewTool->addFormFiles(formFilesNamedBy(*messageModel))) {
            if (previewTool->addTranslator(messageModel->translator(),
                                           QFileInfo(fileName).fileName()))
                previewTool->cascade();
            else
                reportFailure(tr("There was a problem in the preparation of form preview."),
                              QString());
        }
    } else {
        // An open preview keeps its forms and is only asked for the translations again.
        previewTool->reloadTranslations();
    }
    previewTool->show();
}

void TrWindow::toggleStatistics()
{
    // A checkable action has changed its state before triggered() arrives, so isChecked() is what
    // the user wants now, not what was there before.
    if (!ui.actionStatistics->isChecked()) {
        if (statistics)
            statistics->close();
        return;
    }
    if (!statistics) {
        statistics = new Statistics(this);
        connect(messageModel, &MessageModel::statsChanged, statistics, &Statistics::updateStats);
    }
    statistics->show();
    // After show(), since updateStatistics() does nothing while the dialog is hidden.
    updateStatistics();
}

// Fresh numbers only while somebody looks.
void TrWindow::updateStatistics()
{
    if (statistics && statistics->isVisible())
        messageModel->updateStatistics();
}

// --- validation -------------------------------------------------------------------

ValidatorSwitches TrWindow::validatorSwitches() const
{
    // The values go in by position, and as all four are bool, a swapped pair would compile and
    // quietly exchange two checks. The order must match the members of ValidatorSwitches.
    return {ui.actionAccelerators->isChecked(), ui.actionEndingPunctuation->isChecked(),
            ui.actionPhraseMatches->isChecked(), ui.actionPlaceMarkerMatches->isChecked()};
}

// The bar tells why the message is in danger, or holds nothing when it is not.
void TrWindow::showDangerOf(MessageItem *message)
{
    if (message->danger())
        reportDanger(message);
    else
        statusBar()->clearMessage();
}

// The reason of a message already in danger; the flag stays as it is.
void TrWindow::reportDanger(MessageItem *message)
{
    showVerdict(validation.check(*message, validatorSwitches(), messageModel->language()));
}

void TrWindow::showVerdict(const ValidationVerdict &verdict)
{
    // 600000 ms are ten minutes: the reason is meant to stay while the user works on the message,
    // unlike the notes of 2500 ms. Any later message or clearMessage() ends it sooner.
    if (verdict.danger())
        statusBar()->showMessage(verdict.reason(), 600000);
    else
        statusBar()->clearMessage();
}

// Due whenever something the checks rest on changes: the messages, the switches or the phrase
// index. The status bar is left to the caller, as switchValidator() shows.
void TrWindow::revalidate()
{
    validation.revalidate(*messageModel, validatorSwitches());
}

// A reason of the check switched off must not outlive it: the current message's verdict
// is shown anew.
void TrWindow::switchValidator()
{
    revalidate();
    if (MessageItem *message = messageModel->messageItem(treeView->currentIndex()))
        showDangerOf(message);
}

// --- phrase books -----------------------------------------------------------------

void TrWindow::newPhraseBook()
{
    QString name;
    // Asks until the name is free or the dialog is cancelled. The suffix is added before the test,
    // else a name typed without it would seem free although the book exists.
    do {
        name = Reporter::instance()->saveFileName(this, tr("Create New Phrase Book"), QString(),
                                                  phraseBookFilter());
        if (name.isEmpty())
            return;
    } while (QFile::exists(PhraseBookList::withPhraseBookSuffix(name)));

    // An empty book is written first and then opened by loadPhraseBook() like any other, so the
    // menu entries are made in one place.
    if (!PhraseBookList::createPhraseBook(name, PhraseBook())) {
        reportFailure(tr("Cannot create phrase book '%1'.").arg(name), QString());
        return;
    }
    if (loadPhraseBook(name))
        statusBar()->showMessage(tr("Phrase book created."), 2500);
}

void TrWindow::openPhraseBook()
{
    const QString name = Reporter::instance()->openFileName(
        this, tr("Open Phrase Book"),
        phraseBookStartFolder(qtPhraseBookFolder(), fileName, lastPhraseBookFolder),
        phraseBookFilter());
    if (name.isEmpty())
        return;
    // Remembered as soon as a book is chosen, even if it is open already or cannot be read, so
    // that the next dialog can start there.
    lastPhraseBookFolder = folderOf(name);
    // A second opening would give the same book another set of menu entries.
    if (phraseBooks.isPhraseBookOpen(name))
        return;
    if (loadPhraseBook(name))
        statusBar()->showMessage(tr("%n phrase(s) loaded.", nullptr,
                                    int(phraseBooks.findPhraseBook(name).phrases.size())),
                                 2500);
}

// What the dialog saved last goes back under all three of the book's entries; edits it
// never saved are gone with it.
void TrWindow::editPhraseBook(QAction *action)
{
    const PhraseBook book = phraseBooks.book(action);
    PhraseBookBox box(book.fileName, book, this);
    box.setWindowTitle(tr("%1 - %2").arg(tr("Vernalix"), book.displayName()));
    box.resize(500, 300);
    box.exec();
    // The dialog's result replaces the book in the list first; only then can the index be rebuilt
    // from it.
    phraseBooks.replace(action, box.phraseBook());
    rebuildPhraseIndex();
}

void TrWindow::closePhraseBook(QAction *action)
{
    // The action may be any entry that stands for the book; remove() gives back all three, one in
    // each menu. A null close entry means that no open book belongs to the action.
    const PhraseBookEntries entries = phraseBooks.remove(action);
    if (!entries.close)
        return;
    ui.menuClosePhraseBook->removeAction(entries.close);
    ui.menuEditPhraseBook->removeAction(entries.edit);
    ui.menuPrintPhraseBook->removeAction(entries.print);
    // The Close menu is still delivering its triggered() for one of them.
    for (QAction *entry : {entries.close, entries.edit, entries.print})
        entry->deleteLater();
    commands.booksChangedSinceLoad = true;
    // The book has left the list by now, so both the index and the commands see the books that
    // remain.
    rebuildPhraseIndex();
    updateCommands();
}

void TrWindow::setupPhrase()
{
    const bool open = !phraseBooks.isEmpty();
    ui.menuClosePhraseBook->setEnabled(open);
    ui.menuEditPhraseBook->setEnabled(open);
    ui.menuPrintPhraseBook->setEnabled(open);
}

bool TrWindow::loadPhraseBook(const QString &name)
{
    PhraseBook book;
    QString error;
    if (!book.load(name, &error)) {
        reportFailure(tr("Cannot read from phrase book '%1'.").arg(name), error);
        return false;
    }
    // Makes three entries for the book, one for each menu. They are also its handle: closing,
    // editing and printing get one of them from the menu and find the book through it.
    const PhraseBookEntries entries = phraseBooks.open(book, this);
    ui.menuClosePhraseBook->addAction(entries.close);
    ui.menuEditPhraseBook->addAction(entries.edit);
    ui.menuPrintPhraseBook->addAction(entries.print);
    commands.booksChangedSinceLoad = true;
    rebuildPhraseIndex();
    updateCommands();
    return true;
}

void TrWindow::rebuildPhraseIndex()
{
    // The index comes first, so that revalidate() meets the books as they now are.
    phraseBooks.rebuildPhraseIndex();
    revalidate();
}

// --- navigation, current message and finished state ---------------------------------

void TrWindow::selectMessageRow(const QModelIndex &index)
{
    // A change of the current index reaches showMessages() through currentChanged before this call
    // returns, so callers can work on the new message in the editor at once. Setting the index
    // that is already current sends nothing, and the editor stays as it is.
    treeView->setCurrentIndex(index);
    treeView->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TrWindow::showNewCurrent(const QModelIndex &current, const QModelIndex &old)
{
    Q_UNUSED(old);
    showMessages(current);
}

void TrWindow::showMessages(const QModelIndex &index)
{
    MessageItem *message = messageModel->messageItem(index);
    ContextItem *context = messageModel->contextItem(index);
    // An index that names no message, such as an invalid one, empties the editor.
    if (!message || !context) {
        messageEditor->showNoMessage();
    } else {
        messageEditor->showMessage(QString::fromLatin1(message->entry().context),
                                   message->sourceText(), message->comment(),
                                   context->comment().trimmed(),
                                   messageModel->translationForms(message), message->type(),
                                   phraseBooks.suggestPhrases(message->sourceText()));
        // This also clears the status bar when the message is in no danger. A caller with
        // something to say there must say it after showing the message.
        showDangerOf(message);
    }
    // Looks at the tree's current index, not at the argument. During currentChanged the two are
    // the same.
    updateCommands();
}

void TrWindow::rememberCurrentMessage()
{
    // Only the pointer is kept, and restoreCurrentMessage() takes it out again, so it serves a
    // single reset. Whether the message is still there is for findMessage() to say.
    messageBeforeReset = messageModel->messageItem(treeView->currentIndex());
}

// A reset leaves the tree without a current index while the editor still shows the
// old message; its edits would be lost. The message comes back when it survived.
void TrWindow::restoreCurrentMessage()
{
    const MessageItem *message = std::exchange(messageBeforeReset, nullptr);
    if (loading)
        return; // the load shows no message of its own accord
    // Without a valid index the message is gone, and the editor is emptied, so that it cannot go
    // on editing something the model no longer has.
    const QModelIndex found = MessageNavigation::findMessage(*messageModel, message);
    if (found.isValid())
        selectMessageRow(found);
    else
        showNewCurrent(QModelIndex(), QModelIndex());
}

// The tree scrolls to its new current row on its own, and showNewCurrent follows. The
// editor takes the focus whether or not a message was found.
bool TrWindow::moveTo(const QModelIndex &found)
{
    if (found.isValid())
        treeView->setCurrentIndex(found);
    messageEditor->setEditorFocus();
    return found.isValid();
}

void TrWindow::next()
{
    // The last argument limits the search to unfinished messages; false takes finished ones as
    // well.
    moveTo(MessageNavigation::nextMessage(*messageModel, treeView->currentIndex(), false));
}

void TrWindow::prev()
{
    moveTo(MessageNavigation::previousMessage(*messageModel, treeView->currentIndex(), false));
}

void TrWindow::nextUnfinished()
{
    // The editor's signal and doneAndNext() come here without passing through the action, so its
    // enabled state is tested by hand.
    if (ui.actionNextUnfinished->isEnabled()
        && !moveTo(MessageNavigation::nextMessage(*messageModel, treeView->currentIndex(), true)))
        reportNoUnfinished();
}

void TrWindow::prevUnfinished()
{
    if (ui.actionNextUnfinished->isEnabled()
        && !moveTo(
            MessageNavigation::previousMessage(*messageModel, treeView->currentIndex(), true)))
        reportNoUnfinished();
}

void TrWindow::reportNoUnfinished()
{
    statusBar()->showMessage(tr("No untranslated phrases left."), 2500);
    Reporter::instance()->beep();
}

void TrWindow::doneAndNext()
{
    MessageItem *message = messageModel->messageItem(treeView->currentIndex());
    if (!message)
        return;
    // A message in danger is not marked finished; a beep is the only answer, and the current
    // message stays.
    if (message->danger()) {
        Reporter::instance()->beep();
        return;
    }
    // Works on the tree's current index and so must come before nextUnfinished() moves it.
    updateFinished(true);
    nextUnfinished();
}

void TrWindow::toggleFinished(const QModelIndex &index)
{
    // Only a click in the first column of a row below a context counts; a context row has no
    // parent.
    if (!index.isValid() || index.column() != 0 || !index.parent().isValid())
        return;
    MessageItem *message = messageModel->messageItem(index);
    if (!message || message->isObsolete())
        return;
    if (message->danger())
        reportDanger(message);
    // The finished mark can always be taken away, but it is set only when there is no danger.
    // updateFinished() writes at the current index, which the mouse press has already moved to the
    // clicked row.
    if (message->isFinished())
        updateFinished(false);
    else if (!message->danger())
        updateFinished(true);
}

void TrWindow::updateFinished(bool finished)
{
    messageModel->setFinished(treeView->currentIndex(), finished);
}

// Nothing in the program calls it; kept for callers that name a message by its numbers.
void TrWindow::updateFinished(int context, int message, bool finished)
{
    messageModel->setFinished(messageModel->messageItemAt(context, message), finished);
}

void TrWindow::updateTranslation(const QStringList &translations)
{
    MessageItem *message = messageModel->messageItem(treeView->currentIndex());
    // One announcement for the text and the finished state it may lose.
    const MessageModel::BulkChange change(messageModel);
    // False means there is nothing to follow up, so the verdict shown and the finished state stay
    // as they are.
    if (!messageModel->setTranslations(message, translations))
        return;
    // Sets the message's danger anew and returns the reason, so the flag and the status bar come
    // from one check.
    showVerdict(validation.updateDanger(*messageModel, message, validatorSwitches()));
    if (message->isFinished())
        updateFinished(false);
}

// Nothing in the program calls it; kept for callers that name a message by its numbers.
void TrWindow::updateTranslation(int context, int message, const QString &translation)
{
    MessageItem *item = messageModel->messageItemAt(context, message);
    const MessageModel::BulkChange change(messageModel);
    if (!messageModel->setTranslation(item, translation))
        return;
    showVerdict(validation.updateDanger(*messageModel, item, validatorSwitches()));
    // Goes by the numbers again, since this message need not be the current one that the other
    // form works on.
    if (item->isFinished())
        updateFinished(context, message, false);
}

void TrWindow::revertSorting()
{
    treeView->clearSelection();
    const bool blocked = treeView->header()->blockSignals(true); // else the tree sorts as well
    treeView->header()->setSortIndicator(1, Qt::AscendingOrder);
    // Puts back what was there before rather than plain false, in case the header's signals were
    // blocked already.
    treeView->header()->blockSignals(blocked);
    treeView->header()->setSortIndicatorShown(true);
    messageModel->sort(1, Qt::AscendingOrder);
    // Each context orders its own messages, so they are sorted one context at a time after the
    // model.
    for (ContextItem *context : messageModel->contextList().contexts())
        context->sortMessages(1, Qt::AscendingOrder);
}

// --- find, search and translate, batch translation ------------------------------------

void TrWindow::find()
{
    raiseDialog(findDialog);
    findDialog->focusText();
}

void TrWindow::findNext(const QString &text, int where, bool matchCase)
{
    if (text.isEmpty())
        return;
    // Keeps the request, so that Find Next can repeat it later without the dialog; findRequested
    // lets the commands know there is one.
    findState.request(text, where, matchCase);
    commands.findRequested = true;
    updateCommands();
    findAgain();
}

void TrWindow::findAgain()
{
    // With no contexts there is nothing to search, and no miss is reported either.
    if (messageModel->contextList().count() == 0)
        return;
    const MessageSearch::Hit hit = findState.findAgain(
        messageModel->contextList(), MessagePosition::fromIndex(treeView->currentIndex()));
    if (hit.found) {
        // Comes before selectText(), as it brings the message into the editor where the hit is
        // then marked.
        selectMessageRow(messageModel->modelIndex(hit.contextNo, hit.messageNo, 0));
        // Selected, a next hit in the same message shows too.
        const int where = findState.foundWhere;
        const auto field = where == MessageSearch::SourceText     ? MessageEditor::SourceText
                           : where == MessageSearch::Translations ? MessageEditor::Translation
                                                                  : MessageEditor::Comment;
        // Marks as many characters as the searched text has: a hit for "file" at offset 5 selects
        // the four from 5 to 8.
        messageEditor->selectText(field, findState.foundOffset, int(findState.findText.size()));
        findDialog->setVisible(false);
        // After selectMessageRow(), whose showing of the message may clear the status bar.
        if (hit.wrapped)
            statusBar()->showMessage(tr("Search wrapped."), 2500);
        return;
    }
    reportNotFound(findDialog);
}

// Find and search-and-translate tell a miss alike, over the dialog that asked.
void TrWindow::reportNotFound(QWidget *dialog)
{
    Reporter::instance()->beep();
    Reporter::instance()->warning(
        dialog, tr("Vernalix"),
        tr("Cannot find the string '%1'.").arg(quotedText(findState.findText)));
}

void TrWindow::showTranslateDialog()
{
    raiseDialog(translateDialog);
}

void TrWindow::translateAndFindNext(const QString &findWhat, const QString &translateTo,
                                    int matchOption, int mode, bool markFinished)
{
    // Only the lowest bit of matchOption is read, as match case: 3 gives true and 2 gives false.
    // The text goes into the same findState that Find uses, which is where reportNotFound() takes
    // it from.
    findState.setText(findWhat, (matchOption & 1) != 0);
    // The parameters hide the members of the same name, hence this->.
    this->translateTo = translateTo;
    this->markFinished = markFinished;
    translate(mode);
}

void TrWindow::translate(int mode)
{
    const TranslateOutcome outcome = translateMatches(
        *messageModel, {findState.findText, findState.findMatchCase, translateTo, markFinished},
        mode, MessagePosition::fromIndex(treeView->currentIndex()));
    // Only the messages the run changed are checked again, not the whole model.
    validation.updateDangers(*messageModel, outcome.changed, validatorSwitches());
    // The editor shows what the model now holds; else the next keystroke writes the old text back.
    if (outcome.translatedStart)
        messageEditor->setTranslation(translateTo, 0, false);
    // Only a run over all messages reports its count. One entry has a text of its own, since %n
    // without a loaded translation would read "1 entries". The new text is put in after tr() has
    // filled in the number.
    if (mode == TranslateRequest::TranslateAll && outcome.count > 0)
        Reporter::instance()->warning(
            translateDialog, tr("Translate"),
            (outcome.count == 1 ? tr("Translated 1 entry to '%1'")
                                : tr("Translated %n entries to '%1'", nullptr, outcome.count))
                .arg(quotedText(translateTo)));
    if (!outcome.found) {
        reportNotFound(translateDialog);
        return;
    }
    // A match alone does not give a message to go to; the numbers are used only when hasResult is
    // set.
    if (outcome.hasResult)
        selectMessageRow(messageModel->modelIndex(outcome.contextNo, outcome.messageNo, 0));
}

void TrWindow::showBatchTranslateDialog()
{
    // The books are handed over before each run, as they may have changed since the last. The
    // outcome is handled in finishedBatchTranslation(), which the dialog's finished signal calls.
    batchTranslateDialog->setPhraseBooks(phraseBooks.books()); // in opening order
    batchTranslateDialog->exec();
}

// The statistics follow the model, which asks for one recount at the run's end. The
// editor shows the current message anew when the run changed it, else the next
// keystroke would write the old text back.
void TrWindow::finishedBatchTranslation()
{
    // A reference into the dialog, which lives as long as the window, so the list need not be
    // copied.
    const QList<MessageItem *> &changed = batchTranslateDialog->changedMessages();
    validation.updateDangers(*messageModel, changed, validatorSwitches());
    if (changed.contains(messageModel->messageItem(treeView->currentIndex())))
        showMessages(treeView->currentIndex());
    refreshProgressLabel();
    updateCaption();
}

// --- printing, help and about ---------------------------------------------------------

void TrWindow::print()
{
    // The window keeps one printer for all its jobs and only lends it to PrintJob, so the same
    // QPrinter serves messages and phrase books.
    PrintJob(printer.get(), this).printMessages(*messageModel, fileName);
}

void TrWindow::printPhraseBook(QAction *action)
{
    PrintJob(printer.get(), this).printPhrases(phraseBooks.book(action));
}

void TrWindow::manual()
{
    // Made at the first request and kept, so later ones use the same client.
    if (!helpClient)
        helpClient = new HelpClient(HelpClient::defaultFolders(), this);
    helpClient->showPage(QStringLiteral("vernalix-manual.html"));
}

void TrWindow::about()
{
    // Looked up under "AboutDialog", not under this class as tr() would do, so the name needs its
    // translation in that context.
    Reporter::instance()->about(this, QCoreApplication::translate("AboutDialog", "Vernalix"),
                                aboutText());
}

void TrWindow::aboutQt()
{
    Reporter::instance()->aboutQt(this, tr("Vernalix"));
}
