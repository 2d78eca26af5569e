/*
 * Stacks the texts of one message on a sheet and keeps their heights fitted to their contents. A
 * changed text refits its view, which asks the owner for a new page height; the resize that
 * follows comes back through resizeEvent(), and arrangeFields() asks again only while the height
 * still differs. Selections in the source view and in the translation fields exclude each other:
 * the slots clear the other side with signals blocked and then announce the result once. The
 * translation fields are reused when the plural forms change, and the first one stays for the life
 * of the page.
 */
#include "editorpage.h"

#include "pagecurl.h"
#include "sourcetextedit.h"
#include "transeditor.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLabel>

namespace {

// Below a widget, with the page's spacing of 2.
int below(const QWidget *widget)
{
    // A widget at y 6 with a height of 20 puts the next one at 28.
    return widget->y() + widget->height() + 2;
}

void setupView(QTextEdit *view)
{
    view->setFrameStyle(QFrame::NoFrame);
    view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    view->setAutoFormatting(QTextEdit::AutoNone);
    // No scroll bars, because a view is made as high as its text instead of scrolling it.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void keepBaseWhenDisabled(QWidget *widget)
{
    // The disabled state takes over the active background, so that a field does not change colour
    // when it is switched off.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
    widget->setPalette(pal);
}

// Clears a view's selection without announcing it.
void clearSelectionQuietly(QTextEdit *view)
{
    QTextCursor cursor = view->textCursor();
    if (!cursor.hasSelection())
        return;
    // Unblocked, clearing one selection would run the selection slots again, which clear further
    // views. The former block state is put back, so a view that was already blocked stays so.
    const bool blocked = view->blockSignals(true);
    cursor.clearSelection();
    view->setTextCursor(cursor);
    view->blockSignals(blocked);
}

} // namespace

EditorPage::EditorPage(QWidget *parent, const char *name)
    : QFrame(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);

    if (parent) {
        // The palette is set on the parent, from which this page and its children inherit it. It
        // has to be in place before the views are made, because keepBaseWhenDisabled() copies the
        // active colour at once.
        QPalette pal = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Base, Qt::white);
            pal.setColor(group, QPalette::Window, pal.color(group, QPalette::Base));
        }
        parent->setPalette(pal);
    }

    srcLabel = new QLabel(tr("Source text"), this);
    srcLabel->setFont(boldFont());

    const auto makeSourceView = [this](const QString &whatsThis) {
        auto *view = new SourceTextEdit(this);
        setupView(view);
        keepBaseWhenDisabled(view);
        view->setReadOnly(true);
        view->setWhatsThis(whatsThis);
        connect(view, &QTextEdit::selectionChanged, this, &EditorPage::sourceSelectionChanged);
        return view;
    };
    srcText = makeSourceView(tr("This area shows the source text."));
    connect(srcText->document(), &QTextDocument::contentsChanged, this,
            &EditorPage::handleSourceChanges);

    altLabel = new QLabel(tr("Alternative source text"), this);
    altLabel->setFont(boldFont());
    altText = makeSourceView(tr("This area shows text from an auxillary translation."));
    connect(altText->document(), &QTextDocument::contentsChanged, this,
            &EditorPage::handleAltSourceChanges);

    cmtText = new QTextEdit(this);
    cmtText->setObjectName(QStringLiteral("comment/context view"));
    setupView(cmtText);
    QPalette commentPalette = cmtText->palette();
    // Active and inactive get the same tint, so that it stays when the window loses the focus.
    commentPalette.setColor(QPalette::Active, QPalette::Base, QColor(236, 245, 255));
    commentPalette.setColor(QPalette::Inactive, QPalette::Base, QColor(236, 245, 255));
    cmtText->setPalette(commentPalette);
    cmtText->setReadOnly(true);
    connect(cmtText->document(), &QTextDocument::contentsChanged, this,
            &EditorPage::handleCommentChanges);
    cmtText->setWhatsThis(tr("This area shows a comment that"
                             " may guide you, and the context in which the text occurs."));

    // The label is still empty at this point; setPluralForms() supplies it later. This call is
    // what makes the list of fields non-empty from the start.
    addTranslationEditor(invariant);

    // Has to exist before the calls below, since each of them ends in arrangeFields(), which moves
    // the curl.
    pageCurl = new PageCurl(this);

    updateCommentVisibility();
    updateAltSourceVisibility();
    arrangeFields();
}

