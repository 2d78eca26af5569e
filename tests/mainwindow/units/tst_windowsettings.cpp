/*
 * Checks that window settings survive a round trip through QSettings under a version prefix, and
 * that the recent file list stays bounded. The tests share one user store, which is redirected
 * into a temporary folder before the first QSettings object is made and emptied ahead of each
 * test, so none depends on what another left behind. Behaviour is driven through WindowSettings,
 * while default-constructed QSettings objects plant or inspect the raw keys.
 */
#include "mainwindow/units/windowsettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace {

// The slash belongs to the prefix, as key names are appended directly: "4.3/" and
// "RecentlyOpenedFiles" give "4.3/RecentlyOpenedFiles".
const QString prefix = QStringLiteral("4.3/");

} // namespace

class tst_WindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aFirstStartHasTheDefaults();
    void whatIsWrittenIsReadBack();
    void keysStayUnderThePrefix();
    void recentFilesKeepTheNewestTen();
    void aLongerStoredListIsCutWhenRead();
    void anUnreadableStoreSaysWhy();

private:
    QTemporaryDir m_dir;
};

void tst_WindowSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QSettings::setPath has no effect on objects that already exist, so this has to come before
    // any QSettings is constructed. The two names set below decide which file a
    // default-constructed QSettings opens.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Norvantic"));
    QCoreApplication::setApplicationName(QStringLiteral("Vernalix"));
}

void tst_WindowSettings::init()
{
    QSettings().clear();
}

void tst_WindowSettings::aFirstStartHasTheDefaults()
{
    WindowSettings settings;
    // Starting with text in the string shows that a successful read empties it instead of leaving
    // it untouched.
    QString error = QStringLiteral("stale");
    QVERIFY(settings.read(prefix, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(settings.recentFiles.isEmpty());
    QVERIFY(settings.geometry.isEmpty());
    QVERIFY(settings.state.isEmpty());
    QVERIFY(settings.validators.accelerators && settings.validators.endingPunctuation
            && settings.validators.phraseMatches && settings.validators.placeMarkers);
}

void tst_WindowSettings::whatIsWrittenIsReadBack()
{
    WindowSettings written;
    // The names are out of alphabetical order, so a list that came back sorted would fail the
    // comparison.
    written.recentFiles = {QStringLiteral("/b.trs"), QStringLiteral("/a.trs")};
    written.geometry = "geometry";
    written.state = "state";
    // Neighbouring flags differ, so mixing up two adjacent ones between writing and reading would
    // show.
    written.validators = {false, true, false, true};
    QVERIFY(written.write(prefix));

    WindowSettings read;
    QVERIFY(read.read(prefix));
    QCOMPARE(read.recentFiles, written.recentFiles);
    QCOMPARE(read.geometry, written.geometry);
    QCOMPARE(read.state, written.state);
    QCOMPARE(read.validators.accelerators, false);
    QCOMPARE(read.validators.endingPunctuation, true);
    QCOMPARE(read.validators.phraseMatches, false);
    QCOMPARE(read.validators.placeMarkers, true);
}

// Another version line keeps settings of its own.
void tst_WindowSettings::keysStayUnderThePrefix()
{
    WindowSettings written;
    written.validators.accelerators = false;
    QVERIFY(written.write(prefix));
    // All seven keys are expected although one value alone was changed: defaults are written too.
    // Sorting is needed because the expected list is alphabetical.
    QStringList keys = QSettings().allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"4.3/Geometry/WindowGeometry", "4.3/MainWindowState",
                                "4.3/RecentlyOpenedFiles", "4.3/Validators/Accelerator",
                                "4.3/Validators/EndingPunctuation", "4.3/Validators/PhraseMatch",
                                "4.3/Validators/PlaceMarkers"}));
    WindowSettings other;
    // Nothing is stored under "4.4/", so the default true must come back; a false here would have
    // leaked from the other prefix.
    QVERIFY(other.read(QStringLiteral("4.4/")));
    QVERIFY(other.validators.accelerators);
}

void tst_WindowSettings::recentFilesKeepTheNewestTen()
{
    WindowSettings settings;
    for (int i = 0; i < 12; ++i)
        settings.rememberRecentFile(QStringLiteral("/files/%1.trs").arg(i));
    // Names 0 to 11 are added, each new one in front. The two oldest, 0 and 1, drop off the end,
    // which leaves 11 down to 2.
    QCOMPARE(settings.recentFiles.size(), 10);
    QCOMPARE(settings.recentFiles.first(), QStringLiteral("/files/11.trs"));
    QCOMPARE(settings.recentFiles.last(), QStringLiteral("/files/2.trs"));

    // A file already listed keeps its place; a relative name is made absolute.
    settings.rememberRecentFile(QStringLiteral("/files/5.trs"));
    // The list runs 11, 10, 9, 8, 7, 6, 5, so file 5 sits at index 6, the place it had before
    // being added again.
    QCOMPARE(settings.recentFiles.at(6), QStringLiteral("/files/5.trs"));
    settings.rememberRecentFile(QStringLiteral("here.trs"));
    QCOMPARE(settings.recentFiles.first(), QDir::current().absoluteFilePath("here.trs"));
}

// Another program or a hand edit may have stored any number: the first ten, the newest,
// are kept, and the next write leaves only them in the store.
void tst_WindowSettings::aLongerStoredListIsCutWhenRead()
{
    QStringList stored;
    for (int i = 0; i < 25; ++i)
        stored << QStringLiteral("/files/%1.trs").arg(i);
    QSettings().setValue(prefix + QLatin1String("RecentlyOpenedFiles"), stored);

    WindowSettings settings;
    QVERIFY(settings.read(prefix));
    QCOMPARE(settings.recentFiles, stored.mid(0, 10));
    settings.rememberRecentFile(QStringLiteral("/files/new.trs"));
    // The new name pushes out the tenth entry, /files/9.trs, so stored entries 0 to 8 follow it.
    QCOMPARE(settings.recentFiles, QStringList{"/files/new.trs"} + stored.mid(0, 9));

    QVERIFY(settings.write(prefix));
    QCOMPARE(QSettings().value(prefix + QLatin1String("RecentlyOpenedFiles")).toStringList(),
             settings.recentFiles);
}

void tst_WindowSettings::anUnreadableStoreSaysWhy()
{
    const QString file = QSettings().fileName();
    // Pending changes are flushed before the file is removed, so that the folder can take its path
    // and the write below has nothing it could open as a file.
    QSettings().sync();
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file)); // a folder where the file should be
    WindowSettings settings;
    QString error;
    QVERIFY(!settings.write(prefix, &error));
    QVERIFY2(!error.isEmpty(), "no reason");
    // Removing a folder this way works only while it is empty, and it frees the path for the
    // settings file again.
    QVERIFY(QDir().rmdir(file));
}

QTEST_GUILESS_MAIN(tst_WindowSettings)

#include "tst_windowsettings.moc"
