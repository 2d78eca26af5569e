/*
 * Shows rendered source text and hands out plain characters on copying. The menu action, the
 * view's own copy and dragging all pass the selection through sourceText(), which reads the code
 * stored as a user property where a fragment has one.
 */
#include "sourcetextedit.h"

#include "specialchars.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextFragment>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

SourceTextEdit::SourceTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    copyAction = new QAction(tr("&Copy"), this);
    copyAction->setShortcut(QKeySequence(tr("Ctrl+C")));
    selectAllAction = new QAction(tr("Select &All"), this);
    selectAllAction->setShortcut(QKeySequence(tr("Ctrl+A")));
    connect(copyAction, &QAction::triggered, this, &SourceTextEdit::copySelection);
    connect(selectAllAction, &QAction::triggered, this, &SourceTextEdit::selectAll);
}

QString SourceTextEdit::sourceText(const QTextDocument *doc, int from, int to)
{
    // Each mark's "(" carries the code it stands for; the rest of the mark carries -1.
    QString result;
    // No break visitor is passed, so block breaks add nothing; a line feed comes from a mark whose
    // code is 10.
    forEachFragmentPart(doc, from, to, [&result](const QTextFragment &fragment, const QString &part) {
        const QTextCharFormat format = fragment.charFormat();
        if (!format.hasProperty(QTextFormat::UserProperty)) {
            result += part;
            return;
        }
        const int code = format.intProperty(QTextFormat::UserProperty);
        // Neighbouring characters of one format share a fragment, so the code is repeated for
        // each: two with code 9 give two tabs.
        if (code >= 0)
            result += QString(part.size(), QChar(code));
    });
    return result;
}

void SourceTextEdit::copySelection()
{
    const QTextCursor cursor = textCursor();
    QApplication::clipboard()->setText(
        sourceText(document(), cursor.selectionStart(), cursor.selectionEnd()), QClipboard::Clipboard);
}

QMimeData *SourceTextEdit::createMimeDataFromSelection() const
{
    // The view's own copy and drag give the characters too, not the marks.
    const QTextCursor cursor = textCursor();
    // The caller takes ownership. Only plain text is set, so no rich-text form carries the marks
    // along.
    auto *data = new QMimeData;
    data->setText(sourceText(document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void SourceTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!menu) {
        menu = new QMenu(this);
        menu->addAction(copyAction);
        menu->addAction(selectAllAction);
    }
    copyAction->setEnabled(textCursor().hasSelection());
    selectAllAction->setEnabled(!document()->isEmpty());
    // popup() returns at once, so the menu has to outlive this call and is kept as a member.
    menu->popup(event->globalPos());
}
