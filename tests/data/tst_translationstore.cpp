#include "data/translationstore.h"

#include <QtTest/QtTest>

class tst_TranslationStore : public QObject
{
    Q_OBJECT

private slots:
    void elfHash_data();
    void elfHash();
    void reinsertKeepsFirstPosition();
};

void tst_TranslationStore::elfHash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("hash");
    QTest::newRow("empty is 1") << QByteArray("") << 1u;
    QTest::newRow("one byte") << QByteArray("A") << 0x41u;
    QTest::newRow("two bytes") << QByteArray("AB") << 0x452u;
    QTest::newRow("high bits folded") << QByteArray("abcdefghi") << 0x9abaa69u;
}

void tst_TranslationStore::elfHash()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, hash);
    QCOMPARE(::elfHash(bytes.constData()), hash);
}

void tst_TranslationStore::reinsertKeepsFirstPosition()
{
    TranslationStore store;
    store.insert(TranslationEntry("C", "A", "", QString(), 0, {"a1"}));
    store.insert(TranslationEntry("C", "B", "", QString(), 0, {"b"}));
    store.insert(TranslationEntry("C", "A", "", QString(), 0, {"a2"}));
    const QList<TranslationEntry> messages = store.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).translations, QStringList{"a2"});
    QCOMPARE(messages.at(1).sourceText, QByteArray("B"));
}

QTEST_APPLESS_MAIN(tst_TranslationStore)
#include "tst_translationstore.moc"
