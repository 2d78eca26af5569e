#include "phrasebook.h"

#include "entitybudget.h"
#include "filefailure.h"
#include "longtext.h"
#include "xmlnesting.h"
#include "xmlparseerror.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtCore5Compat/QTextCodec>
#include <QtCore5Compat/QXmlDefaultHandler>
#include <QtCore5Compat/QXmlInputSource>
#include <QtCore5Compat/QXmlSimpleReader>

#include <algorithm>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PhraseBook", text);
}

// External entities are never fetched: this reader has no resolver of its own and
// only skips them. Blank text is reported, so that a phrase of blanks stays one;
// the handler keeps the blanks between tags out of the phrases.
bool parse(const QString &document, QXmlDefaultHandler *handler)
{
    QXmlInputSource in;
    in.setData(document);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"),
                      true);
    reader.setContentHandler(handler);
    reader.setErrorHandler(handler);
    return reader.parse(in);
}

// Reports a decoding error where the reader would place it: on the character after
// before, with CR, LF and CR LF each ending a line. Answers false.
bool decodingFailed(QXmlErrorHandler *errors, QStringView before, const QString &message)
{
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool crlf = before[i] == u'\r' && i + 1 < before.size() && before[i + 1] == u'\n';
        if ((before[i] == u'\n' || before[i] == u'\r') && !crlf) {
            ++line;
            lineStart = i + 1;
        }
    }
    errors->fatalError(QXmlParseException(message, int(before.size() - lineStart + 1), line));
    return false;
}

QString notValid(const QString &encoding)
{
    return QStringLiteral("not valid %1").arg(encoding);
}

// The encoding named by the XML declaration of a document in 8-bit units, and where
// the name starts; no name when the document declares none.
struct DeclaredEncoding
{
    QString name;
    qsizetype at = 0;
};

DeclaredEncoding declaredEncoding(const QByteArray &bytes)
{
    static const QRegularExpression declaration(QStringLiteral(
        "^<\\?xml\\s+version\\s*=\\s*(\"[^\"]*\"|'[^']*')\\s+encoding\\s*=\\s*([\"'])"
        "([A-Za-z][A-Za-z0-9._-]*)\\2"));
    // Up to the name only ASCII can stand, so Latin-1 reads it whatever the encoding.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(1024)));
    if (!match.hasMatch())
        return {};
    return {match.captured(3), match.capturedStart(3)};
}

// Qt's decoders pass some faults (a lone surrogate, the odd byte of UTF-16), but only a
// faithful decoding encodes back to the same bytes.
bool decodeUnicode(QByteArrayView bytes, QStringConverter::Encoding encoding, const QString &name,
                   QString *text, QXmlErrorHandler *errors)
{
    const QStringConverter::Flags flags = QStringConverter::Flag::ConvertInitialBom;
    *text = QStringDecoder(encoding, flags | QStringConverter::Flag::Stateless).decode(bytes);
    const QByteArray again = QStringEncoder(encoding).encode(*text);
    const auto differs = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
    const qsizetype same = differs.first - bytes.begin();
    if (same < bytes.size() || again.size() != bytes.size()) {
        // Stateful, so that a sequence cut at the fault stays out of the place.
        const QString before = QStringDecoder(encoding, flags).decode(bytes.first(same));
        return decodingFailed(errors, before, notValid(name));
    }
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        if (c.isHighSurrogate() && i + 1 < text->size() && text->at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return decodingFailed(errors, QStringView(*text).first(i), notValid(name));
    }
    return true;
}

