// Firmware update descriptor: elements, attribute checks, file paths and the security look-up.
#include "deviceService/CParseFwUpdateFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::CoreLib::DeviceService;

class TestUpdateDescriptor : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString folder() const { return QDir(m_dir.path()).canonicalPath(); }
    QString write(const QByteArray &body, bool wrap = true)
    {
        const QString path = m_dir.filePath(QStringLiteral("package.update"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(wrap ? "<?xml version=\"1.0\"?>\n<UPDATE>\n" + body + "\n</UPDATE>\n" : body);
        return path;
    }

private slots:
    void fullDescriptor()
    {
        CParseFwUpdateFile parser;
        QVERIFY2(parser.parseXmlFile(write(
                     "<loads19 MEMTYPE=\"F\" FILE=\"old.s19\"/>\n"
                     "<LOADS19 MEMTYPE=\"a\" FILE=\"sub/fw.s19\"/>\n"
                     "<SERLOAD MEMTYPE=\"m\" FILE=\"early.mhx\"/>\n"
                     "<HARDWARE TYPE=\"A B\"/>\n"
                     "<SERLOAD MEMTYPE=\"M\" FILE=\"one.mhx\"/><SERLOAD MEMTYPE=\"m\" FILE=\"two.mhx\"/>\n"
                     "<SERLOAD MEMTYPE=\"x\"/>\n"
                     "<HARDWARE/><SERLOAD MEMTYPE=\"m\" FILE=\"three.mhx\"/>\n"
                     "<LOADBIN MEMTYPE=\"M\" ADR=\"0x1000\" FILE=\"bin/a.bin\"/>\n"
                     "<LOADBIN MEMTYPE=\"e\" ADR=\"FF\" FILE=\"b.bin\"/>\n"
                     "<SCENTRY VERSION=\"1.30\" CODE=\"01 0x02 ff 10 -1 00 7F 80\"/>\n"
                     "<SCENTRY VERSION=\"1.30\" CODE=\"1 1 1 1 1 1 1 1\"/>\n"
                     "<LOADS19 MEMTYPE=\"x\"/>")),
                 qPrintable(parser.errorString()));
        QVERIFY(parser.errorString().isEmpty());
        const CFwUpdateDescriptor d = parser.fwUpdateDescriptor();
        QCOMPARE(d.m_firmwareFile, folder() + QStringLiteral("/sub/fw.s19"));
        QVERIFY(d.m_folder.isEmpty());
        QCOMPARE(d.m_loaders.size(), 4);
        QCOMPARE(d.m_loaders.at(0).m_hardwareTypes, QStringList());
        QCOMPARE(d.m_loaders.at(1).m_hardwareTypes, (QStringList {"A", "B"}));
        QCOMPARE(d.m_loaders.at(2).m_hardwareTypes, (QStringList {"A", "B"}));
        QCOMPARE(d.m_loaders.at(2).m_file, folder() + QStringLiteral("/two.mhx"));
        QCOMPARE(d.m_loaders.at(3).m_hardwareTypes, QStringList {QString()});
        QCOMPARE(d.m_binFiles.size(), 2);
        QCOMPARE(d.m_binFiles.at(0).m_address, 4096);
        QCOMPARE(d.m_binFiles.at(0).m_memType, 'M');
        QCOMPARE(d.m_binFiles.at(0).m_file, folder() + QStringLiteral("/bin/a.bin"));
        QCOMPARE(d.m_binFiles.at(1).m_address, 255);

        CHolmaSecurity found;
        QVERIFY(d.findMatchingHolmaSecurity(QStringLiteral("1.30"), found));
        const std::array<unsigned char, 8> code {{0x01, 0x02, 0xFF, 0x10, 0xFF, 0x00, 0x7F, 0x80}};
        QCOMPARE(found.m_code, code);
        CHolmaSecurity untouched;
        untouched.m_version = QStringLiteral("keep");
        QVERIFY(!d.findMatchingHolmaSecurity(QStringLiteral("1.3"), untouched));
        QCOMPARE(untouched.m_version, QStringLiteral("keep"));

        CParseFwUpdateFile caseCheck;
        QVERIFY(caseCheck.parseXmlFile(write("<SCENTRY VERSION=\"Holma\" CODE=\"1 2 3 4 5 6 7 8\"/>")));
        QVERIFY(!caseCheck.fwUpdateDescriptor().findMatchingHolmaSecurity(QStringLiteral("holma"), found));
        // A descriptor without LOADS19 parses with an empty firmware file.
        QVERIFY(caseCheck.fwUpdateDescriptor().m_firmwareFile.isEmpty());
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("lower-case attribute") << QByteArray("<LOADS19 memtype=\"f\" FILE=\"a.s19\"/>")
                                              << "No attribute or empty atttribute 'MEMTYPE' for 'LOADS19' (Line 3)";
        QTest::newRow("LOADS19 without FILE") << QByteArray("<LOADS19 MEMTYPE=\"f\"/>")
                                              << "No attribute or empty atttribute 'FILE' for 'LOADS19' (Line 3)";
        QTest::newRow("SERLOAD empty FILE") << QByteArray("\n<serload MEMTYPE=\"m\" FILE=\"\"/>")
                                            << "No attribute or empty atttribute 'FILE' for 'SERLOAD' (Line 4)";
        QTest::newRow("MEMTYPE ff") << QByteArray("<LOADBIN MEMTYPE=\"ff\" ADR=\"1\" FILE=\"a\"/>")
                                    << "Not a single character: 'MEMTYPE' = 'ff' for 'LOADBIN' (Line 3)";
        QTest::newRow("ADR G00") << QByteArray("<LOADBIN MEMTYPE=\"f\" ADR=\"G00\" FILE=\"a\"/>")
                                 << "Could not convert the address 'G00' given with attribute 'ADR' for 'LOADBIN' (Line 3)";
        QTest::newRow("ADR too big") << QByteArray("<LOADBIN MEMTYPE=\"f\" ADR=\"100000000\" FILE=\"a\"/>")
                                     << "Could not convert the address '100000000' given with attribute 'ADR' for 'LOADBIN' (Line 3)";
        QTest::newRow("LOADBIN without ADR") << QByteArray("<LOADBIN MEMTYPE=\"f\" FILE=\"a\"/>")
                                             << "No attribute or empty atttribute 'ADR' for 'LOADBIN' (Line 3)";
        QTest::newRow("seven values") << QByteArray("<SCENTRY VERSION=\"1\" CODE=\"1 2 3 4 5 6 7\"/>")
                                      << "SCENTRY does must contain exactly 8 SEC byte, but we have found: 7";
        QTest::newRow("two blanks") << QByteArray("<SCENTRY VERSION=\"1\" CODE=\"1 2 3 4 5 6  7\"/>")
                                    << "SEC byte '' at index 6 is invalid.";
        QTest::newRow("value 100") << QByteArray("<SCENTRY VERSION=\"1\" CODE=\"1 2 100 4 5 6 7 8\"/>")
                                   << "SEC byte '100' at index 2 is invalid.";
        QTest::newRow("no VERSION") << QByteArray("<SCENTRY CODE=\"1 2 3 4 5 6 7 8\"/>")
                                    << "No attribute or empty atttribute 'VERSION' for 'SCENTRY' (Line 3)";
        QTest::newRow("parent folder") << QByteArray("<LOADS19 MEMTYPE=\"f\" FILE=\"../x.s19\"/>")
                                       << "Invalid file path '../x.s19' for 'LOADS19' (Line 3)";
        QTest::newRow("absolute") << QByteArray("<SERLOAD MEMTYPE=\"m\" FILE=\"/x.s19\"/>")
                                  << "Invalid file path '/x.s19' for 'SERLOAD' (Line 3)";
        QTest::newRow("escape through sub-folder") << QByteArray("<LOADBIN MEMTYPE=\"m\" ADR=\"0\" FILE=\"sub/../../x.bin\"/>")
                                                   << "Invalid file path 'sub/../../x.bin' for 'LOADBIN' (Line 3)";
        QTest::newRow("truncated") << QByteArray("<LOADS19 MEMTYPE=\"f\" FILE=\"a.s19\"/>\n<HARD")
                                   << "Premature end of document. (Line 4)";
    }
    void errors()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const bool truncated = QByteArray(QTest::currentDataTag()) == "truncated";
        CParseFwUpdateFile parser;
        const QString path = truncated ? write("<?xml version=\"1.0\"?>\n<UPDATE>\n" + body, false) : write(body);
        QVERIFY(!parser.parseXmlFile(path));
        QCOMPARE(parser.errorString(), error);
    }

    void elementsBeforeAnErrorStay()
    {
        CParseFwUpdateFile parser;
        QVERIFY(!parser.parseXmlFile(write("<LOADBIN MEMTYPE=\"m\" ADR=\"10\" FILE=\"a.bin\"/><LOADBIN MEMTYPE=\"m\"/>")));
        QCOMPARE(parser.fwUpdateDescriptor().m_binFiles.size(), 1);
        // The next parse starts from an empty descriptor.
        QVERIFY(parser.parseXmlFile(write("<LOADS19 MEMTYPE=\"f\" FILE=\"f.s19\"/>")));
        QVERIFY(parser.fwUpdateDescriptor().m_binFiles.isEmpty());
        QVERIFY(parser.errorString().isEmpty());

        QVERIFY(!parser.parseXmlFile(m_dir.filePath(QStringLiteral("missing.update"))));
        QCOMPARE(parser.errorString(), QStringLiteral("Can't open the XML update file."));
    }
};

QTEST_GUILESS_MAIN(TestUpdateDescriptor)
#include "tst_updatedescriptor.moc"
