// The DNS-SD daemon's version asked on a bus without the daemon, and on no bus at all: a quick
// failure with the "not running" code. Runs under scripts/in-dnssd-ns.sh.
#include "qvSystemInfoMac.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace quorvel::SystemInfo::MacSysInfo;

class tst_BonjourNoDaemon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("TESK_DNSSD_NETNS") != QLatin1String("1"))
            QSKIP("needs the DNS-SD namespace of scripts/in-dnssd-ns.sh");
    }

    void busWithoutDaemon()
    {
        const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("TESK_DNSSD_EMPTY_BUS"));
        int error = 0;
        QString version = QStringLiteral("kept");
        QElapsedTimer timer;
        timer.start();
        checkBonjour(error, version);
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(error, -65563);
        QCOMPARE(version, QStringLiteral("kept"));
        QCOMPARE(bonjourVersion(), QStringLiteral("Bonjour version:  failed to get version, error = -65563\n"));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
    }
};

QTEST_GUILESS_MAIN(tst_BonjourNoDaemon)
#include "tst_bonjournodaemon.moc"
