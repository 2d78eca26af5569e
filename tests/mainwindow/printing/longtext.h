#pragma once

#include "common/pdftext.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Texts too long for a page, and what of them a PDF file holds.

// About `bytes` of words that each say where they stand: "w00000 w00001 ...".
inline QStringList numberedWords(int bytes)
{
    QStringList words;
    for (int i = 0; i * 7 < bytes; ++i)
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
    return words;
}

// The numbered words the file holds, in reading order.
inline QStringList printedNumberedWords(const QString &pdf)
{
    static const QRegularExpression word(QStringLiteral("\\bw\\d{5}\\b"));
    QStringList words;
    for (const QString &page : pdfPageTexts(pdf)) {
        for (const QRegularExpressionMatch &match : word.globalMatch(page))
            words << match.captured();
    }
    return words;
}

// One word of `length` small letters; any letter lost or doubled changes the run.
inline QString letterRun(int length)
{
    QString run(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        run[i] = QChar(u'a' + (i + i / 26) % 26);
    return run;
}

// The small letters of the lines that hold nothing else, joined without their blanks,
// in reading order; the page headers (name, number and date) hold other characters.
inline QString printedLetters(const QString &pdf)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z ]+$"));
    QString run;
    for (const QString &page : pdfPageTexts(pdf)) {
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (letters.match(line).hasMatch())
                run += QString(line).remove(QLatin1Char(' '));
        }
    }
    return run;
}
