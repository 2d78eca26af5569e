/*
 * Checks how translation entries are built, compared, stored and found again, along with the free
 * functions for hashing and for parsing language codes. The store keeps its entries in a map from
 * entry to position: the key is context, source text and comment, and the position records when
 * that key was first inserted. messages() lists entries by position, finishedMessages() by key,
 * and several tests insert keys out of order to tell the two apart. Operations that remove or
 * rewrite entries must leave the positions of the others as they are.
 */
#include "data/translationstore.h"

#include <QtTest/QtTest>

// The slots elfHash() and parseLanguageCode() have the names of the functions they test. Inside
// the class the plain name means the slot, which takes no arguments, so calls to the tested
// functions need the leading "::".
class tst_TranslationStore : public QObject
{
    Q_OBJECT

private slots:
    void elfHash_data();
    void elfHash();
    void reinsertKeepsFirstPosition();
    void recordConstruction();
    void keyOrder_data();
    void keyOrder();
    void utf8FlagNeedsWishAndHighByte_data();
    void utf8FlagNeedsWishAndHighByte();
    void toUnicodeFollowsFlagAndCodec();
    void translationForms_data();
    void translationForms();
    void copyAndAssignmentLanguageCode();
    void lookups();
    void findByLocation_data();
    void findByLocation();
    void setAbsoluteFileNamesKeepsPositions();
    void removeLoneContextComments();
    void removeObsoleteEntriesKeepsPositions();
    void parseLanguageCode_data();
    void parseLanguageCode();
};

namespace {

TranslationEntry makeEntry(const char *context, const char *source, const char *comment = "",
                           TranslationEntry::Type type = TranslationEntry::Finished)
{
    return TranslationEntry(context, source, comment, QString(), 0, {"t"}, false, type);
}

// Keeps the order of the list it is given, so comparing the result checks the order as well as the
// contents.
QByteArrayList sources(const QList<TranslationEntry> &entries)
{
    QByteArrayList result;
    for (const TranslationEntry &e : entries)
        result << e.sourceText;
    return result;
}

} // namespace

void tst_TranslationStore::elfHash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("hash");
    // An empty text hashes to 1, which leaves 0 to the default record checked in
    // recordConstruction().
    QTest::newRow("empty is 1") << QByteArray("") << 1u;
    QTest::newRow("one byte") << QByteArray("A") << 0x41u;
    // Each step shifts the value by four bits and adds the next byte: 0x41 becomes 0x410, and
    // adding 0x42 gives 0x452.
    QTest::newRow("two bytes") << QByteArray("AB") << 0x452u;
    // Long enough to overflow 28 bits. After "g" the value is 0x6789abc7; its top four bits are
    // folded back in as 0x60 and cleared, which leaves 0x789aba7. The same happens for "h" and
    // "i".
    QTest::newRow("high bits folded") << QByteArray("abcdefghi") << 0x9abaa69u;
}

void tst_TranslationStore::elfHash()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, hash);
    QCOMPARE(::elfHash(bytes.constData()), hash);
}

void tst_TranslationStore::reinsertKeepsFirstPosition()
{
    TranslationStore store;
    TranslationEntry replaced;
    QVERIFY(!store.insert(TranslationEntry("C", "A", "", QString(), 0, {"a1"}), &replaced));
    QVERIFY(!store.insert(TranslationEntry("C", "B", "", QString(), 0, {"b"})));
    // The key of the first entry again, with another translation. insert() returns true for a key
    // it already has and hands the old entry out through the pointer, which may be left out, as
    // the call above does. The new content takes over position 0, ahead of B.
    QVERIFY(store.insert(TranslationEntry("C", "A", "", QString(), 0, {"a2"}), &replaced));
    QCOMPARE(replaced.translations, QStringList{"a1"});
    const QList<TranslationEntry> messages = store.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).translations, QStringList{"a2"});
    QCOMPARE(messages.at(1).sourceText, QByteArray("B"));
}

void tst_TranslationStore::recordConstruction()
{
    const MessageRecord none;
    // A default record has null texts, hash 0 and line -1, so it can be told from one built from
    // arguments, whose texts are not null even when null pointers were passed.
    QCOMPARE(none.hash, 0u);
    QVERIFY(none.context.isNull() && none.sourceText.isNull() && none.comment.isNull());
    QCOMPARE(none.lineNumber, -1);

    const MessageRecord absent("C", "Source", nullptr, "f.ui", 3, {"x"});
    const MessageRecord empty("C", "Source", "", "f.ui", 3, {"x"});
    QVERIFY(!absent.comment.isNull() && absent.comment.isEmpty());
    QCOMPARE(absent.hash, ::elfHash("Source"));
    QCOMPARE(empty.hash, absent.hash);
    // The hash covers the source text followed directly by the comment. The context takes no part:
    // the records above have the context "C" and still hash like "Source" alone.
    QCOMPARE(MessageRecord("C", "Source", "Note", QString(), 0, {}).hash, ::elfHash("SourceNote"));
    QCOMPARE(MessageRecord(nullptr, "", nullptr, QString(), 0, {}).hash, 1u);
    QVERIFY(!MessageRecord(nullptr, nullptr, nullptr, QString(), 0, {}).context.isNull());
}

