/*
 * Checks the free functions that give the main window its captions, labels, file filters and start
 * folders. Most tests come in pairs: the function ending in _data fills a table, and Qt Test runs
 * its partner once per row, with QFETCH picking the values by column name. The results depend on
 * the arguments, apart from the folder tests, which also involve a temporary folder or the current
 * directory. No window is built, so a main without a GUI is enough.
 */
#include "mainwindow/units/filenames.h"
#include "mainwindow/units/windowtexts.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class tst_WindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void caption_data();
    void caption();
    void progress_data();
    void progress();
    void releaseName_data();
    void releaseName();
    void filtersArePartedForTheDialogs();
    void labelsNameTheLanguage_data();
    void labelsNameTheLanguage();
    void menuEntriesShowTheNameAsItIs_data();
    void menuEntriesShowTheNameAsItIs();
    void phraseBooksOpenFromAFolderThatExists_data();
    void phraseBooksOpenFromAFolderThatExists();
    void foldersOfFiles();
};

void tst_WindowTexts::caption_data()
{
    // A column's name and type must match the QFETCH that reads it; the compiler does not check
    // this, and a mismatch shows up only when the test runs.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("caption");
    const QString name = QStringLiteral("Vernalix (Vernalix by Norvantic)");
    QTest::newRow("no file") << QString() << false << name;
    // Without a file the modified flag has no effect: there is no name for the asterisk to follow.
    QTest::newRow("no file, modified") << QString() << true << name;
    QTest::newRow("a file") << "/games/harbour_de.trs" << false
                            << name + " - /games/harbour_de.trs";
    // The asterisk follows the name without a space, and a relative name is shown as it was given.
    QTest::newRow("unsaved changes") << "harbour_de.trs" << true << name + " - harbour_de.trs*";
}

void tst_WindowTexts::caption()
{
    QFETCH(QString, fileName);
    QFETCH(bool, modified);
    QFETCH(QString, caption);
    QCOMPARE(windowCaption(fileName, modified), caption);
}

void tst_WindowTexts::progress_data()
{
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("nonObsolete");
    QTest::addColumn<QString>("text");
    // A total of zero gives four spaces rather than " 0/0 ". Other counts keep one space on either
    // side.
    QTest::newRow("nothing to count") << 0 << 0 << "    ";
    QTest::newRow("none finished") << 0 << 7 << " 0/7 ";
    QTest::newRow("all finished") << 12 << 12 << " 12/12 ";
}

void tst_WindowTexts::progress()
{
    QFETCH(int, finished);
    QFETCH(int, nonObsolete);
    QFETCH(QString, text);
    QCOMPARE(progressText(finished, nonObsolete), text);
}

void tst_WindowTexts::releaseName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("compiled");
    QTest::newRow(".trs") << "/a/harbour_de.trs" << "/a/harbour_de.tra";
    // Only an exact lower-case ".trs" at the very end is replaced. Anything else keeps its whole
    // name and gets ".tra" appended, as "harbour.TRS" and "a.trs.bak" show.
    QTest::newRow("suffix compared with case") << "harbour.TRS" << "harbour.TRS.tra";
    QTest::newRow("no suffix") << "harbour" << "harbour.tra";
    QTest::newRow("trs inside the name") << "a.trs.bak" << "a.trs.bak.tra";
}

void tst_WindowTexts::releaseName()
{
    QFETCH(QString, source);
    QFETCH(QString, compiled);
    // The leading :: is required: inside this class the plain name would find the test function,
    // which takes no argument.
    QCOMPARE(::releaseName(source), compiled);
}

void tst_WindowTexts::filtersArePartedForTheDialogs()
{
    // Filters are separated by line breaks on the way in and by ";;" on the way out, the separator
    // QFileDialog expects.
    QCOMPARE(dialogFilter(QStringLiteral("A (*.a)\nAll files (*)")),
             QStringLiteral("A (*.a);;All files (*)"));
    QCOMPARE(translationFileFilter(),
             QStringLiteral("VEK translation source (*.trs);;All files (*)"));
    QCOMPARE(phraseBookFilter(), QStringLiteral("Qt phrase books (*.qph);;All files (*)"));
}

