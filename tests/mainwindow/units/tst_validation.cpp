/*
 * Exercises the validator that marks translations as dangerous through four switchable checks:
 * accelerators, ending punctuation, phrase book matches and place markers. The full check gives a
 * verdict with its reason, the quiet one a plain yes or no, and both must agree under the same
 * switches. Other tests load a store into a message model, revalidate it and read back message
 * flags, context danger counts, icons and change signals. A Validation reads the phrase index it
 * was made with at each check, so the index has to outlive it, and a rebuild changes later
 * answers.
 */
#include "data/messagemodel.h"
#include "data/statusimages.h"
#include "data/translationstore.h"
#include "mainwindow/units/phraseindex.h"
#include "mainwindow/units/validation.h"

#include <QtGui/QPixmap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using PhraseList = QList<Phrase>;

namespace {

// Leaves one check on, so that a failure in a table row can come from the named check alone. An
// unknown name aborts the run; returning all switches off instead would let rows that expect no
// danger pass without testing anything.
ValidatorSwitches onlySwitch(const QString &name)
{
    // Brace lists of switches are read by position: accelerators, ending punctuation, phrase
    // matches, place markers. The tests below that write such lists depend on this order.
    ValidatorSwitches switches{false, false, false, false};
    if (name == QLatin1String("accelerators"))
        switches.accelerators = true;
    else if (name == QLatin1String("ending"))
        switches.endingPunctuation = true;
    else if (name == QLatin1String("phrases"))
        switches.phraseMatches = true;
    else if (name == QLatin1String("markers"))
        switches.placeMarkers = true;
    else
        qFatal("no switch %s", qPrintable(name));
    return switches;
}

const ValidatorSwitches allOff{false, false, false, false};
// Takes the defaults of the type, so the tests that use it need a default-made set to have its
// checks switched on.
const ValidatorSwitches allOn;

// Puts the phrases into a single book. An empty list gives an index under which the phrase check
// reports nothing. Callers keep the result in a variable, because a Validation goes on reading it.
PhraseIndex indexOf(const PhraseList &phrases)
{
    PhraseBook book;
    book.phrases = phrases;
    PhraseIndex index;
    index.rebuild({book});
    return index;
}

// Reasons are compared word for word, so a change of wording in the validator has to be repeated
// here.
const QString missing = QStringLiteral("Accelerator possibly missing in translation.");
const QString superfluous = QStringLiteral("Accelerator possibly superfluous in translation.");
const QString punctuation =
    QStringLiteral("Translation does not end with the same punctuation as the source text.");
const QString markers =
    QStringLiteral("Translation does not refer to the same place markers as in the source text.");
// The word expected here is the first one of the simplified source, so "&Save All" is reported as
// 'save'.
QString ignored(const char *word)
{
    return QStringLiteral("A phrase book suggestion for '%1' was ignored.").arg(QLatin1String(word));
}

// The list holds one text per plural form. Entries of one context come to lie under one context
// row in the order of insertion, and the tests address messages by these positions.
TranslationEntry entry(const char *context, const char *source, const QStringList &translations)
{
    return TranslationEntry(context, source, "", QString(), 0, translations, true);
}

// Pixmaps have no comparison operator, but copies of one pixmap share its cache key. The key
// therefore matches when the model hands out the shared status image itself, not a newly drawn one
// that looks the same.
qint64 iconKey(const MessageModel &model, const QModelIndex &index)
{
    return qvariant_cast<QPixmap>(model.data(index, Qt::DecorationRole)).cacheKey();
}

} // namespace

// Each slot builds the stores, models and indexes it needs, so no test relies on what another one
// left behind.
class tst_Validation : public QObject
{
    Q_OBJECT

private slots:
    void classifyEndingPunctuation_data();
    void classifyEndingPunctuation();
    void checks_data();
    void checks();
    void firstFailingCheckEndsTheCheck_data();
    void firstFailingCheckEndsTheCheck();
    void phraseCheckLooksOnlyAtTheFirstTranslation();
    void revalidateFollowsTheSwitches();
    void revalidateRefreshesEveryContextRow();
    void revalidateAnnouncesEveryChangedMessage();
    void updateDangerWritesOnlyAChange();
    void onlyTheListedMessagesAreCheckedAgain();
    void quietCheckAgreesWithTheCheck_data();
    void quietCheckAgreesWithTheCheck();
    void phraseTargetIsSoughtInTheSimplifiedTranslation_data();
    void phraseTargetIsSoughtInTheSimplifiedTranslation();
    void quietCheckFollowsEveryChangeOfTheTranslations_data();
    void quietCheckFollowsEveryChangeOfTheTranslations();
    void quietCheckFollowsThePhraseIndex();
};

