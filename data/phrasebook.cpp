#include "phrasebook.h"

#include "entitybudget.h"
#include "filefailure.h"
#include "xmlnesting.h"
#include "xmlparseerror.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtCore5Compat/QXmlDefaultHandler>
#include <QtCore5Compat/QXmlInputSource>
#include <QtCore5Compat/QXmlSimpleReader>

namespace {

// External entities are never fetched: this reader has no resolver of its own and
// only skips them.
bool parse(QIODevice *device, QXmlDefaultHandler *handler)
{
    QXmlInputSource in(device);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"),
                      false);
    reader.setContentHandler(handler);
    reader.setErrorHandler(handler);
    return reader.parse(in);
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
    return true;
}

bool QphHandler::endElement(const QString &, const QString &, const QString &qName)
{
    nesting.leave();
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

} // namespace

QString escapeXml(const QString &text)
{
    QString result = text;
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, openFailureReason(file));
    // Read once, parsed twice, so that files that cannot seek read the same.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(error, readFailureReason(file));
    file.close();

    QphHandler handler(this);
    bool ok = withinEntityBudget(bytes, &handler);
    if (ok) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ok = parse(&buffer, &handler);
    }

    if (!ok) {
        phrases.clear();
        return failWith(error, handler.firstError());
    }
    return succeed(error);
}

bool PhraseBook::save(const QString &fileName, QString *error) const
{
    if (!isRegularOrAbsent(fileName, error))
        return false;
    // Binary mode: phrase books end their lines in a bare line feed everywhere.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(error, writeFailureReason(file, true));

    QTextStream t(&file);
    t.setEncoding(QStringConverter::Utf8);
    t << "<!DOCTYPE QPH><QPH>\n";
    for (const Phrase &p : phrases) {
        t << "<phrase>\n";
        t << "    <source>" << escapeXml(p.source) << "</source>\n";
        t << "    <target>" << escapeXml(p.target) << "</target>\n";
        if (!p.definition.isEmpty())
            t << "    <definition>" << escapeXml(p.definition) << "</definition>\n";
        t << "</phrase>\n";
    }
    t << "</QPH>\n";
    t.flush();
    if (t.status() != QTextStream::Ok) {
        file.cancelWriting();
        return failWith(error, writeFailureReason(file, false));
    }
    if (!file.commit())
        return failWith(error, writeFailureReason(file, false));
    return succeed(error);
}

QString PhraseBook::displayName() const
{
    return QFileInfo(fileName).fileName();
}