QFont EditorPage::boldFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

void EditorPage::addTranslationEditor(const QString &label)
{
    auto *field = new TransEditor(this);
    if (!transEditors.isEmpty())
        field->hide();
    field->setLabel(label);
    field->label()->resize(field->label()->sizeHint());

    QTextEdit *edit = field->editor();
    edit->setObjectName(QStringLiteral("translation editor"));
    setupView(edit);
    edit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    keepBaseWhenDisabled(edit);

    connect(field, &TransEditor::heightUpdated, this, &EditorPage::updateHeight);
    connect(edit, &QTextEdit::selectionChanged, this, &EditorPage::translationSelectionChanged);
    connect(field, &TransEditor::gotFocusIn, this, &EditorPage::currentTranslationEditorChanged);
    transEditors.append(field);
}

void EditorPage::setPluralForms(const QString &invariantLabel, const QStringList &names)
{
    invariant = invariantLabel;
    formNames = names;
    const QString label = tr("Translation (%1)");
    transEditors.first()->setLabel(plural ? label.arg(names.value(0)) : invariant);
    // Existing fields are relabelled and missing ones appended. As i rises by one from 1 and there
    // is at least one field, at(i) is valid after either branch: with one field and three names,
    // fields 1 and 2 are added in turn.
    for (int i = 1; i < names.size(); ++i) {
        if (i < transEditors.size())
            transEditors.at(i)->setLabel(label.arg(names.at(i)));
        else
            addTranslationEditor(label.arg(names.at(i)));
        transEditors.at(i)->setVisible(plural);
    }
    // Surplus fields go from the end, down to one even when the list of names is empty. Deleting a
    // field also takes it off the page.
    while (transEditors.size() > qMax(int(names.size()), 1))
        delete transEditors.takeLast();
    arrangeFields();
}

QStringList EditorPage::translations() const
{
    // Visibility to the page, so that a page never shown still reports its fields.
    QStringList result;
    // With three fields of which only the first is shown, the result is a list of one text.
    for (const TransEditor *field : transEditors) {
        if (!field->isVisibleTo(this))
            break;
        result << field->translation();
    }
    return result;
}

int EditorPage::focusedTranslationIndex() const
{
    for (int i = 0; i < transEditors.size(); ++i) {
        if (transEditors.at(i)->editor()->hasFocus())
            return i;
    }
    return -1;
}

int EditorPage::currentTranslationIndex() const
{
    if (transEditors.isEmpty())
        return -1;
    // Without the focus in any field, as when the phrase list has it, the first field counts as
    // the current one.
    return qMax(focusedTranslationIndex(), 0);
}

QTextEdit *EditorPage::currentTranslationEdit() const
{
    const int index = currentTranslationIndex();
    return index < 0 ? nullptr : transEditors.at(index)->editor();
}

void EditorPage::refresh()
{
    // Heights are fitted before the visibility updates, which place the fields by them.
    fitFieldHeight(srcText);
    fitFieldHeight(altText);
    fitFieldHeight(cmtText);
    refitTranslationFields();
    updateCommentVisibility();
    updateAltSourceVisibility();
}

void EditorPage::clearTexts()
{
    srcText->clear();
    cmtText->clear();
    altText->clear();
    refresh();
}

void EditorPage::updateAltSourceVisibility()
{
    const bool visible = !altText->toPlainText().isEmpty();
    altLabel->setVisible(visible);
    altText->setVisible(visible);
    arrangeFields();
}

void EditorPage::updateCommentVisibility()
{
    cmtText->setVisible(!cmtText->toPlainText().isEmpty());
    arrangeFields();
}

void EditorPage::handleSourceChanges()
{
    fitFieldHeight(srcText);
}

void EditorPage::handleAltSourceChanges()
{
    fitFieldHeight(altText);
}

void EditorPage::handleCommentChanges()
{
    fitFieldHeight(cmtText);
}