void tst_TranslationStore::keyOrder_data()
{
    QTest::addColumn<TranslationEntry>("a");
    QTest::addColumn<TranslationEntry>("b");
    QTest::addColumn<int>("order"); // -1: a < b, 0: same key, 1: b < a
    QTest::newRow("context decides first") << makeEntry("A", "Z") << makeEntry("B", "A") << -1;
    QTest::newRow("then source text") << makeEntry("C", "A", "Z") << makeEntry("C", "B", "A")
                                      << -1;
    QTest::newRow("then comment") << makeEntry("C", "S", "a") << makeEntry("C", "S", "b") << -1;
    // The byte 0xe9 is 233 unsigned but -23 as a signed char, so a signed comparison would put it
    // before "z", which is 122.
    QTest::newRow("bytes are unsigned") << makeEntry("C", "\xe9") << makeEntry("C", "z") << 1;
    QTest::newRow("translation and type take no part")
        << makeEntry("C", "S") << makeEntry("C", "S", "", TranslationEntry::Obsolete) << 0;
    // QByteArray itself treats null and empty as equal. The key order must tell them apart, or a
    // default entry and one with empty texts would share a place in the map.
    QTest::newRow("null orders before empty") << TranslationEntry() << makeEntry("", "") << -1;
    QTest::newRow("two defaults are one key") << TranslationEntry() << TranslationEntry() << 0;
}

void tst_TranslationStore::keyOrder()
{
    QFETCH(TranslationEntry, a);
    QFETCH(TranslationEntry, b);
    QFETCH(int, order);
    // Checks both directions and equality together, because the map relies on them agreeing: two
    // keys count as the same exactly when neither is less than the other.
    QCOMPARE(a < b, order < 0);
    QCOMPARE(b < a, order > 0);
    QCOMPARE(a == b, order == 0);
}

void tst_TranslationStore::utf8FlagNeedsWishAndHighByte_data()
{
    QTest::addColumn<bool>("wish");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("wish, ASCII only") << true << QByteArray("C") << QByteArray("c") << false;
    QTest::newRow("wish, high byte in context") << true << QByteArray("\xc3\xa9")
                                                << QByteArray("c") << true;
    QTest::newRow("wish, high byte in comment") << true << QByteArray("C")
                                                << QByteArray("\xc3\xa9") << true;
    QTest::newRow("no wish") << false << QByteArray("\xc3\xa9") << QByteArray("\xc3\xa9")
                             << false;
}

void tst_TranslationStore::utf8FlagNeedsWishAndHighByte()
{
    QFETCH(bool, wish);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, comment);
    QFETCH(bool, utf8);
    // The source text is plain ASCII, so a high byte can come only from the context or the
    // comment. The flag needs both that byte and the wish.
    const TranslationEntry e(context.constData(), "S", comment.constData(), QString(), 0, {},
                             wish);
    QCOMPARE(e.utf8, utf8);
}

void tst_TranslationStore::toUnicodeFollowsFlagAndCodec()
{
    TranslationStore store;
    store.setLanguageCode("pl");
    // Clearing the store must keep the language code, while the codec name is expected to be
    // ISO-8859-1 afterwards.
    store.clear();
    QCOMPARE(store.languageCode(), QString("pl"));
    QCOMPARE(store.codecName, QByteArray("ISO-8859-1"));
    // The same two bytes are read in two ways: flagged as UTF-8 they are the one character U+00E9,
    // unflagged they are two Latin-1 characters.
    QCOMPARE(store.toUnicode("\xc3\xa9", true), QString(QChar(0xe9)));
    QCOMPARE(store.toUnicode("\xc3\xa9", false), QString::fromLatin1("\xc3\xa9"));

    store.setCodec("ISO-8859-1");
    // ISO-8859-1 works without a codec object, so a null codec is normal here. It does not tell
    // whether a name was known: an unknown one also gives null, and codecName still keeps it.
    QVERIFY(!store.codec);
    store.setCodec("no-such-codec");
    QVERIFY(!store.codec);
    QCOMPARE(store.codecName, QByteArray("no-such-codec"));
    store.setCodec("UTF-8");
    QVERIFY(store.codec);
    // Once a codec is set, it decodes the unflagged text as well, so the result is now one
    // character instead of two.
    QCOMPARE(store.toUnicode("\xc3\xa9", false), QString(QChar(0xe9)));
}

