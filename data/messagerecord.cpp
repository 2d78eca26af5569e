/*
 * Builds message records from raw strings, normalizing null arguments to empty ones before
 * hashing, so both spellings give equal records.
 */
#include "messagerecord.h"

quint32 elfHash(const char *bytes)
{
    quint32 h = 0;
    if (bytes) {
        for (const uchar *p = reinterpret_cast<const uchar *>(bytes); *p; ++p) {
            h = (h << 4) + *p;
            const quint32 g = h & 0xf0000000;
            if (g != 0)
                h ^= g >> 24;
            // Clearing the top four bits keeps h below 2^28, so the next shift by 4 pushes no bits
            // out.
            h &= ~g;
        }
    }
    return h == 0 ? 1 : h;
}

namespace {

// Absent and empty arguments both become a present empty string, so that only
// default records hold null byte strings.
QByteArray presentBytes(const char *bytes)
{
    return (bytes && *bytes) ? QByteArray(bytes) : QByteArray("");
}

} // namespace

MessageRecord::MessageRecord(const char *context, const char *sourceText, const char *comment,
                             const QString &fileName, int lineNumber,
                             const QStringList &translations)
    : context(presentBytes(context)),
      sourceText(presentBytes(sourceText)),
      comment(presentBytes(comment)),
      translations(translations),
      fileName(fileName),
      lineNumber(lineNumber)
{
    // The members are needed here, since the parameters hiding them are raw pointers. No separator
    // is added: "ab" with "c" hashes like "a" with "bc".
    hash = elfHash(QByteArray(this->sourceText + this->comment).constData());
}
