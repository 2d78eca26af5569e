/*
 * Checks the path of language and country from a MessageModel into the two combo boxes of
 * TranslationSettingsDialog and, on OK only, back again. Most tests drive a bare dialog: prepare()
 * sets up the model, show() loads the boxes, select() picks by value and press() ends the dialog.
 * The order matters, because showing overwrites what the boxes held before. The last test goes
 * through TrWindow instead, where the dialog runs modally and has to be operated from a timer.
 */
#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/testfiles.h"
#include "data/messagemodel.h"
#include "mainwindow/dialogs/translationsettingsdialog.h"
#include "mainwindow/trwindow.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <memory>

// The data tables below use both enums as column types, which requires them to be known to Qt's
// metatype system.
Q_DECLARE_METATYPE(QLocale::Language)
Q_DECLARE_METATYPE(QLocale::Territory)

namespace {

QComboBox *languages(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QStringLiteral("cbLanguageList"));
}

QComboBox *countries(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QStringLiteral("cbCountryList"));
}

// Finds the button by its standard role, so the test does not depend on the label's wording or
// language.
void press(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

// A model with this language and country and no unsaved change.
void prepare(MessageModel &model, QLocale::Language language, QLocale::Territory country)
{
    model.setLanguage(language);
    model.setCountry(country);
    // Has to come last: setting a language or country may itself mark the list as modified, and
    // the tests read this flag to see what the dialog changed.
    model.contextList().setModified(false);
}

// Picks by the stored enum value, not by row, since rows depend on the sorting. A value that is
// not offered records a failure, but QVERIFY leaves only this helper; the calling test runs on
// with the selection unchanged.
void select(QComboBox *box, int value)
{
    const int row = box->findData(value);
    QVERIFY(row >= 0);
    box->setCurrentIndex(row);
}

} // namespace

class tst_TranslationSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void listsOfferEveryLanguageAndCountrySorted();
    void showingSelectsTheModelsValues_data();
    void showingSelectsTheModelsValues();
    void okApplies_data();
    void okApplies();
    void okSetsTheLanguageBeforeTheCountry();
    void cancelChangesNothing();
    void windowMakesTheDialogOnceAndRunsItOnItsModel();
};

void tst_TranslationSettingsDialog::listsOfferEveryLanguageAndCountrySorted()
{
    TranslationSettingsDialog dialog;
    QComboBox *language = languages(&dialog);
    QComboBox *country = countries(&dialog);
    // Both counts follow from the QLocale enums, so a Qt version that adds languages or
    // territories changes them, and with them possibly the two last names looked up below.
    QCOMPARE(language->count(), 328); // every language after C
    QCOMPARE(country->count(), 263);  // "Any Country" and every territory, 0 included

    QCOMPARE(country->itemText(0), QStringLiteral("Any Country"));
    QCOMPARE(country->itemData(0), QVariant(0));
    // Country 0 also appears under its own name, sorted among the others.
    QCOMPARE(country->findData(0, Qt::UserRole, Qt::MatchExactly), 0);
    QVERIFY(country->findText(QStringLiteral("Default")) > 0);
    // findData gives -1 for a value no item carries: neither C nor AnyLanguage can be chosen.
    QCOMPARE(language->findData(int(QLocale::C)), -1);
    QCOMPARE(language->findData(int(QLocale::AnyLanguage)), -1);

    for (int row = 1; row < language->count(); ++row)
        QVERIFY2(language->itemText(row - 1) <= language->itemText(row),
                 qPrintable(language->itemText(row)));
    // Starts at 2 because "Any Country" is pinned to row 0 outside the sorting; the first pair
    // compared is rows 1 and 2. Comparison is by character code, not by the rules of a locale.
    for (int row = 2; row < country->count(); ++row)
        QVERIFY2(country->itemText(row - 1) <= country->itemText(row),
                 qPrintable(country->itemText(row)));

    // Each item carries the value its name stands for.
    QCOMPARE(language->itemData(language->findText(QStringLiteral("German"))).toInt(),
             int(QLocale::German));
    // The highest value of each enum is looked up because a list filled by a loop ending one step
    // early would lose just that one.
    QCOMPARE(language->itemData(language->findText(QStringLiteral("Nheengatu"))).toInt(),
             int(QLocale::LastLanguage));
    QCOMPARE(country->itemData(country->findText(QStringLiteral("Zimbabwe"))).toInt(),
             int(QLocale::LastTerritory));
}

