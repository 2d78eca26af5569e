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
    void findNextNeedsAText();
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
    for (QWidget *widget = form.led; order.size() < 7; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget;
    }
    QCOMPARE(order, (QList<QWidget *>{form.led, form.findNxt, form.cancel, form.comments,
                                      form.sourceText, form.translations, form.matchCase}));
}

void tst_FindDialog::findNextNeedsAText()
{
    FindDialog dialog;
    const FindForm form(&dialog);
    QVERIFY(!form.findNxt->isEnabled());
    QTest::keyClicks(form.led, QStringLiteral("a"));
    QVERIFY(form.findNxt->isEnabled());
    QTest::keyClick(form.led, Qt::Key_Backspace);
    QVERIFY(!form.findNxt->isEnabled());
}

void tst_FindDialog::requestCarriesTheFieldsChecked_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<bool>("translations");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("where");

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
    const FindForm form(&dialog);
    form.sourceText->setChecked(source);
    form.translations->setChecked(translations);
    form.comments->setChecked(comments);
    form.matchCase->setChecked(matchCase);
    QTest::keyClicks(form.led, QStringLiteral(" TeX "));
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

QTEST_MAIN(tst_FindDialog)
#include "tst_finddialog.moc"
