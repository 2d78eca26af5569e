/*
 * Builds entries and defines the key order that the store's map relies on. Identity is context,
 * source text and comment alone, so entries that differ only in translations, type or location
 * count as equal. Fitting the translations to a language works on a copy and leaves the entry as
 * it is.
 */
#include "translationentry.h"
#include "pluralforms.h"

namespace {

bool hasHighByte(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // Plain char may be signed, so without the cast a high byte could compare as negative.
        if (uchar(c) >= 0x80)
            return true;
    }
    return false;
}

// qstrcmp orders a null string before every present one, the empty one included.
int compareKeyPart(const QByteArray &a, const QByteArray &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    return qstrcmp(a.constData(), b.constData());
}

} // namespace

// The flag survives only when one of the three texts has a byte of 0x80 or more, since ASCII reads
// alike as UTF-8 and Latin-1. The base is built first, so its members can be scanned here.
TranslationEntry::TranslationEntry(const char *context, const char *sourceText, const char *comment,
                                   const QString &fileName, int lineNumber,
                                   const QStringList &translations, bool utf8, Type type,
                                   bool plural)
    : MessageRecord(context, sourceText, comment, fileName, lineNumber, translations),
      utf8(utf8 && (hasHighByte(this->sourceText) || hasHighByte(this->comment)
                    || hasHighByte(this->context))),
      type(type),
      plural(plural)
{
}

bool TranslationEntry::operator<(const TranslationEntry &other) const
{
    int c = compareKeyPart(context, other.context);
    if (c == 0)
        c = compareKeyPart(sourceText, other.sourceText);
    if (c == 0)
        c = compareKeyPart(comment, other.comment);
    return c < 0;
}

bool TranslationEntry::operator==(const TranslationEntry &other) const
{
    return compareKeyPart(context, other.context) == 0
        && compareKeyPart(sourceText, other.sourceText) == 0
        && compareKeyPart(comment, other.comment) == 0;
}

QStringList TranslationEntry::translationForms(QLocale::Language language,
                                               QLocale::Country country) const
{
    // If pluralFormCount() gives 3, a plural entry with one translation gains two null strings; a
    // non-plural entry keeps only its first.
    const int n = (!plural || language == QLocale::C) ? 1 : pluralFormCount(language, country);
    QStringList forms = translations;
    while (forms.size() > n)
        forms.removeLast();
    while (forms.size() < n)
        forms.append(QString());
    return forms;
}
