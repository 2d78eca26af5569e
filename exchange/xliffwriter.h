#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A control character that XLIFF texts carry as a placeholder with a named escape.
struct XliffControlCharacter
{
    uchar code;
    const char *name;
    char letter;
};

// Bell to carriage return (7 to 13), shared by the XLIFF writer and reader.
extern const XliffControlCharacter xliffControlChars[7];

// Numbering of ids for the whole run, so that a second document continues it.
extern int xliffMessageCounter;     // number of the next message
extern int xliffPlaceholderCounter; // number of the last placeholder written
extern int xliffLastMessageNumber;  // message number of the last trans-unit
extern int xliffPluralIndex;        // index of the next plural form's trans-unit

// Markup for one control character in element content: a placeholder element whose
// content the reader turns back into the character; nothing for code 0.
QString xliffControlChar(uchar code);
// Element content for a byte string: UTF-8 bytes pass as they are (the Latin-1 stream
// writes each back as itself), other bytes are Latin-1 and become character references.
QString xliffText(const QByteArray &bytes, bool utf8);
