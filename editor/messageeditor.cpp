/*
 * Shows one message for translation, with a docked list of phrases and guesses. showMessage()
 * stores the texts, renders source, alternative source and comment with visible marks for special
 * characters, fills the translation fields and rebuilds the list. Edits run from a field's
 * document through emitTranslationChanged() to translationChanged, which refreshes the undo, redo
 * and action states. Text set with document signals blocked bypasses that path, so
 * setTranslation() reports the states itself. The fields are hooked up in setPluralForms(), not in
 * the constructor, so it has to run before their edits are reported.
 */
#include "messageeditor.h"

#include "editorpage.h"
#include "guesscandidates.h"
#include "guessshortcut.h"
#include "pagecurl.h"
#include "shadowwidget.h"
#include "shortenedtext.h"
#include "sourcetextedit.h"
#include "specialchars.h"
#include "transeditor.h"

#include "data/messagemodel.h"
#include "data/messagemodeltranslator.h"
#include "data/phrasemodel.h"

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

const int shadowMargin = 3;
const int shadowWidth = 10;
const int maxGuesses = 5;

// Numbers count from zero: 0 gives Ctrl+1 and 4 gives Ctrl+5. The range ends at 8, since the key
// codes after Key_9 are no digits.
QKeySequence guessKey(int number)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + number)));
}

// The part of text.simplified() that [from, to) of text became: a run of white space
// after a word is the one space it turns into when another word follows, and white
// space at either end is dropped.
std::pair<qsizetype, qsizetype> simplifiedRange(const QString &text, qsizetype from, qsizetype to)
{
    qsizetype out = 0; // length of the simplified text so far
    qsizetype start = -1;
    qsizetype end = -1;
    const auto take = [&](qsizetype i) {
        if (i >= from && i < to) {
            if (start < 0)
                start = out;
            end = out + 1;
        }
        ++out;
    };
    bool word = false;
    qsizetype gap = -1; // where a run of white space after a word began
    // The loop runs past to while a gap is open, because only a following word decides whether the
    // run leaves a space. That space counts as the run's first character: in "a  b" the range [1,
    // 3) gives {1, 2}, the one space of "a b", while [2, 3) gives the empty {2, 2}.
    for (qsizetype i = 0; i < text.size() && (i < to || gap >= 0); ++i) {
        if (text.at(i).isSpace()) {
            if (word && gap < 0)
                gap = i;
            continue;
        }
        if (gap >= 0)
            take(std::exchange(gap, -1));
        if (i >= to)
            break;
        take(i);
        word = true;
    }
    if (start < 0)
        return {out, out};
    return {start, end};
}

} // namespace

