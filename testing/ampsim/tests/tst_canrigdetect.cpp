// Inside a network namespace of the test's own: the Ethernet box plug-in's broadcast scan
// finds can-amp-sim's box through its ident responder, and the library reaches the
// amplifiers through the box it found.
#include "BoxTestNetns.h"
#include "CanLibOverBox.h"

#include <QTemporaryDir>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;

class TestCanRigDetect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scanFindsTheBox();

private:
    QString m_skip;
    QTemporaryDir m_dir;
};

void TestCanRigDetect::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    BoxTestNetns::enter(&m_skip);
    if (TestNetNamespace::isPrivate() && !m_skip.isEmpty())
        QFAIL(qPrintable(m_skip)); // the namespace was there, its interfaces failed
}

void TestCanRigDetect::scanFindsTheBox()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // All interfaces inside the namespace; the box answers idents as 198.51.100.2.
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Mirra:1.05:2"),
                     QStringLiteral("--bind"), QStringLiteral("0.0.0.0"), QStringLiteral("--ident"),
                     QStringLiteral("198.51.100.2") });
    QVERIFY(sim.start());
    const quint16 port = quint16(sim.startValue(QStringLiteral("box tcp 0.0.0.0 ")).toUInt());
    QVERIFY(port > 0);

    CanLibOverBox can;
    std::unique_ptr<CCanInterface> found;
    QObject::connect(&can.lib->interfaceList(), &CCanInterfaceList::interfaceFound, can.lib.get(),
                     [&](CCanInterface *ifc) {
                         if (!found && ifc->commonInfo().pluginName() == QLatin1String("InterfaceOstraPlugin"))
                             found.reset(ifc->copy());
                     });
    {
        CCanLib::CLocker lock(can.lib.get());
        can.lib->interfaceList().scanInterfaces();
    }
    QVERIFY(waitUntil([&] { return found != nullptr; }, 15000));
    QString address;
    QString foundPort;
    QVERIFY(found->commonInfo().ipAddress(address, foundPort));
    QCOMPARE(address, QStringLiteral("198.51.100.2"));
    QCOMPARE(foundPort.toUInt(), uint(port));
    QCOMPARE(can.add(std::move(found), 1000), 0);
    const quint32 first = CanDevice::CCanDeviceAddress(1, 5, 1).key();
    const quint32 second = CanDevice::CCanDeviceAddress(1, 6, 1).key();
    QVERIFY(waitUntil([&] { return can.idOf(first) && can.idOf(second); }, 10000));
    QVERIFY(sim.stop());
}

QTEST_MAIN(TestCanRigDetect)
#include "tst_canrigdetect.moc"
