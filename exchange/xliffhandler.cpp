/*
 * Reads XLIFF 1.1 and 1.2 into a TranslationStore through SAX callbacks, with readXliff as the way
 * in. startElement notes attributes and pushes the element kinds that matter later, characters
 * gathers text, and endElement moves that text into the current source, translations, comment or
 * line. storeEntry then builds an entry when a trans-unit closes, or when a plural group does.
 * Entries reach the store as they are read, so a parse that fails halfway leaves the earlier ones
 * there, while the language code is set only at the end of the document.
 */
#include "xliffhandler.h"
#include "xliffwriter.h"

#include "data/entitybudget.h"
#include "data/reporter.h"
#include "data/translationstore.h"
#include "data/xmlparseerror.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore5Compat/QXmlSimpleReader>

namespace {

// The XML standard binds the prefix xml to this name. The reader runs with namespaces on, so
// xml:space is looked up by it.
const char xmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

// Takes ASCII digits only: QChar::isDigit() would also accept digits of other scripts, which the
// hex conversion does not read.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// storeEntry hands texts on as char pointers without a length, where a zero would pass for the
// end.
QString withoutZeros(QString text)
{
    return text.remove(QChar(0));
}

} // namespace

XLIFFHandler::XLIFFHandler(TranslationStore *store)
    : store(store),
      currentType(TranslationEntry::Finished),
      namespace11(QStringLiteral("urn:oasis:names:tc:xliff:document:1.1")),
      namespace12(QStringLiteral("urn:oasis:names:tc:xliff:document:1.2"))
{
}

XLIFFHandler::~XLIFFHandler() = default;

void XLIFFHandler::pushElement(int kind)
{
    elementStack.append(kind);
}

// Removes the top only when it is of the given kind. endElement relies on this: it calls here for
// elements that startElement may not have pushed, such as a context-group whose purpose is not
// location.
bool XLIFFHandler::popElement(int kind)
{
    if (elementStack.isEmpty() || elementStack.last() != kind)
        return false;
    elementStack.removeLast();
    return true;
}

int XLIFFHandler::currentElement() const
{
    return elementStack.isEmpty() ? XliffElement : elementStack.last();
}

bool XLIFFHandler::hasElement(int kind) const
{
    return elementStack.contains(kind);
}

bool XLIFFHandler::startElement(const QString &namespaceURI, const QString &localName,
                                const QString &, const QXmlAttributes &atts)
{
    // Returning false stops the reader, so a single element of another namespace ends the import.
    if (namespaceURI != namespace11 && namespaceURI != namespace12)
        return false;
    if (!nesting.enter())
        return false;

    const QString space = atts.value(QLatin1String(xmlNamespace), QStringLiteral("space"));
    // Each element pushes one entry and endElement takes one off, so the top belongs to the
    // innermost open element. "preserve" and "default" set it; any other value, or none, takes
    // over the parent's, so a ph inside a preserving source preserves as well.
    const bool inherited = !preserveStack.isEmpty() && preserveStack.last();
    preserveStack.append(space == QLatin1String("preserve")
                         || (space != QLatin1String("default") && inherited));

    if (localName == QLatin1String("xliff")) {
        pushElement(XliffElement);
    } else if (localName == QLatin1String("file")) {
        currentFile = withoutZeros(atts.value(QStringLiteral("original")));
        targetLanguage = withoutZeros(atts.value(QStringLiteral("target-language")));
    } else if (localName == QLatin1String("group")) {
        pushElement(GroupElement);
        const QString restype = atts.value(QStringLiteral("restype"));
        if (restype == QLatin1String("x-gettext-domain")) {
            currentContext = withoutZeros(atts.value(QStringLiteral("resname")));
        } else {
            // A plural group puts two kinds on the stack, the group first; endElement takes them
            // off in reverse.
            if (restype == QLatin1String("x-gettext-plurals"))
                pushElement(PluralGroupElement);
            currentComment = QString();
        }
    } else if (localName == QLatin1String("trans-unit")) {
        if (atts.value(QStringLiteral("translate")) == QLatin1String("no"))
            currentType = TranslationEntry::Obsolete;
        // Inside a plural group the comment stays, so a note given once for the group reaches the
        // entry stored at its end.
        if (!hasElement(PluralGroupElement))
            currentComment = QString();
    } else if (localName == QLatin1String("target")) {
        const QString state = atts.value(QStringLiteral("state"));
        if (state == QLatin1String("new"))
            currentType = TranslationEntry::Unfinished;
        else if (state == QLatin1String("final"))
            currentType = TranslationEntry::Finished;
    } else if (localName == QLatin1String("context-group")) {
        if (atts.value(QStringLiteral("purpose")) == QLatin1String("location"))
            pushElement(LocationGroupElement);
    } else if (localName == QLatin1String("context")) {
        if (currentElement() == LocationGroupElement
            && atts.value(QStringLiteral("context-type")) == QLatin1String("linenumber"))
            pushElement(LineNumberElement);
    } else if (localName == QLatin1String("ph")) {
        const QString ctype = atts.value(QStringLiteral("ctype"));
        if (ctype.startsWith(QLatin1String("x-ch-")))
            placeholderName = ctype.mid(5);
        heldEscape.clear();
        pushElement(PlaceholderElement);
    }

    // A ph element continues the text around it; every other element starts afresh.
    if (currentElement() != PlaceholderElement)
        collectedText = QString();
    return true;
}