MessageEditor::MessageEditor(MessageModel *model, MessageModel *altModel, QMainWindow *parent)
    : QScrollArea(parent->centralWidget() ? parent->centralWidget() : parent),
      model(model),
      altModel(altModel),
      altTranslator(altModel ? altModel->translator() : nullptr)
{
    phraseDock = new QDockWidget(parent);
    // QMainWindow's saveState() and restoreState() tell docks apart by object name, so a changed
    // name would lose a saved place.
    phraseDock->setObjectName(QStringLiteral("PhrasesDockwidget"));
    phraseDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    phraseDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                            | QDockWidget::DockWidgetFloatable);
    phraseDock->setWindowTitle(tr("Phrases"));

    auto *content = new QWidget(phraseDock);
    content->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(6);
    phraseLabel = new QLabel(tr("Phrases and guesses:"), content);
    phraseTreeView = new QTreeView(content);
    phraseTreeView->setObjectName(QStringLiteral("phrase list view"));
    phraseModel = new PhraseModel(content);
    phraseTreeView->setModel(phraseModel);
    phraseTreeView->setAlternatingRowColors(true);
    phraseTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    phraseTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    phraseTreeView->setRootIsDecorated(false);
    phraseTreeView->setItemsExpandable(false);
    phraseTreeView->header()->setSectionResizeMode(QHeaderView::Stretch);
    phraseTreeView->header()->setSectionsClickable(true);
    layout->addWidget(phraseLabel);
    layout->addWidget(phraseTreeView);

    for (int i = 0; i < 9; ++i) {
        auto *shortcut = new GuessShortcut(i, this);
        shortcut->setKey(guessKey(i));
        // GuessShortcut's own activated(int) hides the signal of QShortcut, so this pointer names
        // one signal and hands over the guess number.
        connect(shortcut, &GuessShortcut::activated, this, &MessageEditor::guessActivated);
    }

    phraseDock->setWidget(content);
    parent->addDockWidget(Qt::BottomDockWidgetArea, phraseDock);

    setObjectName(QStringLiteral("scroll area"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);

    page = new EditorPage(this, "editor page");
    connect(page, &EditorPage::pageHeightUpdated, this, &MessageEditor::updatePageHeight);

    shadow = new ShadowWidget(page, this);
    shadow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    shadow->setMinimumSize(100, 150);
    // The scroll area is not set to resize its widget, so the size is kept by hand: the width in
    // resizeEvent(), the height in updatePageHeight().
    setWidget(shadow);

    defaultFormat = page->sourceView()->currentCharFormat();

    connect(page->curl(), &PageCurl::nextPage, this, &MessageEditor::nextUnfinished);
    connect(page->curl(), &PageCurl::prevPage, this, &MessageEditor::prevUnfinished);
    connect(this, &MessageEditor::translationChanged, this, &MessageEditor::updateButtons);
    connect(this, &MessageEditor::translationChanged, this, &MessageEditor::checkUndoRedo);
    connect(page, &EditorPage::currentTranslationEditorChanged, this, &MessageEditor::checkUndoRedo);
    connect(page, &EditorPage::selectionChanged, this, &MessageEditor::updateCutAndCopy);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &MessageEditor::clipboardChanged);
    // Back to the field, as after Return: the next keys go on with the translation.
    connect(phraseTreeView, &QTreeView::doubleClicked, this,
            &MessageEditor::insertPhraseInTranslationAndLeave);

    // Needs the page, whose active field it asks, and comes before showNoMessage(), which reads
    // the clipboard state set here through updateCanPaste().
    clipboardChanged();
    phraseTreeView->installEventFilter(this);
    setWhatsThis(tr("This whole panel allows you to view and edit "
                    "the translation of some source text."));
    showNoMessage();
}

QTreeView *MessageEditor::phraseView() const
{
    return phraseTreeView;
}

QTextEdit *MessageEditor::activeTranslationEdit() const
{
    return page->currentTranslationEdit();
}

// Gives the mark shown in place of the character at i, or a null string if the character is shown
// as itself. Characters above the space need no mark, and neither does a single space between two
// characters that are not white space. In "a  b" both spaces are marked, giving "a(sp)(sp)b" where
// tr() leaves the text as it is.
QString MessageEditor::sourceMark(const QString &text, qsizetype i) const
{
    const ushort code = text.at(i).unicode();
    if (code >= 32) {
        // The tests for the first and last place come first and keep at(i - 1) and at(i + 1)
        // inside the text.
        const bool visibleSpace = code != ' '
            || (i != 0 && i != text.size() - 1 && !text.at(i - 1).isSpace()
                && !text.at(i + 1).isSpace());
        if (visibleSpace)
            return QString();
    }
    const int index = specialCharIndex(QChar(code));
    if (code == ' ')
        return QLatin1Char('(') + tr("sp)");
    if (index >= 0)
        return QLatin1Char('(') + tr(specialCharNames[index]) + QLatin1Char(')');
    return QLatin1Char('(') + QString::number(code, 16) + QLatin1Char(')');
}

