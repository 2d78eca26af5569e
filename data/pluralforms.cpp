/*
 * Finds the plural rule bytes and the form labels for a language and country. Each row of
 * pluralRuleSets ties together static arrays of rules, labels and languages, and in one case
 * countries. findRuleSet walks the rows in order; pluralFormInfo asks it for the exact country,
 * then for the language in general, and copies out what the caller wants. pluralFormCount counts
 * the labels found that way. The loops over labels and languages have no lengths to go by and stop
 * at the end markers, nullptr and QLocale::C.
 */
#include "pluralforms.h"

#include <iterator>

// Rows by enumerator name: the numbers changed between Qt versions. Old names that
// Qt renamed are written with their successors; where two old names now share one
// enumerator (Moldavian and Romanian, SerboCroatian and Serbian) it is listed once,
// and Bihari, which has no successor, is left out.

namespace {

using L = QLocale;

// The order of the labels is the order in which pluralFormInfo returns them, and their number is
// what pluralFormCount reports. The closing nullptr is not counted: this list gives 1, the next
// one 2.
const char *const uniqueForm[] = {"Unique Form", nullptr};
const char *const singularPlural[] = {"Singular", "Plural", nullptr};
const char *const latvianForms[] = {"Singular", "Plural", "Nullar", nullptr};
// Shared by six rows, from oneTwoRules to russianRules, so a changed label shows up for all of
// their languages.
const char *const dualForms[] = {"Singular", "Dual", "Plural", nullptr};
const char *const polishForms[] = {"Singular", "Paucal", "Plural", nullptr};
const char *const romanianForms[] = {"Singular", "Plural Form for 2 to 19", "Plural", nullptr};
const char *const slovenianForms[] = {"Singular", "Dual", "Trial", "Plural", nullptr};
const char *const malteseForms[] = {"Singular", "Plural Form for 2 to 10",
                                    "Plural Form for 11 to 19", "Plural", nullptr};
const char *const welshForms[] = {"Nullar", "Singular", "Dual", "Sexal", "Plural", nullptr};
const char *const arabicForms[] = {"Nullar", "Singular", "Dual", "Minority Plural", "Plural",
                                   "Plural Form for 100, 200, ...", nullptr};

const uchar oneRules[] = {0x01, 0x01};
const uchar zeroOneRules[] = {0x03, 0x01};
const uchar latvianRules[] = {0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x09, 0x00};
const uchar oneTwoRules[] = {0x01, 0x01, 0xFF, 0x01, 0x02};
// Czech and Slovak have the same labels but need separate rows, because their rule bytes differ.
const uchar czechRules[] = {0x21, 0x01, 0xFF, 0x24, 0x02, 0x04};
const uchar slovakRules[] = {0x01, 0x01, 0xFF, 0x04, 0x02, 0x04};
const uchar macedonianRules[] = {0x11, 0x01, 0xFF, 0x11, 0x02};
const uchar lithuanianRules[] = {0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF,
                                 0x11, 0x02, 0xFD, 0x2C, 0x0A, 0x13};
const uchar russianRules[] = {0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x14,
                              0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13};
const uchar polishRules[] = {0x01, 0x01, 0xFF, 0x14, 0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13};
const uchar romanianRules[] = {0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24, 0x01, 0x13};
const uchar slovenianRules[] = {0x21, 0x01, 0xFF, 0x21, 0x02, 0xFF, 0x24, 0x03, 0x04};
const uchar malteseRules[] = {0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24,
                              0x01, 0x0A, 0xFF, 0x24, 0x0B, 0x13};
const uchar welshRules[] = {0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x04, 0x02, 0x05, 0xFF, 0x01, 0x06};
const uchar arabicRules[] = {0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x01, 0x02,
                             0xFF, 0x24, 0x03, 0x0A, 0xFF, 0x29, 0x00};

const L::Language uniqueLanguages[] = {
    L::Oromo, L::Armenian, L::Dzongkha, L::Bislama, L::Burmese, L::Chinese, L::Fijian,
    L::Guarani, L::Hungarian, L::Indonesian, L::Japanese, L::Javanese, L::Korean, L::Malay,
    L::NauruLanguage, L::Persian, L::Sundanese, L::Thai, L::Tibetan, L::Vietnamese, L::Yoruba,
    L::Zhuang, L::C};
// Portuguese stands here for the language in general and again in zeroOneLanguages for Brazil.
const L::Language singularPluralLanguages[] = {
    L::Abkhazian, L::Afar, L::Afrikaans, L::Albanian, L::Amharic, L::Assamese, L::Aymara,
    L::Azerbaijani, L::Bashkir, L::Basque, L::Bangla, L::Bulgarian, L::Khmer, L::Catalan,
    L::Cornish, L::Corsican, L::Danish, L::Dutch, L::English, L::Esperanto, L::Estonian,
    L::Faroese, L::Finnish, L::WesternFrisian, L::Galician, L::Georgian, L::German, L::Greek,
    L::Kalaallisut, L::Gujarati, L::Hausa, L::Hebrew, L::Hindi, L::Icelandic, L::Interlingua,
    L::Interlingue, L::Italian, L::Kannada, L::Kashmiri, L::Kazakh, L::Kinyarwanda, L::Kyrgyz,
    L::Kurdish, L::Rundi, L::Lao, L::Latin, L::Lingala, L::Malagasy, L::Malayalam, L::Marathi,
    L::Mongolian, L::Nepali, L::NorwegianBokmal, L::NorwegianNynorsk, L::Occitan, L::Odia,
    L::Pashto, L::Portuguese, L::Punjabi, L::Quechua, L::Romansh, L::SouthernSotho, L::Tswana,
    L::Shona, L::Sindhi, L::Sinhala, L::Swati, L::Somali, L::Spanish, L::Swahili, L::Swedish,
    L::Filipino, L::Tajik, L::Tamil, L::Tatar, L::Telugu, L::Tongan, L::Tsonga, L::Turkish,
    L::Turkmen, L::Akan, L::Uyghur, L::Uzbek, L::Volapuk, L::Wolof, L::Xhosa, L::Yiddish,
    L::Zulu, L::C};
const L::Language zeroOneLanguages[] = {L::Breton, L::French, L::Portuguese, L::Tigrinya, L::C};
// Matched to zeroOneLanguages by position: the third entry ties Brazil to Portuguese. A language
// inserted there needs a country at the same place here. The closing L::C needs none, since the
// search stops before reading its country.
const L::Country zeroOneCountries[] = {L::AnyCountry, L::AnyCountry, L::Brazil, L::AnyCountry};
const L::Language latvianLanguages[] = {L::Latvian, L::C};
const L::Language oneTwoLanguages[] = {L::Divehi, L::Gaelic, L::Inuktitut, L::Inupiaq, L::Irish,
                                       L::Manx, L::Maori, L::Samoan, L::Sanskrit, L::C};
const L::Language czechLanguages[] = {L::Czech, L::C};
const L::Language slovakLanguages[] = {L::Slovak, L::C};
const L::Language macedonianLanguages[] = {L::Macedonian, L::C};
const L::Language lithuanianLanguages[] = {L::Lithuanian, L::C};
const L::Language russianLanguages[] = {L::Bosnian, L::Belarusian, L::Croatian, L::Russian,
                                        L::Serbian, L::Ukrainian, L::C};
const L::Language polishLanguages[] = {L::Polish, L::C};
const L::Language romanianLanguages[] = {L::Romanian, L::C};
const L::Language slovenianLanguages[] = {L::Slovenian, L::C};
const L::Language malteseLanguages[] = {L::Maltese, L::C};
const L::Language welshLanguages[] = {L::Welsh, L::C};
const L::Language arabicLanguages[] = {L::Arabic, L::C};

// Takes the array by reference, so the compiler supplies its size and a plain pointer is rejected.
// The rules may contain zero bytes, which rules out measuring them as strings: arabicRules has a
// zero as its second byte, yet its length is 15.
template <int N>
constexpr int lengthOf(const uchar (&)[N])
{
    return N;
}

} // namespace

