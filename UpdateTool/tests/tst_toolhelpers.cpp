// The tool's pure helpers: the command line, file-name extensions, firmware versions, GUID
// and TXT records.
#include "CApplication.h"
#include "COcaAppLogger.h"
#include "COcaDeviceServiceDescriptor.h"
#include "CUpdateArguments.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::TovanUpdate;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Gui::CQuorvelStyle;

class TestToolHelpers : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void commandLineFolders();
    void forceFileNameExtension_data();
    void forceFileNameExtension();
    void firmwareVersion_data();
    void firmwareVersion();
    void txtRecords();
    void guidParse();
    void frameworkLogLine();
};

void TestToolHelpers::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("remIds");
    QTest::addColumn<int>("colorMode");
    const auto row = [](const char *name, QStringList arguments, QStringList ids, int mode) {
        arguments.prepend(QStringLiteral("TovanUpdate"));
        QTest::newRow(name) << arguments << ids << mode;
    };
    row("none", {}, {}, CQuorvelStyle::CM_Night);
    row("two ids", { "2.05_2.17" }, { "2.05", "2.17" }, CQuorvelStyle::CM_Night);
    row("empty and invalid parts", { "2.05__x_101.01_3.64" }, { "2.05" }, CQuorvelStyle::CM_Night);
    row("day in capitals", { "2.05", "/nonexistent-tovan", "-COLORMODE:Day" }, { "2.05" },
        CQuorvelStyle::CM_Day);
    row("prefix only", { "", "/nonexistent-tovan", "-colorMode:" }, {}, CQuorvelStyle::CM_Night);
    row("other value", { "", "/nonexistent-tovan", "-colorMode:dusk" }, {},
        CQuorvelStyle::CM_Night);
    row("fourth ignored", { "1.01", "/nonexistent-tovan", "-colorMode:night", "-colorMode:day" },
        { "1.01" }, CQuorvelStyle::CM_Night);
}

void TestToolHelpers::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, remIds);
    QFETCH(int, colorMode);
    if (arguments.size() > 2) {
        QTest::ignoreMessage(QtWarningMsg,
                             "Firmware directory passed as argumet does not exit: /nonexistent-tovan");
    }
    const CUpdateArguments parsed = CUpdateArguments::parse(arguments);
    QStringList ids;
    for (const CRemId &id : parsed.remIds) {
        ids.append(id.toString());
    }
    QCOMPARE(ids, remIds);
    QCOMPARE(int(parsed.colorMode), colorMode);
    QVERIFY(parsed.fwPackageDir.isEmpty());
    QVERIFY(parsed.tftpServerWorkingDir.isEmpty());
}

void TestToolHelpers::commandLineFolders()
{
    // The colour mode given second is a folder: the warning names its absolute path.
    const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("-colorMode:day"));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Firmware directory passed as argumet does not exit: %1")
                                        .arg(absolute)));
    CUpdateArguments parsed =
        CUpdateArguments::parse({ "TovanUpdate", "2.05", "-colorMode:day" });
    QCOMPARE(int(parsed.colorMode), int(CQuorvelStyle::CM_Night));

    // Only the package folder exists: the TFTP folder stays the engine's.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tovan_ReInit")));
    parsed = CUpdateArguments::parse({ "TovanUpdate", "2.05", dir.path() });
    QCOMPARE(QDir(parsed.fwPackageDir).absolutePath(), dir.path() + QStringLiteral("/Tovan_ReInit"));
    QVERIFY(parsed.tftpServerWorkingDir.isEmpty());

    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("TFTP_Images")));
    parsed = CUpdateArguments::parse({ "TovanUpdate", "2.05", dir.path() });
    QCOMPARE(QDir(parsed.tftpServerWorkingDir).absolutePath(),
             dir.path() + QStringLiteral("/TFTP_Images"));
}

