#pragma once

#include "phrase.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Escapes the five XML special characters, '&' first so that nothing is escaped twice.
QString escapeXml(const QString &text);

// A glossary of phrases as held in a .qph file.
class PhraseBook
{
public:
    // Appends the phrases of the file; a file that is not well-formed empties the book.
    // Why it failed goes to error, when given: the file cannot be read, or the first
    // parse error. The file name is kept even when loading fails.
    bool load(const QString &fileName, QString *error = nullptr);
    // Replaces the file only when the whole book was written; else says why in error.
    bool save(const QString &fileName, QString *error = nullptr) const;
    QString displayName() const;

    QList<Phrase> phrases;
    QString fileName;
};