void tst_Validation::classifyEndingPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<int>("expected");

    // A row that names no language is judged as German. The semicolon rows keep the text and vary
    // the language alone.
    const auto add = [](const char *name, const QString &text, int expected,
                        QLocale::Language language = QLocale::German) {
        QTest::newRow(name) << text << language << expected;
    };
    const int none = int(EndingClass::None), fullStop = int(EndingClass::FullStop),
              question = int(EndingClass::QuestionOrExclamation), colon = int(EndingClass::Colon),
              ellipsis = int(EndingClass::Ellipsis);
    add("full stop", QStringLiteral("Done."), fullStop);
    // It takes at least three dots in a row at the end to make an ellipsis; two still count as a
    // full stop. In "Wait. . ." blanks part the dots, so the last one stands alone and is a full
    // stop too.
    add("two dots", QStringLiteral("Done.."), fullStop);
    add("three dots", QStringLiteral("Wait..."), ellipsis);
    add("four dots", QStringLiteral("Wait...."), ellipsis);
    add("spaced dots", QStringLiteral("Wait. . ."), fullStop);
    add("ellipsis character", QString::fromUtf16(u"Warten\u2026"), ellipsis);
    add("Armenian full stop", QString::fromUtf16(u"a\u0589"), fullStop);
    add("Arabic full stop", QString::fromUtf16(u"a\u06D4"), fullStop);
    add("ideographic full stop", QString::fromUtf16(u"a\u3002"), fullStop);
    const char16_t questions[] = {u'!', u'?', 0x00A1, 0x00BF, 0x01C3, 0x037E, 0x061F,
                                  0x203C, 0x203D, 0x2048, 0x2049, 0x2762};
    // The word before the sign stays the same, so the last character alone decides the class. The
    // code point in the row name tells which one failed.
    for (const char16_t c : questions)
        QTest::addRow("question or exclamation U+%04X", unsigned(c))
            << QStringLiteral("Why") + QChar(c) << QLocale::German << question;
    // Greek writes its question mark as a semicolon, so the class depends on the language here.
    add("semicolon, Greek", QStringLiteral("Why;"), question, QLocale::Greek);
    add("semicolon, German", QStringLiteral("Why;"), none);
    add("semicolon, no language", QStringLiteral("Why;"), none, QLocale::AnyLanguage);
    add("colon", QStringLiteral("Name:"), colon);
    add("letter", QStringLiteral("Hello"), none);
    add("comma", QStringLiteral("Hello,"), none);
    // White space at the end is passed over before the last character is judged: "Hello. \t \n" is
    // classed by its dot.
    add("trailing blanks", QStringLiteral("Hello. \t \n"), fullStop);
    add("ellipsis before blanks", QStringLiteral("Wait...  "), ellipsis);
    add("leading blanks", QStringLiteral("   ?"), question);
    add("only blanks", QStringLiteral("  \t "), none);
    add("empty", QString(), none);
}

void tst_Validation::classifyEndingPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QLocale::Language, language);
    QFETCH(int, expected);
    // Kept to show that the blanks are skipped and not cut off the caller's text.
    const QString before = text;
    QCOMPARE(::classifyEndingPunctuation(text, language), expected);
    QCOMPARE(text, before);
}

