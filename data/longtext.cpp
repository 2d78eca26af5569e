/*
 * Cuts long texts to a bounded start before they are simplified or laid out, and leaves shorter
 * ones whole.
 */
#include "longtext.h"

qsizetype shownLength(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.size();
    // With limit 1000, a high surrogate at 999 gives 999.
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

QString quotedText(const QString &text)
{
    const qsizetype shown = shownLength(text, ItemTextLimit);
    if (shown == text.size())
        return text;
    return QStringView(text).left(shown).toString() + QChar(0x2026);
}

QString itemText(const QString &text)
{
    const qsizetype shown = shownLength(text, ItemTextLimit);
    if (shown == text.size())
        return text.simplified();
    return QStringView(text).left(shown).toString().simplified() + QChar(0x2026);
}