void tst_TranslationSettingsDialog::showingSelectsTheModelsValues_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QLocale::Territory>("country");
    QTest::addColumn<QString>("languageShown");
    QTest::addColumn<QString>("countryShown");

    QTest::newRow("both set") << QLocale::German << QLocale::Austria << "German" << "Austria";
    QTest::newRow("no country") << QLocale::French << QLocale::AnyTerritory << "French"
                                << "Any Country";
    // Not offered: nothing selected rather than a language nobody chose.
    QTest::newRow("language C") << QLocale::C << QLocale::AnyTerritory << "" << "Any Country";
}

// The model is handed over once but the dialog is shown twice, so the second round passes only if
// the boxes are loaded on each showing and not just in setMessageModel().
void tst_TranslationSettingsDialog::showingSelectsTheModelsValues()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QLocale::Territory, country);
    QFETCH(QString, languageShown);
    QFETCH(QString, countryShown);

    MessageModel model;
    prepare(model, language, country);
    TranslationSettingsDialog dialog;
    dialog.setMessageModel(&model);

    // Every showing, so that the choice of a cancelled one does not survive.
    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        QCOMPARE(languages(&dialog)->currentText(), languageShown);
        QCOMPARE(countries(&dialog)->currentText(), countryShown);
        // An empty text alone could also be an item without a name; index -1 proves that nothing
        // is selected.
        if (languageShown.isEmpty())
            QCOMPARE(languages(&dialog)->currentIndex(), -1);
        else
            QCOMPARE(languages(&dialog)->currentData().toInt(), int(language));
        // Moves both boxes before cancelling. Were the choice kept, the second round would find
        // these rows instead of the model's values.
        languages(&dialog)->setCurrentIndex(5);
        countries(&dialog)->setCurrentIndex(7);
        press(&dialog, QDialogButtonBox::Cancel);
        QVERIFY(!dialog.isVisible());
    }
}

void tst_TranslationSettingsDialog::okApplies_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QLocale::Territory>("country");
    QTest::addColumn<QLocale::Language>("languageChosen"); // AnyLanguage: left alone
    QTest::addColumn<QLocale::Territory>("countryChosen");  // Brazil for "left alone"
    QTest::addColumn<QLocale::Language>("languageAfter");
    QTest::addColumn<QLocale::Territory>("countryAfter");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("languageChanges");

    // AnyLanguage can mean "left alone" because the list does not offer it. AnyTerritory cannot do
    // so for the country, as 0 is the real choice "Any Country"; Brazil stands in, so no row can
    // test choosing Brazil itself.
    const QLocale::Territory asShown = QLocale::Brazil;
    QTest::newRow("nothing changed") << QLocale::German << QLocale::AnyTerritory
                                     << QLocale::AnyLanguage << asShown << QLocale::German
                                     << QLocale::AnyTerritory << false << 0;
    QTest::newRow("language") << QLocale::German << QLocale::Germany << QLocale::French << asShown
                              << QLocale::French << QLocale::Germany << true << 1;
    // A new country alone marks the list as modified but must not emit languageChanged, hence true
    // with 0.
    QTest::newRow("country only") << QLocale::German << QLocale::AnyTerritory
                                  << QLocale::AnyLanguage << QLocale::Switzerland
                                  << QLocale::German << QLocale::Switzerland << true << 0;
    // With C the language box has no selection. OK must then keep C rather than write a value for
    // the missing row, and with nothing else changed the list stays unmodified.
    QTest::newRow("language C kept") << QLocale::C << QLocale::AnyTerritory
                                     << QLocale::AnyLanguage << asShown << QLocale::C
                                     << QLocale::AnyTerritory << false << 0;
    // The empty language box must not keep the country from being applied: C stays, Austria is
    // stored.
    QTest::newRow("language C, country changed")
        << QLocale::C << QLocale::AnyTerritory << QLocale::AnyLanguage << QLocale::Austria
        << QLocale::C << QLocale::Austria << true << 0;
    QTest::newRow("language C replaced") << QLocale::C << QLocale::AnyTerritory
                                         << QLocale::Dutch << asShown << QLocale::Dutch
                                         << QLocale::AnyTerritory << true << 1;
}

void tst_TranslationSettingsDialog::okApplies()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QLocale::Territory, country);
    QFETCH(QLocale::Language, languageChosen);
    QFETCH(QLocale::Territory, countryChosen);
    QFETCH(QLocale::Language, languageAfter);
    QFETCH(QLocale::Territory, countryAfter);
    QFETCH(bool, modified);
    QFETCH(int, languageChanges);

    MessageModel model;
    prepare(model, language, country);
    // Attached after prepare(), so that the language set there is not counted as a change by the
    // dialog.
    QSignalSpy languageChanged(&model, &MessageModel::languageChanged);
    TranslationSettingsDialog dialog;
    dialog.setMessageModel(&model);
    dialog.show();
    // Choices are made after show(), which would otherwise replace them with the model's values.
    if (languageChosen != QLocale::AnyLanguage)
        select(languages(&dialog), languageChosen);
    if (countryChosen != QLocale::Brazil)
        select(countries(&dialog), countryChosen);
    press(&dialog, QDialogButtonBox::Ok);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(model.language(), languageAfter);
    QCOMPARE(model.country(), countryAfter);
    QCOMPARE(model.contextList().isModified(), modified);
    QCOMPARE(languageChanged.size(), languageChanges);
}

