/*
 * Drives MessageBoxReporter through real modal boxes and checks their look and the answers they
 * return. A reporter call blocks until its box closes, so the tests first queue answerBox() on a
 * timer, which then runs inside the box's own event loop. answerBox() copies the box's properties
 * into a SeenBox and closes it by key, window close or button click. The test compares that copy
 * once the call has returned.
 */
#include "mainwindow/messageboxreporter.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// What the box looked like, read while it was open.
struct SeenBox
{
    bool shown = false;
    bool forced = false; // the gesture did not close it; the test closed it instead
    int icon = -1;
    QString title;
    QString text;
    QList<int> buttons;
    // Stays -1 when the box has no default button.
    int defaultButton = -1;
};

// Waits for the modal box, reads it, then answers it with the gesture; a box the gesture
// leaves open is closed after a second so that the test fails instead of hanging.
void answerBox(SeenBox *seen, const QString &gesture)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // The timer can fire before the box is up, so this looks again after 10 ms until a visible one
    // is found.
    if (!box || !box->isVisible()) {
        QTimer::singleShot(10, [seen, gesture] { answerBox(seen, gesture); });
        return;
    }
    seen->shown = true;
    seen->icon = box->icon();
    seen->title = box->windowTitle();
    seen->text = box->text();
    for (QAbstractButton *button : box->buttons())
        seen->buttons << int(box->standardButton(button));
    // Button order differs between platforms, so the list is sorted here and in the expectation.
    std::sort(seen->buttons.begin(), seen->buttons.end());
    if (box->defaultButton())
        seen->defaultButton = int(box->standardButton(box->defaultButton()));

    // The box is read before this point because the gesture may close it. A gesture that is none
    // of the three words must be the number of a standard button in the box, for example "16384"
    // for Yes.
    if (gesture == QLatin1String("escape"))
        QTest::keyClick(box, Qt::Key_Escape);
    else if (gesture == QLatin1String("return"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (gesture == QLatin1String("close"))
        box->close();
    else
        box->button(QMessageBox::StandardButton(gesture.toInt()))->click();
    // With box as the context object the timer is dropped when the box is destroyed, so forced
    // stays false if the gesture worked.
    QTimer::singleShot(1000, box, [seen, box] {
        seen->forced = true;
        box->done(QMessageBox::Cancel);
    });
}

} // namespace

class tst_MessageBoxReporter : public QObject
{
    Q_OBJECT

private slots:
    void saveQuestion_data();
    void saveQuestion();
    void reportsHaveOneOkButton_data();
    void reportsHaveOneOkButton();
};

void tst_MessageBoxReporter::saveQuestion_data()
{
    QTest::addColumn<QString>("gesture"); // a key, "close", or the button to click
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << QString::number(QMessageBox::Yes) << int(Reporter::Yes);
    QTest::newRow("No") << QString::number(QMessageBox::No) << int(Reporter::No);
    QTest::newRow("Cancel") << QString::number(QMessageBox::Cancel) << int(Reporter::Cancel);
    QTest::newRow("Return takes the default") << "return" << int(Reporter::Yes);
    QTest::newRow("Escape cancels") << "escape" << int(Reporter::Cancel);
    QTest::newRow("closing the box cancels") << "close" << int(Reporter::Cancel);
}

void tst_MessageBoxReporter::saveQuestion()
{
    QFETCH(QString, gesture);
    QFETCH(int, answer);

    QWidget window;
    window.show();
    SeenBox seen;
    // Has to be queued before question(), which does not return until the box is answered.
    QTimer::singleShot(0, [&seen, gesture] { answerBox(&seen, gesture); });
    MessageBoxReporter reporter;
    const Reporter::Answer given =
        reporter.question(&window, QStringLiteral("Vernalix"), QStringLiteral("Do you want to save 'a.trs'?"));

    QVERIFY(seen.shown);
    // Without this check a row that expects Cancel could pass by accident, since the forced close
    // also ends the box with Cancel.
    QVERIFY(!seen.forced);
    QCOMPARE(int(given), answer);
    QCOMPARE(seen.icon, int(QMessageBox::Information));
    QCOMPARE(seen.title, QStringLiteral("Vernalix"));
    QCOMPARE(seen.text, QStringLiteral("Do you want to save 'a.trs'?"));
    QList<int> buttons{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, int(QMessageBox::Yes));
}

void tst_MessageBoxReporter::reportsHaveOneOkButton_data()
{
    QTest::addColumn<bool>("warning");
    QTest::newRow("warning") << true;
    QTest::newRow("information") << false;
}

void tst_MessageBoxReporter::reportsHaveOneOkButton()
{
    QFETCH(bool, warning);

    QWidget window;
    window.show();
    SeenBox seen;
    // Escape works here because Qt treats the single button of a message box as its escape button.
    QTimer::singleShot(0, [&seen] { answerBox(&seen, QStringLiteral("escape")); });
    MessageBoxReporter reporter;
    if (warning)
        reporter.warning(&window, QStringLiteral("Vernalix"), QStringLiteral("Cannot open 'a.trs'."));
    else
        reporter.information(&window, QStringLiteral("Vernalix"), QStringLiteral("File created."));

    QVERIFY(seen.shown);
    QVERIFY(!seen.forced);
    QCOMPARE(seen.icon, int(warning ? QMessageBox::Warning : QMessageBox::Information));
    QCOMPARE(seen.title, QStringLiteral("Vernalix"));
    QCOMPARE(seen.buttons, QList<int>{QMessageBox::Ok});
}

QTEST_MAIN(tst_MessageBoxReporter)
#include "tst_messageboxreporter.moc"
