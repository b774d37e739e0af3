// The report's frame: section order, separators, version, platform name and the formatters.
#include "FakeReaders.h"
#include "qvSystemInfo.h"
#include "qvSystemInfoMac.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::SystemInfo;

class tst_ReportFrame : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    // The report asks the system bus, xdg-mime and the print service: here none of them is
    // there, so the run reads nothing of this machine's services.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_dir.filePath(QStringLiteral("no-bus"))));
        qputenv("PATH", QFile::encodeName(m_dir.path()));
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups"))));
    }
    void init() { SyvetTest::installFakeReaders(); }
    void cleanupTestCase() { SyvetTest::restoreReaders(); }

    void versionAndSeparator()
    {
        int a = 0, b = 0, c = 0;
        libVersion(a, b, c);
        QCOMPARE(QList<int>({a, b, c}), QList<int>({12, 2, 1}));
        QCOMPARE(libVersionString(), QStringLiteral("1.2.12"));
        QCOMPARE(separator(), QString(72, QLatin1Char('-')) + QLatin1Char('\n'));
        QCOMPARE(MacSysInfo::separator(), separator());
    }

    void platformNameNamesLinux()
    {
        SyvetTest::FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(platformName(), QStringLiteral("Linux "));
        f.selectors->set("sys1", 12);
        f.selectors->set("sys2", 5);
        f.selectors->set("sys3", 0);
        QCOMPARE(platformName(), QStringLiteral("Linux 12.5.0"));
        QCOMPARE(MacSysInfo::osVersion(true), QStringLiteral("Linux version: 12.5.0\n"));
    }

    // Every section on empty tables: headings in order, an empty section still separated.
    void platformSectionOrder()
    {
        const QString sep = separator();
        const QString text = MacSysInfo::allInfos();
        QVERIFY(text.startsWith(QStringLiteral("############ Linux specific section ###########\n"
                                               "Linux version: \nKernel information:\n")
                                + sep + QStringLiteral("Architecture of executed binary: ")));
        const QStringList headings = {
            QStringLiteral("Architecture of executed binary: "),
            // memory (empty) follows the processor block's separator directly
            sep + sep + QStringLiteral("AHCI disk (from sysfs)\n") + sep,
            QStringLiteral("AHCI Serial ATAPI (from sysfs)\n") + sep,
            QStringLiteral("Volumes\n") + sep,
            QStringLiteral("Ethernet interfaces (from sysfs)\n") + sep,
            QStringLiteral("Platform info (from sysfs DMI)\n") + sep,
            QStringLiteral("Kernel info (from procfs)\n") + sep,
            QStringLiteral("Graphics card info (from sysfs)\n") + sep,
            QStringLiteral("Attached USB devices (from sysfs):\n") + sep,
            QStringLiteral("RS232 Serial Devices Info (from sysfs)\n") + sep,
            QStringLiteral("FTDI driver\nNo driver installed.\n") + sep,
            QStringLiteral("Avahi (DNS-SD) version:  failed to get version, error = -65563\n"),
            QStringLiteral("Default e-mail app: '<failed>'\n") + sep,
        };
        int at = 0;
        for (const QString &h : headings) {
            const int found = text.indexOf(h, at);
            QVERIFY2(found >= at, qPrintable(h));
            at = found + h.size();
        }
        QVERIFY(text.endsWith(QStringLiteral("'<failed>'\n") + sep));
        QVERIFY(!text.contains(QLatin1Char('\r')));
    }

    void wholeReportWithAndWithoutOpenGL()
    {
        const QString sep = separator();
        const QString without = allInfos(true);
        const QString with = allInfos(false);
        QVERIFY(without.startsWith(QStringLiteral("############ Linux specific section ###########\n")));
        QVERIFY(without.contains(sep + QStringLiteral("###### System informations retrieved using Qt #######\n"
                                                      "Local Date and Time: ")));
        QVERIFY(without.endsWith(sep));
        const int envAt = without.lastIndexOf(QStringLiteral("System environemnt (QProcess::systemEnvironment()):\n"));
        QVERIFY(envAt > 0);
        // The date block and the environment differ between two reads; compare the frame around them.
        const int openGlAt = with.indexOf(QStringLiteral("#### QGLFormat #### \n"));
        QVERIFY(openGlAt > 0);
        QVERIFY(with.endsWith(sep));
        QVERIFY(!without.contains(QStringLiteral("#### QGLFormat ####")));
        QVERIFY(with.mid(0, openGlAt).endsWith(sep));
        QCOMPARE(with.left(openGlAt).count(sep) , without.count(sep));
        QCOMPARE(with.count(sep), without.count(sep) + 1);
    }

    void clockSpeed_data()
    {
        QTest::addColumn<qulonglong>("hertz");
        QTest::addColumn<QString>("text");
        const struct
        {
            qulonglong f;
            const char *t;
        } rows[] = {{0, "0 Hz"},
                    {999, "999 Hz"},
                    {1000, "1.000 kHz"},
                    {1234, "1.234 kHz"},
                    {12345, "12.35 kHz"},
                    {123456, "123.5 kHz"},
                    {1234499, "1.234 MHz"},
                    {1234500, "1.235 MHz"},
                    {100000000, "100.0 MHz"},
                    {1066500000, "1.067 GHz"},
                    {2300000000ULL, "2.300 GHz"},
                    {2999600000ULL, "3.000 GHz"},
                    {999999, "1000.0 kHz"},
                    {1000000000000ULL, "1000 GHz"},
                    {1234567890123ULL, "1234 GHz"}};
        for (const auto &r : rows)
            QTest::newRow(r.t) << r.f << QString::fromLatin1(r.t);
    }
    void clockSpeed()
    {
        QFETCH(qulonglong, hertz);
        QFETCH(QString, text);
        QCOMPARE(MacSysInfo::clockSpeedConvertUserFriendly(hertz), text);
    }

    void memorySize_data()
    {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        const struct
        {
            qulonglong b;
            const char *t;
        } rows[] = {{0, "0 Byte"},
                    {1023, "1023 Byte"},
                    {1024, "1.0 KByte"},
                    {1535, "1.4 KByte"},
                    {1536, "1.5 KByte"},
                    {4096, "4.0 KByte"},
                    {32768, "32.0 KByte"},
                    {1048575, "1023.9 KByte"},
                    {1048576, "1.0 MByte"},
                    {6291456, "6.0 MByte"},
                    {1073741823, "1023.9 MByte"},
                    {1610612736, "1.5 GByte"},
                    {2147483647, "1.9 GByte"},
                    {17179869184ULL, "16.0 GByte"}};
        for (const auto &r : rows)
            QTest::newRow(r.t) << r.b << QString::fromLatin1(r.t);
    }
    void memorySize()
    {
        QFETCH(qulonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(MacSysInfo::memorySizeConvertUserFriendly(bytes), text);
    }

    void diskSize_data()
    {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        const struct
        {
            qulonglong b;
            const char *t;
        } rows[] = {{0, "0 Byte"},          {999, "999 Byte"},       {1000, "0.9 KB"},
                    {1536, "1.5 KB"},       {999999, "976.5 KB"},    {1000000, "1.0 MB"},
                    {999999999, "999.9 MB"}, {1000000000, "1.0 GB"}, {500107862016ULL, "500.1 GB"}};
        for (const auto &r : rows)
            QTest::newRow(r.t) << r.b << QString::fromLatin1(r.t);
    }
    void diskSize()
    {
        QFETCH(qulonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(MacSysInfo::diskSizeConvertUserFriendly(bytes), text);
    }
};

QTEST_MAIN(tst_ReportFrame)
#include "tst_reportframe.moc"