// Reads the country at the moment languageChanged arrives. Going from German/Germany to
// French/France, the slot must still see Germany; if the country were set first, it would see
// France. The single entry also shows that the signal came once.
void tst_TranslationSettingsDialog::okSetsTheLanguageBeforeTheCountry()
{
    MessageModel model;
    prepare(model, QLocale::German, QLocale::Germany);
    QList<QLocale::Territory> countrySeen;
    connect(&model, &MessageModel::languageChanged, this,
            [&] { countrySeen << model.country(); });
    TranslationSettingsDialog dialog;
    dialog.setMessageModel(&model);
    dialog.show();
    select(languages(&dialog), QLocale::French);
    select(countries(&dialog), QLocale::France);
    press(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(countrySeen, QList<QLocale::Territory>{QLocale::Germany});
    QCOMPARE(model.country(), QLocale::France);
}

// Both boxes are changed before Cancel, so values, modified flag and signal count would each
// reveal a choice written to the model too early.
void tst_TranslationSettingsDialog::cancelChangesNothing()
{
    MessageModel model;
    prepare(model, QLocale::German, QLocale::Germany);
    QSignalSpy languageChanged(&model, &MessageModel::languageChanged);
    TranslationSettingsDialog dialog;
    dialog.setMessageModel(&model);
    dialog.show();
    select(languages(&dialog), QLocale::French);
    select(countries(&dialog), QLocale::France);
    press(&dialog, QDialogButtonBox::Cancel);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(model.language(), QLocale::German);
    QCOMPARE(model.country(), QLocale::Germany);
    QVERIFY(!model.contextList().isModified());
    QCOMPARE(languageChanged.size(), 0);
}

void tst_TranslationSettingsDialog::windowMakesTheDialogOnceAndRunsItOnItsModel()
{
    QSettings().clear();
    ScriptedReporter reporter;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("harbour_de.trs"));
    QVERIFY(writeTestFile(path, "// **** Menu\nStart\nLos\n"));
    TrWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadTranslationFile(path);
    auto *model = windowModel(&window);
    // The text written above names no language; the "_de" in the file name is the only hint at
    // German, and no country is given.
    QCOMPARE(model->language(), QLocale::German);
    QAction *settings = windowAction(&window, "actionTranslationFileSettings");
    QVERIFY(settings->isEnabled());

    // Runs modally: the choice is made from inside the dialog's own event loop.
    QStringList shown;
    const auto choose = [&](QLocale::Territory country, QDialogButtonBox::StandardButton button) {
        // Queued before trigger(), which returns only once the modal dialog has closed. The timer
        // fires inside the dialog's event loop and ends it; set up after trigger(), it would never
        // get to run.
        QTimer::singleShot(0, this, [&, country, button] {
            auto *dialog = qobject_cast<TranslationSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Recorded before the new choice, so it holds what the dialog showed on opening.
            shown << languages(dialog)->currentText() + QLatin1Char('/')
                         + countries(dialog)->currentText();
            select(countries(dialog), country);
            press(dialog, button);
        });
        settings->trigger();
    };
    // Three runs: the first is cancelled, so the second opens with "Any Country" again; the second
    // is accepted, so the third opens with Austria.
    choose(QLocale::Austria, QDialogButtonBox::Cancel);
    QCOMPARE(model->country(), QLocale::AnyTerritory);
    choose(QLocale::Austria, QDialogButtonBox::Ok);
    QCOMPARE(model->country(), QLocale::Austria);
    // The asterisk at the end of the title shows that the accepted change reached the window as an
    // unsaved one.
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
    choose(QLocale::Austria, QDialogButtonBox::Cancel);
    QCOMPARE(shown, (QStringList{"German/Any Country", "German/Any Country", "German/Austria"}));
    // Three runs leave one dialog among the window's children, so it is reused and not made anew
    // each time.
    QCOMPARE(window.findChildren<TranslationSettingsDialog *>().size(), 1);
    QVERIFY(reporter.unexpected().isEmpty());
}

int main(int argc, char **argv)
{
    return runWindowTest<tst_TranslationSettingsDialog>(argc, argv);
}

#include "tst_translationsettingsdialog.moc"
