// The CAN module's commands that go by the layer's streaming jobs: the zero blocks of
// objectReset and the reboot.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanLib.h"
#include "CRemoteDriver.h"

#include <QEventLoop>
#include <QTimer>

#include "CanStream/CStreamMsgOptionCmdLoginLevel.h"
#include "CanStream/CWriteStreamingBinary.h"
#include "CanStream/CWriteStreamingMsgOption.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using namespace CanStream;

namespace {
// The zero block that clears a data group: stream address, memory code, length and the
// bytes that are not zero.
struct ZeroBlockRow
{
    int type;
    bool holma;
    quint32 address;
    MemoryType memory;
    int size;
    QVector<QPair<int, char>> bytes;
};
const ZeroBlockRow kZeroBlocks[] {
    { ARemoteModule::ORT_FirmwareVersion, true, 0x830, MemorySmallE, 1, {} },
    { ARemoteModule::ORT_FirmwareVersion, false, 0x3A, MemoryE, 16, {} },
    { ARemoteModule::ORT_BasicSettings, true, 0x800, MemorySmallE, 256, {} },
    { ARemoteModule::ORT_BasicSettings, false, 0x000, MemoryE, 256, { { 0, 0x0A }, { 6, 0x01 } } },
    { ARemoteModule::ORT_LogFile, true, 0x800, MemoryE, 256, {} },
};
constexpr int kJobTimeoutMs = 3000;
constexpr int kRebootTagWaitMs = 500;
constexpr quint16 kRebootSendDelay = 8000;
} // namespace

bool CCanRemote::startStreamingJob(AStreaming *job)
{
    connect(job, &AStreaming::finished, this, &CCanRemote::onWriteStreamingFinished);
    job->m_timeout = kJobTimeoutMs;
    const bool started = locked([&] { return job->write() == 0; });
    if (!started)
        job->deleteLater();
    return started;
}

bool CCanRemote::writeZeroBlock(DeviceUniqueId device, ObjectResetType type, bool holma)
{
    for (const ZeroBlockRow &row : kZeroBlocks) {
        if (row.type != type || row.holma != holma)
            continue;
        CStreamData data(AStreamInfo::MemoryData);
        data.m_startAddress = row.address & 0xFFFFFF;
        data.m_memoryType = row.memory;
        data.m_checksumEnabled = true;
        QByteArray bytes(row.size, '\0');
        for (const auto &set : row.bytes)
            bytes[set.first] = set.second;
        data.setData(bytes);
        const quint32 key = locked([&] { return m_canLib->deviceList().addressKey(device); });
        return startStreamingJob(new CWriteStreamingBinary(&data, m_canLib, { key }, this));
    }
    return false;
}

bool CCanRemote::rebootDevice(DeviceUniqueId device)
{
    if (device == 0)
        return false;
    {
        CCanLib::CLocker lock(m_canLib);
        if (!containsDevice(device))
            return false;
        // Only the device to reboot is marked among the devices of its subnet.
        CCanDeviceList &devices = m_canLib->deviceList();
        const quint8 deviceClass = CCanDeviceAddress(devices.addressKey(device)).deviceClass();
        for (DeviceUniqueId id : devices.deviceIds()) {
            if (CCanDeviceAddress(devices.addressKey(id)).deviceClass() == deviceClass)
                devices.tag(id, id == device, 0, TagAll, false);
        }
    }
    QEventLoop wait;
    QTimer::singleShot(kRebootTagWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // The device may have gone while events ran.
    const quint32 key = locked([&] {
        return containsDevice(device) ? m_canLib->deviceList().addressKey(device) : 0u;
    });
    if (key == 0)
        return false;
    CStreamMsgOptionCommand reboot(BootFirmware);
    reboot.m_verifyOnly = false;
    reboot.m_sendDelay = kRebootSendDelay;
    if (!startStreamingJob(new CWriteStreamingMsgOption(&reboot, m_canLib, { key }, true, this)))
        return false;
    const CStreamMsgOptionCmdLoginLevel login(m_driver->m_accessLevel);
    return startStreamingJob(new CWriteStreamingMsgOption(&login, m_canLib, { key }, false, this));
}

} // namespace quorvel::RemLib::CanLib
