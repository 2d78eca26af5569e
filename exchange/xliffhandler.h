#pragma once

#include "data/xmlnesting.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore5Compat/QXmlDefaultHandler>

class QIODevice;
class TranslationStore;

// Turns the SAX events of an XLIFF 1.1 or 1.2 document into entries of a store.
class XLIFFHandler final : public QXmlDefaultHandler
{
public:
    explicit XLIFFHandler(TranslationStore *store);
    ~XLIFFHandler() override;

    bool endDocument() override;
    bool startElement(const QString &namespaceURI, const QString &localName,
                      const QString &qName, const QXmlAttributes &atts) override;
    bool endElement(const QString &namespaceURI, const QString &localName,
                    const QString &qName) override;
    bool characters(const QString &ch) override;
    bool fatalError(const QXmlParseException &exception) override;
    QString errorString() const override;

private:
    enum ElementKind {
        XliffElement = 0,
        GroupElement = 1,
        LocationGroupElement = 2,
        LineNumberElement = 4,
        PlaceholderElement = 5,
        PluralGroupElement = 6
    };

    void pushElement(int kind);
    bool popElement(int kind);
    int currentElement() const;
    bool hasElement(int kind) const;
    // Stores the message read so far; its translations and line number start afresh.
    void storeEntry(bool plural);
    void takePlaceholderChar(QChar c);
    void keepChar(QChar c);

    TranslationStore *store; // not owned
    int currentType;
    QString targetLanguage;
    QString currentContext;
    QString currentSource;
    QString currentComment;
    QStringList currentTranslations;
    QString currentFile;
    int currentLine = -1;
    QString collectedText;
    QString placeholderName;
    const QString namespace11;
    const QString namespace12;
    QList<int> elementStack;
    QList<bool> preserveStack; // xml:space="preserve" in force, one per open element
    QString heldEscape;        // a backslash sequence inside a ph element, not yet decoded
    XmlNesting nesting;
};

// Parses an XLIFF document from an open device into the store; false when the parse
// failed (the entries read before the error stay in the store).
bool readXliff(QIODevice *device, TranslationStore *store);
