#include "entitybudget.h"
#include "xmlnesting.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore5Compat/QXmlDefaultHandler>
#include <QtCore5Compat/QXmlInputSource>
#include <QtCore5Compat/QXmlSimpleReader>

namespace {

// Internal entities may expand to at most this many characters in all.
constexpr qint64 maxEntityExpansion = 1000000;
constexpr qsizetype maxEntityDeclarations = 1000;

// It cannot be the reading pass: reporting entities splits the character data at
// their edges, and the reader then drops blanks between two references as white space.
class EntityBudget final : public QXmlDefaultHandler
{
public:
    explicit EntityBudget(QXmlErrorHandler *errors) : errors(errors) { }

    // Qt's reader compares each new declaration with those before: thousands of them
    // take it minutes. Real files declare a few, if any.
    bool internalEntityDecl(const QString &name, const QString &value) override
    {
        tooManyEntities = lengths.size() >= maxEntityDeclarations && !lengths.contains(name);
        if (tooManyEntities)
            return false;
        qsizetype &length = lengths[name];
        length = qMax(length, value.size());
        return true;
    }

    // Announced before the replacement text is read, nested references included.
    // Parameter entities are declared with their '%' but announced without it.
    bool startEntity(const QString &name) override
    {
        expanded += qMax(lengths.value(name), lengths.value(QLatin1Char('%') + name));
        exceeded = expanded > maxEntityExpansion;
        return !exceeded;
    }

    // Without declarations before the root element nothing can expand. With them
    // this pass reads the elements too, and must stop as deep as the reading pass.
    bool startElement(const QString &, const QString &, const QString &,
                      const QXmlAttributes &) override
    {
        return !lengths.isEmpty() && nesting.enter();
    }

    bool endElement(const QString &, const QString &, const QString &) override
    {
        nesting.leave();
        return true;
    }

    bool fatalError(const QXmlParseException &exception) override
    {
        if (refused())
            errors->fatalError(exception);
        return false;
    }

    QString errorString() const override
    {
        if (exceeded)
            return QStringLiteral("entities expand to more than %1 characters").arg(maxEntityExpansion);
        if (nesting.tooDeep())
            return XmlNesting::errorText();
        if (tooManyEntities)
            return QStringLiteral("more than %1 entities declared").arg(maxEntityDeclarations);
        return QXmlDefaultHandler::errorString();
    }

    bool refused() const { return exceeded || tooManyEntities || nesting.tooDeep(); }

private:
    QXmlErrorHandler *errors; // not owned
    QHash<QString, qsizetype> lengths;
    qint64 expanded = 0;
    XmlNesting nesting;
    bool exceeded = false;
    bool tooManyEntities = false;
};

bool budgetPass(QXmlInputSource *in, QXmlErrorHandler *errors)
{
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-start-end-entity"),
                      true);
    EntityBudget budget(errors);
    reader.setContentHandler(&budget);
    reader.setErrorHandler(&budget);
    reader.setDeclHandler(&budget);
    reader.setLexicalHandler(&budget);
    reader.parse(in);
    return !budget.refused();
}

} // namespace

bool withinEntityBudget(const QByteArray &document, QXmlErrorHandler *errors)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    QXmlInputSource in(&buffer);
    return budgetPass(&in, errors);
}

bool withinEntityBudget(const QString &document, QXmlErrorHandler *errors)
{
    QXmlInputSource in;
    in.setData(document);
    return budgetPass(&in, errors);
}