// Stands outside the unnamed namespace, and the extern declaration in the header gives this const
// array external linkage. Rows are searched from the top, so if two of them matched the same
// language and country, the upper one would win. The first row has no rule array to measure and
// states its length of 0 directly.
const PluralRuleSet pluralRuleSets[] = {
    {nullptr, 0, uniqueForm, uniqueLanguages, nullptr},
    {oneRules, lengthOf(oneRules), singularPlural, singularPluralLanguages, nullptr},
    {zeroOneRules, lengthOf(zeroOneRules), singularPlural, zeroOneLanguages, zeroOneCountries},
    {latvianRules, lengthOf(latvianRules), latvianForms, latvianLanguages, nullptr},
    {oneTwoRules, lengthOf(oneTwoRules), dualForms, oneTwoLanguages, nullptr},
    {czechRules, lengthOf(czechRules), dualForms, czechLanguages, nullptr},
    {slovakRules, lengthOf(slovakRules), dualForms, slovakLanguages, nullptr},
    {macedonianRules, lengthOf(macedonianRules), dualForms, macedonianLanguages, nullptr},
    {lithuanianRules, lengthOf(lithuanianRules), dualForms, lithuanianLanguages, nullptr},
    {russianRules, lengthOf(russianRules), dualForms, russianLanguages, nullptr},
    {polishRules, lengthOf(polishRules), polishForms, polishLanguages, nullptr},
    {romanianRules, lengthOf(romanianRules), romanianForms, romanianLanguages, nullptr},
    {slovenianRules, lengthOf(slovenianRules), slovenianForms, slovenianLanguages, nullptr},
    {malteseRules, lengthOf(malteseRules), malteseForms, malteseLanguages, nullptr},
    {welshRules, lengthOf(welshRules), welshForms, welshLanguages, nullptr},
    {arabicRules, lengthOf(arabicRules), arabicForms, arabicLanguages, nullptr},
};
// The header declares the array without a size and no row marks its end, so users elsewhere need
// this count. It follows by itself when a row is added.
const int pluralRuleSetCount = int(std::size(pluralRuleSets));

