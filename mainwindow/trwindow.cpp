#include "trwindow.h"
#include "ui_mainwindow.h"

#include "mainwindow/dialogs/batchtranslationdialog.h"
#include "mainwindow/dialogs/finddialog.h"
#include "mainwindow/units/formfiles.h"
#include "helpclient.h"
#include "mainwindow/units/messagesearch.h"
#include "mainwindow/printing/messageprinting.h"
#include "messagestreeview.h"
#include "mainwindow/dialogs/phrasebookbox.h"
#include "mainwindow/dialogs/statistics.h"
#include "mainwindow/dialogs/translatedialog.h"
#include "mainwindow/dialogs/translationsettingsdialog.h"
#include "version.h"

#include "data/filefailure.h"
#include "data/messagemodel.h"
#include "data/messagenavigation.h"
#include "data/phrase.h"
#include "data/pluralforms.h"
#include "data/reporter.h"
#include "data/statusimages.h"
#include "editor/messageeditor.h"
#include "preview/trpreviewtool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWhatsThis>

#include <algorithm>
#include <utility>

namespace {

const QString iconPathPrefix = QStringLiteral(":/images/win");

// File dialogs separate their filters by ";;"; the translated texts keep "\n".
QString dialogFilter(const QString &translated)
{
    QString filter = translated;
    return filter.replace(QLatin1Char('\n'), QLatin1String(";;"));
}

} // namespace

TrWindow::TrWindow()
    : QMainWindow(nullptr, Qt::Window)
    , printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
    , form(std::make_unique<Ui::MainWindow>())
    , ui(*form)
{
    setWindowIcon(QPixmap(QStringLiteral(":/images/appicon.png")));
    StatusImages::instance(); // loaded once here, kept for the program's lifetime

    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    altModel = new MessageModel(this);

    contextDock = new QDockWidget(this);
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

    messageEditor = new MessageEditor(messageModel, altModel, this);
    phraseView = messageEditor->phraseView();
    phraseModel = messageEditor->phraseListModel();

    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TrWindow::showNewCurrent);
    connect(messageModel, &MessageModel::languageChanged, this, &TrWindow::updateLanguage);
    connect(messageModel, &QAbstractItemModel::modelAboutToBeReset, this,
            &TrWindow::rememberCurrentMessage);
    connect(messageModel, &QAbstractItemModel::modelReset, this, &TrWindow::restoreCurrentMessage);
    // The caption, the progress and the statistics follow the model's changes.
    connect(messageModel, &MessageModel::modifiedChanged, this, &TrWindow::updateCaption);
    connect(messageModel, &MessageModel::progressChanged, this, &TrWindow::refreshProgressLabel);
    connect(messageModel, &MessageModel::statisticsOutdated, this, &TrWindow::updateStatistics);

    translateDialog = new TranslateDialog(this);
    batchTranslateDialog = new BatchTranslationDialog(messageModel, this);
    findDialog = new FindDialog(this);

    setupActions();
    createToolbars();

    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, ui.centralwidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(messageEditor);

    progressLabel = new QLabel(statusBar());
    statusBar()->addPermanentWidget(progressLabel, 0);
    modifiedLabel = new QLabel(QStringLiteral(" %1 ").arg(tr("MOD")), statusBar());
    statusBar()->addPermanentWidget(modifiedLabel, 0);

    refreshProgressLabel();
    updateCaption();

    connect(treeView, &QAbstractItemView::clicked, this, &TrWindow::toggleFinished);
    connect(messageEditor, &MessageEditor::translationChanged, this,
            qOverload<const QStringList &>(&TrWindow::updateTranslation));
    connect(messageEditor, &MessageEditor::finished, this, qOverload<bool>(&TrWindow::updateFinished));
    connect(messageEditor, &MessageEditor::prevUnfinished, this, &TrWindow::prevUnfinished);
    connect(messageEditor, &MessageEditor::nextUnfinished, this, &TrWindow::nextUnfinished);
    connect(messageEditor, &MessageEditor::focusSourceList, this, &TrWindow::focusSourceList);
    connect(messageEditor, &MessageEditor::focusPhraseList, this, &TrWindow::focusPhraseList);
    connect(findDialog, &FindDialog::findNext, this, &TrWindow::findNext);
    connect(translateDialog, &TranslateDialog::translateAndFindNext, this,
            &TrWindow::translateAndFindNext);
    connect(treeView->header(), &QHeaderView::sectionClicked, treeView,
            &QAbstractItemView::clearSelection);

    treeView->setWhatsThis(tr("This panel lists the source contexts."));

    // Qt 6 has no desktop widget: the virtual desktop of the primary screen stands in.
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    resize(std::min(desktop.width() - 30, 1000), std::min(desktop.height() - 30, 800));

    restoreSettings();

    setTabOrder(phraseView, treeView);
}

TrWindow::~TrWindow()
{
    saveSettings();
    messageModel->deleteContexts();
    delete statistics;
    delete previewTool; // before the models: it holds the main model's translator
}

