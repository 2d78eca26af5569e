/*
 * Checks that FormHolder embeds the form it loads, takes its size hint from that form, and keeps
 * the last good form when a later load fails. Each test writes forms into a shared temporary
 * folder, loads them, and inspects the holder's children, title and size hint. Input that could
 * exhaust the stack or block a read goes to a child process instead: main answers "-load-form" by
 * loading one file and printing the outcome, which the test compares with the expected line.
 */
#include "common/childprocess.h"
#include "common/formfixtures.h"
#include "data/xmlnesting.h"
#include "preview/formholder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstdio>

#include <sys/stat.h>

namespace {

// A form of widgets nested levels deep, the root element counted: the ui element and
// its class on line 1, then one start tag of 24 characters on each further line.
QByteArray nestedForm(int levels)
{
    const int widgets = levels - 1;
    return "<ui version=\"4.0\"><class>Deep</class>\n"
        + QByteArray("<widget class=\"QWidget\">\n").repeated(widgets)
        + QByteArray("</widget>").repeated(widgets) + "</ui>\n";
}

} // namespace

class TestFormHolder : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheFormEmbedded();
    void sizeComesFromTheFormOrItsHint_data();
    void sizeComesFromTheFormOrItsHint();
    void failedLoadKeepsThePreviousForm_data();
    void failedLoadKeepsThePreviousForm();
    void hostileFormsAreRefusedUnharmed_data();
    void hostileFormsAreRefusedUnharmed();

private:
    // Shared by all tests and rows, so a file stays there until it is overwritten or removed.
    QTemporaryDir dir;
};

void TestFormHolder::buildsTheFormEmbedded()
{
    const QString path = dir.filePath(QStringLiteral("hello.ui"));
    QVERIFY(writeForm(path, QStringLiteral("Hello"), QStringLiteral("Greeting"),
                      {QStringLiteral("Hi")}));
    FormHolder holder;
    // The holder is deleted when closed, so an instance on the stack, as here, must not be closed.
    QVERIFY(holder.testAttribute(Qt::WA_DeleteOnClose));
    // Before the first load there is no form to ask, and the hint is the invalid size.
    QCOMPARE(holder.sizeHint(), QSize(-1, -1));
    QVERIFY(holder.loadFormFile(path));
    QCOMPARE(holder.formFilePath(), path);
    QCOMPARE(holder.windowTitle(), QStringLiteral("Greeting [Preview Form]"));
    auto *label = holder.findChild<QLabel *>(QStringLiteral("label0"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Hi"));
    // The label's parent is taken as the form's top widget; it must sit directly in the holder and
    // not be a window of its own.
    QWidget *form = label->parentWidget();
    QCOMPARE(form->parentWidget(), &holder);
    QVERIFY(!form->isWindow());

    // A reload builds a new form from the file as it is now and drops the old one.
    QPointer<QWidget> old = form;
    QVERIFY(writeForm(path, QStringLiteral("Hello"), QStringLiteral("Welcome"),
                      {QStringLiteral("Hey")}));
    QVERIFY(holder.reload());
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
    // With a layout the hint is the stored 320 by 200; without one, the form's own invalid hint is
    // passed on, so validity follows withLayout.
    QCOMPARE(holder.sizeHint().isValid(), withLayout);
}

void TestFormHolder::failedLoadKeepsThePreviousForm_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << QByteArray() << "The file does not exist.";
    // The ui start tag has 18 characters and "<broken" has 7, so column 25 is where the input
    // ends.
    QTest::newRow("not a form")
        << QByteArray("<ui version=\"4.0\"><broken")
        << "Parse error at line 1, column 25 (Premature end of document.).";
    QTest::newRow("not well-formed, the line told")
        << QByteArray("<ui version=\"4.0\">\n<class>X</class>\n<widget></class>\n</ui>\n")
        << "Parse error at line 3, column 16 (Opening and ending tag mismatch.).";
    // This XML is well-formed and fails only over the class, so the reason carries no line or
    // column.
    QTest::newRow("unknown widget class")
        << QByteArray("<ui version=\"4.0\"><class>X</class><widget class=\"NoSuchWidget\" "
                      "name=\"X\"/></ui>")
        << "Invalid UI file";
}

void TestFormHolder::failedLoadKeepsThePreviousForm()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString good = dir.filePath(QStringLiteral("good.ui"));
    const QString bad = dir.filePath(QStringLiteral("bad.ui"));
    // An earlier row may have left this file behind, and the row for a missing file needs it gone.
    QFile::remove(bad);
    QVERIFY(writeForm(good, QStringLiteral("Good"), QStringLiteral("Good"), {QStringLiteral("Kept")}));
    if (!content.isEmpty())
        QVERIFY(writeTestFile(bad, content));

    FormHolder holder;
    QVERIFY(holder.loadFormFile(good));
    const QSize size = holder.sizeHint();
    QString error;
    QVERIFY(!holder.loadFormFile(bad, &error));
    QCOMPARE(error, reason);
    // A failed load still takes over the path, while label, title and size remain those of the
    // good form. That is why the reload below tries the bad file again and fails too.
    QCOMPARE(holder.formFilePath(), bad);
    QCOMPARE(holder.findChild<QLabel *>()->text(), QStringLiteral("Kept"));
    QCOMPARE(holder.windowTitle(), QStringLiteral("Good [Preview Form]"));
    QCOMPARE(holder.sizeHint(), size);
    QVERIFY(!holder.reload());
}

