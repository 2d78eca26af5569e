/*
 * Checks the table that maps a language and country to plural rules and form names. The lookup
 * tests turn locale codes into QLocale values with languageOf and countryOf and compare the result
 * of pluralFormInfo or pluralFormCount. The last test walks the table itself and holds it to the
 * relation that rules and forms must keep.
 */
#include "data/pluralforms.h"

#include <QtTest/QtTest>

class tst_PluralForms : public QObject
{
    Q_OBJECT

private slots:
    void lookupByLanguageCode_data();
    void lookupByLanguageCode();
    void formCount_data();
    void formCount();
    void failedLookupLeavesOutputs();
    void everyRowHasOneFormMoreThanRules();
};

namespace {

QLocale::Language languageOf(const QString &code)
{
    return QLocale(code).language();
}

// A code without a country must stay that way. QLocale would fill in a likely one, for instance
// Brazil for "pt", and the lookup would then land on the Brazilian row.
QLocale::Country countryOf(const QString &code)
{
    return code.contains(QLatin1Char('_')) ? QLocale(code).territory() : QLocale::AnyCountry;
}

} // namespace

void tst_PluralForms::lookupByLanguageCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QStringList>("forms");

    const QStringList singularPlural{"Singular", "Plural"};
    QTest::newRow("Brazilian Portuguese has its own row")
        << "pt_BR" << QByteArray("\x03\x01") << singularPlural;
    // There is no row for Portugal, so the search by language and country fails and the general
    // Portuguese row answers.
    QTest::newRow("Portuguese of Portugal falls back") << "pt_PT" << QByteArray("\x01\x01")
                                                       << singularPlural;
    QTest::newRow("Portuguese without country") << "pt" << QByteArray("\x01\x01")
                                                << singularPlural;
    QTest::newRow("French with a country, second search") << "fr_CA" << QByteArray("\x03\x01")
                                                          << singularPlural;
    QTest::newRow("French") << "fr" << QByteArray("\x03\x01") << singularPlural;
    QTest::newRow("English with a country") << "en_GB" << QByteArray("\x01\x01")
                                            << singularPlural;
    // A language with a single form needs no rule to choose it, so the rules are empty.
    QTest::newRow("Chinese has one form") << "zh" << QByteArray() << QStringList{"Unique Form"};
    QTest::newRow("Polish") << "pl" << QByteArray("\x01\x01\xff\x14\x02\x04\xfd\x2c\x0a\x13", 10)
                            << QStringList{"Singular", "Paucal", "Plural"};
    // The length is passed explicitly because the bytes contain a zero, at which a QByteArray
    // built from a plain string would stop.
    QTest::newRow("Latvian") << "lv" << QByteArray("\x11\x01\xfd\x29\x0b\xff\x09\x00", 8)
                             << QStringList{"Singular", "Plural", "Nullar"};
    QTest::newRow("Norwegian Bokmal, renamed")
        << "nb" << QByteArray("\x01\x01") << singularPlural;
    QTest::newRow("Nynorsk, renamed") << "nn" << QByteArray("\x01\x01") << singularPlural;
    QTest::newRow("Filipino, once Tagalog") << "fil" << QByteArray("\x01\x01") << singularPlural;
    QTest::newRow("Belarusian, once Byelorussian")
        << "be" << QByteArray("\x11\x01\xfd\x29\x0b\xff\x14\x02\x04\xfd\x2c\x0a\x13", 13)
        << QStringList{"Singular", "Dual", "Plural"};
    QTest::newRow("Romanian") << "ro" << QByteArray("\x01\x01\xff\x01\x00\xfe\x24\x01\x13", 9)
                              << QStringList{"Singular", "Plural Form for 2 to 19", "Plural"};
    QTest::newRow("Arabic")
        << "ar" << QByteArray("\x01\x00\xff\x01\x01\xff\x01\x02\xff\x24\x03\x0a\xff\x29\x00", 15)
        << QStringList{"Nullar",          "Singular", "Dual",
                       "Minority Plural", "Plural",   "Plural Form for 100, 200, ..."};
}

void tst_PluralForms::lookupByLanguageCode()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, rules);
    QFETCH(QStringList, forms);
    // Both outputs start with a marker, so a lookup that returns true without filling them fails,
    // even where the expected rules are empty.
    QByteArray foundRules("untouched");
    QStringList foundForms{"untouched"};
    QVERIFY(pluralFormInfo(languageOf(code), countryOf(code), &foundRules, &foundForms));
    QCOMPARE(foundRules, rules);
    QCOMPARE(foundForms, forms);
}

void tst_PluralForms::formCount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("Japanese") << "ja" << 1;
    QTest::newRow("German") << "de" << 2;
    QTest::newRow("Polish") << "pl" << 3;
    QTest::newRow("Slovenian") << "sl" << 4;
    QTest::newRow("Maltese") << "mt" << 4;
    QTest::newRow("Welsh") << "cy" << 5;
    QTest::newRow("Arabic") << "ar" << 6;
    // Zero means that the language has no row, which differs from the count of 1 for a language
    // with one form.
    QTest::newRow("Urdu has no row") << "ur" << 0;
    QTest::newRow("Sango has no row") << "sg" << 0;
    QTest::newRow("C has no row") << "C" << 0;
}

void tst_PluralForms::formCount()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QCOMPARE(pluralFormCount(languageOf(code), countryOf(code)), count);
}

void tst_PluralForms::failedLookupLeavesOutputs()
{
    QByteArray rules("kept");
    QStringList forms{"kept"};
    // The outputs may be written on success alone, so a caller can set defaults before the lookup.
    QVERIFY(!pluralFormInfo(QLocale::Urdu, QLocale::Pakistan, &rules, &forms));
    QCOMPARE(rules, QByteArray("kept"));
    QCOMPARE(forms, QStringList{"kept"});
}

void tst_PluralForms::everyRowHasOneFormMoreThanRules()
{
    // Adding or removing a row means changing this number as well.
    QCOMPARE(pluralRuleSetCount, 16);
    for (int i = 0; i < pluralRuleSetCount; ++i) {
        const PluralRuleSet &row = pluralRuleSets[i];
        // The byte 0xff separates rules, so a non-empty sequence holds one rule more than it has
        // separators. Polish has one separator, hence two rules and three forms; the extra form
        // applies when no rule matches.
        int rules = row.rulesLength == 0 ? 0 : 1;
        for (int b = 0; b < row.rulesLength; ++b)
            rules += row.rules[b] == 0xff ? 1 : 0;
        int forms = 0;
        // The list of forms ends with a null pointer; without it this loop would run past the
        // array.
        while (row.forms[forms])
            ++forms;
        // On failure the message is the index of the row at fault.
        QVERIFY2(forms == rules + 1, qPrintable(QString::number(i)));
    }
}

QTEST_APPLESS_MAIN(tst_PluralForms)
#include "tst_pluralforms.moc"
