/*
 * Checks that formFilesNamedBy() lists the .ui files named by the messages of a model, without
 * repeats and in display order. Each row is turned into a TranslationStore, loaded into a
 * MessageModel and compared with the expected list, order included.
 */
#include "mainwindow/units/formfiles.h"

#include "data/messagemodel.h"
#include "data/translationstore.h"

#include <QtTest/QTest>

class TestFormFiles : public QObject
{
    Q_OBJECT

private slots:
    void namesEachFormOnceInDisplayOrder_data();
    void namesEachFormOnceInDisplayOrder();
};

void TestFormFiles::namesEachFormOnceInDisplayOrder_data()
{
    QTest::addColumn<QStringList>("names"); // "context:file", one message each
    QTest::addColumn<QStringList>("forms");

    QTest::newRow("read from a .trs file: no names") << QStringList{"A:", "A:", "B:"} << QStringList();
    QTest::newRow("each form once")
        << QStringList{"A:main.ui", "A:other.ui", "B:main.ui"} << QStringList{"main.ui", "other.ui"};
    // The suffix must be ".ui" in small letters, so upper.UI, ui and f.uix drop out. dir/f.ui and
    // dir/F.ui count as two forms.
    QTest::newRow("suffix and names compared by case")
        << QStringList{"A:upper.UI", "A:dir/f.ui", "A:dir/F.ui", "A:ui", "A:f.uix"}
        << QStringList{"dir/f.ui", "dir/F.ui"};
    // B is met first, so both its forms come before a.ui, although A's message was inserted
    // between them.
    QTest::newRow("display order, context by context")
        << QStringList{"B:b.ui", "A:a.ui", "B:c.ui"} << QStringList{"b.ui", "c.ui", "a.ui"};
    QTest::newRow("source files are not forms")
        << QStringList{"A:main.cpp", "A:form.ui.bak", "A:.ui"} << QStringList{".ui"};
}

void TestFormFiles::namesEachFormOnceInDisplayOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, forms);
    TranslationStore store;
    for (int i = 0; i < names.size(); ++i) {
        // "A:" splits into "A" and an empty file name.
        const QStringList parts = names.at(i).split(QLatin1Char(':'));
        const QByteArray context = parts.at(0).toLatin1();
        // The number keeps the source texts apart, so two messages of one context are not the same
        // entry.
        const QByteArray source = "Text " + QByteArray::number(i);
        store.insert(TranslationEntry(context.constData(), source.constData(), "", parts.at(1), i,
                                      {QString()}));
    }
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game.trs")));
    QCOMPARE(formFilesNamedBy(model), forms);
}

QTEST_GUILESS_MAIN(TestFormFiles)
#include "tst_formfiles.moc"
