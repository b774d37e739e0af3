// Box detection without sockets: the request, and answers turned into found services.
#include "BoxSimulator.h"
#include "COstraDeviceDetection.h"

#include <QtTest>

using namespace quorvel::Carnit;
using Record = quorvel::Testing::IdentResponder::Record;
using quorvel::Testing::IdentResponder;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

Record rec(quint8 mode, quint8 protocol, quint16 port, const QByteArray &name = "BOX1")
{
    Record r;
    r.ip = 0xC0000263; // 192.0.2.99
    r.mode = mode;
    r.protocol = protocol;
    r.port = port;
    r.mac = QByteArray::fromHex("000a1b2c3d4e");
    r.hostname = name;
    return r;
}

} // namespace

class TestDetection : public QObject
{
    Q_OBJECT
private slots:
    void request();
    void fillInfos_data();
    void fillInfos();
    void entryContents();
};

void TestDetection::request()
{
    const QByteArray r = COstraDeviceDetection::buildRequest(0);
    QCOMPARE(r.size(), 68);
    QByteArray expected(68, '\0');
    expected[2] = char(0x80);
    expected[3] = 0x01;
    expected.replace(18, 4, "Ost ");
    QCOMPARE(r, expected);
    QCOMPARE(COstraDeviceDetection::buildRequest(0x0102).left(2), QByteArray::fromHex("0201"));
}

// Answers (each a datagram) → unique names of the entries, in order.
void TestDetection::fillInfos_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QStringList>("names");

    auto one = [](const QList<Record> &records, int announced = -1) {
        return QList<QByteArray>{IdentResponder::reply(records, announced)};
    };
    QByteArray request = IdentResponder::reply({rec(2, 0, 30000)});
    request[2] = char(0x80);
    QTest::newRow("tcp server") << one({rec(2, 0, 30000)}) << QStringList{"BOX1-TCP-SERVER-30000"};
    QTest::newRow("byte 2 of 0x80 ignored")
        << QList<QByteArray>{request} << QStringList{};
    QTest::newRow("equal records once")
        << one({rec(2, 0, 30000), rec(2, 0, 30000), rec(2, 0, 30001)})
        << QStringList{"BOX1-TCP-SERVER-30000", "BOX1-TCP-SERVER-30001"};
    QTest::newRow("tcp client none") << one({rec(1, 0, 30000)}) << QStringList{};
    QTest::newRow("udp client") << one({rec(1, 1, 30002)}) << QStringList{"BOX1-UDP-CLIENT-30002"};
    QTest::newRow("protocol 2 and 0xff") << one({rec(2, 2, 1), rec(2, 0xFF, 2), rec(3, 0, 3)})
                                         << QStringList{};
    QTest::newRow("announced beyond datagram") << one({rec(2, 0, 1), rec(2, 1, 2)}, 5)
                                               << QStringList{"BOX1-TCP-SERVER-1", "BOX1-UDP-SERVER-2"};
    QByteArray cut = IdentResponder::reply({rec(2, 0, 1), rec(2, 1, 2)});
    cut.chop(1);
    QTest::newRow("half record left out") << QList<QByteArray>{cut} << QStringList{"BOX1-TCP-SERVER-1"};
    QTest::newRow("short datagram") << QList<QByteArray>{QByteArray::fromHex("000000")} << QStringList{};
    QTest::newRow("name without zero")
        << one({rec(2, 0, 7, QByteArray(28, 'n'))}) << QStringList{QString(28, 'n') + "-TCP-SERVER-7"};
    QTest::newRow("empty name") << one({rec(2, 0, 30000, "")}) << QStringList{"-TCP-SERVER-30000"};
    QTest::newRow("separators") << one({rec(2, 0, 30000, "a/b\\c")})
                                << QStringList{"a_b_c-TCP-SERVER-30000"};
    QTest::newRow("control character") << one({rec(2, 0, 30000, "x\ny")})
                                       << QStringList{"x_y-TCP-SERVER-30000"};
    QTest::newRow("repeats kept") << (one({rec(2, 0, 1)}) + one({rec(2, 0, 1)}))
                                  << QStringList{"BOX1-TCP-SERVER-1", "BOX1-TCP-SERVER-1"};
}

void TestDetection::fillInfos()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QStringList, names);
    COstraDeviceDetection detection({}, true, 33333);
    for (const QByteArray &a : answers) {
        // Detached copy: its end is the datagram's end.
        detection.addAnswer(QHostAddress(QStringLiteral("192.0.2.1")),
                            QByteArray(a.constData(), a.size()));
    }
    detection.fillInfos();
    QStringList got;
    for (const COstraDetectedIf &d : detection.ostradetectedIf())
        got << d.commonInfo().uniqueName();
    QCOMPARE(got, names);
}

void TestDetection::entryContents()
{
    COstraDeviceDetection detection({}, true, 33333);
    detection.addAnswer(QHostAddress(QStringLiteral("192.0.2.1")),
                        IdentResponder::reply({rec(2, 0, 30000)}));
    detection.addAnswer(QHostAddress(QStringLiteral("198.51.100.1")),
                        IdentResponder::reply({rec(1, 1, 30001)}));
    detection.fillInfos();
    const QList<COstraDetectedIf> found = detection.ostradetectedIf();
    QCOMPARE(found.size(), 2);
    const CConfigParamOstra p = found.at(0).configParamOstra();
    QCOMPARE(p.ipAddress().toString(), QStringLiteral("192.0.2.99"));
    QCOMPARE(p.port(), quint16(30000));
    QCOMPARE(p.protocol(), CCommonInfo::TCP);
    QCOMPARE(p.service(), CConfigParamOstra::SERVER);
    QCOMPARE(p.hostname(), QStringLiteral("BOX1"));
    QCOMPARE(p.macAddressString(QLatin1Char(':')), QStringLiteral("00:0a:1b:2c:3d:4e"));
    QCOMPARE(p.localIpAddress().toString(), QStringLiteral("192.0.2.1"));
    QCOMPARE(found.at(1).configParamOstra().localIpAddress().toString(),
             QStringLiteral("198.51.100.1"));
    QCOMPARE(found.at(1).configParamOstra().service(), CConfigParamOstra::CLIENT);
    const CCommonInfo info = found.at(0).commonInfo();
    QCOMPARE(info.pluginName(), QStringLiteral("InterfaceOstraPlugin"));
    QCOMPARE(info.description(), QStringLiteral("Ostra Ethernet Interface"));
    QCOMPARE(info.connectionState(), CCommonInfo::Connected);
    QCOMPARE(info.interfaceId(), QString());
}

QTEST_GUILESS_MAIN(TestDetection)
#include "tst_detection.moc"