// Collects plain characters in pending and inserts them in one go when a mark or the end is
// reached. What goes in for a character has to match renderedPosition(), or selections made by
// selectText() land beside their text.
void MessageEditor::renderSourceText(const QString &text, QTextEdit *view)
{
    view->clear();
    QTextCursor cursor = view->textCursor();
    QTextCharFormat markFormat = defaultFormat;
    markFormat.setForeground(QBrush(Qt::blue));
    markFormat.setFontItalic(true);
    markFormat.setProperty(QTextFormat::UserProperty, -1);

    QString pending;
    const qsizetype n = shownLength(text);
    for (qsizetype i = 0; i < n; ++i) {
        const QString mark = sourceMark(text, i);
        if (mark.isNull()) {
            pending += text.at(i);
            continue;
        }
        cursor.insertText(pending, defaultFormat);
        pending.clear();
        // The "(" carries the character's code, so that copying can give it back.
        const ushort code = text.at(i).unicode();
        markFormat.setProperty(QTextFormat::UserProperty, int(code));
        cursor.insertText(mark.left(1), markFormat);
        markFormat.setProperty(QTextFormat::UserProperty, -1);
        cursor.insertText(mark.mid(1), markFormat);
        // A line feed gets a block break besides its mark; renderedPosition() counts that break as
        // one more position.
        if (code == '\n')
            cursor.insertBlock();
    }
    cursor.insertText(pending, defaultFormat);
    if (n < text.size())
        insertNotShownMark(cursor, text.size() - n, false);
}

// Turns an offset in the text into a position in the document made by renderSourceText(), by
// adding up what the characters before it take there. With the four-character mark "(sp)", offset
// 3 in "a  b" is 1 + 4 + 4 = 9. An offset beyond the shown part gives the end of that part.
int MessageEditor::renderedPosition(const QString &text, qsizetype offset) const
{
    int position = 0;
    for (qsizetype i = 0; i < qMin(offset, shownLength(text)); ++i) {
        const QString mark = sourceMark(text, i);
        position += mark.isNull() ? 1 : int(mark.size()) + (text.at(i) == QLatin1Char('\n'));
    }
    return position;
}

// The order counts: sourceText is stored before addGuesses() searches with it, plural mode is set
// before the first label is chosen, and the page is refreshed after fields have been shown or
// hidden. An obsolete message is shown but cannot be edited.
void MessageEditor::showMessage(const QString &context, const QString &text, const QString &comment,
                                const QString &fullContext, const QStringList &translations,
                                TranslationEntry::Type type, const QList<Phrase> &phrases)
{
    phraseTreeView->clearSelection();
    setEditable(type != TranslationEntry::Obsolete);

    sourceText = text;
    renderSourceText(text, page->sourceView());

    QString altText;
    if (altTranslator) {
        // The lookup takes the simplified texts, whereas the source view shows the text as it
        // stands. The temporary byte arrays live until the call returns, so the pointers hold no
        // longer than that.
        altText = altTranslator->translate(context.simplified().toUtf8().constData(),
                                           text.simplified().toUtf8().constData(),
                                           comment.simplified().toUtf8().constData());
    }
    renderSourceText(altText, page->altSourceView());

    commentText = comment;
    contextComment = fullContext;
    if (fullContext.isEmpty() && comment.isEmpty())
        page->commentView()->clear();
    else
        renderSourceText(commentViewText(), page->commentView());

    page->setPluralMode(translations.size() > 1);
    TransEditor *first = page->translationEditors().first();
    if (page->pluralMode())
        first->setLabel(tr("Translation (%1)").arg(page->pluralFormNames().value(0)));
    else
        first->setLabel(page->invariantLabel());

    // Fields beyond the given translations are emptied as well as hidden. With three form names
    // and one translation, field 0 shows the text while fields 1 and 2 are cleared and hidden, so
    // translations(), which stops at the first hidden field, returns one text.
    const int fieldCount = qMax(int(page->pluralFormNames().size()), 1);
    for (int i = 0; i < fieldCount; ++i) {
        setTranslation(translations.value(i, QString()), i, false);
        if (i > 0 && i < page->translationEditors().size())
            page->translationEditors().at(i)->setVisible(i < translations.size());
    }

    phraseModel->removePhrases();
    for (const Phrase &phrase : phrases)
        phraseModel->addPhrase(phrase);
    if (guessing && !sourceText.isEmpty())
        addGuesses();
    phraseModel->sortAgain();

    page->refresh();
}

