/*
 * Each lookup is one findMessage call on the parent model and nothing is cached here, so the next
 * lookup already sees an edit.
 */
#include "messagemodeltranslator.h"
#include "messagemodel.h"

MessageModelTranslator::MessageModelTranslator(MessageModel *model)
    : QTranslator(model), m_model(model)
{
}

QString MessageModelTranslator::translate(const char *context, const char *sourceText,
                                          const char *disambiguation, int n) const
{
    // The count selects no plural form.
    Q_UNUSED(n);
    const MessageItem *item = m_model->findMessage(context, sourceText, disambiguation);
    if (!item || item->translation().isEmpty())
        return QString();
    return item->translation();
}

bool MessageModelTranslator::isEmpty() const
{
    return m_model->messageCount() == 0;
}
