#pragma once

#include "mainwindow/units/commandstate.h"
#include "mainwindow/units/findstate.h"
#include "mainwindow/units/phrasebooklist.h"
#include "mainwindow/units/validation.h"
#include "mainwindow/units/windowsettings.h"

#include <QtCore/QLocale>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}

class BatchTranslationDialog;
class FindDialog;
class HelpClient;
class MessageEditor;
class MessageItem;
class MessageModel;
class MessagesTreeView;
class PhraseModel;
class QDockWidget;
class QLabel;
class QPrinter;
class QTreeView;
class Statistics;
class TranslateDialog;
class TranslationSettingsDialog;
class TrPreviewTool;

// The program's main window: the message tree, the editor panel, the commands. Each
// command reads the widgets, calls a unit and shows what came of it.
class TrWindow final : public QMainWindow
{
    Q_OBJECT

public:
    TrWindow();
    // Has to be defined where Ui::MainWindow and QPrinter are complete types: form and printer are
    // unique_ptrs to classes only declared in this header, and deleting through them needs the
    // full definitions.
    ~TrWindow() override;

    void loadTranslationFile(const QString &name);
    void loadAltTranslationFile(const QString &name);

    // The open phrase books in opening order, each reachable by its Close, Edit and
    // Print entries; the window's tests read them.
    const PhraseBookList &phraseBookList() const { return phraseBooks; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void doneAndNext();
    void prev();
    void next();
    void recentFileActivated(QAction *action);
    void setupRecentFilesMenu();
    void open();
    void save();
    void saveAs();
    void release();
    void releaseAs();
    void print();
    void find();
    void findAgain();
    void showTranslateDialog();
    void showBatchTranslateDialog();
    void showTranslationSettings();
    void translateAndFindNext(const QString &findWhat, const QString &translateTo,
                              int matchOption, int mode, bool markFinished);
    void translate(int mode);
    void newPhraseBook();
    void openPhraseBook();
    void closePhraseBook(QAction *action);
    void editPhraseBook(QAction *action);
    void printPhraseBook(QAction *action);
    void openAltSource();
    void resetAltSource();
    void manual();
    void revertSorting();
    void about();
    void aboutQt();
    void updateViewMenu();
    void setupPhrase();
    bool maybeSave();
    void updateCaption();
    void showNewCurrent(const QModelIndex &current, const QModelIndex &old);
    void showMessages(const QModelIndex &index);
    void updateTranslation(const QStringList &translations);
    void updateFinished(bool finished);
    void updateTranslation(int context, int message, const QString &translation);
    void updateFinished(int context, int message, bool finished);
    void toggleFinished(const QModelIndex &index);
    void prevUnfinished();
    void nextUnfinished();
    void findNext(const QString &text, int where, bool matchCase);
    void revalidate();
    void switchValidator();
    void toggleGuessing();
    void focusSourceList();
    void focusPhraseList();
    void toggleStatistics();
    void updateStatistics();
    void onWhatsThis();
    void finishedBatchTranslation();
    void previewForm();
    void updateLanguage(QLocale::Language lang);

private:
    void createContextDock();
    void connectViews();
    void setupActions();
    void connectActions();
    void createToolbars();
    void refreshProgressLabel();
    void updateCommands();
    void restoreSettings();
    void saveSettings();
    bool loadModel(MessageModel *model, const QString &name, const QString &progress,
                   QString *warning = nullptr);
    void reportFailure(const QString &firstLine, const QString &reason);
    void saveUnder(const QString &name);
    void releaseTo(const QString &name);

    ValidatorSwitches validatorSwitches() const;
    void reportDanger(MessageItem *message);
    void showDangerOf(MessageItem *message);
    void showVerdict(const ValidationVerdict &verdict);

    bool loadPhraseBook(const QString &name);
    void rebuildPhraseIndex();

    void selectMessageRow(const QModelIndex &index);
    bool moveTo(const QModelIndex &found);
    void reportNoUnfinished();
    void reportNotFound(QWidget *dialog);
    void rememberCurrentMessage();
    void restoreCurrentMessage();

    HelpClient *helpClient = nullptr; // made by the first manual(), a child of this window
    MessagesTreeView *treeView;
    MessageModel *messageModel;
    MessageModel *altModel;
    QTreeView *phraseView;          // the editor's, not owned
    PhraseModel *phraseModel;       // the editor's, not owned
    MessageEditor *messageEditor;
    QLabel *progressLabel;
    QLabel *modifiedLabel;
    WindowSettings settings; // read at construction, written at destruction; the recent files
    QString fileName;
    PhraseBookList phraseBooks; // the open books with their entries and phrase index
    QString lastPhraseBookFolder; // where Open Phrase Book last found a book
    Validation validation{phraseBooks.phraseIndex()};
    std::unique_ptr<QPrinter> printer; // kept, so the print dialog offers the last choices
    FindDialog *findDialog;
    FindState findState; // what Find Next looks for; search and translate sets its text
    TranslateDialog *translateDialog;
    BatchTranslationDialog *batchTranslateDialog;
    TranslationSettingsDialog *translationSettingsDialog = nullptr;
    QString translateTo;
    bool markFinished = false;
    QPointer<TrPreviewTool> previewTool;
    QDockWidget *contextDock;
    // The generated form lives behind a pointer, so that users of this header need not
    // see it; ui names it for the code.
    std::unique_ptr<Ui::MainWindow> form;
    Ui::MainWindow &ui;
    Statistics *statistics = nullptr;
    CommandState commands; // what the enabled commands follow
    QList<QAction *> commandActions; // by Command, looked up once; children of this window
    bool loading = false;  // a load runs; commands that would re-enter it wait
    MessageItem *messageBeforeReset = nullptr; // current while the model resets; not owned
};
