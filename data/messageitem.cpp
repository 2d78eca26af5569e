/*
 * Changes one message and passes each real change of its finished or danger state to its context,
 * whose counts follow. A finished entry is counted on construction, so its context must exist by
 * then.
 */
#include "messageitem.h"
#include "contextitem.h"

MessageItem::MessageItem(const TranslationEntry &entry, const QString &sourceText,
                         const QString &comment, ContextItem *context)
    : m_entry(entry), m_sourceText(sourceText), m_comment(comment), m_context(context)
{
    // Every message has a first translation; one without it keeps no further forms.
    if (m_entry.translations.value(0).isEmpty())
        m_entry.translations = QStringList(QString(""));
    if (m_entry.type == TranslationEntry::Finished)
        m_context->addFinishedMessage();
}

bool MessageItem::setDanger(bool danger)
{
    if (danger == m_danger)
        return false;
    m_danger = danger;
    if (danger)
        m_context->addDangerMessage();
    else
        m_context->removeDangerMessage();
    return true;
}

// An obsolete message matches neither branch: it keeps its type and the answer is false.
bool MessageItem::setFinished(bool finished)
{
    if (finished && m_entry.type == TranslationEntry::Unfinished) {
        m_entry.type = TranslationEntry::Finished;
        m_context->addFinishedMessage();
    } else if (!finished && m_entry.type == TranslationEntry::Finished) {
        m_entry.type = TranslationEntry::Unfinished;
        m_context->removeFinishedMessage();
    } else {
        return false;
    }
    return true;
}

void MessageItem::setTranslations(const QStringList &translations)
{
    m_entry.translations = translations.isEmpty() ? QStringList(QString("")) : translations;
    m_translationFacts = 0;
}

bool MessageItem::setTranslation(const QString &text)
{
    // Only the first form is compared, so an equal text keeps the further plural forms, while a
    // different one drops them.
    if (text == translation())
        return false;
    m_entry.translations = QStringList(text);
    m_translationFacts = 0;
    return true;
}
