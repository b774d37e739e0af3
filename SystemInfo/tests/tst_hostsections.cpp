// Operating system, kernel, architecture, processor and memory blocks on table readers.
#include "FakeReaders.h"
#include "qvSystemInfoMac.h"

#include <QtTest>

using namespace quorvel::SystemInfo::MacSysInfo;
using SyvetTest::FakeReaders;

class tst_HostSections : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { SyvetTest::restoreReaders(); }

    void osVersionLines_data()
    {
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("platform");
        QTest::newRow("named") << QList<int>{10, 13, 6} << "Linux version: 10.13.6 (High Sierra)\n"
                               << "Linux 10.13.6 (High Sierra)";
        QTest::newRow("beyond the table") << QList<int>{10, 14, 2} << "Linux version: 10.14.2\n"
                                          << "Linux 10.14.2";
        QTest::newRow("debian") << QList<int>{12, 5, 0} << "Linux version: 12.5.0\n" << "Linux 12.5.0";
        QTest::newRow("no version") << QList<int>{} << "Linux version: \n" << "Linux ";
        QTest::newRow("bug-fix missing") << QList<int>{10, 13} << "Linux version: \n" << "Linux ";
    }
    void osVersionLines()
    {
        QFETCH(QList<int>, version);
        QFETCH(QString, line);
        QFETCH(QString, platform);
        FakeReaders f = SyvetTest::installFakeReaders();
        const char *codes[] = {"sys1", "sys2", "sys3"};
        for (int i = 0; i < version.size(); ++i)
            f.selectors->set(*reinterpret_cast<const char(*)[5]>(codes[i]), version[i]);
        QCOMPARE(osVersion(true), line);
        QCOMPARE(platformName(), platform);
    }

    void versionNames()
    {
        QCOMPARE(osVersionName(10, 0, 99), QStringLiteral("Cheetah"));
        QCOMPARE(osVersionName(10, 13, 0), QStringLiteral("High Sierra"));
        QCOMPARE(osVersionName(9, 2, 0), QString());
        QCOMPARE(osVersionName(10, -1, 0), QString());
        QCOMPARE(osVersionName(10, 14, 0), QString());
    }

    void kernelBlock()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(kernelInfo(), QStringLiteral("Kernel information:\n"));
        f.kernel->set("kern.osversion", QStringLiteral("#1 SMP Debian"));
        f.kernel->set("kern.version", QStringLiteral("Linux version 6.1.0"));
        f.kernel->set("kern.boottime", QVariant::fromValue<quint64>(0));
        f.kernel->set("hw.machine", QStringLiteral("x86_64"));
        const QString text = kernelInfo();
        QVERIFY(text.startsWith(QStringLiteral("Kernel information:\nBuild: #1 SMP Debian\n"
                                               "Version: Linux version 6.1.0\nBoottime: ")));
        // The boot line ends with ctime's own line feed; the next line follows right after it.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Boottime: \\w{3} \\w{3} +\\d+ [\\d:]+ \\d{4}\\nKernel Arch\\.: x86_64\\n$"))));
        // A text that does not fit the 512-byte buffer fails its read.
        f.kernel->set("hw.machine", QString(512, QLatin1Char('m')));
        QVERIFY(!kernelInfo().contains(QStringLiteral("Kernel Arch.")));
        f.kernel->set("hw.machine", QString(511, QLatin1Char('m')));
        QVERIFY(kernelInfo().contains(QStringLiteral("Kernel Arch.")));
    }

    void modelAndArchitecture()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(macModel(), QString());
        f.kernel->set("hw.model", QStringLiteral("Notebook NB-14"));
        QCOMPARE(macModel(), QStringLiteral("Model: Notebook NB-14\n"));
        const QString binary = QStringLiteral("Architecture of executed binary: ")
            + (QSysInfo::buildCpuArchitecture() == QLatin1String("x86_64") ? QStringLiteral("Intel (64bit mode)")
                                                                           : QSysInfo::buildCpuArchitecture())
            + QLatin1Char('\n');
        if (QSysInfo::buildCpuArchitecture() == QLatin1String("x86_64"))
            QCOMPARE(architecture(), binary);
        f.selectors->set("sysa", 10);
        QVERIFY(architecture().startsWith(QStringLiteral("System Architecture: Intel\nArchitecture of executed binary: ")));
        f.selectors->set("sysa", 3);
        QVERIFY(architecture().startsWith(QStringLiteral("System Architecture: unknown (3)\n")));
    }

    void cpuBlock_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("lines");
        auto u = [](quint32 v) { return QVariant::fromValue<quint32>(v); };
        QTest::newRow("nothing") << QVariantMap{} << QStringList{};
        QTest::newRow("x86 64bit") << QVariantMap{{"hw.cputype", u(0x01000007)}}
                                   << QStringList{"CPU type: 16777223 = x86 64bit "};
        QTest::newRow("unknown 64bit") << QVariantMap{{"hw.cputype", u(0x01000063)}}
                                       << QStringList{"CPU type: 16777315 = unknown64bit "};
        QTest::newRow("haswell") << QVariantMap{{"hw.cputype", u(7)}, {"hw.cpusubtype", u(8)}, {"hw.cpufamily", u(0x10B282DC)}}
                                 << QStringList{"CPU type: 7 = x86 ", "CPU sub type: 8 = 0x8 = X86_64 Haswell feature set",
                                                "CPU family: 280134364 = 0x10b282dc =Intel Family 6, 'Haswell'"};
        QTest::newRow("older x86 table") << QVariantMap{{"hw.cputype", u(7)}, {"hw.cpusubtype", u(4)}}
                                         << QStringList{"CPU type: 7 = x86 ", "CPU sub type: 4 = 0x4 = 486"};
        QTest::newRow("family 0 picks older table")
            << QVariantMap{{"hw.cputype", u(7)}, {"hw.cpusubtype", u(4)}, {"hw.cpufamily", u(0)}}
            << QStringList{"CPU type: 7 = x86 ", "CPU sub type: 4 = 0x4 = 486", "CPU family: 0 = 0x0 =unknown"};
        QTest::newRow("family table") << QVariantMap{{"hw.cputype", u(7)}, {"hw.cpusubtype", u(4)}, {"hw.cpufamily", u(0x573B5EEC)}}
                                      << QStringList{"CPU type: 7 = x86 ", "CPU sub type: 4 = 0x4 = X86 Arch1 (more info via Family)",
                                                     "CPU family: 1463508716 = 0x573b5eec =Intel Family 6, 'Westmere'"};
        QTest::newRow("no type") << QVariantMap{{"hw.cpusubtype", u(3)}}
                                 << QStringList{"CPU sub type: 3 = 0x3 = unknown because of unknown cpuType"};
        QTest::newRow("mc98000 typo") << QVariantMap{{"hw.cputype", u(10)}, {"hw.cpusubtype", u(9)}}
                                      << QStringList{"CPU type: 10 = MC98000 ", "CPU sub type: 9 = 0x9 = unknwon"};
        QTest::newRow("penryn") << QVariantMap{{"hw.cpufamily", u(0x78EA4FBC)}, {"machdep.cpu.model", u(23)}}
                                << QStringList{"CPU family: 2028621756 = 0x78ea4fbc =Intel Family 6, Model 23, Core 2, 'Penryn'",
                                               "CPU model: 23"};
        QTest::newRow("no model info") << QVariantMap{{"hw.cpufamily", u(0x78EA4FBC)}}
                                       << QStringList{"CPU family: 2028621756 = 0x78ea4fbc =Intel Family 6, (no CPU model info)"};
        QTest::newRow("unsigned family") << QVariantMap{{"hw.cpufamily", u(0xAA33392B)}}
                                         << QStringList{"CPU family: 2855483691 = 0xaa33392b =Intel Family 6, Model 13"};
        QTest::newRow("signed x86 values")
            << QVariantMap{{"machdep.cpu.family", u(6)}, {"machdep.cpu.microcode_version", u(0xFFFFFFFF)},
                           {"hw.physicalcpu_max", u(4)}, {"hw.ncpu", u(8)}}
            << QStringList{"Number of physical cores: 4", "Number of virtual cores: 8", "CPU family: 6",
                           "CPU microcode version: -1"};
        QTest::newRow("clocks, caches, order")
            << QVariantMap{{"hw.cpufrequency_max", QVariant::fromValue<quint64>(2300000000ULL)},
                           {"hw.l1dcachesize", QVariant::fromValue<quint64>(32768)},
                           {"hw.l3cachesize", QVariant::fromValue<quint64>(8388608)},
                           {"hw.byteorder", u(1234)}}
            << QStringList{"Processor clock speed: 2.300 GHz", "L1 Data Cache size: 32.0 KByte",
                           "L3 Cache size: 8.0 MByte", "Byte order: 1234 = Little Endian"};
        QTest::newRow("odd byte order") << QVariantMap{{"hw.byteorder", u(42)}}
                                        << QStringList{"Byte order: 42 = unknwon"};
    }
    void cpuBlock()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, lines);
        FakeReaders f = SyvetTest::installFakeReaders();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            f.kernel->set(it.key().toLatin1().constData(), it.value());
        QCOMPARE(cpuInfo(), lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    void memoryBlock_data()
    {
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QVariantMap{} << QString();
        QTest::newRow("ram via ramm") << QVariantMap{{"ram ", 2147483647}, {"ramm", 16384}}
                                      << "Physical RAM size: 16.0 GByte\n";
        QTest::newRow("ramm failing") << QVariantMap{{"ram ", 2147483647}} << "Physical RAM size: 0 Byte\n";
        QTest::newRow("all") << QVariantMap{{"lram", 1073741824}, {"ram ", 1073741824}, {"lmem", 4096},
                                            {"pgsz", 4096}, {"prty", 2}, {"mmu ", -1}}
                             << "Logical RAM size: 1.0 GByte\nPhysical RAM size: 1.0 GByte\n"
                                "Low memory area size: 4.0 KByte\nLogical Page Size: 4.0 KByte\n"
                                "Memory Parity: 'Parity enabled' \nMMU type: -1\n";
        QTest::newRow("parity bit 0 only") << QVariantMap{{"prty", 1}} << "Memory Parity: \n";
    }
    void memoryBlock()
    {
        QFETCH(QVariantMap, answers);
        QFETCH(QString, text);
        FakeReaders f = SyvetTest::installFakeReaders();
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            const QByteArray code = it.key().toLatin1();
            f.selectors->set(*reinterpret_cast<const char(*)[5]>(code.constData()), it.value().toInt());
        }
        QCOMPARE(memoryInfo(), text);
    }
};

QTEST_GUILESS_MAIN(tst_HostSections)
#include "tst_hostsections.moc"
