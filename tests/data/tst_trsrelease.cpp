#include "common/testfiles.h"
#include "data/messagemodel.h"
#include "data/translationstore.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <unistd.h>

// Release runs the compiler stand-in (tests/common/vekbuild), found through PATH.
class tst_TrsRelease : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compilesTheSourceBesideTheTarget_data();
    void compilesTheSourceBesideTheTarget();
    void relativeNameReachesCompilerAbsolute();
    void waitsForTheCompiler();
    void otherNamesRunNothing_data();
    void otherNamesRunNothing();
    void failedCompileIsFalse_data();
    void failedCompileIsFalse();
    void modelReleaseReturnsTheCompilersResult();
    void releaseRefusesWhatIsNotAFile_data();
    void releaseRefusesWhatIsNotAFile();

private:
    QStringList compilerCalls() const;
    QString makeSource(const QString &relativeTraName);

    QTemporaryDir m_dir;
    QByteArray m_path;
    QString m_log;
};

void tst_TrsRelease::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = qgetenv("PATH");
    m_log = m_dir.filePath("calls.log");
}

void tst_TrsRelease::init()
{
    qputenv("PATH", QByteArray(VEKBUILD_DIR) + ':' + m_path);
    qputenv("VEKBUILD_LOG", QFile::encodeName(m_log));
    // m_dir is shared by all tests, so the calls of an earlier one must go before this one counts
    // its own.
    QFile::remove(m_log);
}

void tst_TrsRelease::cleanup()
{
    qputenv("PATH", m_path);
    for (const char *name : {"VEKBUILD_LOG", "VEKBUILD_DELAY_MS", "VEKBUILD_EXIT", "VEKBUILD_CRASH"})
        qunsetenv(name);
}

QStringList tst_TrsRelease::compilerCalls() const
{
    const QString log = QString::fromLocal8Bit(readTestFile(m_log));
    // Skipping empty parts drops the piece after the last separator, so one run gives one entry
    // and an empty log an empty list.
    return log.split(QStringLiteral("--\n"), Qt::SkipEmptyParts);
}

// Writes the .trs that belongs to the .tra name and returns the .tra's full path.
QString tst_TrsRelease::makeSource(const QString &relativeTraName)
{
    const QString tra = m_dir.filePath(relativeTraName);
    // Cuts the four characters of ".tra" from the end only: "mods.tra/story.tra" becomes
    // "mods.tra/story.trs".
    const QString trs = tra.chopped(4) + QStringLiteral(".trs");
    QDir().mkpath(QFileInfo(trs).absolutePath());
    if (!writeTestFile(trs, "// **** Menu\nOpen\nOeffnen\n"))
        return QString();
    // Several tests use story.tra in the same directory; a target left by one would pass for the
    // result of another.
    QFile::remove(tra);
    return tra;
}

void tst_TrsRelease::compilesTheSourceBesideTheTarget_data()
{
    QTest::addColumn<QString>("tra");
    QTest::newRow("plain") << "story.tra";
    QTest::newRow("blanks stay one argument") << "my games/level one.tra";
    QTest::newRow("only the final suffix changes") << "mods.tra/old.tra files/story.tra";
}

void tst_TrsRelease::compilesTheSourceBesideTheTarget()
{
    QFETCH(QString, tra);
    const QString target = makeSource(tra);
    QVERIFY(!target.isEmpty());
    QVERIFY(TranslationStore().release(target));
    const QString source = target.chopped(4) + QStringLiteral(".trs");
    // One entry with one line means one run with one argument, so a path with blanks was not
    // split.
    QCOMPARE(compilerCalls(), QStringList{source + '\n'});
    QCOMPARE(readTestFile(target), QByteArray("VEKTRA1\n") + readTestFile(source));
}

void tst_TrsRelease::relativeNameReachesCompilerAbsolute()
{
    const QString target = makeSource("relative/story.tra");
    const QString previous = QDir::currentPath();
    // The result is only kept here and checked after the old directory is back, because a failing
    // QVERIFY leaves the function and later tests would run in the wrong place.
    QVERIFY(QDir::setCurrent(m_dir.filePath("relative")));
    const bool released = TranslationStore().release("story.tra");
    QDir::setCurrent(previous);
    QVERIFY(released);
    QCOMPARE(compilerCalls(), QStringList{m_dir.filePath("relative/story.trs") + '\n'});
    QVERIFY(QFile::exists(target));
}

void tst_TrsRelease::waitsForTheCompiler()
{
    const QString target = makeSource("slow.tra");
    qputenv("VEKBUILD_DELAY_MS", "400");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(TranslationStore().release(target));
    QVERIFY(timer.elapsed() >= 400);
    QVERIFY(QFile::exists(target));
}