void tst_Validation::checks_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<PhraseList>("phrases");
    QTest::addColumn<QString>("reason"); // empty: passes

    // Phrases come after the reason because most rows need none. A reason given as {} is a null
    // string, which compares equal to an empty one and so means that the row passes.
    const auto add = [](const char *name, const char *validator, const QString &source,
                        const QStringList &translations, const QString &reason,
                        const PhraseList &phrases = {},
                        QLocale::Language language = QLocale::German) {
        QTest::newRow(name) << QString::fromLatin1(validator) << source << translations
                            << language << phrases << reason;
    };

    // An empty translation is not exempt: it has no ampersand, so the accelerator of the source is
    // missing.
    add("accelerator missing in an empty translation", "accelerators", "&Open", {""}, missing);
    add("accelerator missing", "accelerators", "&Open", {"Öffnen"}, missing);
    add("accelerator superfluous", "accelerators", "Save", {"&Speichern"}, superfluous);
    add("accelerators in both", "accelerators", "&Save", {"&Speichern"}, {});
    add("no accelerators", "accelerators", "Save", {"Speichern"}, {});
    // The check asks whether there is an ampersand, not how many or where: "R&&D" and "F&E" both
    // have one and agree.
    add("doubled ampersand counts", "accelerators", "R&&D", {"F&E"}, {});
    // A translation counts as having an accelerator when all its forms have one. {"&a", "b"}
    // therefore counts as having none, which suits "Save" here and is reported as missing against
    // "&Save" in the next row.
    add("plural: not every form has one", "accelerators", "Save", {"&a", "b"}, {});
    add("plural: one form lacks it", "accelerators", "&Save", {"&a", "b"}, missing);
    add("plural: every form has one", "accelerators", "&Save", {"&a", "&b"}, {});

    add("full stop against an empty translation", "ending", "Done.", {""}, punctuation);
    add("ellipsis against full stop", "ending", "Wait...", {"Warten."}, punctuation);
    // Classes are compared, not characters, so three dots agree with the single ellipsis
    // character.
    add("ellipsis against ellipsis character", "ending", "Wait...", {QString::fromUtf16(u"Warten\u2026")}, {});
    add("trailing blanks", "ending", "Hello.   ", {"Hallo."}, {});
    add("question against semicolon, Greek", "ending", "Why?", {"Giati;"}, {}, {}, QLocale::Greek);
    add("question against semicolon, German", "ending", "Why?", {"Warum;"}, punctuation);
    // One form with another ending is enough to fail, even when the first form agrees with the
    // source.
    add("plural: the second form differs", "ending", "Files.", {"Datei.", "Dateien"}, punctuation);
    add("plural: all forms agree", "ending", "Files:", {"Datei:", "Dateien:"}, {});

    add("markers exchanged", "markers", "%1 of %2", {"%2 von %1"}, {});
    // How often a marker occurs matters, not just whether it does: the source has %1 and %2 once
    // each, the translation has %1 twice and no %2.
    add("a marker twice", "markers", "%1 of %2", {"%1 von %1"}, markers);
    add("a marker missing", "markers", "%1 found", {""}, markers);
    // The whole run of digits makes the marker, so %12 at the very end of the text must not be
    // read as %1.
    add("a marker as the last characters", "markers", "Count: %12", {"Anzahl: %1"}, markers);
    add("a marker as the last characters, kept", "markers", "Count: %12", {"Anzahl: %12"}, {});
    // A marker that follows another one directly is passed over, so "%1%2" tallies %1 alone. The
    // same text on both sides agrees, while "%2 %1" in the next row tallies both and differs.
    add("adjacent markers count the first only", "markers", "%1%2", {"%1%2"}, {});
    add("adjacent markers against both", "markers", "%1%2", {"%2 %1"}, markers);
    // The second percent sign uses up the first, and the 1 after them belongs to no marker. With
    // nothing tallied in the source, even an empty translation agrees.
    add("doubled percent counts nothing", "markers", "%%1", {""}, {});
    // Markers are compared by number and not by spelling, so %01 and %1 are the same one.
    add("leading zero", "markers", "%01", {"%1"}, {});
    add("largest int", "markers", "%2147483647", {"%2147483647"}, {});
    add("largest int missing", "markers", "%2147483647", {""}, markers);
    add("largest int against its neighbour", "markers", "%2147483647", {"%2147483646"}, markers);
    // 2147483648 is one more than a 32-bit int can hold. Such a run must be dropped as a whole; if
    // it wrapped round or were cut short, it would count as some marker and the empty translation
    // would fail.
    add("a run beyond int is no marker", "markers", "%2147483648", {""}, {});
    add("a long run is no marker", "markers", "%99999999999999999999", {""}, {});
    add("a lone percent", "markers", "100%", {"100 %"}, {});
    // Only the ASCII digits form a marker. A test by Unicode digit class would accept these
    // characters and expect them in the translation.
    add("Arabic-Indic digits are no marker", "markers", QString::fromUtf16(u"%\u0661"), {""}, {});
    add("full-width digits are no marker", "markers", QString::fromUtf16(u"%\uFF11"), {""}, {});
    add("plural: each form once", "markers", "%1", {"%1", "%1"}, {});
    // The tally of the source is multiplied by the number of forms and held against the sum over
    // the forms. Here 1 x 2 equals 2 + 0, so the row passes although the second form has no
    // marker; in the next row 1 x 2 differs from 1 + 0.
    add("plural: tallies are summed", "markers", "%1", {"%1 %1", ""}, {});
    add("plural: one form lacks it", "markers", "%1", {"%1", ""}, markers);

    const PhraseList openFile{Phrase("Open file", QString::fromUtf8("Datei öffnen"), {})};
    // Both sides are simplified first: the source becomes "open file", which is the phrase, and
    // the translation becomes "datei öffnen", which holds the target.
    add("phrase used", "phrases", "Open File...", {"Datei öffnen..."}, {}, openFile);
    add("phrase used in other letter case", "phrases", "Open File...", {"DATEI ÖFFNEN"}, {}, openFile);
    add("phrase used inside a longer text", "phrases", "&Open file", {"Die Datei &öffnen!"}, {}, openFile);
    // Both words are there in some form, but "öffne datei" does not contain "datei öffnen" as one
    // piece of text.
    add("phrase ignored", "phrases", "Open File...", {"Öffne Datei"}, ignored("open"), openFile);
    // This phrase shares its first word with the source and so lies under the same key, yet it
    // applies only if its whole simplified text equals that of the source. "open" is not "open
    // file".
    add("a shorter phrase never applies", "phrases", "Open File...", {"xyz"}, {},
        {Phrase("Open", QString::fromUtf8("Öffnen"), {})});
    add("a phrase inside the source does not apply", "phrases", "Please open file", {"xyz"}, {},
        openFile);
    // The target "..." simplifies to an empty text, which any translation contains.
    add("an empty target is always used", "phrases", "Open file", {"xyz"}, {},
        {Phrase("Open file", "...", {})});
    // Both phrases simplify to the source "open file". The first target is not in the translation,
    // but one used target among those that apply is enough.
    add("one of two applying phrases used", "phrases", "Open file", {"Öffne Datei"}, {},
        {openFile.first(), Phrase("open FILE", QString::fromUtf8("Öffne Datei"), {})});
    add("the word named is the first", "phrases", "&Save All", {"Speichern"}, ignored("save"),
        {Phrase("Save all", "Alles speichern", {})});
    add("no phrase books", "phrases", "Open file", {"xyz"}, {});
    // An empty source has no first word to look up, so no phrase can apply.
    add("an empty source", "phrases", "", {""}, {}, openFile);
}

