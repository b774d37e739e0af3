// The DNS-SD daemon's version from the private mDNS daemon of the test namespace, and the
// report's line with it. Runs under scripts/in-dnssd-ns.sh. (The bus without a daemon is
// asked by a program of its own: the D-Bus library keeps the first bus address a process
// used.)
#include "qvSystemInfoMac.h"

#include <QtTest>

using namespace quorvel::SystemInfo::MacSysInfo;

class tst_Bonjour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("TESK_DNSSD_NETNS") != QLatin1String("1"))
            QSKIP("needs the DNS-SD namespace of scripts/in-dnssd-ns.sh");
    }

    void runningDaemon()
    {
        int error = 1;
        QString version = QStringLiteral("Bonjour ");
        checkBonjour(error, version);
        QCOMPARE(error, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^Bonjour \\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
                 qPrintable(version));
        QCOMPARE(bonjourVersion(), QStringLiteral("Avahi (DNS-SD) version: ") + version.mid(8) + QLatin1Char('\n'));
    }

};

QTEST_GUILESS_MAIN(tst_Bonjour)
#include "tst_bonjour.moc"
