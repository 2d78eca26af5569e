/*
 * Checks parseStartupArguments() against a table of command lines. Each row gives the arguments,
 * the resource folder expected and the file names expected in order, and commandLines() compares
 * both results.
 */
#include "mainwindow/startupoptions.h"

#include <QtTest/QTest>

class tst_StartupOptions : public QObject
{
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
};

void tst_StartupOptions::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments"); // without the program
    QTest::addColumn<QString>("resourceDir");
    QTest::addColumn<QStringList>("fileNames");

    // The folder expected whenever no option supplies one.
    const QString here = QStringLiteral("./");
    QTest::newRow("nothing") << QStringList() << here << QStringList();
    QTest::newRow("one file") << QStringList{"a.trs"} << here << QStringList{"a.trs"};
    QTest::newRow("duplicates dropped, first-seen order")
        << QStringList{"a.trs", "b.trs", "a.trs"} << here << QStringList{"a.trs", "b.trs"};
    // Names are compared as plain text, so a different case or a leading "./" makes another file.
    QTest::newRow("duplicates are exact")
        << QStringList{"a.trs", "A.trs", "./a.trs"} << here
        << QStringList{"a.trs", "A.trs", "./a.trs"};
    QTest::newRow("resource dir") << QStringList{"-resourcedir", "lang", "x.trs"}
                                  << "lang" << QStringList{"x.trs"};
    // Each option takes the argument after it, so neither dir1 nor dir2 may appear among the
    // files.
    QTest::newRow("resource dir last wins")
        << QStringList{"-resourcedir", "dir1", "-resourcedir", "dir2", "x.trs"} << "dir2"
        << QStringList{"x.trs"};
    QTest::newRow("resource dir as last argument ignored")
        << QStringList{"x.trs", "-resourcedir"} << here << QStringList{"x.trs"};
    QTest::newRow("other case is a file name")
        << QStringList{"-ResourceDir", "lang"} << here << QStringList{"-ResourceDir", "lang"};
    // The second argument is taken as the value without being read as an option again.
    QTest::newRow("resource dir named like the option")
        << QStringList{"-resourcedir", "-resourcedir"} << "-resourcedir" << QStringList();
    QTest::newRow("resource dir with blanks and umlauts")
        << QStringList{"-resourcedir", QString::fromUtf8("Übersetzungen mit Leerzeichen")}
        << QString::fromUtf8("Übersetzungen mit Leerzeichen") << QStringList();
}

void tst_StartupOptions::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, resourceDir);
    QFETCH(QStringList, fileNames);

    // The program name comes first, as on a real command line; no row expects it among the files,
    // so the parser has to skip it.
    const StartupOptions options = parseStartupArguments(QStringList{"vernalix"} + arguments);
    QCOMPARE(options.resourceDir, resourceDir);
    QCOMPARE(options.fileNames, fileNames);
}

QTEST_APPLESS_MAIN(tst_StartupOptions)
#include "tst_startupoptions.moc"
