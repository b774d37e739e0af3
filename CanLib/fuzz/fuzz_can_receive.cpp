// Feeds arbitrary CAN frames to the CAN library as if its interfaces had read them from
// amplifiers: the worker thread's read path, then the main thread's dispatch tick, on a fresh
// library over the test driver database for each input, in virtual time. Input: one byte with
// the count (low three bits) of objects to file under the amplifier at subnet 2, device 7 on
// channel 1, three bytes per object (number, record), then frames of a two-byte identifier,
// a byte of length (low four bits, at most 8) and channel (bits 4-5, 0 meaning 1), and the
// data bytes. Bit 7 of the length byte lets 50 virtual milliseconds pass after the frame.
#include "CCanLib.h"

#include "KessenFixture.h"
#include "VirtualClock.h"

#include "CRemoteDriver.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using quorvel::Testing::VirtualClock;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

struct Rig
{
    Rig()
    {
        if (!KessenFixture::install())
            std::abort();
        remote = std::make_unique<CRemoteDriver>();
        remote->setDeviceAccessLevel(1);
    }
    ~Rig() { KessenFixture::uninstall(); }
    VirtualClock clock { 8 * 3600 * 1000 };
    std::unique_ptr<CRemoteDriver> remote;
    QTemporaryDir noPlugins;
};

Rig &rig()
{
    static Rig r;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Rig &r = rig();
    CCanLib lib(r.remote.get(), r.noPlugins.path());
    quint16 lastDeviceId = 0;
    QObject::connect(
        &lib, &CCanLib::requestNewDeviceId, &lib, [&lastDeviceId](quint16 &id) { id = ++lastDeviceId; },
        Qt::DirectConnection);
    const quint32 amplifier = CanDevice::CCanDeviceAddress(2, 7, 1).key();
    size_t at = 1;
    for (int i = 0; i < (data[0] & 7) && at + 3 <= size; ++i, at += 3) {
        const quint16 number = quint16((data[at] << 8) | data[at + 1]);
        CCanLib::CLocker lock(&lib);
        lib.objectList().append(Object::CObjectAddress(amplifier, number, data[at + 2]).m_key);
    }
    int frames = 0;
    while (at + 3 <= size && frames < 256) {
        CCanRxMessage msg;
        msg.canId = quorvel::CoreLib::DataTypes::CCanId(quint16((data[at] << 8) | data[at + 1]));
        const quint8 control = data[at + 2];
        at += 3;
        msg.length = quint8(qMin(control & 0xF, 8));
        msg.ifcChannel = IfcChannel(((control >> 4) & 3) == 0 ? 1 : (control >> 4) & 3);
        for (int i = 0; i < msg.length && at < size; ++i)
            msg.data[i] = data[at++];
        lib.onCanMessageRead(msg);
        if (++frames % 4 == 0)
            lib.dispatchRx();
        if (control & 0x80) {
            r.clock.advance(50);
            QCoreApplication::processEvents();
        }
    }
    for (int ticks = 0; ticks < 64 && lib.rxBufferCount() > 0; ++ticks)
        lib.dispatchRx();
    lib.dispatchRx();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
