// The Linux readers over fixture trees of /proc, /sys, /etc and /run against golden section
// texts, and a few facts of the machine itself.
#include "FakeReaders.h"
#include "qvSystemInfoMac.h"

#include <QProcess>
#include <QtTest>

#include <ctime>
#include <unistd.h>

using namespace quorvel::SystemInfo::MacSysInfo;

namespace {

QString fixtures()
{
    return qEnvironmentVariable("TESK_SOURCE_DIR") + QStringLiteral("/SystemInfo/tests/fixtures");
}

// The volume figures come from statvfs of the folder: machine values, left out here.
QString withoutFigures(const QString &volumes)
{
    QStringList kept;
    static const QRegularExpression figure(
        QStringLiteral("^  (Block|Blocks|File nodes|Size|Free|Avail)[ a-z]*:"));
    for (const QString &line : volumes.split(QLatin1Char('\n'))) {
        if (!figure.match(line).hasMatch())
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString sections()
{
    return osVersion(true) + kernelInfo() + macModel() + cpuInfo() + memoryInfo()
        + ioKitSataDiskDevices() + ioKitSerialAtapiDevices() + withoutFigures(listFileSystemVolumesInfo())
        + ioKitEthernetDevices() + ioKitPlatformInfos() + ioKitRootInfos() + ioKitGraphicsCards()
        + ioKitUsbDevices() + ioKitGetRs232SerialDevices(true) + ioKitGetRs232SerialDevices(false)
        + checkFtdiDriver();
}

} // namespace

class tst_LinuxReaders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The boot line is local time.
        qputenv("TZ", "UTC");
        tzset();
    }
    void cleanupTestCase() { SyvetTest::restoreReaders(); }