void TrWindow::setupActions()
{
    ui.setupUi(this);

    const std::pair<QAction *, const char *> icons[] = {
        {ui.actionAccelerators, "/accelerator.png"},
        {ui.actionOpenPhraseBook, "/book.png"},
        {ui.actionDoneAndNext, "/doneandnext.png"},
        {ui.actionCopy, "/editcopy.png"},
        {ui.actionCut, "/editcut.png"},
        {ui.actionPaste, "/editpaste.png"},
        {ui.actionOpen, "/fileopen.png"},
        {ui.actionOpenAltSource, "/fileopen.png"},
        {ui.actionSave, "/filesave.png"},
        {ui.actionNext, "/next.png"},
        {ui.actionNextUnfinished, "/nextunfinished.png"},
        {ui.actionPhraseMatches, "/phrase.png"},
        {ui.actionEndingPunctuation, "/punctuation.png"},
        {ui.actionPrev, "/prev.png"},
        {ui.actionPrevUnfinished, "/prevunfinished.png"},
        {ui.actionPrint, "/print.png"},
        {ui.actionRedo, "/redo.png"},
        {ui.actionFind, "/searchfind.png"},
        {ui.actionUndo, "/undo.png"},
        {ui.actionPlaceMarkerMatches, "/validateplacemarkers.png"},
        {ui.actionWhatsThis, "/whatsthis.png"},
    };
    for (const auto &[action, file] : icons)
        action->setIcon(QIcon(iconPathPrefix + QLatin1String(file)));

    connect(ui.actionOpen, &QAction::triggered, this, &TrWindow::open);
    connect(ui.actionOpenAltSource, &QAction::triggered, this, &TrWindow::openAltSource);
    connect(ui.actionResetAltSource, &QAction::triggered, this, &TrWindow::resetAltSource);
    connect(ui.actionSave, &QAction::triggered, this, &TrWindow::save);
    connect(ui.actionSaveAs, &QAction::triggered, this, &TrWindow::saveAs);
    connect(ui.actionRelease, &QAction::triggered, this, &TrWindow::release);
    connect(ui.actionReleaseAs, &QAction::triggered, this, &TrWindow::releaseAs);
    connect(ui.actionPrint, &QAction::triggered, this, &TrWindow::print);
    connect(ui.actionExit, &QAction::triggered, this, &QWidget::close);
    connect(ui.actionUndo, &QAction::triggered, messageEditor, &MessageEditor::undo);
    connect(messageEditor, &MessageEditor::undoAvailable, ui.actionUndo, &QAction::setEnabled);
    connect(ui.actionRedo, &QAction::triggered, messageEditor, &MessageEditor::redo);
    connect(messageEditor, &MessageEditor::redoAvailable, ui.actionRedo, &QAction::setEnabled);
    connect(ui.actionCopy, &QAction::triggered, messageEditor, &MessageEditor::copy);
    connect(messageEditor, &MessageEditor::copyAvailable, ui.actionCopy, &QAction::setEnabled);
    connect(messageEditor, &MessageEditor::cutAvailable, ui.actionCut, &QAction::setEnabled);
    connect(ui.actionCut, &QAction::triggered, messageEditor, &MessageEditor::cut);
    connect(messageEditor, &MessageEditor::pasteAvailable, ui.actionPaste, &QAction::setEnabled);
    connect(ui.actionPaste, &QAction::triggered, messageEditor, &MessageEditor::paste);
    connect(ui.actionSelectAll, &QAction::triggered, messageEditor, &MessageEditor::selectAll);
    connect(ui.actionFind, &QAction::triggered, this, &TrWindow::find);
    connect(ui.actionFindNext, &QAction::triggered, this, &TrWindow::findAgain);
    connect(ui.actionSearchAndTranslate, &QAction::triggered, this, &TrWindow::showTranslateDialog);
    connect(ui.actionBatchTranslation, &QAction::triggered, this,
            &TrWindow::showBatchTranslateDialog);
    connect(ui.actionTranslationFileSettings, &QAction::triggered, this,
            &TrWindow::showTranslationSettings);
    connect(ui.actionPrevUnfinished, &QAction::triggered, this, &TrWindow::prevUnfinished);
    connect(ui.actionNextUnfinished, &QAction::triggered, this, &TrWindow::nextUnfinished);
    connect(ui.actionNext, &QAction::triggered, this, &TrWindow::next);
    connect(ui.actionPrev, &QAction::triggered, this, &TrWindow::prev);
    connect(ui.actionDoneAndNext, &QAction::triggered, this, &TrWindow::doneAndNext);
    connect(ui.actionBeginFromSource, &QAction::triggered, messageEditor,
            &MessageEditor::beginFromSource);
    connect(messageEditor, &MessageEditor::updateActions, ui.actionBeginFromSource,
            &QAction::setEnabled);
    connect(ui.actionNewPhraseBook, &QAction::triggered, this, &TrWindow::newPhraseBook);
    connect(ui.actionOpenPhraseBook, &QAction::triggered, this, &TrWindow::openPhraseBook);
    connect(ui.menuClosePhraseBook, &QMenu::triggered, this, &TrWindow::closePhraseBook);
    connect(ui.menuEditPhraseBook, &QMenu::triggered, this, &TrWindow::editPhraseBook);
    connect(ui.menuPrintPhraseBook, &QMenu::triggered, this, &TrWindow::printPhraseBook);
    for (QAction *validator : {ui.actionAccelerators, ui.actionEndingPunctuation,
                               ui.actionPhraseMatches, ui.actionPlaceMarkerMatches})
        connect(validator, &QAction::triggered, this, &TrWindow::revalidate);
    connect(ui.actionRevertSorting, &QAction::triggered, this, &TrWindow::revertSorting);
    connect(ui.actionDisplayGuesses, &QAction::triggered, this, &TrWindow::toggleGuessing);
    connect(ui.actionStatistics, &QAction::triggered, this, &TrWindow::toggleStatistics);
    connect(ui.menuView, &QMenu::aboutToShow, this, &TrWindow::updateViewMenu);

    ui.menuViewViews->addAction(contextDock->toggleViewAction());
    ui.menuViewViews->addAction(messageEditor->phraseDockWidget()->toggleViewAction());

    connect(batchTranslateDialog, &BatchTranslationDialog::finished, this,
            &TrWindow::finishedBatchTranslation);
    connect(ui.actionPreviewForm, &QAction::triggered, this, &TrWindow::previewForm);
    connect(ui.actionManual, &QAction::triggered, this, &TrWindow::manual);
    connect(ui.actionAbout, &QAction::triggered, this, &TrWindow::about);
    connect(ui.actionAboutQt, &QAction::triggered, this, &TrWindow::aboutQt);
    connect(ui.actionWhatsThis, &QAction::triggered, this, &TrWindow::onWhatsThis);
    connect(ui.menuFile, &QMenu::aboutToShow, this, &TrWindow::setupRecentFilesMenu);
    connect(ui.menuRecentlyOpenedFiles, &QMenu::triggered, this, &TrWindow::recentFileActivated);

    ui.actionManual->setWhatsThis(tr("Display the manual for %1.").arg(tr("Vernalix")));
    ui.actionAbout->setWhatsThis(tr("Display information about %1.").arg(tr("Vernalix")));

    ui.actionDoneAndNext->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Return")),
                                        QKeySequence(QStringLiteral("Ctrl+Enter"))});

    connect(ui.menuPhrases, &QMenu::aboutToShow, this, &TrWindow::setupPhrase);
}