void tst_Validation::checks()
{
    QFETCH(QString, validator);
    QFETCH(QString, source);
    QFETCH(QStringList, translations);
    QFETCH(QLocale::Language, language);
    QFETCH(PhraseList, phrases);
    QFETCH(QString, reason);

    const PhraseIndex index = indexOf(phrases);
    const Validation validation(index);
    const ValidationVerdict verdict =
        validation.check(source, translations, onlySwitch(validator), language);
    QCOMPARE(verdict.danger(), !reason.isEmpty());
    QCOMPARE(verdict.reason(), reason);

    // The same texts must pass with every switch off, including those that failed just above. A
    // check that ignores its switch would show up here.
    const ValidationVerdict off = validation.check(source, translations, allOff, language);
    QVERIFY(!off.danger());
    QCOMPARE(off.reason(), QString());
}

void tst_Validation::firstFailingCheckEndsTheCheck_data()
{
    QTest::addColumn<ValidatorSwitches>("switches");
    QTest::addColumn<QString>("reason");

    QTest::newRow("accelerators first") << allOn << missing;
    // From row to row one more leading switch goes off, so each reason shows which check comes
    // next in the order.
    QTest::newRow("then ending punctuation") << ValidatorSwitches{false, true, true, true} << punctuation;
    QTest::newRow("then phrase matches") << ValidatorSwitches{false, false, true, true} << ignored("open");
    QTest::newRow("then place markers") << ValidatorSwitches{false, false, false, true} << markers;
    QTest::newRow("none") << allOff << QString();
}

// A message that fails all four checks reports the first one switched on.
void tst_Validation::firstFailingCheckEndsTheCheck()
{
    QFETCH(ValidatorSwitches, switches);
    QFETCH(QString, reason);
    const PhraseIndex index = indexOf({Phrase("Open file", "Datei laden", {})});
    // The translation has no ampersand, no full stop at its end, no "datei laden" in its
    // simplified form "öffne datei %1", and a %1 that the source lacks. Each check thus has its
    // own ground to fail.
    const ValidationVerdict verdict =
        Validation(index).check(QStringLiteral("&Open file."), {QStringLiteral("Öffne Datei %1")},
                                switches, QLocale::German);
    QCOMPARE(verdict.reason(), reason);
}

void tst_Validation::phraseCheckLooksOnlyAtTheFirstTranslation()
{
    const PhraseIndex index = indexOf({Phrase("File", "Datei", {})});
    const Validation validation(index);
    const ValidatorSwitches phrases = onlySwitch(QStringLiteral("phrases"));
    // "Dateien" contains "datei" as well, so this row would pass even if every form were looked
    // at. The next two calls tell the difference, with "xyz" first as the second form and then as
    // the first.
    QVERIFY(!validation.check(QStringLiteral("File"), {"Datei", "Dateien"}, phrases, QLocale::German).danger());
    QVERIFY(!validation.check(QStringLiteral("File"), {"Die Datei", "xyz"}, phrases, QLocale::German).danger());
    QVERIFY(validation.check(QStringLiteral("File"), {"xyz", "Datei"}, phrases, QLocale::German).danger());
}

