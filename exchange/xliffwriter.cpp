/*
 * Writes a TranslationStore as an XLIFF 1.1 document. saveXliff sorts the entries, opens a file
 * element and a context group whenever the file or context changes, and passes each entry to
 * writeXliffMessage, which writes one trans-unit or, for a plural entry, a group with one per
 * form. Text reaches the eight-bit stream in one of two shapes: UTF-8 bytes held one per
 * character, or character references. The global counters number messages and placeholders, so ids
 * follow the order of writing and must be drawn in that order.
 */
#include "xliffwriter.h"

#include "data/pluralforms.h"
#include "data/translationstore.h"

#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include <algorithm>

// Codes without a row here, 1 to 6 and 14 to 31, get the hexadecimal form in xliffControlChar.
const XliffControlCharacter xliffControlChars[7] = {
    { 7, "bel", 'a' }, { 8, "bs", 'b' }, { 9, "tab", 't' }, { 10, "lf", 'n' },
    { 11, "vt", 'v' }, { 12, "ff", 'f' }, { 13, "cr", 'r' },
};

int xliffMessageCounter = 1;
int xliffPlaceholderCounter = 0;
// Messages are numbered from 1, so -1 matches none and the first plural unit counts as the start
// of a new message.
int xliffLastMessageNumber = -1;
int xliffPluralIndex = 0;