void TrWindow::createToolbars()
{
    struct Bar
    {
        const char *name;
        QString title;
        bool hidden;
        QList<QAction *> actions; // nullptr is a separator
    };
    const Bar bars[] = {
        {"FileToolbar", tr("File"), false,
         {ui.actionOpen, ui.actionSave, ui.actionPrint, nullptr, ui.actionOpenPhraseBook}},
        {"EditToolbar", tr("Edit"), true,
         {ui.actionUndo, ui.actionRedo, nullptr, ui.actionCut, ui.actionCopy, ui.actionPaste,
          nullptr, ui.actionFind}},
        {"TranslationToolbar", tr("Translation"), false,
         {ui.actionPrev, ui.actionNext, ui.actionPrevUnfinished, ui.actionNextUnfinished,
          ui.actionDoneAndNext}},
        {"ValidationToolbar", tr("Validation"), false,
         {ui.actionAccelerators, ui.actionEndingPunctuation, ui.actionPhraseMatches,
          ui.actionPlaceMarkerMatches}},
        {"HelpToolbar", tr("Help"), true, {ui.actionWhatsThis}},
    };
    QList<QToolBar *> toolbars;
    for (const Bar &bar : bars) {
        auto *toolbar = new QToolBar(this);
        if (bar.hidden)
            toolbar->hide();
        toolbar->setObjectName(QLatin1String(bar.name));
        toolbar->setWindowTitle(bar.title);
        addToolBar(Qt::TopToolBarArea, toolbar);
        ui.menuToolbars->addAction(toolbar->toggleViewAction());
        toolbars.append(toolbar);
    }
    for (int i = 0; i < toolbars.size(); ++i) {
        for (QAction *action : bars[i].actions) {
            if (action)
                toolbars[i]->addAction(action);
            else
                toolbars[i]->addSeparator();
        }
    }
}

void TrWindow::restoreSettings()
{
    const QString prefix = settingsPrefix();
    const QSettings settings;
    recentFiles = settings.value(prefix + QLatin1String("RecentlyOpenedFiles")).toStringList();
    restoreGeometry(settings.value(prefix + QLatin1String("Geometry/WindowGeometry")).toByteArray());
    restoreState(settings.value(prefix + QLatin1String("MainWindowState")).toByteArray(), 0);
    ui.actionAccelerators->setChecked(
        settings.value(prefix + QLatin1String("Validators/Accelerator"), true).toBool());
    ui.actionEndingPunctuation->setChecked(
        settings.value(prefix + QLatin1String("Validators/EndingPunctuation"), true).toBool());
    ui.actionPhraseMatches->setChecked(
        settings.value(prefix + QLatin1String("Validators/PhraseMatch"), true).toBool());
    ui.actionPlaceMarkerMatches->setChecked(
        settings.value(prefix + QLatin1String("Validators/PlaceMarkers"), true).toBool());
}

void TrWindow::saveSettings()
{
    const QString prefix = settingsPrefix();
    QSettings settings;
    settings.setValue(prefix + QLatin1String("RecentlyOpenedFiles"), recentFiles);
    settings.setValue(prefix + QLatin1String("Geometry/WindowGeometry"), saveGeometry());
    settings.setValue(prefix + QLatin1String("Validators/Accelerator"),
                      ui.actionAccelerators->isChecked());
    settings.setValue(prefix + QLatin1String("Validators/EndingPunctuation"),
                      ui.actionEndingPunctuation->isChecked());
    settings.setValue(prefix + QLatin1String("Validators/PhraseMatch"),
                      ui.actionPhraseMatches->isChecked());
    settings.setValue(prefix + QLatin1String("Validators/PlaceMarkers"),
                      ui.actionPlaceMarkerMatches->isChecked());
    settings.setValue(prefix + QLatin1String("MainWindowState"), saveState(0));
}