void EditorPage::updateHeight(int)
{
    arrangeFields();
}

void EditorPage::fitFieldHeight(QTextEdit *view)
{
    // The view gets the height of its text but at least 30, and the page is asked to change by the
    // same difference. Text of height 17 in a view of 50 makes the view 30; a page of 400 then
    // asks for 380.
    const int h = qRound(view->document()->documentLayout()->documentSize().height());
    if (h == view->height())
        return;
    const int oldHeight = view->height();
    view->resize(view->width(), qMax(h, 30));
    emit pageHeightUpdated(height() + view->height() - oldHeight);
}

void EditorPage::arrangeFields()
{
    // From here p is the y position where the next visible part goes; hidden parts take up no
    // room. Widths leave a margin of 6 on both sides, hence w - 12.
    const int w = width();
    pageCurl->move(w - pageCurl->width(), 0);

    srcLabel->move(6, 6);
    srcLabel->resize(srcLabel->fontMetrics().horizontalAdvance(srcLabel->text()), srcLabel->height());
    srcText->move(6, below(srcLabel));
    srcText->resize(w - 12, srcText->height());
    int p = below(srcText);

    if (altText->isVisibleTo(this)) {
        altLabel->move(6, p);
        altLabel->resize(altLabel->fontMetrics().horizontalAdvance(altLabel->text()),
                         altLabel->height());
        altText->move(6, below(altLabel));
        altText->resize(w - 12, altText->height());
        p = below(altText);
    }
    if (cmtText->isVisibleTo(this)) {
        cmtText->move(6, p);
        cmtText->resize(w - 12, cmtText->height());
        p = below(cmtText);
    }
    // Hidden fields get their width and place too, but do not move p on.
    for (TransEditor *field : std::as_const(transEditors)) {
        field->resize(w - 12, field->height());
        field->move(6, p);
        if (field->isVisibleTo(this))
            p = below(field);
    }

    // The label stands at 6, so the two sixes cancel out: a last field at y 150 with height 60
    // gives p = 212 and asks for 212. Asking only for a differing height ends the cycle of resize,
    // arrange and request.
    const int wanted = p + 6 - srcLabel->y();
    if (wanted != height())
        emit pageHeightUpdated(wanted);
}

void EditorPage::clearSelectionsExcept(const QTextEdit *keep)
{
    clearSelectionQuietly(srcText);
    for (TransEditor *field : std::as_const(transEditors)) {
        if (field->editor() != keep)
            clearSelectionQuietly(field->editor());
    }
}

void EditorPage::sourceSelectionChanged()
{
    // The fields are cleared before the signal goes out, so that a listener who queries the
    // selections finds the final state.
    for (TransEditor *field : std::as_const(transEditors))
        clearSelectionQuietly(field->editor());
    emit selectionChanged();
}

void EditorPage::translationSelectionChanged()
{
    // sender() is the field whose selection has just changed, and that one is kept. In a direct
    // call it would be null, and the selections of all fields would go.
    clearSelectionsExcept(qobject_cast<QTextEdit *>(sender()));
    emit selectionChanged();
}

void EditorPage::refitTranslationFields()
{
    for (TransEditor *field : std::as_const(transEditors))
        field->fitHeight();
    if (srcText->textCursor().hasSelection()) {
        // As if no field had changed its selection: every selection goes.
        clearSelectionsExcept(nullptr);
        emit selectionChanged();
    }
}

void EditorPage::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    refitTranslationFields();
    fitFieldHeight(srcText);
    fitFieldHeight(altText);
    fitFieldHeight(cmtText);
    // Last, because it stacks the parts by the heights fitted above.
    arrangeFields();
}

void EditorPage::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // The labels carry a font of their own, so the bold version has to be derived again from the
    // page's new font. Their widths follow the text, as arrangeFields() sets only those of the
    // source labels.
    const QFont bold = boldFont();
    QList<QLabel *> labels{srcLabel};
    for (const TransEditor *field : std::as_const(transEditors))
        labels << field->label();
    for (QLabel *label : std::as_const(labels)) {
        label->setFont(bold);
        label->resize(QFontMetrics(bold).horizontalAdvance(label->text()), label->height());
    }
    update();
}
