/*
 * Operates the find dialog through its own widgets, with simulated keys and clicks, and checks its
 * starting state, when its find button is enabled, what its findNext signal carries and that
 * cancel hides it. Each test builds a new dialog, so no text or check mark passes from one to the
 * next.
 */
#include "mainwindow/finddialog.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

class tst_FindDialog : public QObject
{
    Q_OBJECT

private slots:
    void startsAsItsForm();
    void findNextNeedsAText();
    void requestCarriesTheFieldsChecked_data();
    void requestCarriesTheFieldsChecked();
    void cancelHides();
};

void tst_FindDialog::startsAsItsForm()
{
    FindDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("FindDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vernalix"));
    QCOMPARE(dialog.size(), QSize(414, 139));
    QVERIFY(dialog.comments->isChecked());
    QVERIFY(dialog.sourceText->isChecked());
    QVERIFY(dialog.translations->isChecked());
    QVERIFY(!dialog.matchCase->isChecked());
    QVERIFY(dialog.findNxt->isDefault());
    QCOMPARE(dialog.findWhat->buddy(), dialog.led);
    // The tab order of the form.
    QList<QWidget *> order;
    // Follows the focus chain from the text field and keeps the widgets that the Tab key reaches,
    // so labels are passed over. The chain is a ring: with fewer than seven such widgets the field
    // would come round again and the comparison would fail.
    for (QWidget *widget = dialog.led; order.size() < 7; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget;
    }
    QCOMPARE(order, (QList<QWidget *>{dialog.led, dialog.findNxt, dialog.cancel, dialog.comments,
                                      dialog.sourceText, dialog.translations, dialog.matchCase}));
}

void tst_FindDialog::findNextNeedsAText()
{
    FindDialog dialog;
    // Typing one letter and deleting it shows that the button follows the text both ways.
    QVERIFY(!dialog.findNxt->isEnabled());
    QTest::keyClicks(dialog.led, QStringLiteral("a"));
    QVERIFY(dialog.findNxt->isEnabled());
    QTest::keyClick(dialog.led, Qt::Key_Backspace);
    QVERIFY(!dialog.findNxt->isEnabled());
}

void tst_FindDialog::requestCarriesTheFieldsChecked_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<bool>("translations");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("where");

    // The fields add up as bits: 1 for source texts, 2 for translations, 4 for comments, so all
    // three give 7. Matching case is not part of the sum and travels as an argument of its own.
    QTest::newRow("all") << true << true << true << false << 7;
    QTest::newRow("source texts") << true << false << false << true << 1;
    QTest::newRow("translations") << false << true << false << false << 2;
    QTest::newRow("comments") << false << false << true << true << 4;
    QTest::newRow("none") << false << false << false << false << 0;
}

void tst_FindDialog::requestCarriesTheFieldsChecked()
{
    QFETCH(bool, source);
    QFETCH(bool, translations);
    QFETCH(bool, comments);
    QFETCH(bool, matchCase);
    QFETCH(int, where);

    FindDialog dialog;
    // All four boxes are set, also to false, because three of them start out checked.
    dialog.sourceText->setChecked(source);
    dialog.translations->setChecked(translations);
    dialog.comments->setChecked(comments);
    dialog.matchCase->setChecked(matchCase);
    // The text must come before the click, as the button is disabled while the field is empty. Its
    // blanks must arrive untrimmed.
    QTest::keyClicks(dialog.led, QStringLiteral(" TeX "));
    QSignalSpy spy(&dialog, &FindDialog::findNext);
    QTest::mouseClick(dialog.findNxt, Qt::LeftButton);
    // The signal is expected even with no field checked, where it carries 0.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst(), (QVariantList{QStringLiteral(" TeX "), where, matchCase}));
}

void tst_FindDialog::cancelHides()
{
    FindDialog dialog;
    // Without this the dialog would be invisible from the start and the check would prove nothing.
    dialog.show();
    QTest::mouseClick(dialog.cancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_FindDialog)
#include "tst_finddialog.moc"