void TrWindow::updateCaption()
{
    const bool hasFile = !fileName.isEmpty();
    for (QAction *action : {ui.actionSave, ui.actionSaveAs, ui.actionRelease, ui.actionPrint,
                            ui.actionAccelerators, ui.actionEndingPunctuation,
                            ui.actionPhraseMatches, ui.actionPlaceMarkerMatches,
                            ui.actionRevertSorting})
        action->setEnabled(hasFile);

    const bool modified = messageModel->contextList().isModified();
    const QString caption = tr("Vernalix (Vernalix by Norvantic)");
    if (hasFile)
        setWindowTitle(tr("%1 - %2%3").arg(caption, fileName,
                                            modified ? QStringLiteral("*") : QString()));
    else
        setWindowTitle(caption);
    modifiedLabel->setEnabled(modified);
}

void TrWindow::refreshProgressLabel()
{
    const int finished = messageModel->finishedCount();
    const int nonObsolete = messageModel->nonObsoleteCount();
    if (nonObsolete != 0)
        progressLabel->setText(QStringLiteral(" %1/%2 ").arg(finished).arg(nonObsolete));
    else
        progressLabel->setText(QStringLiteral("    "));
    const bool unfinishedLeft = finished != nonObsolete;
    ui.actionPrevUnfinished->setEnabled(unfinishedLeft);
    ui.actionNextUnfinished->setEnabled(unfinishedLeft);
    const bool hasContexts = messageModel->contextList().count() > 0;
    ui.actionPrev->setEnabled(hasContexts);
    ui.actionNext->setEnabled(hasContexts);
}

void TrWindow::updateLanguage(QLocale::Language lang)
{
    QStringList forms;
    pluralFormInfo(lang, messageModel->country(), nullptr, &forms);
    messageEditor->setPluralForms(tr("Translation"), forms);
}

void TrWindow::updateViewMenu()
{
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
    if (!loading && maybeSave()) {
        event->accept();
        delete previewTool;
    } else
        event->ignore();
}

// --- files ------------------------------------------------------------------------

void TrWindow::open()
{
    if (loading || !maybeSave())
        return;
    loadTranslationFile(Reporter::instance()->openFileName(
        this, QString(), fileName,
        dialogFilter(tr("VEK translation source (*.trs)\nAll files (*)"))));
}

void TrWindow::loadTranslationFile(const QString &name)
{
    if (name.isEmpty() || loading)
        return;
    // Held through the model's own event processing too: commands that arrive while
    // the model is half built must not save, release or load it.
    const QScopedValueRollback<bool> guard(loading, true);

    statusBar()->showMessage(tr("Loading..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!messageModel->load(name)) {
        statusBar()->clearMessage();
        Reporter::instance()->warning(
            this, tr("Vernalix"),
            withReason(tr("Cannot open '%1'.").arg(name), messageModel->loadError()));
        return;
    }

    messageEditor->setTranslationLabel(
        tr("%1 translation").arg(QLocale::languageToString(messageModel->language())));
    revalidate();
    treeView->clearSelection();
    refreshProgressLabel();
    fileName = name;
    updateCaption();
    messageEditor->showNoMessage();
    ui.actionDoneAndNext->setEnabled(false);
    ui.actionPreviewForm->setEnabled(true);
    statusBar()->showMessage(
        tr("%n source phrase(s) loaded.", nullptr, messageModel->messageCount()), 2500);
    foundWhere = 0;
    foundOffset = 0;
    if (messageModel->contextList().count() > 0) {
        ui.actionFind->setEnabled(true);
        ui.actionFindNext->setEnabled(false);
        ui.actionTranslationFileSettings->setEnabled(true);
        ui.actionBatchTranslation->setEnabled(true);
        ui.actionSearchAndTranslate->setEnabled(true);
    }
    rememberRecentFile(name, recentFiles);
    updateStatistics();
}

void TrWindow::rememberRecentFile(const QString &name, QStringList &list)
{
    const QString path = QFileInfo(name).absoluteFilePath();
    if (list.contains(path))
        return;
    if (list.size() > 9)
        list.removeLast();
    list.prepend(path);
}

void TrWindow::save()
{
    if (loading || fileName.isEmpty())
        return;
    if (messageModel->save(fileName)) {
        updateCaption();
        statusBar()->showMessage(tr("File saved."), 2500);
    } else {
        reportSaveFailure(fileName, messageModel->saveError());
    }
}

void TrWindow::reportSaveFailure(const QString &name, const QString &reason)
{
    Reporter::instance()->warning(this, tr("Vernalix"),
                                  withReason(tr("Cannot save '%1'.").arg(name), reason));
}

void TrWindow::saveAs()
{
    if (loading)
        return;
    const QString newName = Reporter::instance()->saveFileName(
        this, QString(), fileName, dialogFilter(tr("VEK translation source (*.trs)\nAll files (*)")));
    if (newName.isEmpty())
        return;
    fileName = newName;
    save();
    updateCaption();
}

namespace {

// The compiled file beside the source: a final ".trs" becomes ".tra"; any other name
// gets ".tra" appended, and the compiler then finds no source and fails.
QString releaseName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".trs")))
        return fileName.chopped(4) + QLatin1String(".tra");
    return fileName + QLatin1String(".tra");
}

} // namespace

