// Frames per second of the object-write builder and the reply parser.
#include "Driver/CDriver.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace quorvel::RemLib::CanLib;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Carnit::CCanTxMessage;

int main()
{
    Driver::CDriver driver(nullptr);
    quorvel::RemLib::RemoteDriver::CObjectDef def;
    def.m_objectNumber = 0x21;
    def.m_length = 64;
    def.m_format = QStringLiteral("%s");
    def.m_flags = 3;
    def.m_mask = quorvel::RemLib::RemoteDriver::ObjectDefMasks(
        int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    const Speaker::CSpeakerAddress address(CanDevice::CCanDeviceAddress(2, 7, 1).key(),
                                           quorvel::RemLib::RemoteDriver::DeviceChannel(1));
    const QVariant value(QByteArray(64, 'x'));
    QVector<CCanTxMessage> out;
    const int rounds = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        driver.fillSetValue(address, def, value, out, 0, CCanTxMessage());
    const qint64 writeNs = timer.nsecsElapsed();

    QVector<CCanRxMessage> reply;
    for (const CCanTxMessage &frame : qAsConst(out)) {
        CCanRxMessage rx;
        rx.setData(0, frame.length, frame.data);
        rx.setDataAt(0, 0x11);
        reply.append(rx);
    }
    QVariant parsed;
    unsigned short record = 0;
    timer.restart();
    for (int i = 0; i < rounds; ++i)
        driver.parseCanRxMessage(reply, parsed, record, def);
    const qint64 parseNs = timer.nsecsElapsed();

    QTextStream(stdout) << "64-byte write, " << out.size() << " frames: " << writeNs / rounds
                        << " ns per value\n"
                        << "64-byte reply parse: " << parseNs / rounds << " ns per value\n";
    return 0;
}
