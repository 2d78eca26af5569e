#pragma once

#include "translationentry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class ContextItem;

// One message row: a copy of its entry plus the texts shown and the validators' verdict.
class MessageItem
{
public:
    MessageItem(const TranslationEntry &entry, const QString &sourceText, const QString &comment,
                ContextItem *context);
    virtual ~MessageItem() = default;

    virtual bool danger() const { return m_danger; }
    void setDanger(bool danger);

    const TranslationEntry &entry() const { return m_entry; }
    QString sourceText() const { return m_sourceText; }
    QString comment() const { return m_comment; }
    ContextItem *contextItem() const { return m_context; }

    TranslationEntry::Type type() const { return m_entry.type; }
    bool isFinished() const { return m_entry.type == TranslationEntry::Finished; }
    bool isObsolete() const { return m_entry.type == TranslationEntry::Obsolete; }
    void setFinished(bool finished);

    // The first translation; a message always holds at least one (possibly empty).
    QString translation() const { return m_entry.translations.value(0); }
    QStringList translations() const { return m_entry.translations; }
    // Replaces the whole list as it stands; the caller marks the model modified.
    void setTranslations(const QStringList &translations);
    // Replaces the list by this one text and marks the model modified when it differs.
    void setTranslation(const QString &text);

private:
    TranslationEntry m_entry;
    QString m_sourceText;
    QString m_comment;
    bool m_danger = false;
    ContextItem *m_context; // not owned: the context owns this item
};