namespace {

const char xliffNamespace[] = "urn:oasis:names:tc:xliff:document:1.1";

QString hexReference(char32_t code)
{
    return QLatin1String("&#x") + QString::number(uint(code), 16) + QLatin1Char(';');
}

// Appends the UTF-8 bytes of a code point as Latin-1 characters.
void appendUtf8Bytes(QString &out, char32_t c)
{
    // The first byte carries the top bits and each further byte six more: U+00E9 gives C3 A9, and
    // U+20AC gives E2 82 AC.
    if (c < 0x80) {
        out += QChar(c);
    } else if (c < 0x800) {
        out += QChar(0xc0 | (c >> 6));
        out += QChar(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += QChar(0xe0 | (c >> 12));
        out += QChar(0x80 | ((c >> 6) & 0x3f));
        out += QChar(0x80 | (c & 0x3f));
    } else {
        out += QChar(0xf0 | (c >> 18));
        out += QChar(0x80 | ((c >> 12) & 0x3f));
        out += QChar(0x80 | ((c >> 6) & 0x3f));
        out += QChar(0x80 | (c & 0x3f));
    }
}

enum class Place { Content, Attribute };

// Escapes a text for the Latin-1 stream so that the document stays well-formed XML 1.0.
// Characters above 0x7E go out as UTF-8 bytes (rawUtf8) or as character references.
// In an attribute only tab, line feed and carriage return of the control codes can be
// written (as references); any other makes the result false.
bool escapeXliff(const QString &text, bool rawUtf8, Place place, QString *out)
{
    const QList<uint> codes = text.toUcs4(); // lone surrogates become U+FFFD
    for (const uint c : codes) {
        switch (c) {
        case '"': *out += QLatin1String("&quot;"); continue;
        case '&': *out += QLatin1String("&amp;"); continue;
        case '\'': *out += QLatin1String("&apos;"); continue;
        case '<': *out += QLatin1String("&lt;"); continue;
        case '>': *out += QLatin1String("&gt;"); continue;
        case 0xfffe:
        case 0xffff:
            continue; // no XML character at all
        default:
            break;
        }
        if (c < 0x20) {
            // Each call takes the next placeholder number. Code 0 comes back empty and so drops
            // out of the text.
            if (place == Place::Content)
                *out += xliffControlChar(uchar(c));
            else if (c == '\t' || c == '\n' || c == '\r')
                *out += hexReference(c);
            else
                return false;
        } else if (c < 0x7f) {
            *out += QChar(c);
        } else if (rawUtf8) {
            // 0x7F arrives here too and stays a single byte.
            appendUtf8Bytes(*out, c);
        } else {
            *out += hexReference(c);
        }
    }
    return true;
}

QString escapeContent(const QString &text, bool rawUtf8)
{
    QString out;
    // The result can be ignored, because only an attribute makes it false.
    escapeXliff(text, rawUtf8, Place::Content, &out);
    return out;
}

// Bytes flagged UTF-8 are decoded first, so that invalid sequences go out as U+FFFD.
QString bytesAsText(const QByteArray &bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// Takes the suffix by stepping back from the end to the last dot, at most four characters:
// "main.cpp" gives "cpp". The limit is one more than the longest known suffix, so "a.xcpp" yields
// "xcpp" and does not pass for "cpp". A name without a dot is compared by its last four
// characters. Case counts, so "CPP" ends as plaintext.
QString dataType(const QString &fileName)
{
    const QByteArray name = fileName.toLatin1();
    int start = int(name.size());
    while (start > 0 && int(name.size()) - start < 4 && name.at(start - 1) != '.')
        --start;
    const QByteArray suffix = name.mid(start);
    if (suffix == "ui")
        return QStringLiteral("x-norvantic-designer-ui");
    static const char *const cppSuffixes[] = { "cpp", "cxx", "c++", "hpp", "hxx", "h++" };
    static const char *const cSuffixes[] = { "c", "h", "cc", "ch", "hh" };
    for (const char *s : cppSuffixes) {
        if (suffix == s)
            return QStringLiteral("cpp");
    }
    for (const char *s : cSuffixes) {
        if (suffix == s)
            return QStringLiteral("c");
    }
    return QStringLiteral("plaintext");
}

QTextStream &xliffIndent(QTextStream &stream, int n)
{
    if (n > 0)
        stream << QString(n, QLatin1Char(' '));
    return stream;
}

void writeXliffLineNumber(QTextStream &stream, const TranslationEntry &entry, int indent)
{
    if (entry.lineNumber == -1)
        return;
    xliffIndent(stream, indent)
        << "<context-group name=\"po-reference\" purpose=\"location\">"
           "<context context-type=\"linenumber\">"
        << entry.lineNumber << "</context></context-group>\n";
}

void writeXliffNote(QTextStream &stream, const TranslationEntry &entry, int indent)
{
    if (entry.comment.isEmpty())
        return;
    xliffIndent(stream, indent) << "<note>" << xliffText(entry.comment, entry.utf8)
                                << "</note>\n";
}

// Writes one trans-unit. Plural forms of a message arrive in successive calls with the same number
// and get ids such as msg5[0] and msg5[1]; a plain message gets msg5 and ignores the translation
// argument.
void writeXliffTransUnit(QTextStream &stream, const TranslationEntry &entry, int messageNumber,
                         int indent, const QString &translation)
{
    QString id;
    QString text;
    if (entry.plural) {
        // A new number restarts the forms at 0; the same number goes on counting.
        if (messageNumber != xliffLastMessageNumber)
            xliffPluralIndex = 0;
        id = QStringLiteral("%1[%2]").arg(messageNumber).arg(xliffPluralIndex++);
        text = translation;
    } else {
        id = QString::number(messageNumber);
        xliffPluralIndex = 0;
        // value(0) gives an empty text when there is no translation, so the target is still
        // written.
        text = entry.translations.value(0);
    }
    xliffLastMessageNumber = messageNumber;

    const bool obsolete = entry.type == TranslationEntry::Obsolete;
    xliffIndent(stream, indent) << "<trans-unit id=\"msg" << id << "\""
                                << (obsolete ? " translate=\"no\"" : "") << ">\n";
    xliffIndent(stream, indent + 2) << "<source xml:space=\"preserve\">"
                                    << xliffText(entry.sourceText, entry.utf8) << "</source>\n";
    xliffIndent(stream, indent + 2) << "<target xml:space=\"preserve\"";
    // An obsolete entry is marked translate="no" above and carries no state; of the others,
    // everything but Finished counts as new.
    if (!obsolete)
        stream << " state=\"" << (entry.type == TranslationEntry::Finished ? "final" : "new")
               << "\"";
    // The translation is Unicode text already, so it goes out as UTF-8 whatever entry.utf8 says;
    // that flag describes the source and comment bytes.
    stream << ">" << escapeContent(text, true) << "</target>\n";
    // For a plural entry the enclosing group has already written these, once for all forms.
    if (!entry.plural) {
        writeXliffLineNumber(stream, entry, indent + 2);
        writeXliffNote(stream, entry, indent + 2);
    }
    xliffIndent(stream, indent) << "</trans-unit>\n";
}

// One text per plural form of the language; a language without forms of its own keeps
// the translations as they stand, so that nothing is lost.
QStringList pluralTexts(const TranslationEntry &entry, const QString &languageCode)
{
    if (languageCode.isEmpty())
        return entry.translations;
    QLocale::Language language = QLocale::AnyLanguage;
    QLocale::Country country = QLocale::AnyCountry;
    parseLanguageCode(languageCode, &language, &country);
    if (language == QLocale::C || pluralFormCount(language, country) == 0)
        return entry.translations;
    return entry.translationForms(language, country);
}

// Every form of a plural entry is written under one message number, and the counter moves on only
// after the whole message.
void writeXliffMessage(QTextStream &stream, const TranslationEntry &entry, int indent,
                       const QString &languageCode)
{
    if (!entry.plural) {
        writeXliffTransUnit(stream, entry, xliffMessageCounter, indent, QString());
    } else {
        xliffIndent(stream, indent) << "<group restype=\"x-gettext-plurals\">\n";
        writeXliffLineNumber(stream, entry, indent + 2);
        writeXliffNote(stream, entry, indent + 2);
        const QStringList forms = pluralTexts(entry, languageCode);
        // Without any form one unit is still written, with an empty target, so that the source
        // text is not lost.
        for (int i = 0; i < qMax(int(forms.size()), 1); ++i)
            writeXliffTransUnit(stream, entry, xliffMessageCounter, indent + 2, forms.value(i));
        xliffIndent(stream, indent) << "</group>\n";
    }
    ++xliffMessageCounter;
}

} // namespace

QString xliffControlChar(uchar code)
{
    if (code == 0)
        return QString(); // U+0000 cannot be written in XML 1.0
    for (const XliffControlCharacter &c : xliffControlChars) {
        if (c.code == code) {
            // A tab gets the ctype x-ch-tab and the content \t, a backslash followed by the
            // table's letter.
            return QStringLiteral("<ph id=\"ph%1\" ctype=\"x-ch-%2\">\\%3</ph>")
                .arg(++xliffPlaceholderCounter)
                .arg(QLatin1String(c.name))
                .arg(QLatin1Char(c.letter));
        }
    }
    // Character references to other control codes are not well-formed XML 1.0.
    const QString hex = QStringLiteral("%1").arg(uint(code), 2, 16, QLatin1Char('0'));
    // Code 0x1b gives the ctype x-ch-0x1b and the content \x1b; one argument fills both places
    // marked %2. Padding keeps two digits, so code 1 becomes 01.
    return QStringLiteral("<ph id=\"ph%1\" ctype=\"x-ch-0x%2\">\\x%2</ph>")
        .arg(++xliffPlaceholderCounter)
        .arg(hex);
}

QString xliffText(const QByteArray &bytes, bool utf8)
{
    return escapeContent(bytesAsText(bytes, utf8), utf8);
}

bool TranslationStore::saveXliff(const QString &fileName) const
{
    // Writing key: file name, context and line number as text; equal keys come out
    // in the reverse of the store's order.
    struct Placed
    {
        QString key;
        int order;
        const TranslationEntry *entry;
    };
    // Sorting moves these small records and leaves the entries in place. The pointers stay valid
    // because nothing here changes the store.
    QList<Placed> placed;
    placed.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const TranslationEntry &e = it.key();
        placed.append({ e.fileName + QString::fromLatin1(e.context) + QString::number(e.lineNumber),
                        int(placed.size()), &e });
    }
    // std::sort is not stable; the unique order settles equal keys, so the same store order gives
    // the same sequence.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.key != b.key ? a.key < b.key : a.order > b.order;
    });

    // QSaveFile writes to a temporary file and replaces the target only on commit, so each early
    // return below leaves an existing document as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    // Latin-1 writes every character up to 0xFF as one byte, which lets the prepared UTF-8 bytes
    // through unchanged and makes the utf-8 declaration true. Text must therefore be escaped
    // before it reaches the stream: a character above 0xFF has no Latin-1 byte.
    stream.setEncoding(QStringConverter::Latin1);

    QString language;
    if (!escapeXliff(languageCode(), false, Place::Attribute, &language))
        return false;

    stream << "<?xml version=\"1.0\"" << " encoding=\"utf-8\"?>\n";
    stream << "<xliff version=\"1.1\" xmlns=\"" << xliffNamespace << "\">\n";
    int indent = 2;
    bool groupOpen = false;
    bool fileOpen = false;
    const TranslationEntry *previous = nullptr;
    for (const Placed &p : std::as_const(placed)) {
        const TranslationEntry &entry = *p.entry;
        const bool contextChanged = !previous || entry.context != previous->context;
        const bool fileChanged = !previous || entry.fileName != previous->fileName;
        previous = &entry;
        // A new file needs a new group even if the context stays the same, since groups lie inside
        // the file's body. The open group is closed first, then the file, to keep the nesting
        // right.
        if (contextChanged || fileChanged) {
            if (groupOpen) {
                xliffIndent(stream, indent) << "</group>\n";
                indent -= 2;
            }
            if (fileChanged) {
                if (fileOpen) {
                    xliffIndent(stream, indent) << "</body></file>\n";
                    indent -= 2;
                }
                QString original;
                if (!escapeXliff(entry.fileName, false, Place::Attribute, &original))
                    return false;
                xliffIndent(stream, indent)
                    << "<file original=\"" << original << "\"" << " datatype=\""
                    << dataType(entry.fileName) << "\"" << " source-language=\"" << "en" << "\""
                    << " target-language=\"" << language << "\"" << "><body>\n";
                indent += 2;
                fileOpen = true;
            }
            QString resname;
            // The context is a byte string like the source text, so it follows the entry's UTF-8
            // flag, whereas file name and language always use references.
            if (!escapeXliff(bytesAsText(entry.context, entry.utf8), entry.utf8,
                             Place::Attribute, &resname))
                return false;
            xliffIndent(stream, indent) << "<group restype=\"" << "x-gettext-domain" << "\""
                                        << " resname=\"" << resname << "\"" << ">\n";
            indent += 2;
            groupOpen = true;
        }
        writeXliffMessage(stream, entry, indent, languageCode());
    }
    // With no entries nothing was opened, and the document is an empty xliff element.
    if (groupOpen) {
        indent -= 2;
        xliffIndent(stream, indent) << "</group>\n";
    }
    if (fileOpen) {
        indent -= 2;
        xliffIndent(stream, indent) << "</body></file>\n";
    }
    stream << "</xliff>\n";
    // The stream's buffer must reach the file before the commit. After a write error commit is not
    // called, and the temporary file is discarded.
    stream.flush();
    return stream.status() == QTextStream::Ok && file.commit();
}
