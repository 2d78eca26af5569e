#include "trsformat.h"
#include "translationstore.h"

// Placeholder: the .trs reader and writer come next.
QString escapeXmlBytes(const QByteArray &) { return QString(); }
QString charEntity(int) { return QString(); }
QString bytesToText(const QByteArray &, bool) { return QString(); }
bool TranslationStore::load(const QString &) { return false; }
bool TranslationStore::save(const QString &) { return false; }
bool TranslationStore::saveTrs(const QString &) { return false; }