void TrWindow::release()
{
    if (loading || fileName.isEmpty())
        return;
    releaseTo(releaseName(fileName));
}

void TrWindow::releaseAs()
{
    if (loading || fileName.isEmpty())
        return;
    const QString name = Reporter::instance()->saveFileName(
        this, tr("Release"), releaseName(fileName),
        dialogFilter(tr("VEK message files for released applications (*.tra)\nAll files (*)")));
    if (!name.isEmpty())
        releaseTo(name);
}

void TrWindow::releaseTo(const QString &name)
{
    if (messageModel->release(name))
        statusBar()->showMessage(tr("File created."), 2500);
    else
        reportSaveFailure(name, messageModel->releaseError());
}

bool TrWindow::maybeSave()
{
    if (!messageModel->contextList().isModified())
        return true;
    switch (Reporter::instance()->question(this, tr("Vernalix"),
                                           tr("Do you want to save '%1'?").arg(fileName))) {
    case Reporter::Yes:
        save();
        return !messageModel->contextList().isModified();
    case Reporter::No:
        return true;
    case Reporter::Cancel:
        break;
    }
    return false;
}

void TrWindow::setupRecentFilesMenu()
{
    ui.menuRecentlyOpenedFiles->clear();
    ui.menuRecentlyOpenedFiles->setEnabled(!recentFiles.isEmpty());
    for (const QString &path : std::as_const(recentFiles)) {
        // The path rides in the data: the text may gain '&' mnemonics.
        QAction *action = ui.menuRecentlyOpenedFiles->addAction(path);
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
}

void TrWindow::loadAltTranslationFile(const QString &name)
{
    if (name.isEmpty())
        return;
    statusBar()->showMessage(tr("Loading alternative translation..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!altModel->load(name)) {
        statusBar()->clearMessage();
        Reporter::instance()->warning(
            this, tr("Vernalix"), withReason(tr("Cannot open '%1'.").arg(name), altModel->loadError()));
        return;
    }
    statusBar()->showMessage(
        tr("%n alternative translation(s) loaded.", nullptr, altModel->messageCount()), 2500);
    ui.actionResetAltSource->setEnabled(true);
    messageEditor->setAltSourceLabel(
        tr("Existing %1 translation").arg(QLocale::languageToString(altModel->language())));
    showMessages(treeView->currentIndex());
}

void TrWindow::resetAltSource()
{
    altModel->resetCounters();
    altModel->deleteContexts();
    altModel->updateAll();
    ui.actionResetAltSource->setEnabled(false);
    showMessages(treeView->currentIndex());
}

// --- translation settings, form preview and statistics -----------------------------

void TrWindow::showTranslationSettings()
{
    if (loading)
        return;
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
        bool formsAdded = true;
        for (const QString &name : formFilesOfMessages()) {
            if (!name.isEmpty() && QFileInfo::exists(name) && !previewTool->addFormFile(name)) {
                formsAdded = false;
                break;
            }
        }
        if (formsAdded) {
            if (previewTool->addTranslator(messageModel->translator(),
                                           QFileInfo(fileName).fileName()))
                previewTool->cascade();
            else
                Reporter::instance()->warning(
                    this, tr("Vernalix"), tr("There was a problem in the preparation of form preview."));
        }
    } else {
        previewTool->reloadTranslations();
    }
    previewTool->show();
}

QStringList TrWindow::formFilesOfMessages() const
{
    return formFilesNamedBy(*messageModel);
}

void TrWindow::toggleStatistics()
{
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
    return {ui.actionAccelerators->isChecked(), ui.actionEndingPunctuation->isChecked(),
            ui.actionPhraseMatches->isChecked(), ui.actionPlaceMarkerMatches->isChecked()};
}

bool TrWindow::checkMessage(MessageItem *message, bool verbose)
{
    const ValidationVerdict verdict =
        validation.check(*message, validatorSwitches(), messageModel->language());
    if (verbose) {
        if (verdict.danger())
            statusBar()->showMessage(verdict.reason(), 600000);
        else
            statusBar()->clearMessage();
    }
    return verdict.danger();
}

bool TrWindow::updateDanger(MessageItem *message, bool verbose)
{
    const bool danger = checkMessage(message, verbose);
    messageModel->setDanger(message, danger);
    return danger;
}

bool TrWindow::reportDanger(MessageItem *message)
{
    return checkMessage(message, true);
}

void TrWindow::revalidate()
{
    validation.revalidate(*messageModel, validatorSwitches());
}

// --- phrase books -----------------------------------------------------------------

namespace {

QString phraseBookFilter()
{
    return dialogFilter(TrWindow::tr("Qt phrase books (*.qph)\nAll files (*)"));
}

} // namespace

void TrWindow::newPhraseBook()
{
    QString name;
    do {
        name = Reporter::instance()->saveFileName(this, tr("Create New Phrase Book"), QString(),
                                                  phraseBookFilter());
        if (name.isEmpty())
            return;
    } while (QFile::exists(PhraseBookList::withPhraseBookSuffix(name)));

    if (!createPhraseBook(name, PhraseBook())) {
        Reporter::instance()->warning(this, tr("Vernalix"),
                                      tr("Cannot create phrase book '%1'.").arg(name));
        return;
    }
    if (loadPhraseBook(name))
        statusBar()->showMessage(tr("Phrase book created."), 2500);
}

void TrWindow::openPhraseBook()
{
    const QString name = Reporter::instance()->openFileName(
        this, tr("Open Phrase Book"),
        QLibraryInfo::path(QLibraryInfo::DataPath) + QLatin1String("/phrasebooks"),
        phraseBookFilter());
    if (name.isEmpty() || isPhraseBookOpen(name))
        return;
    if (loadPhraseBook(name))
        statusBar()->showMessage(
            tr("%n phrase(s) loaded.", nullptr, int(findPhraseBook(name).phrases.size())), 2500);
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
    phraseBooks.replace(action, box.phraseBook());
    rebuildPhraseIndex();
}

void TrWindow::closePhraseBook(QAction *action)
{
    const PhraseBookEntries entries = phraseBooks.remove(action);
    if (!entries.close)
        return;
    ui.menuClosePhraseBook->removeAction(entries.close);
    ui.menuEditPhraseBook->removeAction(entries.edit);
    ui.menuPrintPhraseBook->removeAction(entries.print);
    // The Close menu is still delivering its triggered() for one of them.
    for (QAction *entry : {entries.close, entries.edit, entries.print})
        entry->deleteLater();
    rebuildPhraseIndex();
    ui.actionBatchTranslation->setEnabled(!phraseBooks.isEmpty());
}

void TrWindow::setupPhrase()
{
    const bool open = !phraseBooks.isEmpty();
    ui.menuClosePhraseBook->setEnabled(open);
    ui.menuEditPhraseBook->setEnabled(open);
    ui.menuPrintPhraseBook->setEnabled(open);
}

bool TrWindow::isPhraseBookOpen(const QString &name) const
{
    return phraseBooks.isPhraseBookOpen(name);
}

PhraseBook TrWindow::findPhraseBook(const QString &name) const
{
    return phraseBooks.findPhraseBook(name);
}

bool TrWindow::loadPhraseBook(const QString &name)
{
    PhraseBook book;
    if (!book.load(name)) {
        Reporter::instance()->warning(this, tr("Vernalix"),
                                      tr("Cannot read from phrase book '%1'.").arg(name));
        return false;
    }
    const QString title = book.displayName();
    PhraseBookEntries entries;
    entries.close = ui.menuClosePhraseBook->addAction(title);
    entries.close->setWhatsThis(tr("Close this phrase book."));
    entries.edit = ui.menuEditPhraseBook->addAction(title);
    entries.edit->setWhatsThis(tr("Allow you to add, modify, or delete phrases of this phrase book."));
    entries.print = ui.menuPrintPhraseBook->addAction(title);
    entries.print->setWhatsThis(tr("Print the entries of the phrase book."));
    phraseBooks.add(book, entries);
    rebuildPhraseIndex();
    ui.actionBatchTranslation->setEnabled(!phraseBooks.isEmpty());
    return true;
}

bool TrWindow::createPhraseBook(QString &name, const PhraseBook &book)
{
    return PhraseBookList::createPhraseBook(name, book);
}

void TrWindow::rebuildPhraseIndex()
{
    phraseBooks.rebuildPhraseIndex();
    revalidate();
}

QList<Phrase> TrWindow::suggestPhrases(const QString &source) const
{
    return phraseBooks.suggestPhrases(source);
}

// --- navigation, current message and finished state ---------------------------------

void TrWindow::selectMessageRow(const QModelIndex &index)
{
    treeView->setCurrentIndex(index);
    treeView->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TrWindow::showNewCurrent(const QModelIndex &current, const QModelIndex &old)
{
    Q_UNUSED(old);
    showMessages(current);
    ui.actionSelectAll->setEnabled(ui.actionDoneAndNext->isEnabled());
}

void TrWindow::showMessages(const QModelIndex &index)
{
    MessageItem *message = messageModel->messageItem(index);
    ContextItem *context = messageModel->contextItem(index);
    if (!message || !context) {
        messageEditor->showNoMessage();
        ui.actionDoneAndNext->setEnabled(false);
        return;
    }
    messageEditor->showMessage(QString::fromLatin1(message->entry().context), message->sourceText(),
                               message->comment(), context->comment().trimmed(),
                               messageModel->translationForms(message), message->type(),
                               suggestPhrases(message->sourceText()));
    if (message->danger())
        reportDanger(message);
    else
        statusBar()->clearMessage();
    ui.actionDoneAndNext->setEnabled(message->type() != TranslationEntry::Obsolete);
}

void TrWindow::rememberCurrentMessage()
{
    messageBeforeReset = messageModel->messageItem(treeView->currentIndex());
}

// A reset leaves the tree without a current index while the editor still shows the
// old message; its edits would be lost. The message comes back when it survived.
void TrWindow::restoreCurrentMessage()
{
    MessageItem *message = std::exchange(messageBeforeReset, nullptr);
    if (loading)
        return; // the load shows no message of its own accord
    // Compared as a pointer only: a message that did not survive must not be read.
    const QList<ContextItem *> &contexts = messageModel->contextList().contexts();
    for (int contextNo = 0; message && contextNo < contexts.size(); ++contextNo) {
        const int messageNo = int(contexts.at(contextNo)->messageItems().indexOf(message));
        if (messageNo >= 0) {
            selectMessageRow(messageModel->modelIndex(contextNo, messageNo, 1));
            return;
        }
    }
    showNewCurrent(QModelIndex(), QModelIndex());
}

bool TrWindow::stepForward(QModelIndex &index, bool onlyUnfinished)
{
    return selectFound(index, MessageNavigation::nextMessage(*messageModel, index, onlyUnfinished));
}

bool TrWindow::stepBackward(QModelIndex &index, bool onlyUnfinished)
{
    return selectFound(index,
                       MessageNavigation::previousMessage(*messageModel, index, onlyUnfinished));
}

// The tree scrolls to its new current row on its own; showNewCurrent follows.
bool TrWindow::selectFound(QModelIndex &index, const QModelIndex &found)
{
    if (!found.isValid())
        return false;
    index = found;
    treeView->setCurrentIndex(index);
    return true;
}

bool TrWindow::moveForward(bool onlyUnfinished)
{
    QModelIndex index = treeView->currentIndex();
    const bool found = stepForward(index, onlyUnfinished);
    messageEditor->setEditorFocus();
    return found;
}

bool TrWindow::moveBackward(bool onlyUnfinished)
{
    QModelIndex index = treeView->currentIndex();
    const bool found = stepBackward(index, onlyUnfinished);
    messageEditor->setEditorFocus();
    return found;
}

void TrWindow::next()
{
    moveForward(false);
}

void TrWindow::prev()
{
    moveBackward(false);
}

void TrWindow::nextUnfinished()
{
    if (!ui.actionNextUnfinished->isEnabled())
        return;
    if (!moveForward(true))
        reportNoUnfinished();
}

void TrWindow::prevUnfinished()
{
    if (!ui.actionNextUnfinished->isEnabled())
        return;
    if (!moveBackward(true))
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
    if (message->danger()) {
        Reporter::instance()->beep();
        return;
    }
    updateFinished(true);
    nextUnfinished();
}

void TrWindow::toggleFinished(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != 0 || !index.parent().isValid())
        return;
    MessageItem *message = messageModel->messageItem(index);
    if (!message || message->isObsolete())
        return;
    if (message->danger())
        reportDanger(message);
    if (message->isFinished())
        updateFinished(false);
    else if (!message->danger())
        updateFinished(true);
}

void TrWindow::updateFinished(bool finished)
{
    messageModel->setFinished(treeView->currentIndex(), finished);
}

void TrWindow::updateFinished(int context, int message, bool finished)
{
    messageModel->setFinished(messageModel->messageItemAt(context, message), finished);
}

void TrWindow::updateTranslation(const QStringList &translations)
{
    MessageItem *message = messageModel->messageItem(treeView->currentIndex());
    // One announcement for the text and the finished state it may lose.
    const MessageModel::BulkChange change(messageModel);
    if (!messageModel->setTranslations(message, translations))
        return;
    updateDanger(message, true);
    if (message->isFinished())
        updateFinished(false);
}

void TrWindow::updateTranslation(int context, int message, const QString &translation)
{
    MessageItem *item = messageModel->messageItemAt(context, message);
    const MessageModel::BulkChange change(messageModel);
    if (!messageModel->setTranslation(item, translation))
        return;
    updateDanger(item, true);
    if (item->isFinished())
        updateFinished(context, message, false);
}

void TrWindow::revertSorting()
{
    treeView->clearSelection();
    const bool blocked = treeView->header()->blockSignals(true); // else the tree sorts as well
    treeView->header()->setSortIndicator(1, Qt::AscendingOrder);
    treeView->header()->blockSignals(blocked);
    treeView->header()->setSortIndicatorShown(true);
    messageModel->sort(1, Qt::AscendingOrder);
    for (ContextItem *context : messageModel->contextList().contexts())
        context->sortMessages(1, Qt::AscendingOrder);
}

void TrWindow::selectContextRow(int contextNo)
{
    selectMessageRow(messageModel->index(contextNo, 1));
}

int TrWindow::firstContextOrCurrent()
{
    const QModelIndex current = treeView->currentIndex();
    if (current.isValid())
        return current.row();
    selectContextRow(0);
    return 0;
}

bool TrWindow::nextContextWithUnfinished(int &contextNo, bool onlyUnfinished)
{
    return selectContext(contextNo,
                         MessageNavigation::nextContext(*messageModel, contextNo, onlyUnfinished),
                         onlyUnfinished);
}

bool TrWindow::prevContextWithUnfinished(int &contextNo, bool onlyUnfinished)
{
    return selectContext(
        contextNo, MessageNavigation::previousContext(*messageModel, contextNo, onlyUnfinished),
        onlyUnfinished);
}

bool TrWindow::selectContext(int &contextNo, int found, bool onlyUnfinished)
{
    if (found < 0)
        return false;
    contextNo = found;
    if (onlyUnfinished)
        treeView->setCurrentIndex(messageModel->index(found, 0));
    else
        selectContextRow(found);
    return true;
}

// --- find, search and translate, batch translation ------------------------------------

void TrWindow::find()
{
    findDialog->setVisible(true);
    findDialog->activateWindow();
    findDialog->raise();
}

void TrWindow::findNext(const QString &text, int where, bool matchCase)
{
    if (text.isEmpty())
        return;
    findText = text;
    findWhere = where;
    findMatchCase = matchCase;
    ui.actionFindNext->setEnabled(true);
    findAgain();
}

void TrWindow::findAgain()
{
    if (messageModel->contextList().count() == 0)
        return;
    const MessagePosition start = MessagePosition::fromIndex(treeView->currentIndex());
    MessageSearch search(findText, findWhere, findMatchCase, foundWhere, foundOffset);
    const MessageSearch::Hit hit =
        search.findAgain(messageModel->contextList(), start.contextNo, start.messageNo);
    if (hit.found) {
        selectMessageRow(messageModel->modelIndex(hit.contextNo, hit.messageNo, 0));
        findDialog->setVisible(false);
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
    Reporter::instance()->warning(dialog, tr("Vernalix"),
                                  tr("Cannot find the string '%1'.").arg(findText));
}

void TrWindow::showTranslateDialog()
{
    translateDialog->setVisible(true);
    translateDialog->activateWindow();
    translateDialog->raise();
}

void TrWindow::translateAndFindNext(const QString &findWhat, const QString &translateTo,
                                    int matchOption, int mode, bool markFinished)
{
    findText = findWhat;
    this->translateTo = translateTo;
    matchSubstring = false;
    findMatchCase = (matchOption & 1) != 0;
    this->markFinished = markFinished;
    translate(mode);
}

void TrWindow::translate(int mode)
{
    const TranslateOutcome outcome =
        translateMatches(*messageModel, {findText, findMatchCase, translateTo, markFinished}, mode,
                         MessagePosition::fromIndex(treeView->currentIndex()));
    // The editor shows what the model now holds; else the next keystroke writes the old text back.
    if (outcome.translatedStart)
        messageEditor->setTranslation(translateTo, 0, false);
    if (mode == TranslateRequest::TranslateAll && outcome.count > 0)
        Reporter::instance()->warning(
            translateDialog, tr("Translate"),
            tr("Translated %n entries to '%1'", nullptr, outcome.count).arg(translateTo));
    if (!outcome.found) {
        reportNotFound(translateDialog);
        return;
    }
    if (outcome.hasResult)
        selectMessageRow(messageModel->modelIndex(outcome.contextNo, outcome.messageNo, 0));
}

void TrWindow::showBatchTranslateDialog()
{
    batchTranslateDialog->setPhraseBooks(phraseBooks.books()); // in opening order
    batchTranslateDialog->exec();
}

// The statistics follow the model, which asks for one recount at the run's end.
void TrWindow::finishedBatchTranslation()
{
    refreshProgressLabel();
    updateCaption();
}

// --- printing, help and about ---------------------------------------------------------

void TrWindow::print()
{
    if (!printerChosen())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printer->setDocName(fileName);
    statusBar()->showMessage(tr("Printing..."));
    const bool printed = printMessages(printer.get(), *messageModel,
                                       [this](int page) { showPrintProgress(page); });
    QApplication::restoreOverrideCursor();
    reportPrintResult(printed);
}

void TrWindow::printPhraseBook(QAction *action)
{
    const PhraseBook book = phraseBooks.book(action);
    if (!printerChosen())
        return;
    printer->setDocName(book.fileName);
    statusBar()->showMessage(tr("Printing..."));
    reportPrintResult(printPhrases(printer.get(), book,
                                   [this](int page) { showPrintProgress(page); }));
}

// Both print commands start with the print dialog; a cancelled one ends the command.
bool TrWindow::printerChosen()
{
    if (Reporter::instance()->printDialog(this, printer.get()))
        return true;
    statusBar()->showMessage(tr("Printing aborted"), 2500);
    return false;
}

void TrWindow::showPrintProgress(int page)
{
    statusBar()->showMessage(tr("Printing... (page %1)").arg(page));
}

void TrWindow::reportPrintResult(bool printed)
{
    if (printed) {
        statusBar()->showMessage(tr("Printing completed"), 2500);
        return;
    }
    statusBar()->clearMessage();
    const QString target = printer->outputFileName().isEmpty() ? printer->printerName()
                                                               : printer->outputFileName();
    Reporter::instance()->warning(this, tr("Vernalix"), tr("Cannot print to '%1'.").arg(target));
}

void TrWindow::manual()
{
    if (!helpClient)
        helpClient = new HelpClient(HelpClient::defaultFolders(), this);
    helpClient->showPage(QStringLiteral("vernalix-manual.html"));
}

void TrWindow::about()
{
    const QString version = tr("Version %1").arg(QLatin1String(programVersion));
    const QString licence = tr("This program is free software: you may run, study, share and "
                               "change it under the terms of the licence that came with it."
                               "<br/><br/>It is provided as it is, without warranty of any "
                               "kind, including the warranty of design, merchantability and "
                               "fitness for a particular purpose.");
    const QString body = tr("<center><img src=\":/images/splash.png\"/></img><p>%1</p></center>"
                            "<p>Vernalix is a tool for adding translations to VEK games.</p>"
                            "<p>%2</p>"
                            "<p>Copyright (C) 2026 Norvantic.</p>"
                            "<p></p>"
                            "<p>modified for VEK</p>")
                             .arg(version, licence);
    Reporter::instance()->about(this, QCoreApplication::translate("AboutDialog", "Vernalix"), body);
}

void TrWindow::aboutQt()
{
    Reporter::instance()->aboutQt(this, tr("Vernalix"));
}
