/*
 * Checks which kinds of file isRegularOrAbsent accepts and which reason it gives for a refusal.
 * Each run starts in a fresh temporary folder with a regular file, a folder and a link, and rows
 * that need a pipe or a device make it there first. The last test switches the effective user, so
 * it runs as root only.
 */
#include "common/testfiles.h"
#include "data/filefailure.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

#include <sys/prctl.h>
#include <unistd.h>

class tst_FileFailure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void kindsOfFile_data();
    void kindsOfFile();
    void aNameOutOfReachIsLeftToTheOpen();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FileFailure::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeTestFile(path("file"), "x"));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(QFile::link(path("file"), path("link to file")));
}

void tst_FileFailure::kindsOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("special"); // made first: "pipe" or "device"
    QTest::addColumn<QString>("reason");     // empty: taken

    QTest::newRow("nothing yet") << "missing" << QByteArray() << QString();
    QTest::newRow("regular file") << "file" << QByteArray() << QString();
    QTest::newRow("link to a regular file") << "link to file" << QByteArray() << QString();
    QTest::newRow("folder") << "folder" << QByteArray() << "It is a folder, not a file.";
    const QString special =
        QStringLiteral("It is not a regular file but a pipe, a device or a socket.");
    QTest::newRow("pipe") << "pipe" << QByteArray("pipe") << special;
    QTest::newRow("device") << "device" << QByteArray("device") << special;
}

void tst_FileFailure::kindsOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, special);
    QFETCH(QString, reason);
    // Making a device needs a privilege, so a refusal by the system skips the row instead of
    // failing it.
    if (!special.isEmpty() && !makeSpecialFile(path(name), special))
        QSKIP("the system makes no such file here");
    // An accepted file must leave this text alone; a refusal replaces it.
    QString error = QStringLiteral("stale");
    QCOMPARE(isRegularOrAbsent(path(name), &error), reason.isEmpty());
    QCOMPARE(error, reason.isEmpty() ? QStringLiteral("stale") : reason);
}

// The user may not enter the folder: the open then names the permission, not a kind.
void tst_FileFailure::aNameOutOfReachIsLeftToTheOpen()
{
    if (geteuid() != 0)
        QSKIP("needs another user to test with");
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner
                                                     | QFile::ExeOwner));
    // Just the effective user changes; the real one stays root, which is what permits the way
    // back.
    QCOMPARE(seteuid(65534), 0);
    // The result is checked after root is restored: a failing check returns at once and would
    // leave the later steps running as the other user.
    const bool taken = isRegularOrAbsent(path("file"), nullptr);
    QCOMPARE(seteuid(0), 0);
    // A change of user makes the process undumpable, which the leak checker needs.
    prctl(PR_SET_DUMPABLE, 1);
    QVERIFY(taken);
}

QTEST_GUILESS_MAIN(tst_FileFailure)

#include "tst_filefailure.moc"
