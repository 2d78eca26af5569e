#pragma once

#include "data/phrase.h"
#include "data/translationentry.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QStringList>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QScrollArea>

class EditorPage;
class MessageModel;
class MessageModelTranslator;
class PhraseModel;
class ShadowWidget;
class QDockWidget;
class QLabel;
class QMainWindow;
class QTextEdit;
class QTreeView;

// The translation panel: the editor page in a scroll area, and the "Phrases" dock
// with phrase-book suggestions and guesses. It never writes to a model; every edit
// goes out as translationChanged().
class MessageEditor final : public QScrollArea
{
    Q_OBJECT

public:
    MessageEditor(MessageModel *model, MessageModel *altModel, QMainWindow *parent);

    void showMessage(const QString &context, const QString &text, const QString &comment,
                     const QString &fullContext, const QStringList &translations,
                     TranslationEntry::Type type, const QList<Phrase> &phrases);
    void showNoMessage();
    void setPluralForms(const QString &invariantLabel, const QStringList &formNames);
    // Puts a text into field index (field 0 when there is no such field). Without
    // emitSignal the change is not reported and the field's undo history is cleared.
    void setTranslation(const QString &translation, int index, bool emitSignal);
    void setEditable(bool editable);
    void setTranslationLabel(const QString &label);
    void setAltSourceLabel(const QString &label);
    // The texts of the shown message that a find hit can be in.
    enum TextField { SourceText, Translation, Comment };
    // Selects length characters from offset of the shown message's source text, first
    // translation or comment, as far as its view shows them; the page's other
    // selections go.
    void selectText(TextField field, int offset, int length);
    QTreeView *phraseView() const;
    // The window puts the dock into its Views menu and lists phrases through the model.
    QDockWidget *phraseDockWidget() const { return phraseDock; }
    PhraseModel *phraseListModel() const { return phraseModel; }

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void translationChanged(const QStringList &translations);
    void finished(bool finished);
    void prevUnfinished();
    void nextUnfinished();
    void updateActions(bool enable);
    void undoAvailable(bool avail);
    void redoAvailable(bool avail);
    void cutAvailable(bool avail);
    void copyAvailable(bool avail);
    void pasteAvailable(bool avail);
    void focusSourceList();
    void focusPhraseList();

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void beginFromSource();
    void toggleGuessing();
    void setEditorFocus();
    void checkUndoRedo();

private slots:
    void emitTranslationChanged();
    void guessActivated(int key);
    void insertPhraseInTranslation(const QModelIndex &index);
    void insertPhraseInTranslationAndLeave(const QModelIndex &index);
    void updateButtons();
    void updateCanPaste();
    void clipboardChanged();
    void updatePageHeight(int height);
    void updateCutAndCopy();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *activeTranslationEdit() const;
    // The mark a source view shows for text[i]; null when the character shows as it is.
    QString sourceMark(const QString &text, qsizetype i) const;
    void renderSourceText(const QString &text, QTextEdit *view);
    // Where character offset of text starts in its rendering; the end of what is shown
    // when that character is not.
    int renderedPosition(const QString &text, qsizetype offset) const;
    QString commentViewText() const;
    QList<QTextEdit *> pageTextViews() const;
    void addGuesses();

    QDockWidget *phraseDock;      // child of the main window
    EditorPage *page;             // child, inside the shadow
    QLabel *phraseLabel;          // child of the dock's content
    QTreeView *phraseTreeView;    // child of the dock's content
    PhraseModel *phraseModel;     // child of the dock's content
    QTextCharFormat defaultFormat;
    ShadowWidget *shadow;         // the scroll area's widget
    MessageModel *model;          // not owned
    MessageModel *altModel;       // not owned
    MessageModelTranslator *altTranslator; // not owned, a child of altModel
    QString sourceText;
    QString commentText;    // the shown message's comment, as it stands
    QString contextComment; // and its context's
    bool cutAvailableState = false;
    bool copyAvailableState = false;
    bool mayOverwrite = false;
    bool clipboardEmpty = true;
    bool guessing = true;
};
