/*
 * Keeps special characters as inline images while the user edits. Keys, pastes and drops put them
 * in as images, loadResource() draws an image from its name when the document asks for it, and
 * copying turns the images back into characters. A line break is a pair, the newline image
 * followed by a block break, and the keys insert and delete the two together. Code that edits
 * through a text cursor has to test for read-only itself and set the cursor back on the widget.
 */
#include "backtabtextedit.h"

#include "specialchars.h"
#include "transeditor.h"

#include <QtCore/QMimeData>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>

BackTabTextEdit::BackTabTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void BackTabTextEdit::insertNewLine()
{
    // Image and block break are one undo step.
    QTextCursor cursor = textCursor();
    // Signals are on again before the edit block closes, so contentsChanged at its end still
    // reaches the listeners.
    document()->blockSignals(true);
    cursor.beginEditBlock();
    cursor.insertImage(QString::fromLatin1(specialCharImageNames[newlineCharIndex]));
    document()->blockSignals(false);
    cursor.insertBlock();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void BackTabTextEdit::keyPressEvent(QKeyEvent *event)
{
    // The special keys insert through the cursor, which ignores read-only.
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    // Shift+Return would put a line separator (U+2028) in; it breaks the line like Return.
    const Qt::KeyboardModifiers withoutShift = modifiers & ~Qt::ShiftModifier;
    // Return comes without modifiers, the keypad's Enter with KeypadModifier; with Ctrl or Alt
    // held, both go to the base class.
    const bool newLine = (key == Qt::Key_Return && withoutShift == Qt::NoModifier)
                         || (key == Qt::Key_Enter && withoutShift == Qt::KeypadModifier);
    if (newLine) {
        insertNewLine();
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier) {
        QTextCursor cursor = textCursor();
        switch (key) {
        case Qt::Key_Tab:
            cursor.insertImage(QString::fromLatin1(specialCharImageNames[tabCharIndex]));
            setTextCursor(cursor);
            event->accept();
            return;
        case Qt::Key_Backspace:
            // Joins two lines by removing the break and its mark together. With "ab", the image at
            // 2 and the break at 3, the cursor at 4 moves back to 3 and, finding the image at 2,
            // on to 2; removing 2 to 4 joins "ab" to the next line.
            if (!cursor.hasSelection() && cursor.atBlockStart() && !cursor.atStart()) {
                cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                if (isImageAt(document(), cursor.position() - 1))
                    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                setTextCursor(cursor);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (cursor.hasSelection())
                break;
            // In front of an image Delete takes the image, and the break too if the image ended
            // its line: from 2 in the same text it removes 2 to 4, while a tab image inside a line
            // goes alone.
            if (isImageAt(document(), cursor.position())) {
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                if (cursor.atBlockEnd() && cursor.block().next().isValid())
                    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            } else if (cursor.atBlockEnd() && cursor.block().next().isValid()
                       && endsInNewlineImage(cursor.block())) {
                // At the end of a line the break alone would leave its mark, and so the
                // line feed, in the joined line.
                cursor.movePosition(QTextCursor::PreviousCharacter);
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
            } else {
                break;
            }
            cursor.removeSelectedText();
            setTextCursor(cursor);
            event->accept();
            return;
        default:
            break;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void BackTabTextEdit::focusInEvent(QFocusEvent *event)
{
    if (auto *editor = qobject_cast<TransEditor *>(parentWidget()))
        editor->emitGotFocusIn();
    QTextEdit::focusInEvent(event);
}

QVariant BackTabTextEdit::loadResource(int type, const QUrl &name)
{
    // Other kinds of resource get an empty image and are not passed to the base class, so nothing
    // is loaded for them.
    if (type != QTextDocument::ImageResource)
        return QImage();
    const QImage cached = imageCache.value(name);
    if (!cached.isNull())
        return cached;
    const int index = specialCharImageIndex(name.toString());
    if (index < 0)
        return QImage();

    QFont italic = font();
    italic.setItalic(true);
    const QFontMetrics metrics(italic);
    const QString text = QStringLiteral("(%1)").arg(QLatin1String(specialCharNames[index]));
    QImage image(metrics.boundingRect(text).width() + 1, metrics.height(), QImage::Format_RGB32);
    // RGB32 has no transparency and a new image holds undefined pixels, so the background is
    // filled first.
    image.fill(0xFFFFFFFF);
    {
        // The inner scope ends the painter before the image is shared with the document and the
        // cache.
        QPainter painter(&image);
        painter.setFont(italic);
        painter.setPen(Qt::blue);
        painter.drawText(0, metrics.ascent(), text);
    }
    document()->addResource(type, name, image);
    imageCache.insert(name, image);
    return image;
}

QMimeData *BackTabTextEdit::createMimeDataFromSelection() const
{
    // The clipboard gets the characters the images stand for, never U+FFFC.
    const QTextCursor cursor = textCursor();
    // Only plain text is set; the caller takes ownership of the object.
    auto *data = new QMimeData;
    data->setText(fieldText(document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

bool BackTabTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void BackTabTextEdit::insertFromMimeData(const QMimeData *source)
{
    // As the base class does: paste() and drops never change a read-only field.
    if (isReadOnly() || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    insertFieldText(cursor, source->text(), FieldInsertion::Paste);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