void tst_TranslationStore::translationForms_data()
{
    QTest::addColumn<bool>("plural");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("forms");
    const QStringList three{"a", "b", "c"};
    // The number of forms depends on the language for plural entries only. Others give exactly
    // one, the first translation or a null string.
    QTest::newRow("not plural: the first") << false << three << "pl" << QStringList{"a"};
    QTest::newRow("not plural, none: one null") << false << QStringList() << "de"
                                                << QStringList{QString()};
    // Polish has three forms, so the one translation is followed by two null strings. A list that
    // is too long is cut instead, as the German row shows.
    QTest::newRow("Polish: three") << true << QStringList{"a"} << "pl"
                                   << QStringList{"a", QString(), QString()};
    QTest::newRow("German: cut to two") << true << three << "de" << QStringList{"a", "b"};
    QTest::newRow("C: one") << true << three << "C" << QStringList{"a"};
    QTest::newRow("no row: none") << true << three << "ur" << QStringList();
}

void tst_TranslationStore::translationForms()
{
    QFETCH(bool, plural);
    QFETCH(QStringList, translations);
    QFETCH(QString, code);
    QFETCH(QStringList, forms);
    const TranslationEntry e("C", "S", "", QString(), 0, translations, false,
                             TranslationEntry::Unfinished, plural);
    QLocale::Language language;
    QLocale::Country country;
    ::parseLanguageCode(code, &language, &country);
    const QStringList result = e.translationForms(language, country);
    QCOMPARE(result, forms);
    // QCOMPARE treats null and empty strings as equal, so the comparison above would accept
    // either. The padding has to be null, which this loop checks from the first missing
    // translation on.
    for (qsizetype i = translations.size(); i < result.size(); ++i)
        QVERIFY(result.at(i).isNull());
}

void tst_TranslationStore::copyAndAssignmentLanguageCode()
{
    TranslationStore store;
    store.setLanguageCode("de");
    store.setCodec("UTF-8");
    store.insert(makeEntry("C", "A"));

    const TranslationStore copy(store);
    // The language code does not travel with the contents. A copy starts without one, and an
    // assignment further down leaves the target's "fr" in place, so whoever needs the source's
    // code must set it.
    QVERIFY(copy.languageCode().isEmpty());
    QCOMPARE(copy.codecName, QByteArray("UTF-8"));
    QCOMPARE(copy.entries.size(), 1);

    TranslationStore target;
    target.setLanguageCode("fr");
    target = store;
    QCOMPARE(target.languageCode(), QString("fr"));
    QCOMPARE(target.codec, store.codec);
    QCOMPARE(target.entries.size(), 1);
}

void tst_TranslationStore::lookups()
{
    TranslationStore store;
    // B is unfinished, so finishedMessages() must leave it out. The entry with the empty context
    // goes in last but has the smallest key, which sets insertion order and map order apart.
    store.insert(makeEntry("C", "B", "", TranslationEntry::Unfinished));
    store.insert(makeEntry("C", "A"));
    store.insert(makeEntry("D", "A", "note"));
    store.insert(makeEntry("", "E"));

    QVERIFY(store.contains("D", "A", "note"));
    QVERIFY(!store.contains("D", "A", ""));
    // A null context or comment is looked up as an empty one.
    QVERIFY(store.contains(nullptr, "E", nullptr));
    QCOMPARE(store.find("D", "A", "note").comment, QByteArray("note"));
    // A failed search returns a default entry, not an error. It can be recognised by its null
    // context and line -1.
    const TranslationEntry missing = store.find("X", "A", "");
    QVERIFY(missing.context.isNull());
    QCOMPARE(missing.lineNumber, -1);
    // Map order, not insertion order.
    QCOMPARE(sources(store.finishedMessages()), (QByteArrayList{"E", "A", "A"}));
    QCOMPARE(sources(store.messages()), (QByteArrayList{"B", "A", "A", "E"}));
}

void tst_TranslationStore::findByLocation_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("source"); // null: a default entry
    QTest::newRow("found, source ignored") << QByteArray("C") << QByteArray("") << "a.ui" << 7
                                           << QByteArray("First");
    QTest::newRow("other line") << QByteArray("C") << QByteArray("") << "a.ui" << 8 << QByteArray();
    QTest::newRow("file name is case-sensitive") << QByteArray("C") << QByteArray("") << "A.ui"
                                                 << 7 << QByteArray();
    QTest::newRow("comment must match") << QByteArray("C") << QByteArray("x") << "a.ui" << 7
                                        << QByteArray();
    QTest::newRow("negative line") << QByteArray("C") << QByteArray("") << "b.ui" << -1
                                   << QByteArray();
    QTest::newRow("empty file name") << QByteArray("C") << QByteArray("") << "" << 0
                                     << QByteArray();
}

