/*
 * Checks which manual page HelpClient opens and what it tells the user when it can't. init()
 * builds a temporary folder with two places for the page and routes file URLs to a UrlRecorder, so
 * a test compares the recorded URLs with the boxes the ScriptedReporter collected. Each case
 * writes the page into some of the folders, calls showPage() and expects either one URL and no
 * box, or one warning.
 */
#include "mainwindow/scriptedreporter.h"

#include "common/testfiles.h"
#include "common/urlrecorder.h"
#include "mainwindow/helpclient.h"

#include <QtCore/QDir>
#include <QtCore/QLibraryInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

class tst_HelpClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensTheFirstManualThatExists_data();
    void opensTheFirstManualThatExists();
    void noProgramForTheManualSaysWhereItIs();
    void defaultFoldersPreferQtsDocumentation();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
    UrlRecorder m_browser;
};

void tst_HelpClient::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("doc/html")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("program")));
    m_reporter = std::make_unique<ScriptedReporter>();
    m_browser.opened.clear();
    // A handler for the file scheme sends openUrl() calls for local files to the recorder, so no
    // real browser starts. The registration belongs to the whole application, which is why
    // cleanup() takes it back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
}

void tst_HelpClient::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_reporter.reset();
}

void tst_HelpClient::opensTheFirstManualThatExists_data()
{
    QTest::addColumn<QStringList>("present"); // folders holding the page
    QTest::addColumn<QString>("opened");      // folder whose page opens; empty: none
    // The order of search decides this row: both folders hold the page, and doc/html is given to
    // the client first.
    QTest::newRow("both: Qt's documentation wins") << QStringList{"doc/html", "program"} << "doc/html";
    QTest::newRow("only ours") << QStringList{"program"} << "program";
    QTest::newRow("only Qt's") << QStringList{"doc/html"} << "doc/html";
    QTest::newRow("neither") << QStringList() << QString();
}

void tst_HelpClient::opensTheFirstManualThatExists()
{
    QFETCH(QStringList, present);
    QFETCH(QString, opened);
    const QDir dir(m_dir->path());
    for (const QString &folder : present)
        QVERIFY(writeTestFile(dir.filePath(folder + "/vernalix-manual.html"), "<html></html>"));
    // A folder named like the page is no page.
    if (present.isEmpty())
        QVERIFY(dir.mkpath(QStringLiteral("doc/html/vernalix-manual.html")));

    QWidget window;
    // The window is passed as parent and has to turn up again as the parent of the warning box.
    HelpClient client({dir.filePath("doc/html"), dir.filePath("program")}, &window);
    const bool shown = client.showPage(QStringLiteral("vernalix-manual.html"));
    QCOMPARE(shown, !opened.isEmpty());
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    if (opened.isEmpty()) {
        QCOMPARE(m_browser.opened, QList<QUrl>());
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts[0].kind, QStringLiteral("warning"));
        QCOMPARE(prompts[0].title, QStringLiteral("Vernalix"));
        // With no page anywhere, the box names the path in the last folder of the list, not the
        // first one tried.
        QCOMPARE(prompts[0].text, QStringLiteral("Cannot open '%1'.")
                                      .arg(dir.filePath("program/vernalix-manual.html")));
        QCOMPARE(prompts[0].parent, &window);
    } else {
        QCOMPARE(m_browser.opened,
                 QList<QUrl>{QUrl::fromLocalFile(dir.filePath(opened + "/vernalix-manual.html"))});
        QCOMPARE(prompts.size(), 0);
    }
}

void tst_HelpClient::noProgramForTheManualSaysWhereItIs()
{
    // A handler whose slot does not exist makes openUrl answer false, as a desktop
    // without a browser does.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "noSuchSlot");
    // The registration above has replaced the working one from init() for the same scheme, so
    // nothing is recorded in this test.
    const QDir dir(m_dir->path());
    QVERIFY(writeTestFile(dir.filePath("program/vernalix-manual.html"), "<html></html>"));
    QWidget window;
    HelpClient client({dir.filePath("doc/html"), dir.filePath("program")}, &window);
    // The warning must be announced before the call that prints it. ignoreMessage() also fails the
    // test if the warning doesn't come, which shows that the handler was really asked.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchSlot")));
    // The page exists in the second folder, so the search succeeds and the failure comes from
    // opening it.
    QVERIFY(!client.showPage(QStringLiteral("vernalix-manual.html")));
    const QList<ScriptedReporter::Prompt> prompts = m_reporter->takePrompts();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].kind, QStringLiteral("warning"));
    QCOMPARE(prompts[0].title, QStringLiteral("Vernalix"));
    QCOMPARE(prompts[0].parent, &window);
    // The manual is there: the user is told where, not that it cannot be opened.
    QCOMPARE(prompts[0].text, QStringLiteral("No program to show the manual was found.\n"
                                             "The manual is at '%1'.")
                                  .arg(dir.filePath("program/vernalix-manual.html")));
}

void tst_HelpClient::defaultFoldersPreferQtsDocumentation()
{
    const QStringList folders = HelpClient::defaultFolders();
    QCOMPARE(folders.size(), 2);
    // The order is part of the contract, as the first folder holding a page wins: Qt's
    // documentation is searched before the program's own folder.
    QCOMPARE(folders[0], QLibraryInfo::path(QLibraryInfo::DocumentationPath) + "/html");
    QCOMPARE(folders[1], QCoreApplication::applicationDirPath());
}

QTEST_MAIN(tst_HelpClient)
#include "tst_helpclient.moc"