namespace {

// Matches the country exactly and leaves any fallback to pluralFormInfo. QLocale::C as the
// language finds nothing, because it is the end marker and is never compared.
const PluralRuleSet *findRuleSet(QLocale::Language language, QLocale::Country country)
{
    for (const PluralRuleSet &row : pluralRuleSets) {
        for (int j = 0; row.languages[j] != QLocale::C; ++j) {
            if (row.languages[j] != language)
                continue;
            // A row without countries answers only for AnyCountry. Portuguese with Brazil
            // therefore passes over the singularPluralLanguages row and matches the
            // zeroOneLanguages row, while Portuguese with Portugal matches neither and is left to
            // the second search.
            if (row.countries ? row.countries[j] == country : country == QLocale::AnyCountry)
                return &row;
        }
    }
    return nullptr;
}

} // namespace

bool pluralFormInfo(QLocale::Language language, QLocale::Country country, QByteArray *rules,
                    QStringList *forms)
{
    const PluralRuleSet *row = findRuleSet(language, country);
    // A country without a row of its own takes the language's general row.
    if (!row && country != QLocale::AnyCountry)
        row = findRuleSet(language, QLocale::AnyCountry);
    if (!row)
        return false;
    // The length is passed because the bytes may include zeros. The row without rules yields an
    // empty array and still counts as found, so an empty result does not mean an unknown language.
    if (rules)
        *rules = QByteArray(reinterpret_cast<const char *>(row->rules), row->rulesLength);
    if (forms) {
        // Drops what the caller's list held before, so one list can serve several lookups.
        forms->clear();
        for (const char *const *form = row->forms; *form; ++form)
            forms->append(QLatin1String(*form));
    }
    return true;
}

// Gives 5 for Welsh and 1 for Japanese; 0 means that no row matched, since each row has at least
// one label.
int pluralFormCount(QLocale::Language language, QLocale::Country country)
{
    QStringList forms;
    return pluralFormInfo(language, country, nullptr, &forms) ? int(forms.size()) : 0;
}