// Turning a switch off clears exactly the flags only it had set; the context danger
// counts and the message icons follow, and the modified flag never moves.
void tst_Validation::revalidateFollowsTheSwitches()
{
    TranslationStore store;
    store.insert(entry("Menu", "&Open", {"Öffnen"}));          // accelerator only
    store.insert(entry("Menu", "Page %1", {"Seite"}));          // place marker only
    store.insert(entry("Menu", "&Page %1", {"Seite"}));         // both
    store.insert(entry("Dialog", "Hello", {"Hallo"}));           // none
    store.insert(entry("Dialog", "&Quit", {"Beenden"}));        // accelerator only
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    QVERIFY(!model.isModified());
    // Connected after loading, so that the count holds nothing but signals sent by the
    // revalidations.
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);

    const PhraseIndex index;
    const Validation validation(index);
    // Writes one character per message in the order of the iterator, which runs through the
    // contexts one after the other: "xxx.x" means three flags in Menu, then a clear one and a set
    // one in Dialog.
    const auto dangers = [&model] {
        QString flags;
        for (MessageIterator it(&model); *it; ++it)
            flags += (*it)->danger() ? QLatin1Char('x') : QLatin1Char('.');
        return flags;
    };
    const auto contextDangers = [&model] {
        return QList<int>{model.contextItemAt(0)->dangerCount(), model.contextItemAt(1)->dangerCount()};
    };

    validation.revalidate(model, allOn);
    QCOMPARE(dangers(), QStringLiteral("xxx.x"));
    QCOMPARE(contextDangers(), (QList<int>{3, 1}));
    const StatusImages &images = StatusImages::instance();
    QCOMPARE(iconKey(model, model.modelIndex(0, 0)), images.checkDangerPixmap.cacheKey());

    // The messages that failed by their accelerator alone are cleared. "&Page %1" still lacks its
    // marker and keeps its flag, so the counts go from 3 and 1 to 2 and 0.
    validation.revalidate(model, ValidatorSwitches{false, true, true, true});
    QCOMPARE(dangers(), QStringLiteral(".xx.."));
    QCOMPARE(contextDangers(), (QList<int>{2, 0}));
    QCOMPARE(iconKey(model, model.modelIndex(0, 0)), images.checkOffPixmap.cacheKey());
    QCOMPARE(iconKey(model, model.modelIndex(0, 2)), images.checkDangerPixmap.cacheKey());

    validation.revalidate(model, allOff);
    QCOMPARE(dangers(), QStringLiteral("....."));
    QCOMPARE(contextDangers(), (QList<int>{0, 0}));

    // This starts from a model without flags, so it shows flags being set again, and that "Page
    // %1" stays clear while its own check is off.
    validation.revalidate(model, onlySwitch(QStringLiteral("accelerators")));
    QCOMPARE(dangers(), QStringLiteral("x.x.x"));
    QVERIFY(!model.isModified());
    QCOMPARE(modified.count(), 0);
}

void tst_Validation::revalidateRefreshesEveryContextRow()
{
    TranslationStore store;
    store.insert(entry("A", "One", {"Eins"}));
    store.insert(entry("B", "Two", {"Zwei"}));
    store.insert(entry("C", "Three", {"Drei"}));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const PhraseIndex index;
    // All three translations pass and no flag turns, yet each context row is expected to be
    // announced once, in order.
    Validation(index).revalidate(model, allOn);
    QList<int> rows;
    // Reading the spy through a const reference keeps the loop from detaching its list.
    for (const QList<QVariant> &arguments : std::as_const(changed)) {
        const QModelIndex topLeft = arguments.at(0).toModelIndex();
        const QModelIndex bottomRight = arguments.at(1).toModelIndex();
        if (topLeft.parent().isValid())
            continue; // message rows may be announced by a change of their flag
        QCOMPARE(topLeft.column(), 0);
        // A change has to span the row from the first column to the last, or a view would repaint
        // only some of its cells.
        QCOMPARE(bottomRight.column(), model.columnCount() - 1);
        QCOMPARE(bottomRight.row(), topLeft.row());
        rows << topLeft.row();
    }
    QCOMPARE(rows, (QList<int>{0, 1, 2}));
}

// A view learns of every message whose flag a revalidation turned, one change per context.
void tst_Validation::revalidateAnnouncesEveryChangedMessage()
{
    TranslationStore store;
    store.insert(entry("Menu", "&Open", {"Öffnen"}));   // accelerator only
    store.insert(entry("Menu", "Hello", {"Hallo"}));     // none
    store.insert(entry("Menu", "&Quit", {"Beenden"}));  // accelerator only
    store.insert(entry("Dialog", "Yes", {"Ja"}));        // none
    store.insert(entry("Help", "&Index", {"Index"}));   // accelerator only
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    // Watches the model while it sends its signals and reports a broken model rule as a failure of
    // this test.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const PhraseIndex index;
    const Validation validation(index);

    // The first round sets three flags and the second clears them, so both directions have to be
    // announced. The second round depends on the first having run.
    for (const ValidatorSwitches &switches : {allOn, allOff}) {
        // A new spy per round keeps the announcements of the first round out of the second count.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        validation.revalidate(model, switches);
        QList<QModelIndex> announced; // the first cell of every message row named
        int messageAnnouncements = 0;
        for (const QList<QVariant> &arguments : std::as_const(changed)) {
            const QModelIndex topLeft = arguments.at(0).toModelIndex();
            const QModelIndex bottomRight = arguments.at(1).toModelIndex();
            if (!topLeft.parent().isValid())
                continue;
            ++messageAnnouncements;
            QCOMPARE(bottomRight.parent(), topLeft.parent());
            QCOMPARE(topLeft.column(), 0);
            QCOMPARE(bottomRight.column(), model.columnCount() - 1);
            // A change may cover a range of rows, so it is spread out into single messages. The
            // range for Menu can take in row 1, whose flag did not turn, which is why the test
            // below asks whether the changed rows are contained and not whether the lists are
            // equal.
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                announced << topLeft.sibling(row, 0);
        }
        for (const QModelIndex &message : {model.modelIndex(0, 0), model.modelIndex(0, 2),
                                            model.modelIndex(2, 0)})
            QVERIFY2(announced.contains(message), qPrintable(model.messageItem(message)->sourceText()));
        QVERIFY(!announced.contains(model.modelIndex(1, 0))); // nothing changed in Dialog
        // Menu has two changed messages and Help one, yet each context sends a single change. One
        // signal per message would make three.
        QCOMPARE(messageAnnouncements, 2);
    }
}