bool XLIFFHandler::endElement(const QString &namespaceURI, const QString &localName,
                              const QString &)
{
    if (namespaceURI != namespace11 && namespaceURI != namespace12)
        return false;
    nesting.leave();
    if (!preserveStack.isEmpty())
        preserveStack.removeLast();

    if (localName == QLatin1String("xliff")) {
        popElement(XliffElement);
    } else if (localName == QLatin1String("source")) {
        currentSource = collectedText;
    } else if (localName == QLatin1String("target")) {
        // In a plural group the units' targets add up here, so the forms keep the order of the
        // document.
        currentTranslations.append(collectedText);
    } else if (localName == QLatin1String("context-group")) {
        popElement(LocationGroupElement);
    } else if (localName == QLatin1String("context")) {
        if (currentElement() == LineNumberElement) {
            bool ok = false;
            // Folding can leave a blank at either end, hence the trim. A failed toInt() returns 0,
            // which would look like a line number, so "12a" is stored as -1, the same value
            // storeEntry resets to.
            currentLine = collectedText.trimmed().toInt(&ok, 10);
            if (!ok)
                currentLine = -1;
            popElement(LineNumberElement);
        }
    } else if (localName == QLatin1String("note")) {
        currentComment = collectedText;
    } else if (localName == QLatin1String("ph")) {
        collectedText += heldEscape; // an unfinished escape is kept as written
        heldEscape.clear();
        placeholderName = QString();
        popElement(PlaceholderElement);
    } else if (localName == QLatin1String("trans-unit")) {
        // A unit of a plural group is only one form; the group's end stores them all as one entry.
        if (!hasElement(PluralGroupElement))
            storeEntry(false);
    } else if (localName == QLatin1String("group")) {
        if (hasElement(PluralGroupElement)) {
            storeEntry(true);
            popElement(PluralGroupElement);
        }
        popElement(GroupElement);
    }
    return true;
}

void XLIFFHandler::keepChar(QChar c)
{
    // Zeros are dropped here as well, because the escape \x00 decodes to one.
    if (!c.isNull())
        collectedText += c;
}