// The place of a guess, counted from zero, is its shortcut number too: the best one gets 0, is
// labelled with Ctrl+1 and is found by guessActivated(0).
void MessageEditor::addGuesses()
{
    if (!model)
        return;
    const QList<Guess> guesses = collectGuessCandidates(*model, sourceText.toLatin1(), maxGuesses);
    for (int i = 0; i < guesses.size(); ++i) {
        const QString label = tr("Guess (%1)").arg(guessKey(i).toString());
        phraseModel->addPhrase(Phrase(guesses.at(i).source, guesses.at(i).target, label, i));
    }
}

// A comment, if there is one, is the last part; selectText() relies on this when it counts back
// from the end. Each part is simplified by itself, so the line feed between them survives.
QString MessageEditor::commentViewText() const
{
    if (contextComment.isEmpty())
        return commentText.simplified();
    if (commentText.isEmpty())
        return contextComment.simplified();
    return contextComment.simplified() + QLatin1Char('\n') + commentText.simplified();
}

// Offsets count in the message's own text, not in what the view shows, so they are first mapped to
// document positions: marks and simplified white space shift them.
void MessageEditor::selectText(TextField field, int offset, int length)
{
    QTextEdit *view = nullptr;
    int from = 0;
    int to = 0;
    switch (field) {
    case SourceText:
        view = page->sourceView();
        from = renderedPosition(sourceText, offset);
        // Widening before the sum keeps a large offset plus length from overflowing int.
        to = renderedPosition(sourceText, qsizetype(offset) + length);
        break;
    case Translation:
        view = page->translationEditors().first()->editor();
        std::tie(from, to) =
            page->translationEditors().first()->shownRange(offset, qsizetype(offset) + length);
        break;
    case Comment: {
        view = page->commentView();
        const QString shown = commentViewText();
        // The view shows the comment simplified, after the context comment.
        const auto [start, end] = simplifiedRange(commentText, offset, qsizetype(offset) + length);
        // The comment starts where the rest of the shown text ends. For context "ctx" and comment
        // "a  b" the shown text has 7 characters and the simplified comment 3, so before is 4.
        // Offset 3 with length 1 becomes {2, 3}, which is 6 to 7 in the shown text, the "b";
        // renderedPosition() then adds the room the marks take.
        const qsizetype before = shown.size() - commentText.simplified().size();
        from = renderedPosition(shown, before + start);
        to = renderedPosition(shown, before + end);
        break;
    }
    }
    // The page shows one selection: the one made here.
    for (QTextEdit *other : pageTextViews()) {
        QTextCursor cursor = other->textCursor();
        if (other != view && cursor.hasSelection()) {
            cursor.clearSelection();
            other->setTextCursor(cursor);
        }
    }
    QTextCursor cursor(view->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

QList<QTextEdit *> MessageEditor::pageTextViews() const
{
    QList<QTextEdit *> views{page->sourceView(), page->altSourceView(), page->commentView()};
    for (const TransEditor *field : page->translationEditors())
        views << field->editor();
    return views;
}

// The kept texts are emptied along with the views, since beginFromSource() and selectText() read
// them and not the views.
void MessageEditor::showNoMessage()
{
    setEditable(false);
    sourceText = QString();
    commentText = QString();
    contextComment = QString();
    setTranslation(QString(), 0, false);
    // Suggestions for a message that is gone, perhaps of another file, are no help.
    phraseModel->removePhrases();
    page->clearTexts();
}

// The hooks are taken off before the page changes its fields and put on again afterwards. A field
// that stays, as field 0 does, would otherwise be connected twice and report each edit twice.
void MessageEditor::setPluralForms(const QString &invariantLabel, const QStringList &formNames)
{
    for (const TransEditor *field : page->translationEditors()) {
        disconnect(field->editor()->document(), &QTextDocument::contentsChanged, this,
                   &MessageEditor::emitTranslationChanged);
        field->editor()->removeEventFilter(this);
    }
    page->setPluralForms(invariantLabel, formNames);
    for (const TransEditor *field : page->translationEditors()) {
        field->editor()->installEventFilter(this);
        connect(field->editor()->document(), &QTextDocument::contentsChanged, this,
                &MessageEditor::emitTranslationChanged);
        field->editor()->setWhatsThis(tr("This is where you can enter or modify"
                                         " the translation of some source text."));
    }
    // New fields start writable; they follow field 0, which always stays.
    setEditable(page->translationEditors().first()->isEditable());
}

// With emitSignal the change runs through emitTranslationChanged() like typed text; without it the
// document stays silent while the text is put in. An index outside the fields means field 0.
void MessageEditor::setTranslation(const QString &translation, int index, bool emitSignal)
{
    const QList<TransEditor *> &fields = page->translationEditors();
    TransEditor *field = fields.at(index >= 0 && index < fields.size() ? index : 0);
    QTextDocument *doc = field->editor()->document();
    if (!emitSignal)
        doc->blockSignals(true);
    field->showText(translation);
    if (!emitSignal) {
        doc->blockSignals(false);
        // Showing a message is no edit: undo must not take the shown text away.
        doc->clearUndoRedoStacks();
        // translationChanged was not emitted, so checkUndoRedo() and updateButtons() have not run;
        // the states are reported by hand.
        emit undoAvailable(false);
        emit redoAvailable(false);
        updateButtons();
    }
    emit cutAvailable(false);
    emit copyAvailable(false);
}

void MessageEditor::setEditable(bool editable)
{
    for (TransEditor *field : page->translationEditors()) {
        field->label()->setEnabled(editable);
        field->setEditable(editable);
    }
    phraseLabel->setEnabled(editable);
    phraseTreeView->setEnabled(editable);
    // Whether paste is offered depends on the active field being writable, so this comes after the
    // fields have changed.
    updateCanPaste();
}

void MessageEditor::setTranslationLabel(const QString &label)
{
    for (TransEditor *field : page->translationEditors())
        field->setLabel(label);
}

void MessageEditor::setAltSourceLabel(const QString &label)
{
    page->altSourceLabel()->setText(label);
}

// Watches the phrase list and the translation fields. Return in the list inserts the current
// entry, and the list still gets the key. Ctrl+A and Ctrl+C act on the source view although the
// focus is elsewhere: Ctrl+A if the mouse is over it, Ctrl+C if it has a selection.
bool MessageEditor::eventFilter(QObject *object, QEvent *event)
{
    // ShortcutOverride comes before shortcuts are matched, so the keys are acted on here even
    // where an action uses them too. Both types are key events, which the cast below needs.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QScrollArea::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyPress && object == phraseTreeView
        && key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier) {
        const QModelIndex current = phraseTreeView->currentIndex();
        if (current.isValid())
            insertPhraseInTranslationAndLeave(current);
        return false;
    }
    if (key->modifiers() & Qt::ControlModifier) {
        SourceTextEdit *source = page->sourceView();
        if (key->key() == Qt::Key_A && source->testAttribute(Qt::WA_UnderMouse)) {
            source->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_C && source->textCursor().hasSelection()) {
            source->copySelection();
            return true;
        }
    }
    return QScrollArea::eventFilter(object, event);
}

void MessageEditor::resizeEvent(QResizeEvent *event)
{
    shadow->resize(viewport()->width(), shadow->height());
    QScrollArea::resizeEvent(event);
}

void MessageEditor::undo()
{
    activeTranslationEdit()->undo();
}

void MessageEditor::redo()
{
    activeTranslationEdit()->redo();
}

void MessageEditor::cut()
{
    QTextEdit *edit = activeTranslationEdit();
    if (edit->textCursor().hasSelection())
        edit->cut();
}

void MessageEditor::copy()
{
    QTextEdit *edit = activeTranslationEdit();
    if (page->sourceView()->textCursor().hasSelection())
        page->sourceView()->copySelection();
    else if (edit->textCursor().hasSelection())
        edit->copy();
}

void MessageEditor::paste()
{
    activeTranslationEdit()->paste();
}

void MessageEditor::selectAll()
{
    // With the mouse over the source view the field is left alone, as Ctrl+A then belongs to the
    // source in eventFilter().
    if (!page->sourceView()->testAttribute(Qt::WA_UnderMouse))
        activeTranslationEdit()->selectAll();
}

void MessageEditor::beginFromSource()
{
    // Set before the texts change, as their signals run updateButtons(), which reads the flag.
    mayOverwrite = true;
    for (int i = 0; i < page->translationEditors().size(); ++i)
        setTranslation(sourceText, i, true);
    setEditorFocus();
}

// Turning guessing on adds nothing to the list by itself; guesses come with the next
// showMessage().
void MessageEditor::toggleGuessing()
{
    if (guessing)
        phraseModel->removePhrases();
    guessing = !guessing;
}

void MessageEditor::setEditorFocus()
{
    if (!page->hasFocus())
        activeTranslationEdit()->setFocus(Qt::OtherFocusReason);
}

// Undo history belongs to a field's document, so this also runs when another field becomes
// current.
void MessageEditor::checkUndoRedo()
{
    const QTextDocument *doc = activeTranslationEdit()->document();
    emit undoAvailable(doc->isUndoAvailable());
    emit redoAvailable(doc->isRedoAvailable());
}

void MessageEditor::emitTranslationChanged()
{
    emit translationChanged(page->translations());
}

// key is the number of the guess, from zero. The rows are searched for it because sorting the list
// separates a row from its number.
void MessageEditor::guessActivated(int key)
{
    for (int row = 0; row < phraseModel->rowCount(); ++row) {
        const QModelIndex index = phraseModel->index(row, 0);
        if (phraseModel->phrase(index).shortcut == key) {
            insertPhraseInTranslation(index);
            return;
        }
    }
}

// The cursor would write into a read-only field too, so that is tested first. The edit block makes
// the insertion one undo step, and setting the cursor back moves the visible one along.
void MessageEditor::insertPhraseInTranslation(const QModelIndex &index)
{
    QTextEdit *edit = activeTranslationEdit();
    if (edit->isReadOnly())
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.beginEditBlock();
    insertFieldText(cursor, phraseModel->phrase(index).target, FieldInsertion::Phrase);
    cursor.endEditBlock();
    edit->setTextCursor(cursor);
    emitTranslationChanged();
}

void MessageEditor::insertPhraseInTranslationAndLeave(const QModelIndex &index)
{
    insertPhraseInTranslation(index);
    activeTranslationEdit()->setFocus(Qt::OtherFocusReason);
}

// Enables the actions for a writable field that is blank, white space included, or once after
// mayOverwrite was set. The flag is cleared here, so the next run judges the field by its text
// again.
void MessageEditor::updateButtons()
{
    const QTextEdit *edit = activeTranslationEdit();
    const bool enable = !edit->isReadOnly() && (edit->toPlainText().trimmed().isEmpty() || mayOverwrite);
    mayOverwrite = false;
    emit updateActions(enable);
}

void MessageEditor::updateCanPaste()
{
    emit pasteAvailable(!activeTranslationEdit()->isReadOnly() && !clipboardEmpty);
}

void MessageEditor::clipboardChanged()
{
    // text() gives a null string if the clipboard holds no text, an image for instance. The result
    // is kept, so a change of editability need not ask the clipboard again.
    clipboardEmpty = QApplication::clipboard()->text(QClipboard::Clipboard).isNull();
    updateCanPaste();
}

void MessageEditor::updatePageHeight(int height)
{
    // Adds 3 + 10 for the shadow around the page, so a page height of 400 gives 413; the width
    // stays.
    shadow->resize(shadow->width(), height + shadowMargin + shadowWidth);
}

// A source selection rules out cut, in line with copy(), which prefers the source to the field.
// Signals go out only when a state differs from the last one reported here.
void MessageEditor::updateCutAndCopy()
{
    const bool sourceSelected = page->sourceView()->textCursor().hasSelection();
    const bool fieldSelected = activeTranslationEdit()->textCursor().hasSelection();
    const bool newCopy = sourceSelected || fieldSelected;
    const bool newCut = !sourceSelected && fieldSelected;
    if (newCopy != copyAvailableState) {
        copyAvailableState = newCopy;
        emit copyAvailable(newCopy);
    }
    if (newCut != cutAvailableState) {
        cutAvailableState = newCut;
        emit cutAvailable(newCut);
    }
}
