// Crash safety of the project save: a child process saves project B over project A's file and
// is killed at each step of the save in turn, then at seeded moments within the save's time.
#include "tst_projectmanager.h"
#include "projectmanager_support.h"

#include "ControllerFixture.h"
#include "ProjectFileBuilder.h"
#include "RecordingGui.h"

#include "Controller/CController.h"
#include "Controller/CProjectFileSystem.h"
#include "Controller/CProjectManager.h"
#include "Controller/FileManager/CFileManagerTeskP.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;

namespace {

// The child: started as this program with the variable set to
// "<source>|<target>|<kill point>|<hash file>", it opens the source (project A), renames the
// project (B) and saves it to the target, killing itself at the kill point (none when -1). The
// hash of the working database goes to the hash file just before the copy starts. On its
// standard output it prints kSaveStartLine just before the save and "<kSaveDoneLine> <µs>"
// after it.
const char kSaveChildVariable[] = "TESK_TEST_SAVE_CHILD";
const char kSaveStartLine[] = "save-start";
const char kSaveDoneLine[] = "save-done";

class KillingFileSystem : public CProjectFileSystem
{
public:
    KillingFileSystem(QString database, QString hashFile, int point)
        : m_database(std::move(database)), m_hashFile(std::move(hashFile)), m_point(point)
    {
    }
    bool write(int fd, const char *data, qint64 size) override
    {
        if (!m_hashWritten) {
            // Whole or not at all: a kill may come while it is written.
            QSaveFile hash(m_hashFile);
            const QByteArray hex = QCryptographicHash::hash(projectManagerTestRead(m_database), QCryptographicHash::Sha256).toHex();
            if (!hash.open(QIODevice::WriteOnly) || hash.write(hex) != hex.size() || !hash.commit())
                return false;
            m_hashWritten = true;
        }
        return CProjectFileSystem::write(fd, data, size);
    }
    void killPoint(KillPoint point) override
    {
        if (int(point) == m_point)
            ::raise(SIGKILL);
    }

private:
    QString m_database;
    QString m_hashFile;
    int m_point;
    bool m_hashWritten = false;
};

QByteArray killsTestHash(const QString &path)
{
    return QCryptographicHash::hash(projectManagerTestRead(path), QCryptographicHash::Sha256).toHex();
}

// "ok" from SQLite's own check of the file, opened read-only.
QString killsTestIntegrity(const QString &path)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return result;
}

// Empty when the file under the name is A, or B when that is allowed (a B hash of a whole
// copy), passes SQLite's check and the reader's version checks; else what is wrong.
QString killsTestCheckFile(FileManager::CFileManagerTeskP &reader, const QString &path, const QByteArray &hashA,
                           const QByteArray &hashB, bool mayBeB)
{
    const QByteArray hash = killsTestHash(path);
    if (hash != hashA && !(mayBeB && !hashB.isEmpty() && hash == hashB))
        return QStringLiteral("%1 is neither A nor%2 B").arg(QFileInfo(path).fileName(), mayBeB ? QString() : QStringLiteral(" (here)"));
    const QString integrity = killsTestIntegrity(path);
    if (integrity != QLatin1String("ok"))
        return QStringLiteral("integrity_check: ") + integrity;
    const QString connection = QString::fromLatin1(FileManager::CFileManagerTeskP::kProjectConnection);
    const bool opened = reader.openDatabaseAndFile(path, connection) == FileManager::CFileManagerTeskP::R_Ok;
    const bool versions = opened && reader.checkDatabaseVersion() && reader.checkAppVersion();
    const QString error = reader.lastErrorString();
    reader.closeDatabaseAndFile(connection);
    reader.clearMembers();
    return versions ? QString() : QStringLiteral("version check: ") + error;
}

// The next line of the child's standard output that starts with the prefix; empty when the
// child ends or the time runs out first.
QByteArray killsTestWaitForLine(QProcess &child, const char *prefix, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (child.state() == QProcess::NotRunning)
            break;
        child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return QByteArray();
}

} // namespace

bool projectManagerTestIsSaveChild()
{
    return qEnvironmentVariableIsSet(kSaveChildVariable);
}

// 0 when the save ran through; 3 to 5 for a child that could not get that far.
int projectManagerTestRunSaveChild()
{
    const QStringList parts = qEnvironmentVariable(kSaveChildVariable).split(QLatin1Char('|'));
    if (parts.size() != 4)
        return 3;
    // As the application's start sets it: B's information row carries it.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.20.2"));
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    if (projects->openProject(parts.at(0)) != int(CProjectManager::R_Ok)) {
        std::fprintf(stderr, "%s\n", qPrintable(f.gui->messages.join(QLatin1Char('\n'))));
        return 4;
    }
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectName);
    info.setProjectName(QStringLiteral("B"));
    f.controller->setRecord(info.uniqueId(), &info, nullptr, nullptr, true);
    projects->setFileSystem(std::make_unique<KillingFileSystem>(projects->currentProject()->databasePath(),
                                                                parts.at(3), parts.at(2).toInt()));
    std::printf("%s\n", kSaveStartLine);
    std::fflush(stdout);
    QElapsedTimer took;
    took.start();
    const bool saved = projects->saveProject(parts.at(1)) == int(CProjectManager::R_Ok);
    std::printf("%s %lld\n", kSaveDoneLine, took.nsecsElapsed() / 1000);
    std::fflush(stdout);
    return saved ? 0 : 5;
}