void tst_Validation::updateDangerWritesOnlyAChange()
{
    TranslationStore store;
    store.insert(entry("Menu", "&Open", {"Öffnen"}));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    MessageItem *message = model.messageItemAt(0, 0);
    const PhraseIndex index;
    const Validation validation(index);

    QVERIFY(validation.updateDanger(model, message, allOn).danger());
    QVERIFY(message->danger());
    // The flag is already set when the same verdict comes again. If it were written regardless,
    // the context would count this message twice.
    QVERIFY(validation.updateDanger(model, message, allOn).danger());
    QCOMPARE(model.contextItemAt(0)->dangerCount(), 1); // counted once
    QVERIFY(!validation.updateDanger(model, message, allOff).danger());
    QVERIFY(!message->danger());
    // Clearing the flag has to take the message out of the count of its context as well.
    QCOMPARE(model.contextItemAt(0)->dangerCount(), 0);
    QVERIFY(!model.isModified());
}

// After a command that changed some translations, the others keep their flags.
void tst_Validation::onlyTheListedMessagesAreCheckedAgain()
{
    TranslationStore store;
    store.insert(entry("Menu", "&Open", {QString::fromUtf8("&Öffnen")}));
    store.insert(entry("Menu", "&Quit", {QStringLiteral("&Beenden")}));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    MessageItem *open = model.messageItemAt(0, 0);
    MessageItem *quit = model.messageItemAt(0, 1);
    // Both translations are right, so a check would clear either flag. Setting the flags by hand
    // makes it visible who was checked: the one that stays set was left alone.
    model.setDanger(open, true);
    model.setDanger(quit, true);
    const PhraseIndex index;
    Validation(index).updateDangers(model, {open}, allOn);
    QVERIFY(!open->danger());
    QVERIFY(quit->danger());
}

// A revalidation asks only whether a message is in danger; it gets the answer of the full
// check under every set of switches, whichever check fails first.
void tst_Validation::quietCheckAgreesWithTheCheck_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("translations");
    QTest::newRow("passes") << "Open file" << QStringList{"Datei öffnen"};
    QTest::newRow("every check fails") << "&Open file %1." << QStringList{"Oeffnen"};
    QTest::newRow("phrase and markers") << "Open file %1" << QStringList{"Oeffnen"};
    QTest::newRow("phrase only") << "Open file" << QStringList{"Oeffnen"};
    QTest::newRow("ending only") << "Open file?" << QStringList{"Datei öffnen"};
    QTest::newRow("markers over plural forms") << "%1 file" << QStringList{"%1 Datei", "Dateien"};
    QTest::newRow("empty translation") << "&Open file" << QStringList{QString()};
    QTest::newRow("no translation") << "Open file." << QStringList{};
    // The no-break space folds to a plain blank, so the phrase "open file" applies and "Oeffnen"
    // does not use it.
    QTest::newRow("no-break space in the source") << "Open\u00a0file" << QStringList{"Oeffnen"};
    QTest::newRow("other letters in the source") << "OPEN FILE (\u00e9)" << QStringList{"Oeffnen"};
}

void tst_Validation::quietCheckAgreesWithTheCheck()
{
    QFETCH(QString, source);
    QFETCH(QStringList, translations);
    TranslationStore store;
    // The source is handed over as UTF-8 bytes, so rows with characters beyond ASCII reach the
    // message unchanged.
    store.insert(TranslationEntry("Menu", source.toUtf8().constData(), "", QString(), 0,
                                  translations, true));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    const MessageItem *message = model.messageItemAt(0, 0);
    const PhraseIndex index =
        indexOf({Phrase(QStringLiteral("Open file"), QStringLiteral("Datei öffnen"), QString())});
    const Validation validation(index);
    // The four bits of mask run through all 16 sets of switches. Bit 0 stands for accelerators,
    // bit 1 for the ending, bit 2 for phrases and bit 3 for markers; mask 5, for example, turns on
    // accelerators and phrases. The same message is asked each time, so an answer under one set
    // must not leak into the next.
    for (int mask = 0; mask < 16; ++mask) {
        const ValidatorSwitches switches{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0,
                                         (mask & 8) != 0};
        QCOMPARE(validation.inDanger(*message, switches, QLocale::German),
                 validation.check(*message, switches, QLocale::German).danger());
    }
}