// The text of a document as its byte-order mark, its 16- or 32-bit units or its XML
// declaration say it is encoded (UTF-8 when nothing says). XML makes bytes that do not
// decode a fatal error, and a text read with replacement characters would be saved
// back without the letters; the error goes to errors.
bool decodeDocument(const QByteArray &bytes, QString *text, QXmlErrorHandler *errors)
{
    if (const std::optional<QStringConverter::Encoding> unicode =
            QStringConverter::encodingForData(bytes, u'<')) {
        // The mark tells the encoding and is no part of the text.
        const QByteArray mark = QStringEncoder(*unicode).encode(u"\uFEFF");
        const qsizetype body = bytes.startsWith(mark) ? mark.size() : 0;
        return decodeUnicode(QByteArrayView(bytes).sliced(body), *unicode,
                             QString::fromLatin1(QStringConverter::nameForEncoding(*unicode)), text,
                             errors);
    }
    const DeclaredEncoding declared = declaredEncoding(bytes);
    if (declared.name.isEmpty())
        return decodeUnicode(bytes, QStringConverter::Utf8, QStringLiteral("UTF-8"), text, errors);
    if (const std::optional<QStringConverter::Encoding> builtIn =
            QStringConverter::encodingForName(declared.name.toLatin1().constData())) {
        return decodeUnicode(bytes, *builtIn, declared.name, text, errors);
    }
    const QTextCodec *codec = QTextCodec::codecForName(declared.name.toLatin1());
    if (!codec) {
        return decodingFailed(errors, QString::fromLatin1(bytes.left(declared.at)),
                              QStringLiteral("unknown encoding '%1'").arg(declared.name));
    }
    // The other encodings hold no U+FFFD of their own: it stands where bytes do not decode.
    *text = codec->toUnicode(bytes);
    const qsizetype bad = text->indexOf(QChar::ReplacementCharacter);
    if (bad >= 0)
        return decodingFailed(errors, QStringView(*text).first(bad), notValid(declared.name));
    return true;
}

// White space as XML counts it.
bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    });
}

class QphHandler final : public QXmlDefaultHandler
{
public:
    explicit QphHandler(PhraseBook *book) : book(book) { }

    bool startElement(const QString &namespaceURI, const QString &localName,
                      const QString &qName, const QXmlAttributes &atts) override;
    bool endElement(const QString &namespaceURI, const QString &localName,
                    const QString &qName) override;
    bool characters(const QString &ch) override;
    bool fatalError(const QXmlParseException &exception) override;
    QString errorString() const override;
    // "Parse error at line ..., column ... (...)." for the first fatal error met.
    QString firstError() const { return m_firstError; }

private:
    PhraseBook *book; // not owned
    QString source;
    QString target;
    QString definition;
    QString accum;
    QString m_firstError;
    XmlNesting nesting;
    // Blanks after an end tag are the indentation of the tags around them.
    bool afterEndTag = false;
};

bool QphHandler::startElement(const QString &, const QString &, const QString &qName,
                              const QXmlAttributes &)
{
    if (!nesting.enter())
        return false;
    if (qName == QLatin1String("phrase")) {
        source.clear();
        target.clear();
        definition.clear();
    }
    accum.clear();
    afterEndTag = false;
    return true;
}

bool QphHandler::endElement(const QString &, const QString &, const QString &qName)
{
    nesting.leave();
    afterEndTag = true;
    if (qName == QLatin1String("source"))
        source = accum;
    else if (qName == QLatin1String("target"))
        target = accum;
    else if (qName == QLatin1String("definition"))
        definition = accum;
    else if (qName == QLatin1String("phrase"))
        book->phrases.append(Phrase(source, target, definition, -1));
    return true;
}

bool QphHandler::characters(const QString &ch)
{
    if (!afterEndTag || !isBlank(ch))
        accum += ch;
    return true;
}

bool QphHandler::fatalError(const QXmlParseException &exception)
{
    if (m_firstError.isEmpty())
        m_firstError = xmlParseErrorText(exception);
    return false;
}

QString QphHandler::errorString() const
{
    return nesting.tooDeep() ? XmlNesting::errorText() : QXmlDefaultHandler::errorString();
}

// Whether XML 1.0 allows the character at text[i] in a document, raw or as a
// reference; both halves of a surrogate pair count as allowed, a lone half not.
bool xmlAllows(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && text[i - 1].isHighSurrogate();
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= u' ' && c <= u'\uFFFD');
}

