/*
 * Loads small .ui files through FormHolder and checks the embedded form, window title, size hint
 * and recorded path that come of it. Each test builds its own holder, while the temporary folder
 * is shared, so a test writes the files it needs before it loads them. Two of the tests run once
 * for each row of a data function. A load can succeed, replace an earlier form or fail, and after
 * a failure the earlier form has to be left as it was.
 */
#include "common/formfixtures.h"
#include "preview/formholder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

class TestFormHolder : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheFormEmbedded();
    void sizeComesFromTheFormOrItsHint_data();
    void sizeComesFromTheFormOrItsHint();
    void failedLoadKeepsThePreviousForm_data();
    void failedLoadKeepsThePreviousForm();

private:
    // One folder for the whole run. Fixed file names are reused from row to row, so a file stays
    // until it is overwritten or removed.
    QTemporaryDir dir;
};

void TestFormHolder::buildsTheFormEmbedded()
{
    const QString path = dir.filePath(QStringLiteral("hello.ui"));
    QVERIFY(writeForm(path, QStringLiteral("Hello"), QStringLiteral("Greeting"),
                      {QStringLiteral("Hi")}));
    FormHolder holder;
    QVERIFY(holder.testAttribute(Qt::WA_DeleteOnClose));
    // With no form loaded there is nothing to ask for a size, so the hint is the invalid one.
    QCOMPARE(holder.sizeHint(), QSize(-1, -1));
    QVERIFY(holder.loadFormFile(path));
    QCOMPARE(holder.formFilePath(), path);
    QCOMPARE(holder.windowTitle(), QStringLiteral("Greeting [Preview Form]"));
    auto *label = holder.findChild<QLabel *>(QStringLiteral("label0"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Hi"));
    // The label sits directly in the form, so its parent is the form's top widget. That widget
    // must be a child of the holder and not a window, or it would open beside the holder.
    QWidget *form = label->parentWidget();
    QCOMPARE(form->parentWidget(), &holder);
    QVERIFY(!form->isWindow());

    // A reload builds a new form from the file as it is now and drops the old one.
    QPointer<QWidget> old = form;
    QVERIFY(writeForm(path, QStringLiteral("Hello"), QStringLiteral("Welcome"),
                      {QStringLiteral("Hey")}));
    QVERIFY(holder.reload());
    // Checked without running the event loop: the old form has to be gone when reload() returns,
    // or the next line would count two labels.
    QVERIFY(!old);
    QCOMPARE(holder.findChildren<QLabel *>().size(), 1);
    QCOMPARE(holder.findChild<QLabel *>()->text(), QStringLiteral("Hey"));
    QCOMPARE(holder.windowTitle(), QStringLiteral("Welcome [Preview Form]"));
}

void TestFormHolder::sizeComesFromTheFormOrItsHint_data()
{
    QTest::addColumn<bool>("withLayout");
    QTest::newRow("with layout: stored size") << true;
    QTest::newRow("without layout: size hint") << false;
}

void TestFormHolder::sizeComesFromTheFormOrItsHint()
{
    QFETCH(bool, withLayout);
    const QString path = dir.filePath(QStringLiteral("size.ui"));
    QVERIFY(writeForm(path, QStringLiteral("Sized"), QStringLiteral("Sized"),
                      {QStringLiteral("A rather long text for a label")}, withLayout));
    FormHolder holder;
    QVERIFY(holder.loadFormFile(path));
    QWidget *form = holder.findChild<QLabel *>()->parentWidget();
    // A form without layout has no size hint of its own, and says so.
    QCOMPARE(holder.sizeHint(), withLayout ? QSize(320, 200) : form->sizeHint());
    // A plain QWidget without a layout hints -1 x -1, which is invalid, so validity tells the rows
    // apart: true for 320 x 200, false for the other.
    QCOMPARE(holder.sizeHint().isValid(), withLayout);
}

void TestFormHolder::failedLoadKeepsThePreviousForm_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a form") << QByteArray("<ui version=\"4.0\"><broken");
    QTest::newRow("unknown widget class")
        << QByteArray("<ui version=\"4.0\"><class>X</class><widget class=\"NoSuchWidget\" "
                      "name=\"X\"/></ui>");
}

void TestFormHolder::failedLoadKeepsThePreviousForm()
{
    QFETCH(QByteArray, content);
    const QString good = dir.filePath(QStringLiteral("good.ui"));
    const QString bad = dir.filePath(QStringLiteral("bad.ui"));
    // Rows share the folder, so a bad.ui left by another row would otherwise be found by the row
    // that needs it missing.
    QFile::remove(bad);
    QVERIFY(writeForm(good, QStringLiteral("Good"), QStringLiteral("Good"), {QStringLiteral("Kept")}));
    if (!content.isEmpty())
        QVERIFY(writeTestFile(bad, content));

    FormHolder holder;
    QVERIFY(holder.loadFormFile(good));
    const QSize size = holder.sizeHint();
    QVERIFY(!holder.loadFormFile(bad));
    // The path moves on to the failed file although the old form stays. That is why the reload()
    // at the end fails too: it tries bad.ui again, not good.ui.
    QCOMPARE(holder.formFilePath(), bad);
    QCOMPARE(holder.findChild<QLabel *>()->text(), QStringLiteral("Kept"));
    QCOMPARE(holder.windowTitle(), QStringLiteral("Good [Preview Form]"));
    QCOMPARE(holder.sizeHint(), size);
    QVERIFY(!holder.reload());
}

QTEST_MAIN(TestFormHolder)
#include "tst_formholder.moc"
