#pragma once

#include <QtCore/QString>

#include <functional>

class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextEdit;
class QTextFragment;

// The control characters a translation field holds as inline images and a source
// view shows as marks, in table order.
inline constexpr char specialChars[] = "\a\b\f\n\r\t";
inline constexpr int specialCharCount = 6;
inline constexpr int newlineCharIndex = 3;
inline constexpr int tabCharIndex = 5;
static_assert(specialChars[newlineCharIndex] == '\n' && specialChars[tabCharIndex] == '\t');
extern const char *const specialCharNames[specialCharCount];
extern const char *const specialCharImageNames[specialCharCount];

// Index of c in specialChars, -1 when it is none of them (NUL included).
int specialCharIndex(QChar c);
// Index of an image name in specialCharImageNames, -1 for any other name.
int specialCharImageIndex(const QString &imageName);

// How text becomes field content. Display fills turn every special character into
// its image; phrases keep tabs raw; pasted text only maps its line breaks (LF, CR,
// CR LF) to the new-line image. Line feeds always end their block after the image,
// and other control codes stay as they are so that they read back unchanged.
enum class FieldInsertion { Display, Phrase, Paste };
void insertFieldText(QTextCursor &cursor, const QString &text, FieldInsertion mode);

// Clears the field and fills it from text; a null text only clears it.
void fillTranslationField(QTextEdit *edit, const QString &text);

// Calls visit for the part of every fragment of doc that lies in [from, to), in
// document order, and visitBreak (when given) for every block break in that range.
void forEachFragmentPart(const QTextDocument *doc, int from, int to,
                         const std::function<void(const QTextFragment &, const QString &)> &visit,
                         const std::function<void(const QTextBlock &)> &visitBreak = {});

// The text of [from, to) of a field with its images turned back into characters;
// images of unknown names add nothing. A block break is a line feed only when no
// new-line image ends its block.
QString fieldText(const QTextDocument *doc, int from, int to);

// Where character offset of fieldText(doc, 0, end) starts in doc; the end of doc when
// the text is shorter.
int fieldPosition(const QTextDocument *doc, qsizetype offset);

// Whether the last character of block is the new-line image.
bool endsInNewlineImage(const QTextBlock &block);

// Whether the character at pos of doc is an inline image.
bool isImageAt(const QTextDocument *doc, int pos);
