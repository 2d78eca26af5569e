/*
 * Inserts a grey italic line at the cursor saying how many characters were left out, with the
 * count written as the default locale writes numbers.
 */
#include "shortenedtext.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtGui/QBrush>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>

void insertNotShownMark(QTextCursor &cursor, qsizetype hidden, bool translationField)
{
    QTextCharFormat format;
    format.setForeground(QBrush(Qt::darkGray));
    format.setFontItalic(true);
    // SourceTextEdit::sourceText() drops fragments whose code is below zero, and it adds nothing
    // for the block break either.
    format.setProperty(QTextFormat::UserProperty, -1);
    const QString count = QLocale().toString(hidden);
    const QString text = translationField
        ? QCoreApplication::translate("MessageEditor",
                                      "(%1 more characters are not shown: a translation this "
                                      "long cannot be edited here, and it is kept as it is)")
              .arg(count)
        : QCoreApplication::translate("MessageEditor", "(%1 more characters are not shown)").arg(count);
    cursor.insertBlock();
    cursor.insertText(text, format);
}