void tst_TranslationStore::findByLocation()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, comment);
    QFETCH(QString, fileName);
    QFETCH(int, line);
    QFETCH(QByteArray, source);
    TranslationStore store;
    // The first two entries differ only in the source text, which the search does not look at;
    // First comes earlier both by key and by insertion. The last two do have a negative line and
    // an empty file name, yet searches for exactly these values must find nothing, since neither
    // counts as a location.
    store.insert(TranslationEntry("C", "First", "", "a.ui", 7, {}));
    store.insert(TranslationEntry("C", "Second", "", "a.ui", 7, {}));
    store.insert(TranslationEntry("C", "Third", "", "b.ui", -1, {}));
    store.insert(TranslationEntry("C", "Fourth", "", "", 0, {}));
    QCOMPARE(store.findByLocation(context.constData(), comment.constData(), fileName, line)
                 .sourceText,
             source);
}

void tst_TranslationStore::setAbsoluteFileNamesKeepsPositions()
{
    TranslationStore store;
    // B goes in before A, against the key order. If the entries were numbered anew in map order
    // while their names are rewritten, the two would change places in messages(). A relative name
    // is joined to the base, an absolute one stays.
    store.insert(TranslationEntry("C", "B", "", "forms/b.ui", 1, {}));
    store.insert(TranslationEntry("C", "A", "", "/abs/a.ui", 2, {}));
    store.setAbsoluteFileNames("/base");
    const QList<TranslationEntry> messages = store.messages();
    QCOMPARE(messages.at(0).fileName, QString("/base/forms/b.ui"));
    QCOMPARE(messages.at(1).fileName, QString("/abs/a.ui"));
}

void tst_TranslationStore::removeLoneContextComments()
{
    TranslationStore store;
    // A context comment is kept if the next entry in map order has the same context. Here the next
    // entry belongs to B, so this one goes; the one in Z has nothing after it and goes too.
    store.insert(makeEntry("A", ContextCommentSource, "lone: next context differs"));
    store.insert(makeEntry("B", "Message"));
    store.insert(makeEntry("B", ContextCommentSource, "kept: followed by B"));
    store.insert(makeEntry("B", "Z"));
    store.insert(makeEntry("Z", ContextCommentSource, "lone: last of the map"));
    store.removeLoneContextComments();
    QList<int> positions = store.entries.values();
    QCOMPARE(sources(store.messages()), (QByteArrayList{"Message", ContextCommentSource, "Z"}));
    // values() returns the positions in key order, so they are sorted before the comparison.
    // Positions 0 and 4 are gone and the rest keep 1, 2 and 3, with no renumbering from 0.
    std::sort(positions.begin(), positions.end());
    QCOMPARE(positions, (QList<int>{1, 2, 3}));
}

void tst_TranslationStore::removeObsoleteEntriesKeepsPositions()
{
    TranslationStore store;
    store.insert(makeEntry("C", "A", "", TranslationEntry::Obsolete));
    store.insert(makeEntry("C", "B"));
    store.insert(makeEntry("C", "C", "", TranslationEntry::Obsolete));
    store.removeObsoleteEntries();
    QCOMPARE(store.entries.size(), 1);
    // B was the second entry inserted and keeps position 1, although it is now alone in the map.
    QCOMPARE(store.entries.first(), 1);
}

void tst_TranslationStore::parseLanguageCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::newRow("language only") << "de" << int(QLocale::German) << int(QLocale::AnyCountry);
    QTest::newRow("language and country") << "pt_BR" << int(QLocale::Portuguese)
                                          << int(QLocale::Brazil);
    QTest::newRow("country only with an underscore") << "sr_RS" << int(QLocale::Serbian)
                                                     << int(QLocale::Serbia);
}

void tst_TranslationStore::parseLanguageCode()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    QFETCH(int, country);
    QLocale::Language foundLanguage = QLocale::AnyLanguage;
    // The start value is a country no data row expects. For "de" the function must therefore write
    // AnyCountry itself and not leave the variable alone.
    QLocale::Country foundCountry = QLocale::Tonga;
    ::parseLanguageCode(code, &foundLanguage, &foundCountry);
    QCOMPARE(int(foundLanguage), language);
    QCOMPARE(int(foundCountry), country);
    ::parseLanguageCode(code, &foundLanguage); // the country may be omitted
    ::parseLanguageCode(code, nullptr, &foundCountry);
    QCOMPARE(int(foundCountry), country);
}

// Runs the tests without an application object, so what is tested here has to work without one and
// without an event loop.
QTEST_APPLESS_MAIN(tst_TranslationStore)
#include "tst_translationstore.moc"