// Decodes the writer's escapes: a backslash and a letter of the control table, or a
// backslash, "x" and two hex digits. A backslash before anything else yields that
// character; an escape left unfinished is kept as written.
void XLIFFHandler::takePlaceholderChar(QChar c)
{
    if (heldEscape.isEmpty()) {
        if (c == QLatin1Char('\\'))
            heldEscape = c;
        else
            keepChar(c);
        return;
    }
    if (heldEscape.size() == 1) {
        if (c == QLatin1Char('x')) {
            heldEscape += c;
            return;
        }
        heldEscape.clear();
        for (const XliffControlCharacter &control : xliffControlChars) {
            if (c == QLatin1Char(control.letter)) {
                collectedText += QChar(control.code);
                return;
            }
        }
        keepChar(c);
        return;
    }
    if (!isHexDigit(c)) {
        collectedText += heldEscape;
        heldEscape.clear();
        // c is taken again as ordinary input because it may open the next escape: \x\x41 gives \x
        // as written and then A. The held escape is empty by now, so this goes one level deep.
        takePlaceholderChar(c);
        return;
    }
    heldEscape += c;
    if (heldEscape.size() == 4) {
        keepChar(QChar(heldEscape.mid(2).toUShort(nullptr, 16)));
        heldEscape.clear();
    }
}

bool XLIFFHandler::characters(const QString &ch)
{
    // Placeholder text is decoded character by character and never folded, whatever xml:space
    // says.
    if (currentElement() == PlaceholderElement) {
        for (const QChar c : ch)
            takePlaceholderChar(c);
        return true;
    }
    if (!preserveStack.isEmpty() && preserveStack.last()) {
        collectedText += withoutZeros(ch);
        return true;
    }
    // Each run of white space becomes one blank, also at either end of the piece.
    // U+0000 is dropped before, so it does not split a run.
    QString folded;
    folded.reserve(ch.size());
    bool inSpace = false;
    for (const QChar c : ch) {
        if (c.isNull())
            continue;
        // A line break with three blanks after it folds to one blank. isSpace() also accepts the
        // no-break space, so outside preserved text that becomes a plain blank too.
        if (c.isSpace()) {
            if (!inSpace)
                folded += QLatin1Char(' ');
            inSpace = true;
        } else {
            inSpace = false;
            folded += c;
        }
    }
    collectedText += folded;
    return true;
}

void XLIFFHandler::storeEntry(bool plural)
{
    // Texts stay UTF-8, so that nothing outside Latin-1 is lost.
    const QByteArray context = currentContext.toUtf8();
    // The byte arrays are named variables because the entry is built from pointers into them,
    // which have to stay valid until insert returns.
    const QByteArray source = currentSource.toUtf8();
    const QByteArray comment = currentComment.toUtf8();
    store->insert(TranslationEntry(context.constData(), source.constData(), comment.constData(),
                                   currentFile, currentLine, currentTranslations, true,
                                   TranslationEntry::Type(currentType), plural));
    // Targets are appended, so without this the next entry would start with these translations.
    // Context and file stay, as they hold for the units that follow.
    currentTranslations.clear();
    currentLine = -1;
}

bool XLIFFHandler::endDocument()
{
    // Each file element overwrites targetLanguage, so the last one decides, even when it has no
    // such attribute.
    store->setLanguageCode(targetLanguage);
    return true;
}

// The handler reports its own error: no caller of the reader is given a reason.
bool XLIFFHandler::fatalError(const QXmlParseException &exception)
{
    Reporter::instance()->information(nullptr, QCoreApplication::translate("QObject", "Vernalix"),
                                      xmlParseErrorText(exception));
    return false;
}

// The reader asks for this text when a callback returns false and passes it on to fatalError, so a
// document nested too deeply gets its own message.
QString XLIFFHandler::errorString() const
{
    return nesting.tooDeep() ? XmlNesting::errorText() : QXmlDefaultHandler::errorString();
}

bool readXliff(QIODevice *device, TranslationStore *store)
{
    // Qt's reader limits each entity, not what many references to one add up to.
    QByteArray bytes = device->readAll();
    XLIFFHandler handler(store);
    // The input is held in memory because it is gone through twice, first by this check and then
    // by the parser.
    if (!withinEntityBudget(bytes, &handler))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlInputSource source(&buffer);
    QXmlSimpleReader reader;
    // startElement and endElement depend on this feature: it gives them the namespace URI and the
    // local name they compare.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), true);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), false);
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    // false asks for the whole parse in one call; the source, buffer and handler are locals and
    // would not outlive an incremental one.
    return reader.parse(&source, false);
}
