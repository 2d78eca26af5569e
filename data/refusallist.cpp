/*
 * Collects refused entries as translated lines up to a limit, counts the rest, and joins them into
 * one message.
 */
#include "refusallist.h"

#include <QtCore/QCoreApplication>

void RefusalList::add(const QString &context, const QString &sourceText, const QString &why)
{
    if (++m_count > NamedLimit)
        return;
    m_lines.append(QCoreApplication::translate("TranslationStore",
                                               "Context \"%1\", source text \"%2\": %3.")
                       .arg(context, sourceText, why));
}

QString RefusalList::text() const
{
    // Works on a copy, so asking twice does not add the closing line twice. Twelve entries give
    // ten lines and "and 2 more".
    QStringList lines = m_lines;
    if (m_count > NamedLimit)
        lines.append(QCoreApplication::translate("TranslationStore", "and %1 more")
                         .arg(m_count - NamedLimit));
    return lines.join(QLatin1Char('\n'));
}