    void fixtureSections_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("laptop") << QStringLiteral("laptop");
        QTest::newRow("vm") << QStringLiteral("vm");
    }
    void fixtureSections()
    {
        QFETCH(QString, tree);
        QVERIFY(QFileInfo::exists(fixtures() + QLatin1Char('/') + tree));
        SyvetTest::installFixture(fixtures() + QLatin1Char('/') + tree);
        const QString text = sections();
        QFile golden(fixtures() + QLatin1Char('/') + tree + QStringLiteral(".golden.txt"));
        if (qEnvironmentVariableIsSet("TESK_UPDATE_GOLDENS")) {
            QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(text.toUtf8());
            QSKIP("golden written");
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
        const QStringList actual = text.split(QLatin1Char('\n'));
        for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        QCOMPARE(actual.size(), expected.size());
    }

    // The whole platform section names what Linux has: its sources, the kernel release and
    // the DNS-SD daemon, none of the words of another system.
    void platformSectionInLinuxWords()
    {
        SyvetTest::installFixture(fixtures() + QStringLiteral("/laptop"));
        const QString text = allInfos();
        for (const char *word : { "IOKit", "Bonjour", "Macintosh", "Apple", "BSD Name",
                                  "OS Build Version", "master port" })
            QVERIFY2(!text.contains(QLatin1String(word)), word);
        QVERIFY(text.startsWith(QStringLiteral("############ Linux specific section ###########\n")));
        QVERIFY(text.contains(QStringLiteral("Kernel info (from procfs)\nKernel release: '6.1.0-18-amd64'\n")));
        QVERIFY(text.contains(QStringLiteral("\nAvahi (DNS-SD) version: ")));
    }

    // Tree variations the goldens do not show.
    void versionFromOsRelease()
    {
        QTemporaryDir dir;
        auto write = [&dir](const QString &path, const QByteArray &text) {
            QDir().mkpath(QFileInfo(dir.filePath(path)).path());
            QFile f(dir.filePath(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(QStringLiteral("etc/os-release"), "VERSION_ID=\"11\"\n");
        write(QStringLiteral("etc/debian_version"), "12.5\n"); // another release: not taken
        SyvetTest::installFixture(dir.path());
        QCOMPARE(platformName(), QStringLiteral("Linux 11.0.0"));
        write(QStringLiteral("etc/os-release"), "NAME=x\n");
        write(QStringLiteral("etc/debian_version"), "testing\n");
        SyvetTest::installFixture(dir.path());
        QCOMPARE(platformName(), QStringLiteral("Linux "));
        // Memory below 2 GiB answers the logical size too; none above it.
        write(QStringLiteral("proc/meminfo"), "MemTotal:        1048576 kB\n");
        SyvetTest::installFixture(dir.path());
        QVERIFY(memoryInfo().startsWith(QStringLiteral("Logical RAM size: 1.0 GByte\nPhysical RAM size: 1.0 GByte\n")));
        write(QStringLiteral("proc/meminfo"), "MemTotal:        2097152 kB\n");
        SyvetTest::installFixture(dir.path());
        QVERIFY(memoryInfo().startsWith(QStringLiteral("Physical RAM size: 2.0 GByte\n")));
        // A missing tree: every section is its heading, nothing fails.
        SyvetTest::installFixture(dir.filePath(QStringLiteral("nothing")));
        QCOMPARE(ioKitUsbDevices(), QStringLiteral("Attached USB devices (from sysfs):\n"));
        QCOMPARE(checkFtdiDriver(), QStringLiteral("FTDI driver\nNo driver installed.\n"));
        QCOMPARE(listFileSystemVolumesInfo(), QStringLiteral("Volumes\n"));
    }

    // Linux has no case query: the type of the mounted file system decides.
    void caseSensitivityByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("sensitivity");
        for (const char *folding : {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "hfsplus"})
            QTest::newRow(folding) << QString::fromLatin1(folding) << 2;
        for (const char *keeping : {"ext4", "xfs", "btrfs", "f2fs", "fuseblk"})
            QTest::newRow(keeping) << QString::fromLatin1(keeping) << 1;
        QTest::newRow("not mounted") << QString() << -1;
    }
    void caseSensitivityByType()
    {
        QFETCH(QString, type);
        QFETCH(int, sensitivity);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("proc/self")) && QDir(dir.path()).mkpath(QStringLiteral("v")));
        QFile mountinfo(dir.filePath(QStringLiteral("proc/self/mountinfo")));
        QVERIFY(mountinfo.open(QIODevice::WriteOnly));
        mountinfo.write("21 1 254:1 / / rw - ext4 /dev/vda1 rw\n");
        if (!type.isEmpty())
            mountinfo.write("30 21 8:17 / /v rw,nosuid - " + type.toLatin1() + " /dev/sdb1 rw\n");
        mountinfo.close();
        SyvetTest::installFixture(dir.path());
        QCOMPARE(getFileSystemCaseSensitivity(QStringLiteral("/v")), sensitivity);
        QCOMPARE(getFileSystemCaseSensitivity(QStringLiteral("/")), 1);
    }

    void machineFacts()
    {
        SyvetTest::restoreReaders();
        QProcess nproc;
        nproc.start(QStringLiteral("nproc"), {QStringLiteral("--all")});
        QVERIFY(nproc.waitForFinished(5000));
        const QString n = QString::fromLatin1(nproc.readAllStandardOutput()).trimmed();
        QVERIFY(cpuInfo().contains(QStringLiteral("Number of virtual cores: %1\n").arg(n)));
        // The page size is this machine's (a fixture tree gives none).
        QVERIFY2(memoryInfo().contains(QStringLiteral("Logical Page Size: %1\n")
                                           .arg(memorySizeConvertUserFriendly(sysconf(_SC_PAGESIZE)))),
                 qPrintable(memoryInfo()));
        const QString serial = ioKitGetRs232SerialDevices(false);
        QVERIFY(!serial.contains(QStringLiteral("/dev/pts")));
        QVERIFY(!serial.contains(QStringLiteral("/dev/ptmx")));
        QVERIFY(!serial.contains(QStringLiteral("/dev/tty0'")));
        QVERIFY(platformName().startsWith(QStringLiteral("Linux ")));
    }
};

QTEST_GUILESS_MAIN(tst_LinuxReaders)
#include "tst_linuxreaders.moc"
