// The DNS-SD daemon's version asked where no daemon answers: a bus without the daemon (under
// scripts/in-dnssd-ns.sh), and a bus that never answers, asked by a child run of this program
// that ends while its question still hangs. Each bus has a process of its own: the D-Bus
// library keeps the first bus address a process used.
#include "qvSystemInfoMac.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace quorvel::SystemInfo::MacSysInfo;

namespace {

// The bound checkBonjour keeps is 0.9 s; missing, a call waits for the bus's own time-out
// (25 s). The margin between the two absorbs a loaded machine.
constexpr qint64 kBackWithinMs = 5000;

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The child run: asks twice on the bus it was given, prints "error ms threads-before
// threads-after-first threads-after-second" and returns from main at once.
int askAndExit()
{
    const int before = threadCount();
    QElapsedTimer timer;
    timer.start();
    int error = 0;
    QString version;
    checkBonjour(error, version);
    const qint64 took = timer.elapsed();
    const int afterFirst = threadCount();
    int again = 0;
    checkBonjour(again, version);
    std::printf("%d %d %lld %d %d %d\n", error, again, static_cast<long long>(took), before,
                afterFirst, threadCount());
    return 0;
}

} // namespace

class tst_BonjourNoDaemon : public QObject
{
    Q_OBJECT
private slots:
    void busWithoutDaemon()
    {
        if (qEnvironmentVariable("TESK_DNSSD_NETNS") != QLatin1String("1"))
            QSKIP("needs the DNS-SD namespace of scripts/in-dnssd-ns.sh");
        const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("TESK_DNSSD_EMPTY_BUS"));
        int error = 0;
        QString version = QStringLiteral("kept");
        QElapsedTimer timer;
        timer.start();
        checkBonjour(error, version);
        QVERIFY2(timer.elapsed() < kBackWithinMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(error, -65563);
        QCOMPARE(version, QStringLiteral("kept"));
        QCOMPARE(bonjourVersion(), QStringLiteral("Avahi (DNS-SD) version:  failed to get version, error = -65563\n"));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
    }

    // A bus that takes the connection and never answers: the call is given up within the
    // bound, a second call waits for the same question instead of starting another, and the
    // process ends cleanly while the asking thread still hangs in the bus.
    void hangingBusAndExit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QLocalServer silent; // listens, never accepts: the connection waits in the backlog
        const QString socket = dir.filePath(QStringLiteral("bus"));
        QVERIFY(silent.listen(socket));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + socket);
        env.insert(QStringLiteral("SYVET_TEST_ASK_AND_EXIT"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QVERIFY2(timer.elapsed() < 20000, "the exit waited for the hanging question");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
        QCOMPARE(f.size(), 6);
        QCOMPARE(f.at(0), QStringLiteral("-65563"));
        QCOMPARE(f.at(1), QStringLiteral("-65563"));
        QVERIFY2(f.at(2).toLongLong() < kBackWithinMs, qPrintable(f.at(2)));
        QCOMPARE(f.at(4).toInt(), f.at(3).toInt() + 1);
        QCOMPARE(f.at(5).toInt(), f.at(4).toInt());
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("SYVET_TEST_ASK_AND_EXIT")) {
        QCoreApplication app(argc, argv);
        return askAndExit();
    }
    QCoreApplication app(argc, argv);
    tst_BonjourNoDaemon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bonjournodaemon.moc"
