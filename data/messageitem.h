#pragma once

#include "translationentry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class ContextItem;

// One message row: a copy of its entry plus the texts shown and the validators' verdict.
// Its setters keep only the item and its context in step; a message of a live model
// changes through MessageModel, which keeps the model's counts and announces.
class MessageItem
{
public:
    MessageItem(const TranslationEntry &entry, const QString &sourceText, const QString &comment,
                ContextItem *context);
    virtual ~MessageItem() = default;

    virtual bool danger() const { return m_danger; }
    // Both return whether anything changed.
    bool setDanger(bool danger);

    const TranslationEntry &entry() const { return m_entry; }
    QString sourceText() const { return m_sourceText; }
    QString comment() const { return m_comment; }
    // The same without a copy: both are fixed when the item is made, and a walk over
    // every message is quicker without touching each text's reference count.
    const QString &sourceTextRef() const { return m_sourceText; }
    const QString &commentRef() const { return m_comment; }
    ContextItem *contextItem() const { return m_context; }

    TranslationEntry::Type type() const { return m_entry.type; }
    bool isFinished() const { return m_entry.type == TranslationEntry::Finished; }
    bool isObsolete() const { return m_entry.type == TranslationEntry::Obsolete; }
    bool setFinished(bool finished);

    // The first translation; a message always holds at least one (possibly empty).
    QString translation() const { return m_entry.translations.value(0); }
    QStringList translations() const { return m_entry.translations; }
    // Replaces the whole list as it stands (an empty list by one empty text).
    void setTranslations(const QStringList &translations);
    // Replaces the list by this one text when it differs from the first translation.
    bool setTranslation(const QString &text);

    // The item's row in its context, kept current by the context through appends and sorts.
    int row() const { return m_row; }

    // What a check derived from the texts, kept here so that checking every message again
    // need not read them; 0 until kept. The source text never changes, so what came from it
    // stays; every change of the translations forgets what came from them.
    quint64 sourceFacts() const { return m_sourceFacts; }
    void keepSourceFacts(quint64 facts) const { m_sourceFacts = facts; }
    quint64 translationFacts() const { return m_translationFacts; }
    void keepTranslationFacts(quint64 facts) const { m_translationFacts = facts; }

private:
    friend class ContextItem;

    TranslationEntry m_entry;
    QString m_sourceText;
    QString m_comment;
    bool m_danger = false;
    mutable quint64 m_sourceFacts = 0;
    mutable quint64 m_translationFacts = 0;
    ContextItem *m_context; // not owned: the context owns this item
    int m_row = -1;
};