// The target is looked for in the simplified translation, so a translation that holds it
// only under another letter case, other white space or breaks still uses the phrase; a
// letter that lowers to nothing like the target's does not.
void tst_Validation::phraseTargetIsSoughtInTheSimplifiedTranslation_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("used");
    QTest::newRow("as it stands") << "Datei öffnen" << "Datei öffnen" << true;
    QTest::newRow("inside") << "Datei öffnen" << "Die Datei öffnen!" << true;
    QTest::newRow("ASCII capitals") << "datei öffnen" << "DATEI öffnen" << true;
    QTest::newRow("capital umlaut") << "Datei öffnen" << "DATEI ÖFFNEN" << true;
    QTest::newRow("hyphen") << "Datei öffnen" << "Datei-öffnen" << true;
    QTest::newRow("two blanks") << "Datei öffnen" << "Datei  öffnen" << true;
    QTest::newRow("tab") << "Datei öffnen" << "Datei\töffnen" << true;
    QTest::newRow("no-break space") << "Datei öffnen" << "Datei\u00a0öffnen" << true;
    QTest::newRow("accelerator") << "Datei öffnen" << "Dat&ei öffnen" << true;
    // The blank between the words is part of the target, so a text without any break between them
    // does not hold it.
    QTest::newRow("joined") << "Datei öffnen" << "Dateiöffnen" << false;
    QTest::newRow("other word") << "Datei öffnen" << "Öffne Datei" << false;
    // The Kelvin sign is outside ASCII, but its lower case is the plain letter k, so the text
    // becomes "kilo". A shortcut that lowers ASCII letters alone would miss it.
    QTest::newRow("Kelvin sign lowers to k") << "Kilo" << "\u212Ailo" << true;
    // The long s is a lower-case letter already and stays as it is. Case folding would turn it
    // into a plain s and wrongly find "save".
    QTest::newRow("long s stays itself") << "save" << "\u017Fave" << false;
    // This capital lowers to an i followed by a combining dot. The dot stands between i and n, so
    // "in" is not found; the next row has the dot in its target and is.
    QTest::newRow("dotted capital I lowers to two") << "in" << "\u0130n" << false;
    QTest::newRow("dotted capital I") << "i\u0307n" << "\u0130n" << true;
    // Targets are simplified like translations, so an accelerator in the phrase book need not be
    // repeated.
    QTest::newRow("target with accelerator") << "&Datei" << "Datei" << true;
    QTest::newRow("empty target") << "" << "irgendwas" << true;
}

void tst_Validation::phraseTargetIsSoughtInTheSimplifiedTranslation()
{
    QFETCH(QString, target);
    QFETCH(QString, translation);
    QFETCH(bool, used);
    const PhraseIndex index = indexOf({Phrase(QStringLiteral("Open file"), target, QString())});
    const Validation validation(index);
    const ValidatorSwitches phrases = onlySwitch(QStringLiteral("phrases"));
    const ValidationVerdict verdict =
        validation.check(QStringLiteral("Open file"), {translation}, phrases, QLocale::German);
    QCOMPARE(!verdict.danger(), used);
    QCOMPARE(verdict.reason(), used ? QString() : ignored("open"));
}

// What a revalidation keeps of a message's translations goes with every change of them;
// its source stays. Each row is checked quietly under every set of switches and both kinds
// of language before and after the change, and must agree with the full check of the texts.
void tst_Validation::quietCheckFollowsEveryChangeOfTheTranslations_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("accelerator dropped") << "&Open file" << QStringList{"&Datei öffnen"} << QStringList{"Datei öffnen"};
    QTest::newRow("accelerator added") << "Open file" << QStringList{"Datei öffnen"} << QStringList{"&Datei öffnen"};
    QTest::newRow("accelerator dropped in one form") << "&Files" << QStringList{"&Datei", "&Dateien"} << QStringList{"&Datei", "Dateien"};
    // The new ending is a semicolon, which answers "?" in Greek but not in German. An ending class
    // kept without regard to the language would give one of the two a wrong answer.
    QTest::newRow("ending changed") << "Open file?" << QStringList{"Datei öffnen?"} << QStringList{"Datei öffnen;"};
    QTest::newRow("ending of one form changed") << "Why?" << QStringList{"a?", "b?"} << QStringList{"a?", "b;"};
    // Before the change both forms end like the source in either language. Afterwards "b?" still
    // agrees with "Why;" in Greek, where both are questions, but not in German, where the
    // semicolon has no class.
    QTest::newRow("forms that differ only elsewhere") << "Why;" << QStringList{"a;", "b;"} << QStringList{"a;", "b?"};
    QTest::newRow("marker dropped") << "%1 files" << QStringList{"%1 Dateien"} << QStringList{"Dateien"};
    QTest::newRow("marker added") << "Files" << QStringList{"Dateien"} << QStringList{"%1 Dateien"};
    QTest::newRow("marker added to a form") << "%1 file" << QStringList{"%1 Datei", "Dateien"} << QStringList{"%1 Datei", "%1 Dateien"};
    QTest::newRow("phrase dropped") << "Open file" << QStringList{"Datei öffnen"} << QStringList{"Öffne Datei"};
    QTest::newRow("phrase used") << "Open file" << QStringList{"Öffne Datei"} << QStringList{"Die Datei öffnen"};
    // The number of forms drops from two to one, so whatever depends on that number, such as the
    // marker tally expected of the translation, has to be worked out again.
    QTest::newRow("one text for the forms") << "%1 file." << QStringList{"%1 Datei.", "%1 Dateien."} << QStringList{"Datei"};
    QTest::newRow("emptied") << "&Open file." << QStringList{"&Datei öffnen."} << QStringList{QString()};
}

