#include "data/longtext.h"

#include <QtTest/QtTest>

class tst_LongText : public QObject
{
    Q_OBJECT

private slots:
    void itemViewsShowOneShortLine_data();
    void itemViewsShowOneShortLine();
};

void tst_LongText::itemViewsShowOneShortLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString word(ItemTextLimit, QLatin1Char('w'));
    QTest::newRow("short") << QStringLiteral(" a \n b ") << QStringLiteral("a b");
    QTest::newRow("at the bound") << word << word;
    QTest::newRow("beyond the bound") << word + QStringLiteral("more") << word + QChar(0x2026);
    QTest::newRow("blanks folded before the cut")
        << QStringLiteral("a  ").repeated(ItemTextLimit) << QStringLiteral("a ").repeated(ItemTextLimit / 3 + 1).trimmed()
               + QChar(0x2026);
    // A pair cut in two would show a broken character.
    const QString pair = QStringLiteral("\U0001F600");
    const QString cutInPair = QString(ItemTextLimit - 1, QLatin1Char('w')) + pair;
    QTest::newRow("surrogate pair at the bound") << cutInPair
                                                 << QString(ItemTextLimit - 1, QLatin1Char('w')) + QChar(0x2026);
}

void tst_LongText::itemViewsShowOneShortLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(itemText(text), shown);
}

QTEST_APPLESS_MAIN(tst_LongText)
#include "tst_longtext.moc"
