#include "LogindStandIn.h"
#include "power/CPowerMgmt.h"

#include <QtTest>

#include <cstdio>
#include <memory>

using quorvel::CoreLib::PowerMgmt::CPowerMgmt;

namespace {

// Child mode: the application id is computed once per process, and the system bus is
// chosen once per process, so these cases run in fresh copies of this program.
int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = qgetenv("TESK_POWER_CHILD");
    QCoreApplication::setOrganizationDomain(qEnvironmentVariable("TESK_POWER_DOMAIN"));
    QCoreApplication::setApplicationName(qEnvironmentVariable("TESK_POWER_NAME"));
    CPowerMgmt first;
    if (mode == "late") {
        // Set after the first construction: not seen by the id.
        QCoreApplication::setOrganizationDomain(QStringLiteral("x.y"));
        QCoreApplication::setApplicationName(QStringLiteral("M"));
    }
    CPowerMgmt power;
    if (mode == "nobus") {
        for (int i = 0; i < 5; ++i) {
            const bool blocked = power.blockAutoSleep();
            std::printf("%d %d\n", int(blocked), int(CPowerMgmt::isAutoSleepBlocked()));
            power.allowAutoSleep();
        }
        return 0;
    }
    const bool blocked = power.blockAutoSleep();
    std::printf("%d\n", int(blocked));
    return power.allowAutoSleep() && blocked ? 0 : 1;
}

} // namespace

class TestPowerMgmt : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LogindStandIn m_logind;

    QStringList nextLine(int timeoutMs = 5000) { return m_logind.nextLine(timeoutMs); }
    bool quietFor(int ms) { return m_logind.quietFor(ms); }

    QProcess *runChild(const QByteArray &mode, const QString &domain, const QString &name,
                       const QString &busAddress)
    {
        auto *child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESK_POWER_CHILD"), QString::fromLatin1(mode));
        env.insert(QStringLiteral("TESK_POWER_DOMAIN"), domain);
        env.insert(QStringLiteral("TESK_POWER_NAME"), name);
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
        // The children end right after their bus call, while the bus thread may still hold
        // a copy of the reply: not a leak of this library.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {});
        child->waitForFinished(20000);
        return child;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Before the first bus use in this process.
        const QString why = m_logind.start();
        if (why.startsWith(QLatin1String("skip")))
            QSKIP(qPrintable(why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCoreApplication::setOrganizationDomain(QStringLiteral("a.b"));
        QCoreApplication::setApplicationName(QStringLiteral("N"));
    }

    void twoObjectsShareOneInhibitor()
    {
        CPowerMgmt one;
        CPowerMgmt two;
        QVERIFY(one.blockAutoSleep());
        QVERIFY(two.blockAutoSleep());
        QCOMPARE(
            nextLine(),
            (QStringList { "inhibit", "1", "idle", "N", "b.a.N.communicationActive", "block" }));
        QVERIFY(one.allowAutoSleep());
        QVERIFY(CPowerMgmt::isAutoSleepBlocked());
        QVERIFY(quietFor(300));
        QVERIFY(two.allowAutoSleep());
        QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
        QCOMPARE(nextLine(), (QStringList { "released", "1" }));
    }

    void destroyedBlockerReleases()
    {
        auto power = std::make_unique<CPowerMgmt>();
        for (int i = 0; i < 3; ++i)
            QVERIFY(power->blockAutoSleep());
        QCOMPARE(nextLine().value(0), QStringLiteral("inhibit"));
        QVERIFY(quietFor(100));
        power.reset();
        QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
        QCOMPARE(nextLine(), (QStringList { "released", "2" }));
    }

    void allowWithoutBlockWarns()
    {
        CPowerMgmt holder;
        QVERIFY(holder.blockAutoSleep());
        QCOMPARE(nextLine().value(0), QStringLiteral("inhibit"));
        CPowerMgmt fresh;
        QTest::ignoreMessage(QtWarningMsg,
                             "allowAutoSleep is called when m_blockAutoSleepCountPerInstance==0!");
        QVERIFY(!fresh.allowAutoSleep());
        QVERIFY(CPowerMgmt::isAutoSleepBlocked());
        QVERIFY(holder.allowAutoSleep());
        QCOMPARE(nextLine().value(0), QStringLiteral("released"));
        QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    }

    void notifyDecision()
    {
        using A = CPowerMgmt::EPowerAnswer;
        QCOMPARE(CPowerMgmt::pwrMgmtNotifyCallBack(nullptr, 0, 0xE0000270, nullptr), A::Allow);
        QCOMPARE(CPowerMgmt::pwrMgmtNotifyCallBack(nullptr, 0, 0xE0000280, nullptr), A::Allow);
        QCOMPARE(CPowerMgmt::pwrMgmtNotifyCallBack(nullptr, 0, 0xE0000300, nullptr), A::Ignore);
        CPowerMgmt power;
        power.blockAutoSleep();
        QCOMPARE(nextLine().value(0), QStringLiteral("inhibit"));
        QCOMPARE(CPowerMgmt::pwrMgmtNotifyCallBack(nullptr, 0, 0xE0000270, nullptr), A::Cancel);
        // A decided sleep is always allowed.
        QCOMPARE(CPowerMgmt::pwrMgmtNotifyCallBack(nullptr, 0, 0xE0000280, nullptr), A::Allow);
        power.allowAutoSleep();
        QCOMPARE(nextLine().value(0), QStringLiteral("released"));
    }

    void applicationId_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("why");
        QTest::newRow("two parts") << QByteArray("once") << "a.b"
                                   << "N"
                                   << "b.a.N.communicationActive";
        QTest::newRow("one part") << QByteArray("once") << "a"
                                  << "N"
                                  << "N.communicationActive";
        QTest::newRow("three parts") << QByteArray("once") << "a.b.c"
                                     << "N"
                                     << "N.communicationActive";
        QTest::newRow("set after first construction") << QByteArray("late") << "c.d"
                                                      << "M"
                                                      << "d.c.N.communicationActive";
    }

    void applicationId()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, domain);
        QFETCH(QString, who);
        QFETCH(QString, why);
        QProcess *child = runChild(mode, domain, QStringLiteral("N"), m_logind.busAddress());
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
        const QStringList line = nextLine();
        QCOMPARE(line.mid(2), (QStringList { "idle", who, why, "block" }));
        QCOMPARE(nextLine().value(0), QStringLiteral("released"));
    }

    void withoutBusBlocksAndWarnsOnce()
    {
        QProcess *child =
            runChild("nobus", QStringLiteral("a.b"), QStringLiteral("N"),
                     QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus-here")));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
        QCOMPARE(child->readAllStandardOutput(), QByteArray("0 1\n0 1\n0 1\n0 1\n0 1\n"));
        const QByteArray errors = child->readAllStandardError();
        QCOMPARE(errors.count("cannot block idle sleep"), 1);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("TESK_POWER_CHILD"))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestPowerMgmt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_powermgmt.moc"