void tst_Validation::quietCheckFollowsEveryChangeOfTheTranslations()
{
    QFETCH(QString, source);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const PhraseIndex index =
        indexOf({Phrase(QStringLiteral("Open file"), QStringLiteral("Datei öffnen"), QString())});
    const Validation validation(index);

    // The whole list through the model, one text through the model, one text on the item.
    for (int way = 0; way < 3; ++way) {
        // The second and third way write a single text, so rows that end with several forms can go
        // through the whole list only.
        if (way > 0 && after.size() != 1)
            continue;
        TranslationStore store;
        store.insert(TranslationEntry("Menu", source.toUtf8().constData(), "", QString(), 0,
                                      before, true));
        MessageModel model;
        QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
        MessageItem *message = model.messageItemAt(0, 0);
        // The quiet check reads the message, while the full check is given the plain texts. The
        // expected answer thus cannot come from anything the message has kept.
        const auto agreesWith = [&](const QStringList &translations) {
            for (const QLocale::Language language : {QLocale::German, QLocale::Greek}) {
                for (int mask = 0; mask < 16; ++mask) {
                    const ValidatorSwitches switches{(mask & 1) != 0, (mask & 2) != 0,
                                                     (mask & 4) != 0, (mask & 8) != 0};
                    const bool quiet = validation.inDanger(*message, switches, language);
                    if (quiet != validation.check(source, translations, switches, language).danger()) {
                        // Names the failing combination and returns false, because a QVERIFY in
                        // here would leave the lambda and not the test.
                        qWarning("switches %d, language %d", mask, int(language));
                        return false;
                    }
                }
            }
            return true;
        };
        // This call is more than a check of the starting point: it lets the message keep what it
        // has worked out for the old texts. Without it there would be nothing stale for the check
        // after the change to find.
        QVERIFY(agreesWith(before));
        // The third way goes past the model, so the message itself has to drop what it kept; it
        // would not be enough for the model to do so. Each setter has to report that it made the
        // change.
        QVERIFY(way == 0   ? model.setTranslations(message, after)
                : way == 1 ? model.setTranslation(message, after.first())
                           : message->setTranslation(after.first()));
        QVERIFY(agreesWith(after));
    }
}

// A verdict of the phrase check holds for the index it was taken with: another index, or
// the same one rebuilt from other books, decides afresh.
void tst_Validation::quietCheckFollowsThePhraseIndex()
{
    TranslationStore store;
    store.insert(entry("Menu", "Open file", {"Öffne Datei"}));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    const MessageItem *message = model.messageItemAt(0, 0);
    const ValidatorSwitches phrases = onlySwitch(QStringLiteral("phrases"));

    PhraseBook ignoredBook;
    ignoredBook.phrases = {Phrase(QStringLiteral("Open file"), QStringLiteral("Datei öffnen"), {})};
    PhraseBook usedBook;
    // Simplifies to the same source as the phrase of the other book, but its target is the
    // translation in use. The two books therefore give opposite verdicts for one message.
    usedBook.phrases = {Phrase(QStringLiteral("open FILE"), QStringLiteral("öffne datei"), {})};
    PhraseIndex index;
    index.rebuild({ignoredBook});
    PhraseIndex other;
    other.rebuild({usedBook});
    // Made once and not again after the rebuilds below, so the new answers have to come through
    // the index it refers to.
    const Validation validation(index);
    const Validation otherValidation(other);

    // The message is asked under one index, then the other, then the first again. A verdict kept
    // without its index would be returned for the wrong one on the second or third call.
    QVERIFY(validation.inDanger(*message, phrases, QLocale::German));
    QVERIFY(!otherValidation.inDanger(*message, phrases, QLocale::German));
    QVERIFY(validation.inDanger(*message, phrases, QLocale::German));
    index.rebuild({usedBook});
    QVERIFY(!validation.inDanger(*message, phrases, QLocale::German));
    // With no books no phrase applies, so nothing can be ignored and the message is out of danger.
    index.rebuild({});
    QVERIFY(!validation.inDanger(*message, phrases, QLocale::German));
    index.rebuild({ignoredBook, usedBook}); // one applying phrase used
    QVERIFY(!validation.inDanger(*message, phrases, QLocale::German));
    // Returns to the content of the first rebuild, but as a new generation; the verdict has to
    // turn back from the one just given.
    index.rebuild({ignoredBook});
    QVERIFY(validation.inDanger(*message, phrases, QLocale::German));
    // The flag written to the model must follow the index in the same way: one validation sets it,
    // and the other clears it on the same message.
    validation.revalidate(model, phrases);
    QVERIFY(message->danger());
    otherValidation.revalidate(model, phrases);
    QVERIFY(!message->danger());
}

// The icon comparison and StatusImages use pixmaps, which need a QGuiApplication, so the main
// function without a GUI would not do here.
QTEST_MAIN(tst_Validation)

#include "tst_validation.moc"
