#include "fileWatcher/CFileSystemWatcher.h"

#include <QtTest>

#include <memory>

using quorvel::CoreLib::CFileSystemWatcher;
using Changes = CFileSystemWatcher::FileWatcherChanges;

namespace {

bool writeFile(const QString &path, const QByteArray &content,
               QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(content) == content.size();
}

Changes changesAt(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(1).value<Changes>();
}

} // namespace

class TestFileSystemWatcher : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_file = m_dir->filePath(QStringLiteral("project.txt"));
        QVERIFY(writeFile(m_file, "first version\n"));
    }

    void addPathRules()
    {
        const QString other = m_dir->filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, "x"));
        const QString missing = m_dir->filePath(QStringLiteral("missing.txt"));
        CFileSystemWatcher watcher;
        QVERIFY(!watcher.AddPath(QString()));
        QVERIFY(!watcher.AddPath(missing));
        QCOMPARE(watcher.Count(), 0);
        QCOMPARE(watcher.AddPaths({ m_file, missing, other, QString() }), 2);
        QCOMPARE(watcher.Count(), 2);
        QStringList paths = watcher.GetPaths();
        paths.sort();
        QCOMPARE(paths, (QStringList { other, m_file }));
        QCOMPARE(watcher.RemovePaths({ other, missing }), 1);
        QCOMPARE(watcher.GetPaths(), QStringList { m_file });
        watcher.Clear();
        QCOMPARE(watcher.Count(), 0);
        QVERIFY(!watcher.RemovePath(m_file));
    }

    void touchReportsModificationOnly()
    {
        CFileSystemWatcher watcher(m_file);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime later = QFileInfo(m_file).lastModified().addSecs(10);
        QVERIFY(file.setFileTime(later, QFileDevice::FileModificationTime));
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QCOMPARE(spy.at(0).at(0).toString(), m_file);
        QCOMPARE(changesAt(spy, 0),
                 Changes(CFileSystemWatcher::FileExists | CFileSystemWatcher::LastModifiedChanged));
        QCOMPARE(watcher.UpdateFileState(m_file), Changes(CFileSystemWatcher::FileExists));
    }

    void permissionChangeLeavesCreationTime()
    {
        // The status-change time moves with every attribute change: it is not "created".
        CFileSystemWatcher watcher(m_file);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QVERIFY(QFile::setPermissions(
            m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QCOMPARE(changesAt(spy, 0),
                 Changes(CFileSystemWatcher::FileExists | CFileSystemWatcher::PermissionsChanged));
    }

    void replacedWithinDutyCycleStaysWatched()
    {
        CFileSystemWatcher watcher(m_file);
        watcher.SetDutyCycle(400);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QVERIFY(QFile::remove(m_file));
        QVERIFY(writeFile(m_file, "second, longer version\n"));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QTest::qWait(600);
        QCOMPARE(spy.count(), 1);
        const Changes changes = changesAt(spy, 0);
        QVERIFY(changes.testFlag(CFileSystemWatcher::FileExists));
        QVERIFY(changes.testFlag(CFileSystemWatcher::SizeChanged));
        QVERIFY(!changes.testFlag(CFileSystemWatcher::FileRemoved));
        QCOMPARE(watcher.Count(), 1);
        // Still followed: an in-place write is reported.
        QVERIFY(writeFile(m_file, "appended\n", QIODevice::Append));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QVERIFY(changesAt(spy, 1).testFlag(CFileSystemWatcher::SizeChanged));
    }

    void removedForGoodAfterOneDutyCycle()
    {
        CFileSystemWatcher watcher(m_file);
        QCOMPARE(watcher.GetDutyCycle(), 1000);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(QFile::remove(m_file));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QVERIFY2(timer.elapsed() >= 900, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(changesAt(spy, 0), Changes(CFileSystemWatcher::FileRemoved));
        QCOMPARE(watcher.Count(), 0);
        QTest::qWait(1300);
        QCOMPARE(spy.count(), 1);
    }

    void dutyCycleZeroReportsAtOnce()
    {
        CFileSystemWatcher watcher(m_file);
        watcher.SetDutyCycle(0);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QVERIFY(QFile::remove(m_file));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QCOMPARE(changesAt(spy, 0), Changes(CFileSystemWatcher::FileRemoved));
        QCOMPARE(watcher.Count(), 0);
    }

    void removePathWhilePollingGivesNoReport()
    {
        CFileSystemWatcher watcher(m_file);
        watcher.SetDutyCycle(300);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        QVERIFY(QFile::remove(m_file));
        QTest::qWait(100); // the toolkit watcher has lost the file: the poll runs
        QVERIFY(watcher.RemovePath(m_file));
        QTest::qWait(600);
        QCOMPARE(spy.count(), 0);
    }

    void removeFileWatcherWithoutWatcher()
    {
        CFileSystemWatcher watcher;
        QVERIFY(watcher.RemoveFileWatcher(m_file));
        QVERIFY(watcher.AddFileWatcher(m_file));
        QVERIFY(watcher.RemoveFileWatcher(m_file));
        QVERIFY(watcher.RemoveFileWatcher(m_file));
    }

    void stillReportedAfterSaveByRename()
    {
        CFileSystemWatcher watcher(m_file);
        watcher.SetDutyCycle(300);
        QSignalSpy spy(&watcher, &CFileSystemWatcher::FileChanged);
        // Keeping the old file open keeps its inode alive: the toolkit watcher then still
        // lists the path, but follows the unlinked file.
        QFile old(m_file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QString saved = m_dir->filePath(QStringLiteral("project.txt.new"));
        QVERIFY(writeFile(saved, "saved by rename\n"));
        QVERIFY(QFile::rename(saved, m_file) ||
                (QFile::remove(m_file) && QFile::rename(saved, m_file)));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        QTest::qWait(500);
        const int reports = spy.count();
        QCOMPARE(watcher.Count(), 1);
        QVERIFY(writeFile(m_file, "written in place\n", QIODevice::Append));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() > reports, 5000);
        QVERIFY(changesAt(spy, spy.count() - 1).testFlag(CFileSystemWatcher::SizeChanged));
    }

    void watcherOnlyPathReportsEveryAttribute()
    {
        CFileSystemWatcher watcher;
        QVERIFY(watcher.AddFileWatcher(m_file));
        QCOMPARE(watcher.Count(), 0);
        const Changes first = watcher.UpdateFileState(m_file);
        QVERIFY(first.testFlag(CFileSystemWatcher::PermissionsChanged));
        QVERIFY(first.testFlag(CFileSystemWatcher::SizeChanged));
        QVERIFY(first.testFlag(CFileSystemWatcher::LastModifiedChanged));
        QCOMPARE(watcher.UpdateFileState(m_file), Changes(CFileSystemWatcher::FileExists));
        QCOMPARE(watcher.UpdateFileState(m_dir->filePath(QStringLiteral("none"))),
                 Changes(CFileSystemWatcher::FileRemoved));
    }
};

QTEST_GUILESS_MAIN(TestFileSystemWatcher)
#include "tst_filesystemwatcher.moc"