void tst_TrsRelease::otherNamesRunNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("capital suffix") << "story.TRA";
    QTest::newRow("source file") << "story.trs";
    QTest::newRow("suffix inside") << "story.tra.bak";
    QTest::newRow("empty") << "";
}

void tst_TrsRelease::otherNamesRunNothing()
{
    QFETCH(QString, name);
    // A good source lies ready, so a refusal can only come from the name.
    makeSource("story.tra");
    // The empty name is passed on as it is; filePath() would turn it into the directory's path.
    const QString path = name.isEmpty() ? name : m_dir.filePath(name);
    QVERIFY(!TranslationStore().release(path));
    MessageModel model;
    QVERIFY(!model.release(path));
    QVERIFY(compilerCalls().isEmpty());
}

void tst_TrsRelease::failedCompileIsFalse_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("compiler missing") << QByteArray("PATH") << QByteArray("/nonexistent");
    // "broken" is a marker that the test replaces with a directory holding a program that cannot
    // start.
    QTest::newRow("compiler cannot start") << QByteArray("PATH") << QByteArray("broken");
    QTest::newRow("compiler reports an error") << QByteArray("VEKBUILD_EXIT") << QByteArray("3");
    QTest::newRow("compiler crashes") << QByteArray("VEKBUILD_CRASH") << QByteArray("1");
}

void tst_TrsRelease::failedCompileIsFalse()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    const QString target = makeSource("story.tra");
    if (value == "broken") {
        // Executable, but no program the system can start.
        const QString broken = m_dir.filePath("broken/vekbuild.exe");
        QVERIFY(QDir().mkpath(m_dir.filePath("broken")));
        QVERIFY(writeTestFile(broken, QByteArray(64, '\x7f')));
        QVERIFY(QFile::setPermissions(broken, QFile::permissions(broken) | QFile::ExeOwner
                                                  | QFile::ExeGroup | QFile::ExeOther));
        value = QFile::encodeName(m_dir.filePath("broken"));
    }
    qputenv(variable.constData(), value);
    QVERIFY(!TranslationStore().release(target));
    QVERIFY(!QFile::exists(target));
}

void tst_TrsRelease::modelReleaseReturnsTheCompilersResult()
{
    MessageModel model;
    const QString target = makeSource("model.tra");
    QVERIFY(model.release(target));
    QVERIFY(QFile::exists(target));

    // The compiler refuses a source that is not there.
    QFile::remove(target);
    // Source and target both go, so neither the first compile nor its file can make the second
    // release look successful.
    QFile::remove(target.chopped(4) + QStringLiteral(".trs"));
    QVERIFY(!model.release(target));
    QVERIFY(!QFile::exists(target));
}

void tst_TrsRelease::releaseRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("source");
    QTest::newRow("compiled file is a pipe") << QByteArray("pipe") << false;
    QTest::newRow("compiled file is a device") << QByteArray("device") << false;
    // The compiler would wait on it, and the window with it.
    QTest::newRow("source is a pipe") << QByteArray("pipe") << true;
}

// The compiler would put its file in the place of the pipe or the device, or wait on it.
void tst_TrsRelease::releaseRefusesWhatIsNotAFile()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, source);
    const QString target = makeSource("special/story.tra");
    QVERIFY(!target.isEmpty());
    const QString special = source ? target.chopped(4) + QStringLiteral(".trs") : target;
    QFile::remove(special);
    // Making a device node usually needs special rights, so the row is skipped where that fails.
    if (!makeSpecialFile(special, kind))
        QSKIP("The system does not let the test make one here.");
    // A reader that never waits, so that a compiler that writes into the pipe is not
    // kept waiting either.
    const int reader = ::open(QFile::encodeName(special).constData(), O_RDONLY | O_NONBLOCK);
    // With O_NONBLOCK, opening a pipe for reading returns at once even though nobody writes to it.
    QVERIFY(reader >= 0);

    QString error;
    // The descriptor is closed before the checks, since a failing one returns early and would
    // leave it open.
    const bool released = TranslationStore().release(target, &error);
    ::close(reader);
    QVERIFY(!released);
    QVERIFY2(error.contains(QLatin1String("not a regular file")), qPrintable(error));
    QVERIFY(compilerCalls().isEmpty());
    // isFile() is false for a missing path too, so the existence check below has to follow: the
    // special file was neither replaced nor removed.
    QVERIFY(!QFileInfo(special).isFile());
    QVERIFY(QFileInfo::exists(special));
}

QTEST_GUILESS_MAIN(tst_TrsRelease)
#include "tst_trsrelease.moc"