void TestFormHolder::hostileFormsAreRefusedUnharmed_data()
{
    QTest::addColumn<QByteArray>("content"); // null: a FIFO that nobody writes to
    QTest::addColumn<QByteArray>("output");

    const QByteArray tooDeep = "refused: Parse error at line " + QByteArray::number(MaxXmlNesting + 1)
        + ", column 24 (" + XmlNesting::errorText().toLatin1() + ").\n";
    QTest::newRow("at the bound") << nestedForm(MaxXmlNesting) << QByteArray("loaded\n");
    QTest::newRow("one level deeper") << nestedForm(MaxXmlNesting + 1) << tooDeep;
    // Parsing stops at the first level over the bound, so the message is the same as for one level
    // too many.
    QTest::newRow("40,000 levels") << nestedForm(40000) << tooDeep;
    QTest::newRow("a FIFO")
        << QByteArray() << QByteArray("refused: It is not a regular file but a pipe, a device or a socket.\n");
}

// In a child with a normal stack, so that a crash or a blocked read ends the child alone.
void TestFormHolder::hostileFormsAreRefusedUnharmed()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, output);
    const QString name = dir.filePath(QStringLiteral("hostile.ui"));
    // mkfifo fails if the name is already taken, so the file of the row before has to go first.
    QFile::remove(name);
    if (content.isNull())
        QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else
        QVERIFY(writeTestFile(name, content));

    const ChildRun child = runTestChild({QStringLiteral("-load-form"), name});
    QVERIFY2(child.finished, child.output.constData());
    // The child returns 0 for a refused form as well, so any other code means that it did not get
    // through the load normally.
    QCOMPARE(child.exitCode, 0);
    // Qt may warn about the environment first.
    QVERIFY2(child.output.endsWith(output), child.output.constData());
}

// Runs in the child process. The outcome is told by the printed line alone, whose text and line
// break must match the expected output in the table.
static int loadFormChild(const char *fileName)
{
    FormHolder holder;
    QString error;
    if (holder.loadFormFile(QString::fromLocal8Bit(fileName), &error))
        std::printf("loaded\n");
    else
        std::printf("refused: %s\n", qPrintable(error));
    return 0;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // This has to be handled before QTest::qExec, which would reject the unknown option. The
    // QApplication already exists at this point because the child builds widgets too.
    if (argc == 3 && qstrcmp(argv[1], "-load-form") == 0)
        return loadFormChild(argv[2]);
    TestFormHolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formholder.moc"
