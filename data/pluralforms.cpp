#include "pluralforms.h"

// Placeholder: the table comes next.
const PluralRuleSet pluralRuleSets[1] = {{nullptr, 0, nullptr, nullptr, nullptr}};
const int pluralRuleSetCount = 0;

bool pluralFormInfo(QLocale::Language, QLocale::Country, QByteArray *, QStringList *)
{
    return false;
}

int pluralFormCount(QLocale::Language, QLocale::Country) { return 0; }
