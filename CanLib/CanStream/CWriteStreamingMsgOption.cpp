// Message-option job: one option to every device, optionally awaiting the acknowledgements.
#include "CWriteStreamingMsgOption.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::CCanDeviceAddress;
using CanDevice::DeviceUniqueId;

CWriteStreamingMsgOption::CWriteStreamingMsgOption(QObject *parent)
    : AStreaming(parent)
{ }

CWriteStreamingMsgOption::CWriteStreamingMsgOption(const CStreamMsgOptionCommand *option,
                                                   CCanLib *lib, const CDeviceKeyList &deviceKeys,
                                                   bool noWait, QObject *parent)
    : AStreaming(option, lib, deviceKeys, parent)
    , m_noWait(noWait)
{
    if (m_info)
        m_info->m_direction = AStreamInfo::DirectionWrite;
}

void CWriteStreamingMsgOption::reset(const CStreamMsgOptionCommand *option, CCanLib *lib,
                                     const CDeviceKeyList &deviceKeys, bool noWait)
{
    m_noWait = noWait;
    AStreaming::reset(option, lib, deviceKeys);
}

unsigned int CWriteStreamingMsgOption::write()
{
    auto *option = qobject_cast<CStreamMsgOption *>(m_info);
    if (!m_lib || !option)
        return CanDevice::WriteStreamingMissingInput;
    m_streamUid = CCanStreamDevice::getNewStreamingId();
    int result = 0;
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        QList<unsigned int> keys;
        for (const quint32 key : qAsConst(m_deviceKeys)) {
            CCanDeviceAddress::appendBroadcastKey(key, keys);
            const DeviceUniqueId id = list.deviceId(key);
            if (!id)
                continue;
            if (!list.isStreaming(id))
                list.startStreaming(id, m_streamUid);
            list.setStreamUid(id, m_streamUid);
            list.clearAcknowledge(id);
        }
        result = list.writeStreaming(option, keys);
    }
    if (result == 0 && !m_noWait) {
        createIdleTimer();
        awaitAll();
    }
    return unsigned(result);
}

void CWriteStreamingMsgOption::acknowledged()
{
    if (m_lib) {
        CCanLib::CLocker lock(m_lib);
        releaseDevices();
    }
    killIdleTimer();
    emit finished();
}

} // namespace quorvel::RemLib::CanLib::CanStream
