#include "process/CProcessUtilities.h"

#include <QtTest>

#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using quorvel::CoreLib::ProcessUtils::CProcessUtilities;

namespace {

// A name that no other process on this machine has: a tag, the own pid, filled to length.
QString uniqueName(int length)
{
    QString name = QStringLiteral("tq%1z").arg(::getpid());
    while (name.size() < length)
        name += QLatin1Char('k');
    return name.left(length);
}

} // namespace

class TestProcessUtils : public QObject
{
    Q_OBJECT

private slots:
    void findsCopyOfSleepByName_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("findableLength");
        QTest::newRow("short name") << 12 << 12;
        QTest::newRow("18 characters, found under 15") << 18 << 15;
    }

    void findsCopyOfSleepByName()
    {
        QFETCH(int, length);
        QFETCH(int, findableLength);
        const QString sleepPath = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleepPath.isEmpty());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = uniqueName(length);
        const QString copy = dir.filePath(name);
        QVERIFY(QFile::copy(sleepPath, copy));
        QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        QVERIFY(!CProcessUtilities::isProcessExisting(name.left(findableLength), true));
        QProcess proc;
        proc.start(copy, { QStringLiteral("30") });
        QVERIFY(proc.waitForStarted(5000));
        QVERIFY(CProcessUtilities::isProcessExisting(name.left(findableLength), true));
        if (findableLength != length)
            QVERIFY(!CProcessUtilities::isProcessExisting(name, false));
        QVERIFY(!CProcessUtilities::isProcessExisting(name.left(findableLength - 1), false));
        QVERIFY(!CProcessUtilities::isProcessExisting(QStringLiteral("no-such-proc-x9"), false));
        proc.kill();
        QVERIFY(proc.waitForFinished(5000));
        QVERIFY(!CProcessUtilities::isProcessExisting(name.left(findableLength), false));
    }

    void zombieCountsOnlyWithoutSkip()
    {
        const QByteArray name = uniqueName(14).toLatin1();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::prctl(PR_SET_NAME, name.constData(), 0, 0, 0);
            ::_exit(0);
        }
        // Wait, bounded, until the unreaped child shows as a zombie under its new name.
        QTRY_VERIFY_WITH_TIMEOUT(
            CProcessUtilities::isProcessExisting(QString::fromLatin1(name), false), 5000);
        QVERIFY(!CProcessUtilities::isProcessExisting(QString::fromLatin1(name), true));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!CProcessUtilities::isProcessExisting(QString::fromLatin1(name), false));
    }

    void listHoldsOwnProcess()
    {
        QList<QPair<unsigned long, QString>> list { qMakePair(0ul, QStringLiteral("stale")) };
        QVERIFY(CProcessUtilities::getProcessList(list));
        QVERIFY(list.size() > 1);
        QFile comm(QStringLiteral("/proc/self/comm"));
        QVERIFY(comm.open(QIODevice::ReadOnly));
        const QString ownName = QString::fromUtf8(comm.readAll()).trimmed();
        QVERIFY(list.contains(qMakePair(static_cast<unsigned long>(::getpid()), ownName)));
        QVERIFY(!list.contains(qMakePair(0ul, QStringLiteral("stale"))));
    }

    void rawListIsOneFreeableBlock()
    {
        quorvel::CoreLib::ProcessUtils::LinuxProcRecord *list = nullptr;
        size_t count = 99;
        QCOMPARE(CProcessUtilities::getMacBSDProcessList(&list, &count), 0);
        QVERIFY(list != nullptr);
        QVERIFY(count > 0);
        bool self = false;
        for (size_t i = 0; i < count; ++i) {
            QVERIFY(list[i].comm[sizeof list[i].comm - 1] == '\0');
            self = self || list[i].pid == ::getpid();
        }
        QVERIFY(self);
        std::free(list);
    }
};

QTEST_GUILESS_MAIN(TestProcessUtils)
#include "tst_processutils.moc"