qsizetype firstRefusedCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!xmlAllows(text, i))
            return i;
    }
    return -1;
}

// The source as a message can show it: short, and without what it cannot show.
QString shownSource(const QString &source)
{
    constexpr qsizetype shown = 40;
    QString text = source;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!xmlAllows(source, i))
            text[i] = QChar::ReplacementCharacter;
    }
    if (text.size() <= shown)
        return text;
    return text.left(shownLength(text, shown)) + QStringLiteral("...");
}

// Why the phrases cannot be written as XML, naming the first phrase that holds a
// character XML does not allow; empty when they can.
QString refusedCharacterReason(const QList<Phrase> &phrases)
{
    static const char *const reasons[] = {
        QT_TRANSLATE_NOOP("PhraseBook", "The source of phrase %1 ('%2') holds the character U+%3, "
                                        "which a phrase book cannot hold."),
        QT_TRANSLATE_NOOP("PhraseBook", "The translation of phrase %1 ('%2') holds the character "
                                        "U+%3, which a phrase book cannot hold."),
        QT_TRANSLATE_NOOP("PhraseBook", "The definition of phrase %1 ('%2') holds the character "
                                        "U+%3, which a phrase book cannot hold."),
    };
    for (qsizetype n = 0; n < phrases.size(); ++n) {
        const Phrase &p = phrases.at(n);
        const QString *const fields[] = {&p.source, &p.target, &p.definition};
        for (int f = 0; f < 3; ++f) {
            const qsizetype i = firstRefusedCharacter(*fields[f]);
            if (i < 0)
                continue;
            const QString code = QString::number(fields[f]->at(i).unicode(), 16).toUpper();
            return tr(reasons[f]).arg(n + 1).arg(shownSource(p.source),
                                                 code.rightJustified(4, u'0'));
        }
    }
    return QString();
}

// A conforming reader turns a bare CR, and CR LF, into LF; a reference keeps it.
QString escapedText(const QString &text)
{
    return escapeXml(text).replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

} // namespace

QString escapeXml(const QString &text)
{
    QString result = text;
    // The ampersand must go first, or those brought in by the later replacements would be escaped
    // again and < would end up as &amp;lt;.
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return result;
}

bool PhraseBook::load(const QString &fileName, QString *error)
{
    this->fileName = fileName;
    if (!isRegularOrAbsent(fileName, error))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, openFailureReason(file));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(error, readFailureReason(file));
    file.close();

    // Decoded once, parsed twice.
    QphHandler handler(this);
    QString text;
    const bool ok = decodeDocument(bytes, &text, &handler) && withinEntityBudget(text, &handler)
        && parse(text, &handler);

    if (!ok) {
        phrases.clear();
        return failWith(error, handler.firstError());
    }
    return succeed(error);
}

bool PhraseBook::save(const QString &fileName, QString *error) const
{
    // Refused before the old file is touched: the reader would refuse the whole book.
    const QString refused = refusedCharacterReason(phrases);
    if (!refused.isEmpty())
        return failWith(error, refused);
    // Phrase books end their lines in a bare line feed everywhere.
    QString text = QStringLiteral("<!DOCTYPE QPH><QPH>\n");
    for (const Phrase &p : phrases) {
        text += QLatin1String("<phrase>\n    <source>") + escapedText(p.source)
              + QLatin1String("</source>\n    <target>") + escapedText(p.target)
              + QLatin1String("</target>\n");
        if (!p.definition.isEmpty())
            text += QLatin1String("    <definition>") + escapedText(p.definition)
                  + QLatin1String("</definition>\n");
        text += QLatin1String("</phrase>\n");
    }
    text += QLatin1String("</QPH>\n");
    return saveWholeFile(fileName, text.toUtf8(), error);
}

QString PhraseBook::displayName() const
{
    return QFileInfo(fileName).fileName();
}
