/*
 * Converts between plain strings and the content of a rich-text field in which control characters
 * are inline images. An image's name alone tells which character it stands for, and the tables
 * here share the order of specialChars, so one index serves them all. insertFieldText writes a
 * string into a document, fieldText reads a range back, and fieldPosition finds where a character
 * of that text stands. The last two must count alike: a change to what one takes for a character
 * has to be made in the other too.
 */
#include "specialchars.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

// QT_TRANSLATE_NOOP only marks the names for extraction; code that shows one must still translate
// it in the context MessageEditor.
const char *const specialCharNames[specialCharCount] = {
    QT_TRANSLATE_NOOP("MessageEditor", "bell"),
    QT_TRANSLATE_NOOP("MessageEditor", "backspace"),
    QT_TRANSLATE_NOOP("MessageEditor", "new page"),
    QT_TRANSLATE_NOOP("MessageEditor", "new line"),
    QT_TRANSLATE_NOOP("MessageEditor", "carriage return"),
    QT_TRANSLATE_NOOP("MessageEditor", "tab"),
};

const char *const specialCharImageNames[specialCharCount] = {
    "norvantic/bellImage",    "norvantic/bsImage", "norvantic/newpageImage",
    "norvantic/newlineImage", "norvantic/crImage", "norvantic/tabImage",
};

namespace {

// An image does not end a line, so a line feed takes two document positions, its image and a block
// break. fieldText reads the pair back as one line feed.
void insertSpecialImage(QTextCursor &cursor, int index)
{
    cursor.insertImage(QString::fromLatin1(specialCharImageNames[index]));
    if (index == newlineCharIndex)
        cursor.insertBlock();
}

} // namespace

int specialCharIndex(QChar c)
{
    // The bound keeps the loop off the NUL that ends the array, so a NUL character matches
    // nothing.
    for (int i = 0; i < specialCharCount; ++i) {
        if (c == QLatin1Char(specialChars[i]))
            return i;
    }
    return -1;
}

int specialCharImageIndex(const QString &imageName)
{
    for (int i = 0; i < specialCharCount; ++i) {
        if (imageName == QLatin1String(specialCharImageNames[i]))
            return i;
    }
    return -1;
}

void insertFieldText(QTextCursor &cursor, const QString &text, FieldInsertion mode)
{
    // Plain characters gather here and go in as one piece. A line feed never does, since every
    // mode gives it an image; insertText would turn it into a break without one.
    QString pending;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        int index = specialCharIndex(c);
        if (mode == FieldInsertion::Paste) {
            // Text from other programs: every kind of line break is one new line.
            if (c == QLatin1Char('\r')) {
                index = newlineCharIndex;
                // Skipping the line feed of a CR LF pair makes one new line of it; left in place,
                // it would add a second on the next round.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
            } else if (index != newlineCharIndex) {
                index = -1;
            }
        } else if (mode == FieldInsertion::Phrase && index == tabCharIndex) {
            index = -1;
        }
        if (index < 0) {
            pending += c;
            continue;
        }
        cursor.insertText(pending);
        pending.clear();
        insertSpecialImage(cursor, index);
    }
    cursor.insertText(pending);
}

void fillTranslationField(QTextEdit *edit, const QString &text)
{
    edit->clear();
    if (text.isNull())
        return;
    QTextCursor cursor = edit->textCursor();
    insertFieldText(cursor, text, FieldInsertion::Display);
}

void forEachFragmentPart(const QTextDocument *doc, int from, int to,
                         const std::function<void(const QTextFragment &, const QString &)> &visit,
                         const std::function<void(const QTextBlock &)> &visitBreak)
{
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the range: one at position 5 with length 4 and the range [7,
            // 20) give start 7 and end 9, so the visitor gets two characters from index 2.
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                visit(fragment, fragment.text().mid(start - fragment.position(), end - start));
        }
        // A block's length includes its separator: "abc" at position 0 has length 4 and its break
        // at 3. The last block has no next one, so its closing separator is not reported.
        const int breakPos = block.position() + block.length() - 1;
        if (visitBreak && block.next().isValid() && breakPos >= from && breakPos < to)
            visitBreak(block);
    }
}

// A break is judged by its whole block, so a range that starts between a new-line image and its
// break adds no line feed.
QString fieldText(const QTextDocument *doc, int from, int to)
{
    QString result;
    forEachFragmentPart(doc, from, to, [&result](const QTextFragment &fragment, const QString &part) {
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat()) {
            result += part;
            return;
        }
        // Neighbouring images of one name share a fragment: one character each.
        const int index = specialCharImageIndex(format.toImageFormat().name());
        if (index >= 0)
            result += QString(part.size(), QLatin1Char(specialChars[index]));
    }, [&result](const QTextBlock &block) {
        // Deleting or typing over a line's mark (or a bare Enter) leaves the break
        // alone; the field still shows a new line, so it reads back as one.
        if (!endsInNewlineImage(block))
            result += QLatin1Char('\n');
    });
    return result;
}

int fieldPosition(const QTextDocument *doc, qsizetype offset)
{
    // As fieldText reads: a character each, except images of unknown names and the
    // breaks that follow a new-line image.
    qsizetype count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && specialCharImageIndex(format.toImageFormat().name()) < 0)
                continue;
            // With a, new-line image, break, b at positions 0 to 3, offset 1 gives the image at 1.
            // Offset 2 passes both fragments, the break is not counted, and b is found at 3.
            if (offset - count < fragment.length())
                return fragment.position() + int(offset - count);
            count += fragment.length();
        }
        if (!block.next().isValid())
            break;
        // A break without an image is a character of its own, and its position is the end of the
        // block's text.
        if (!endsInNewlineImage(block)) {
            if (count == offset)
                return block.position() + block.length() - 1;
            ++count;
        }
    }
    // characterCount() includes the final separator, so one less is the last position a cursor can
    // take.
    return doc->characterCount() - 1;
}

bool endsInNewlineImage(const QTextBlock &block)
{
    // An empty block has no fragments and leaves this invalid, which makes the answer false.
    QTextFragment last;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        last = it.fragment();
    return last.isValid() && last.charFormat().isImageFormat()
           && last.charFormat().toImageFormat().name() == QLatin1String(specialCharImageNames[newlineCharIndex]);
}

// A block break belongs to no fragment, so its position gives false.
bool isImageAt(const QTextDocument *doc, int pos)
{
    if (pos < 0)
        return false;
    const QTextBlock block = doc->findBlock(pos);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(pos))
            return fragment.charFormat().isImageFormat();
    }
    return false;
}