void TestToolHelpers::forceFileNameExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sensitive");
    QTest::addColumn<QString>("insensitive");
    QTest::newRow("none") << "log" << "log.txt" << "log.txt";
    QTest::newRow("capitals") << "log.TXT" << "log.txt" << "log.TXT";
    QTest::newRow("mixed") << "log.tXt" << "log.txt" << "log.tXt";
    QTest::newRow("exact") << "log.txt" << "log.txt" << "log.txt";
    QTest::newRow("other") << "log.text" << "log.text.txt" << "log.text.txt";
    QTest::newRow("short") << "xt" << "xt.txt" << "xt.txt";
    QTest::newRow("empty") << "" << ".txt" << ".txt";
}

void TestToolHelpers::forceFileNameExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, sensitive);
    QFETCH(QString, insensitive);
    QString a = name;
    CApplication::forceFileNameExtension(a, QStringLiteral(".txt"), Qt::CaseSensitive);
    QCOMPARE(a, sensitive);
    QString b = name;
    CApplication::forceFileNameExtension(b, QStringLiteral(".txt"), Qt::CaseInsensitive);
    QCOMPARE(b, insensitive);
}

void TestToolHelpers::firmwareVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<uint>>("numbers");
    QTest::newRow("version and build") << "V1.2.3 build" << true << QList<uint> { 1, 2, 3 };
    QTest::newRow("large numbers") << "V10.20.300 4711" << true << QList<uint> { 10, 20, 300 };
    QTest::newRow("no build word") << "V1.2.3" << false << QList<uint> { 9, 9, 9 };
    QTest::newRow("two numbers") << "V1.2 b" << false << QList<uint> { 9, 9, 9 };
    QTest::newRow("no V") << "1.2.3 b" << false << QList<uint> { 9, 9, 9 };
    QTest::newRow("three words") << "V1.2.3 b c" << false << QList<uint> { 9, 9, 9 };
    // Numbers are written as they parse: the first two before the third fails.
    QTest::newRow("third bad") << "V1.2.x b" << false << QList<uint> { 1, 2, 9 };
}

void TestToolHelpers::firmwareVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QList<uint>, numbers);
    uint a = 9;
    uint b = 9;
    uint c = 9;
    QCOMPARE(CApplication::parseFirmwareVersionString(text, a, b, c), ok);
    QCOMPARE((QList<uint> { a, b, c }), numbers);
}

void TestToolHelpers::txtRecords()
{
    COcaDeviceServiceDescriptor descr;
    descr.appendTxtEntries({ "txtvers=1", "qv_guid=07000307", "noequals", "a=b=c",
                             "qv_remid=", "qv_guid=07000407", "qv_firmwarevers=V1.2.3 77" });
    QCOMPARE(descr.txtRecords.size(), 5);
    QString value;
    QVERIFY(descr.guidFromTxtRecords(value));
    QCOMPARE(value, QStringLiteral("07000307")); // the first equal key counts
    QVERIFY(descr.remIdFromTxtRecords(value));
    QVERIFY(value.isEmpty());
    QVERIFY(!CRemId(value).isValidId());
    QVERIFY(descr.firmwareFromTxtRecords(value));
    QCOMPARE(value, QStringLiteral("V1.2.3 77"));
    value = QStringLiteral("stale");
    QVERIFY(!descr.entryFromTxtRecords(QStringLiteral("QV_GUID"), value));
    QVERIFY(value.isEmpty());
}

void TestToolHelpers::guidParse()
{
    CDeviceGuid guid;
    QVERIFY(CApplication::parseGuid(QStringLiteral("A7000307"), guid));
    QCOMPARE(guid.value(), 0xA7000307u);
    QVERIFY(CApplication::needsZemoUpdate(guid));
    QVERIFY(!CApplication::needsZemoUpdate(CDeviceGuid(0xA7000407u)));
    QVERIFY(!CApplication::parseGuid(QStringLiteral("xyz"), guid));
    QCOMPARE(guid.value(), 0xA7000307u);
}

void TestToolHelpers::frameworkLogLine()
{
    // The framework's line reaches Qt's debug output as it is, format characters included.
    COcaAppLogger logger;
    QTest::ignoreMessage(QtDebugMsg, "Ocp1Network: 100% %s done");
    logger.LogInternal(20, "Ocp1Network: 100% %s done");
}

QTEST_GUILESS_MAIN(TestToolHelpers)
#include "tst_toolhelpers.moc"
