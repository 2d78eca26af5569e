/*
 * Checks when TranslateDialog enables its three buttons and what its translateAndFindNext signal
 * carries. Each test builds its own dialog and never shows it: QTest delivers key and mouse events
 * straight to the child widgets, which are found by object name. The signal is compared as a whole
 * argument list, so the order of its arguments is fixed here too.
 */
#include "mainwindow/fixtures.h"
#include "mainwindow/windowtest.h"

#include "mainwindow/dialogs/translatedialog.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class tst_TranslateDialog : public QObject
{
    Q_OBJECT

private slots:
    void buttonsNeedASourceText();
    void requests_data();
    void requests();
    void setFindTextFillsTheField();
};

void tst_TranslateDialog::buttonsNeedASourceText()
{
    TranslateDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("TranslateDialog"));
    QCOMPARE(dialog.size(), QSize(407, 145));
    auto *field = child<QLineEdit>(&dialog, "ledFindWhat");
    const QList<QPushButton *> buttons = {child<QPushButton>(&dialog, "findNxt"),
                                          child<QPushButton>(&dialog, "translate"),
                                          child<QPushButton>(&dialog, "translateAll")};
    for (QPushButton *button : buttons)
        QVERIFY(!button->isEnabled());
    QTest::keyClicks(field, QStringLiteral("x"));
    for (QPushButton *button : buttons)
        QVERIFY(button->isEnabled());
    // Emptying the field must disable the buttons again, so they follow the text both ways.
    field->clear();
    for (QPushButton *button : buttons)
        QVERIFY(!button->isEnabled());
}

void tst_TranslateDialog::requests_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("markFinished");
    QTest::addColumn<QString>("translateTo");
    QTest::addColumn<int>("mode");

    // The mode column is the number sent for the clicked button. Mark finished is true for "find
    // next" too, as the flag goes out with that request as well.
    QTest::newRow("find next") << "findNxt" << false << true << "Auf " << 0;
    QTest::newRow("translate") << "translate" << true << false << " zu" << 1;
    QTest::newRow("translate all, empty translation") << "translateAll" << true << true << "" << 2;
}

void tst_TranslateDialog::requests()
{
    QFETCH(QString, button);
    QFETCH(bool, matchCase);
    QFETCH(bool, markFinished);
    QFETCH(QString, translateTo);
    QFETCH(int, mode);

    TranslateDialog dialog;
    // Blanks at both ends must survive: " Open " is expected untrimmed, as are "Auf " and " zu".
    QTest::keyClicks(child<QLineEdit>(&dialog, "ledFindWhat"), QStringLiteral(" Open "));
    QTest::keyClicks(child<QLineEdit>(&dialog, "ledTranslateTo"), translateTo);
    child<QCheckBox>(&dialog, "ckMatchCase")->setChecked(matchCase);
    child<QCheckBox>(&dialog, "ckMarkFinished")->setChecked(markFinished);
    QSignalSpy spy(&dialog, &TranslateDialog::translateAndFindNext);
    QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    // For the row "translate" this is " Open ", " zu", 1, 1, false: match case travels as a
    // number, mark finished as a bool.
    QCOMPARE(spy.takeFirst(), (QVariantList{QStringLiteral(" Open "), translateTo,
                                            matchCase ? 1 : 0, mode, markFinished}));
}

void tst_TranslateDialog::setFindTextFillsTheField()
{
    TranslateDialog dialog;
    dialog.setFindText(QStringLiteral("Quit"));
    QCOMPARE(child<QLineEdit>(&dialog, "ledFindWhat")->text(), QStringLiteral("Quit"));
    // Text set by a call must enable the buttons just as typed text does.
    QVERIFY(child<QPushButton>(&dialog, "translateAll")->isEnabled());
}

QTEST_MAIN(tst_TranslateDialog)
#include "tst_translatedialog.moc"
