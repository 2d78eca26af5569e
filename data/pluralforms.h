#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

// One group of languages sharing plural forms, with the rule in the byte
// encoding of compiled message files.
struct PluralRuleSet
{
    const uchar *rules;                  // none for the row without rules
    int rulesLength;
    const char *const *forms;            // ended by nullptr
    const QLocale::Language *languages;  // ended by QLocale::C
    const QLocale::Country *countries;   // parallel to languages, or none
};

extern const PluralRuleSet pluralRuleSets[];
extern const int pluralRuleSetCount;

// Fills the outputs that are given and returns true when a row matches;
// otherwise returns false and leaves them alone.
bool pluralFormInfo(QLocale::Language language, QLocale::Country country,
                    QByteArray *rules = nullptr, QStringList *forms = nullptr);
int pluralFormCount(QLocale::Language language, QLocale::Country country);
