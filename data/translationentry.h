#pragma once

#include "messagerecord.h"

#include <QtCore/QLocale>

// A record with the state the editor adds: encoding, finished state, plural forms.
class TranslationEntry : public MessageRecord
{
public:
    enum Type { Unfinished = 0, Finished = 1, Obsolete = 2 };

    TranslationEntry() = default;
    TranslationEntry(const char *context, const char *sourceText, const char *comment,
                     const QString &fileName, int lineNumber, const QStringList &translations,
                     bool utf8 = false, Type type = Unfinished, bool plural = false);

    // Ordering and equality by context, source text and comment, bytewise.
    bool operator<(const TranslationEntry &other) const;
    bool operator==(const TranslationEntry &other) const;

    // The translations cut or padded (with null strings) to the forms the language needs.
    QStringList translationForms(QLocale::Language language, QLocale::Country country) const;

    bool utf8 = false;
    Type type = Unfinished;
    bool plural = false;
    // The reader could not hold every character of the context or source text in
    // bytes; saving such an entry would change its text, so the writer refuses it.
    bool textLost = false;
};

// Source text of the entry that carries a context's comment and is no message.
inline constexpr char ContextCommentSource[] = "QT_VERNALIX_INTERNAL_CONTEXT_COMMENT";