// A save killed at any point or moment leaves the old project or the new one, whole, under the
// file name.
void TestProjectManager::saveSurvivesKills()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmp")));
    // Project A: pictures of noise that do not compress, stored as the application streams
    // them; 6 of 0.5 MB by default (TESK_TEST_SAVE_PICTURES=40 gives the full 20 MB).
    const QString pristine = dir.filePath(QStringLiteral("pristine.db"));
    {
        ProjectFileBuilder builder(QStringLiteral("a.teskp"));
        QVERIFY2(builder.create(ProjectFileBuilder::Versions{}), qPrintable(builder.lastError()));
        const int count = qEnvironmentVariableIsSet("TESK_TEST_SAVE_PICTURES")
                              ? qEnvironmentVariableIntValue("TESK_TEST_SAVE_PICTURES")
                              : 6;
        QRandomGenerator noise(75);
        QImage image(362, 362, QImage::Format_ARGB32);
        for (int i = 0; i < count; ++i) {
            noise.fillRange(reinterpret_cast<quint32 *>(image.bits()), int(image.sizeInBytes() / 4));
            QByteArray stored;
            {
                QDataStream stream(&stored, QIODevice::WriteOnly);
                stream << QPixmap::fromImage(image);
            }
            QVERIFY2(builder.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, Comment, PictureData) "
                                                 "VALUES (?, ?, '', ?)"),
                                  { i + 1, QStringLiteral("picture %1").arg(i), stored }),
                     qPrintable(builder.lastError()));
        }
        builder.close();
        QVERIFY(QFile::copy(builder.path(), pristine));
    }
    const QByteArray hashA = killsTestHash(pristine);
    const QString target = dir.filePath(QStringLiteral("a.teskp"));
    const QString fresh = dir.filePath(QStringLiteral("new.teskp"));
    const QString hashFile = dir.filePath(QStringLiteral("b.sha"));

    // The parent's own controller: the reader's checks and the full opens.
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    FileManager::CFileManagerTeskP reader(f.controller.get());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's own temporary folders (its home, its working database) stay in ours.
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    // A fresh A under the name and a started child saving to "to", killing itself at the point.
    const auto start = [&](QProcess &child, const QString &to, int point) {
        QFile::remove(target);
        QFile::remove(fresh);
        QFile::remove(hashFile);
        if (!QFile::copy(pristine, target))
            return false;
        environment.insert(QString::fromLatin1(kSaveChildVariable),
                           QStringList{ target, to, QString::number(point), hashFile }.join(QLatin1Char('|')));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        return child.waitForStarted(30000);
    };
    // What a kill leaves behind never passes for a project file.
    const auto leftOvers = [&dir] {
        QStringList suffixed;
        for (const QString &left : projectManagerTestOthers(dir.path(), QString()))
            if (left != QLatin1String("a.teskp") && left != QLatin1String("new.teskp")
                && left.endsWith(QLatin1String(".teskp"), Qt::CaseInsensitive))
                suffixed << left;
        return suffixed;
    };

    // Each point of the save in turn, over A's file, then two of a first save to a new name.
    struct Kill
    {
        QString to;
        int point;
    };
    QVector<Kill> kills;
    for (int point = 0; point < CProjectFileSystem::KP_Count; ++point)
        kills.append({ target, point });
    kills.append({ fresh, CProjectFileSystem::KP_AfterUnlock });
    kills.append({ fresh, CProjectFileSystem::KP_AfterRename });
    for (const Kill &kill : qAsConst(kills)) {
        const QString row = QStringLiteral("%1, point %2").arg(QFileInfo(kill.to).fileName()).arg(kill.point);
        QProcess child;
        QVERIFY2(start(child, kill.to, kill.point), qPrintable(row));
        QVERIFY2(child.waitForFinished(60000), qPrintable(row));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(row + QStringLiteral(": exit code %1\n").arg(child.exitCode()) + child.readAllStandardError()));

        const QByteArray hashB = projectManagerTestRead(hashFile);
        QVERIFY2(hashB != hashA, qPrintable(row)); // B is another project (or not written yet)
        QVERIFY2(!hashB.isEmpty() || kill.point <= CProjectFileSystem::KP_AfterTemporary, qPrintable(row));
        const bool replaced = kill.point >= CProjectFileSystem::KP_AfterRename;
        if (kill.to == target) {
            QCOMPARE(killsTestHash(target), replaced ? hashB : hashA);
            const QString problem = killsTestCheckFile(reader, target, hashA, hashB, replaced);
            QVERIFY2(problem.isEmpty(), qPrintable(row + QStringLiteral(": ") + problem));
        } else {
            QCOMPARE(killsTestHash(target), hashA);
            QCOMPARE(QFileInfo::exists(fresh), replaced);
            if (replaced) {
                const QString problem = killsTestCheckFile(reader, fresh, QByteArray(), hashB, true);
                QVERIFY2(problem.isEmpty(), qPrintable(row + QStringLiteral(": ") + problem));
            }
        }
        QCOMPARE(leftOvers(), QStringList());
    }

    // The save's time, measured once on a save that runs through.
    qint64 saveUs = 0;
    {
        QProcess child;
        QVERIFY(start(child, target, -1));
        QVERIFY2(!killsTestWaitForLine(child, kSaveStartLine, 60000).isEmpty(), child.readAllStandardError().constData());
        const QByteArray done = killsTestWaitForLine(child, kSaveDoneLine, 60000);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        saveUs = done.mid(int(qstrlen(kSaveDoneLine)) + 1).toLongLong();
        QVERIFY2(saveUs > 0, done.constData());
        const QByteArray hashB = projectManagerTestRead(hashFile);
        QCOMPARE(killsTestHash(target), hashB);
        QVERIFY(killsTestCheckFile(reader, target, hashA, hashB, true).isEmpty());
    }

    // SIGKILL from here at seeded moments within that time; a single moment replays one.
    const quint32 seed = qEnvironmentVariableIsSet("TESK_TEST_SAVE_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TESK_TEST_SAVE_SEED"))
                             : QRandomGenerator::global()->generate();
    const bool replay = qEnvironmentVariableIsSet("TESK_TEST_SAVE_KILL_AT_US");
    const int randomKills = replay ? 1
                            : qEnvironmentVariableIsSet("TESK_TEST_SAVE_RANDOM_KILLS")
                                ? qEnvironmentVariableIntValue("TESK_TEST_SAVE_RANDOM_KILLS")
                                : 3;
    qInfo("saveSurvivesKills: seed %u (TESK_TEST_SAVE_SEED), %d random kills (TESK_TEST_SAVE_RANDOM_KILLS) "
          "within the %lld us save",
          seed, randomKills, saveUs);
    QRandomGenerator moments(seed);
    int leftA = 0, leftB = 0, ranThroughCount = 0;
    for (int i = 0; i < randomKills; ++i) {
        const qint64 atUs = replay ? qEnvironmentVariableIntValue("TESK_TEST_SAVE_KILL_AT_US")
                                   : qint64(moments.bounded(quint32(qMin<qint64>(saveUs, 0x7fffffff))));
        const QString row = QStringLiteral("random kill %1 at %2 us of %3 us (seed %4; replay with "
                                           "TESK_TEST_SAVE_KILL_AT_US=%2)")
                                .arg(i + 1).arg(atUs).arg(saveUs).arg(seed);
        QProcess child;
        QVERIFY2(start(child, target, -1), qPrintable(row));
        QVERIFY2(!killsTestWaitForLine(child, kSaveStartLine, 60000).isEmpty(), qPrintable(row));
        QElapsedTimer since;
        since.start();
        while (since.nsecsElapsed() / 1000 < atUs)
            QThread::usleep(qMax<qint64>(1, qMin<qint64>(200, atUs - since.nsecsElapsed() / 1000)));
        child.kill();
        QVERIFY2(child.waitForFinished(30000), qPrintable(row));
        // A kill that came after the end finds the save done: then B is there.
        const bool ranThrough = child.exitStatus() == QProcess::NormalExit;
        QVERIFY2(!ranThrough || child.exitCode() == 0, qPrintable(row + child.readAllStandardError()));
        const QByteArray hashB = projectManagerTestRead(hashFile);
        const QString problem = killsTestCheckFile(reader, target, ranThrough ? QByteArray() : hashA, hashB, true);
        QVERIFY2(problem.isEmpty(), qPrintable(row + QStringLiteral(": ") + problem));
        QVERIFY2(leftOvers().isEmpty(), qPrintable(row + QStringLiteral(": ") + leftOvers().join(QLatin1Char(' '))));
        if (i % 20 == 19)
            QVERIFY2(projects->openProject(target) == int(CProjectManager::R_Ok), qPrintable(row));
        ++(ranThrough ? ranThroughCount : killsTestHash(target) == hashA ? leftA : leftB);
    }
    qInfo("saveSurvivesKills: the kills left A %d times, B %d times; %d saves ran through", leftA, leftB, ranThroughCount);

    // The file left by the last kill opens fully, and the next save over it succeeds.
    QCOMPARE(projects->openProject(target), int(CProjectManager::R_Ok));
    QCOMPARE(projects->saveProject(target), int(CProjectManager::R_Ok));
    QCOMPARE(killsTestIntegrity(target), QStringLiteral("ok"));
}
