/*
 * Checks the find dialog by sending its widgets simulated keys and clicks and reading their state
 * back. Each test builds a fresh dialog on the stack and wraps it in a FindForm, so the tests
 * share no state. Two tests are table-driven: the _data() function lists inputs and expected
 * values, and Qt Test runs the function of the same name once per row, where QFETCH reads the
 * columns. What the dialog passes on to its user is observed through its findNext signal.
 */
#include "mainwindow/fixtures.h"
#include "mainwindow/windowtest.h"

#include "mainwindow/dialogs/finddialog.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// The dialog's widgets by their form names.
struct FindForm
{
    // Looks the widgets up once, when the form is built. The pointers are borrowed from the
    // dialog, so the form is declared after it and must not be used once the dialog is gone.
    explicit FindForm(QWidget *dialog)
        : led(child<QLineEdit>(dialog, "led"))
        , findNxt(child<QPushButton>(dialog, "findNxt"))
        , cancel(child<QPushButton>(dialog, "cancel"))
        , comments(child<QCheckBox>(dialog, "comments"))
        , sourceText(child<QCheckBox>(dialog, "sourceText"))
        , translations(child<QCheckBox>(dialog, "translations"))
        , matchCase(child<QCheckBox>(dialog, "matchCase"))
        , findWhat(child<QLabel>(dialog, "findWhat"))
    {
    }

    QLineEdit *led;
    QPushButton *findNxt;
    QPushButton *cancel;
    QCheckBox *comments;
    QCheckBox *sourceText;
    QCheckBox *translations;
    QCheckBox *matchCase;
    QLabel *findWhat;
};

} // namespace

class tst_FindDialog : public QObject
{
    Q_OBJECT

private slots:
    void startsAsItsForm();
    void findNextNeedsATextAndAField_data();
    void findNextNeedsATextAndAField();
    void requestCarriesTheFieldsChecked_data();
    void requestCarriesTheFieldsChecked();
    void cancelHides();
};

void tst_FindDialog::startsAsItsForm()
{
    FindDialog dialog;
    const FindForm form(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("FindDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vernalix"));
    QCOMPARE(dialog.size(), QSize(414, 139));
    QVERIFY(form.comments->isChecked());
    QVERIFY(form.sourceText->isChecked());
    QVERIFY(form.translations->isChecked());
    QVERIFY(!form.matchCase->isChecked());
    QVERIFY(form.findNxt->isDefault());
    QCOMPARE(form.findWhat->buddy(), form.led);
    // The tab order of the form.
    QList<QWidget *> order;
    // The focus chain is a ring that also holds widgets Tab does not stop at, which the policy
    // test skips. With fewer than seven tab stops the walk would come round to led again and the
    // comparison would fail.
    for (QWidget *widget = form.led; order.size() < 7; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget;
    }
    QCOMPARE(order, (QList<QWidget *>{form.led, form.findNxt, form.cancel, form.comments,
                                      form.sourceText, form.translations, form.matchCase}));
}

void tst_FindDialog::findNextNeedsATextAndAField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("source");
    QTest::addColumn<bool>("translations");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("text, every field") << "a" << true << true << true << true;
    QTest::newRow("no text") << "" << true << true << true << false;
    QTest::newRow("text, no field") << "a" << false << false << false << false;
    QTest::newRow("no text, no field") << "" << false << false << false << false;
    QTest::newRow("text, source texts") << "a" << true << false << false << true;
    QTest::newRow("text, translations") << "a" << false << true << false << true;
    QTest::newRow("text, comments") << "a" << false << false << true << true;
}

void tst_FindDialog::findNextNeedsATextAndAField()
{
    QFETCH(QString, text);
    QFETCH(bool, source);
    QFETCH(bool, translations);
    QFETCH(bool, comments);
    QFETCH(bool, enabled);

    FindDialog dialog;
    dialog.show();
    const FindForm form(&dialog);
    // A new dialog has its three field boxes checked but no text, and that alone keeps the button
    // disabled.
    QVERIFY(!form.findNxt->isEnabled());
    QTest::keyClicks(form.led, text);
    // The boxes still have their checked defaults here, so the text alone decides.
    QCOMPARE(form.findNxt->isEnabled(), !text.isEmpty());
    // The boxes changed after the text, then the text typed on.
    for (const auto &[box, checked] : {std::pair{form.sourceText, source},
                                       {form.translations, translations}, {form.comments, comments}}) {
        // A click toggles, so a box is clicked only where it differs from the row. For "text,
        // source texts" that means translations and comments are clicked off and sourceText is
        // left alone.
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), checked);
    }
    QCOMPARE(form.findNxt->isEnabled(), enabled);
    // The extra letter guarantees a text, so the boxes alone decide; Backspace then restores the
    // text of the row. The "no text" row thus goes from disabled to enabled and back.
    QTest::keyClicks(form.led, QStringLiteral("b"));
    QCOMPARE(form.findNxt->isEnabled(), source || translations || comments);
    QTest::keyClick(form.led, Qt::Key_Backspace);
    QCOMPARE(form.findNxt->isEnabled(), enabled);
}

void tst_FindDialog::requestCarriesTheFieldsChecked_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<bool>("translations");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("where");

    // The fields add up as bits: source texts 1, translations 2, comments 4, so all three give 7.
    // matchCase is not part of the sum and travels as an argument of its own.
    QTest::newRow("all") << true << true << true << false << 7;
    QTest::newRow("source texts") << true << false << false << true << 1;
    QTest::newRow("translations") << false << true << false << false << 2;
    QTest::newRow("comments") << false << false << true << true << 4;
}

void tst_FindDialog::requestCarriesTheFieldsChecked()
{
    QFETCH(bool, source);
    QFETCH(bool, translations);
    QFETCH(bool, comments);
    QFETCH(bool, matchCase);
    QFETCH(int, where);

    FindDialog dialog;
    const FindForm form(&dialog);
    form.sourceText->setChecked(source);
    form.translations->setChecked(translations);
    form.comments->setChecked(comments);
    form.matchCase->setChecked(matchCase);
    // The blanks around the word belong to the search text and must arrive untrimmed. Without a
    // text the button would be disabled and the click below would emit nothing.
    QTest::keyClicks(form.led, QStringLiteral(" TeX "));
    // A spy records only what is emitted after its construction, so it has to exist before the
    // click.
    QSignalSpy spy(&dialog, &FindDialog::findNext);
    QTest::mouseClick(form.findNxt, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst(), (QVariantList{QStringLiteral(" TeX "), where, matchCase}));
}

void tst_FindDialog::cancelHides()
{
    FindDialog dialog;
    const FindForm form(&dialog);
    dialog.show();
    QTest::mouseClick(form.cancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

// Supplies main(). The moc include below is needed because the Q_OBJECT class is defined in a
// source file rather than in a header.
QTEST_MAIN(tst_FindDialog)
#include "tst_finddialog.moc"
