#pragma once

#include "translationentry.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QString>

class QIODevice;
class QTextCodec;

// Builds a locale from a language code such as "pt_BR"; the country is
// AnyCountry unless the code names one. Either output may be omitted.
void parseLanguageCode(const QString &code, QLocale::Language *language,
                       QLocale::Country *country = nullptr);

// The content of one translation file, alive for one load, save or release.
class TranslationStore
{
public:
    TranslationStore();
    TranslationStore(const TranslationStore &other);  // the copy's language code starts empty
    TranslationStore &operator=(const TranslationStore &other); // keeps this language code

    void clear(); // keeps the language code
    void setCodec(const char *name);
    QString toUnicode(const char *bytes, bool utf8) const;
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code) { m_languageCode = code; }

    // Adds the entry, or replaces an equal one in its place; answers whether it replaced
    // one, which then goes to replaced when given.
    bool insert(const TranslationEntry &entry, TranslationEntry *replaced = nullptr);
    QList<TranslationEntry> messages() const;   // in order of first insertion
    // The entries of [first, last) in order of first insertion; equal positions, left
    // by removals, keep map order.
    static QList<const TranslationEntry *>
    inInsertionOrder(QMap<TranslationEntry, int>::const_iterator first,
                     QMap<TranslationEntry, int>::const_iterator last);
    QList<TranslationEntry> finishedMessages() const;

    TranslationEntry find(const char *context, const char *sourceText, const char *comment) const;
    bool contains(const char *context, const char *sourceText, const char *comment) const;
    // Nothing in the program calls these four yet; exchange code may.
    TranslationEntry findByLocation(const char *context, const char *comment,
                                    const QString &fileName, int lineNumber) const;
    void setAbsoluteFileNames(const QString &directory);
    void removeLoneContextComments();
    void removeObsoleteEntries();

    // .trs files. Each says why it failed in error, when given: a load that the file is
    // missing, a folder, a pipe or a device, unreadable or cut short; a save the refused
    // entry's context and source text and the reason, or the system's. A load that
    // succeeds says in warning, when given, what a save would not keep: that the file does
    // not start like a translation file, that text follows the end of its data, or which
    // source texts it holds twice with other translations; else warning is empty.
    bool load(const QString &fileName, QString *error = nullptr, QString *warning = nullptr);
    bool save(const QString &fileName, QString *error = nullptr);
    bool saveTrs(const QString &fileName, QString *error = nullptr);

    // Compiled external release of the saved .trs file; why it failed goes to error.
    bool release(const QString &fileName, QString *error = nullptr) const;

    // Exchange formats; defined in exchange/, so only their users link them.
    // mode is a Translator::SaveMode.
    bool releaseQm(QIODevice *device, bool verbose, bool ignoreUnfinished, int mode) const;
    bool saveXliff(const QString &fileName) const;

    QMap<TranslationEntry, int> entries; // entry -> insertion position
    QByteArray codecName;
    QTextCodec *codec = nullptr;         // not owned; none means Latin-1

private:
    QString m_languageCode;
};