void tst_WindowTexts::labelsNameTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("existing");
    QTest::newRow("German") << int(QLocale::German) << "German translation"
                            << "Existing German translation";
    // A file name without a language code and a "C" locale leave the model this one.
    QTest::newRow("C") << int(QLocale::C) << "Translation" << "Existing translation";
    // C and AnyLanguage both leave the language word out, and "translation" then stays lower-case
    // after "Existing".
    QTest::newRow("any") << int(QLocale::AnyLanguage) << "Translation" << "Existing translation";
}

void tst_WindowTexts::labelsNameTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, translation);
    QFETCH(QString, existing);
    // The table holds the language as an int, so it is cast back here.
    QCOMPARE(translationLabel(QLocale::Language(language)), translation);
    QCOMPARE(altSourceLabel(QLocale::Language(language)), existing);
}

void tst_WindowTexts::menuEntriesShowTheNameAsItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "words.qph" << "words.qph";
    // Qt menus take a single & as the mark of a shortcut letter and show && as one &, so each & in
    // a name has to be doubled.
    QTest::newRow("one &") << "salt&pepper.qph" << "salt&&pepper.qph";
    QTest::newRow("& first and last") << "&a&" << "&&a&&";
    // An existing pair gets no special treatment: two become four, and the menu shows both
    // characters of the name.
    QTest::newRow("doubled already") << "a&&b" << "a&&&&b";
    QTest::newRow("path") << "/games/R&D/demo.trs" << "/games/R&&D/demo.trs";
    QTest::newRow("empty") << "" << "";
}

void tst_WindowTexts::menuEntriesShowTheNameAsItIs()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(menuEntryText(name), text);
}

void tst_WindowTexts::phraseBooksOpenFromAFolderThatExists_data()
{
    QTest::addColumn<bool>("qtBooksExist");
    QTest::addColumn<QString>("translationFile"); // under the test's folder
    QTest::addColumn<QString>("lastFolder");
    // The row holds a keyword rather than a path because the temporary folder gets its name only
    // when the row runs.
    QTest::addColumn<QString>("start"); // "qt", "file", "last" or "" (none known)
    QTest::newRow("Qt's books first") << true << "game/de.trs" << "last" << "qt";
    QTest::newRow("Qt's books, nothing else") << true << "" << "" << "qt";
    // The rows fix the order of choice: Qt's books if their folder exists, then the folder of the
    // translation file, then the last folder used, then an empty string.
    QTest::newRow("no Qt books: the file's folder") << false << "game/de.trs" << "last" << "file";
    QTest::newRow("no Qt books, no file: the last folder") << false << "" << "last" << "last";
    QTest::newRow("nothing known") << false << "" << "" << "";
}

void tst_WindowTexts::phraseBooksOpenFromAFolderThatExists()
{
    QFETCH(bool, qtBooksExist);
    QFETCH(QString, translationFile);
    QFETCH(QString, lastFolder);
    QFETCH(QString, start);
    // A new folder for each row keeps a phrasebooks folder made by one row from being found by the
    // next.
    QTemporaryDir dir;
    const QString qtBooks = dir.filePath(QStringLiteral("phrasebooks"));
    if (qtBooksExist)
        QVERIFY(QDir().mkpath(qtBooks));
    // An empty value must stay empty, since joining it to the temporary folder would give a real
    // path instead of "none known".
    const QString file = translationFile.isEmpty() ? QString() : dir.filePath(translationFile);
    const QString last = lastFolder.isEmpty() ? QString() : dir.filePath(lastFolder);
    // Only the phrasebooks folder is ever created; the file's folder and the last folder are
    // expected back as plain paths.
    const QString expected = start == QLatin1String("qt")     ? qtBooks
                             : start == QLatin1String("file") ? dir.filePath(QStringLiteral("game"))
                             : start == QLatin1String("last") ? last
                                                              : QString();
    QCOMPARE(phraseBookStartFolder(qtBooks, file, last), expected);
}

void tst_WindowTexts::foldersOfFiles()
{
    // An empty name stays empty, whereas a bare file name resolves to the current directory. The
    // two must not be confused, or "no file" would look like a file in that directory.
    QCOMPARE(folderOf(QString()), QString());
    QCOMPARE(folderOf(QStringLiteral("/games/demo/de.trs")), QStringLiteral("/games/demo"));
    QCOMPARE(folderOf(QStringLiteral("de.trs")), QDir::currentPath());
}

QTEST_GUILESS_MAIN(tst_WindowTexts)

#include "tst_windowtexts.moc"
