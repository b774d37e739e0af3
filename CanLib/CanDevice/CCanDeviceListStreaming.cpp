// Streaming state of the devices and the stream writes to lists of devices.
#include "CCanDeviceList.h"

#include "CanStream/CStreamMsgOptionBeginData.h"
#include "CanStream/CStreamMsgOptionCmdMemoryType.h"
#include "Driver/CDriver.h"

namespace quorvel::RemLib::CanLib::CanDevice {

using namespace CanStream;
using Carnit::CCanTxMessage;

bool CCanDeviceList::startStreaming(DeviceUniqueId id, unsigned int uid)
{
    CCanDevice *dev = device(id);
    return dev && dev->startStreaming(uid);
}

void CCanDeviceList::stopStreaming(DeviceUniqueId id)
{
    if (CCanDevice *dev = device(id))
        dev->stopStreaming();
}

bool CCanDeviceList::isStreaming(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev && dev->m_streaming;
}

CStreamData *CCanDeviceList::streamData(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev && dev->m_streaming ? &dev->m_streaming->m_streamData : nullptr;
}

bool CCanDeviceList::setStreamData(DeviceUniqueId id, const CStreamData &data,
                                   CStreamData::StreamDataFlags flags)
{
    CStreamData *own = streamData(id);
    if (!own)
        return false;
    own->setStreamData(data, flags);
    return true;
}

bool CCanDeviceList::setStreamingChecksum(DeviceUniqueId id, quint16 checksum)
{
    CStreamData *own = streamData(id);
    if (!own)
        return false;
    own->m_checksum = checksum;
    return true;
}

bool CCanDeviceList::clearStreamingData(DeviceUniqueId id)
{
    if (!contains(id))
        return false;
    if (CStreamData *own = streamData(id))
        own->clear();
    return true;
}

bool CCanDeviceList::acknowledged(DeviceUniqueId id, StreamingError &error) const
{
    const CCanDevice *dev = device(id);
    if (!dev || !dev->m_streaming) {
        error = NotStreaming;
        return false;
    }
    error = dev->m_streaming->m_error;
    return dev->m_streaming->m_acknowledged;
}

void CCanDeviceList::setAcknowledged(DeviceUniqueId id)
{
    const CCanDevice *dev = device(id);
    if (dev && dev->m_streaming)
        dev->m_streaming->m_acknowledged = true;
}

void CCanDeviceList::clearAcknowledge(DeviceUniqueId id)
{
    const CCanDevice *dev = device(id);
    if (dev && dev->m_streaming)
        dev->m_streaming->m_acknowledged = false;
}

unsigned int CCanDeviceList::streamUid(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev && dev->m_streaming ? dev->m_streaming->m_streamUid : 0;
}

void CCanDeviceList::setStreamUid(DeviceUniqueId id, unsigned int uid)
{
    const CCanDevice *dev = device(id);
    if (dev && dev->m_streaming)
        dev->m_streaming->m_streamUid = uid;
}

unsigned int CCanDeviceList::determineStreamBufferSize(const QList<unsigned int> *keys,
                                                       bool minimum, bool *allEqual) const
{
    QList<const CCanDevice *> devices;
    if (keys) {
        for (const unsigned int key : *keys) {
            if (const CCanDevice *dev = find(CCanDeviceAddress(quint32(key))))
                devices.append(dev);
        }
    } else {
        for (const CCanDevice *dev : m_devices)
            devices.append(dev);
    }
    if (devices.isEmpty())
        return 0;
    unsigned int result = minimum ? 0xFFFFFFFFu : 0;
    bool equal = true;
    unsigned int first = 0;
    for (int i = 0; i < devices.size(); ++i) {
        unsigned int size = devices[i]->m_streamIdent.m_bufferSize;
        if (size == 0)
            size = 64;
        if (i == 0)
            first = size;
        else if (size != first)
            equal = false;
        result = minimum ? qMin(result, size) : qMax(result, size);
    }
    if (allEqual)
        *allEqual = equal;
    return result;
}

int CCanDeviceList::writeStreaming(CStreamMsgOption *option, const QList<unsigned int> &keys)
{
    for (const unsigned int key : keys) {
        QVector<CCanTxMessage> frames;
        const CCanDeviceAddress address { quint32(key) };
        if (!Driver::CDriver::createStreamingMessage(address, option, frames))
            return WriteStreamingBuildFailed;
        if (option->m_verifyOnly)
            continue;
        for (const CCanTxMessage &frame : qAsConst(frames))
            emit writeCan(frame, address, true);
    }
    return WriteStreamingOk;
}

int CCanDeviceList::writeDataBegin(CStreamData *data, const QList<unsigned int> &keys)
{
    if (!data || keys.isEmpty())
        return WriteStreamingMissingInput;
    CStreamAddress address(data->m_startAddress);
    address += data->m_readPosition;
    const quint16 checksum = data->m_checksum;
    CStreamMsgOptionBeginData option(&address, quint16(data->m_blockLength),
                                     data->m_checksumEnabled ? &checksum : nullptr);
    option.m_verifyOnly = data->m_verifyOnly;
    return writeStreaming(&option, keys);
}

int CCanDeviceList::writeDataRequest(CStreamData *data, const QList<unsigned int> &keys)
{
    if (!data || keys.isEmpty())
        return WriteStreamingMissingInput;
    StreamCommand command;
    if (data->m_direction == AStreamInfo::DirectionWrite)
        command = WriteRequest;
    else if (data->m_direction == AStreamInfo::DirectionRead)
        command = ReadRequest;
    else
        return WriteStreamingMissingInput;
    CStreamMsgOptionCmdMemoryType option(command, data->m_memoryType);
    option.m_verifyOnly = data->m_verifyOnly;
    return writeStreaming(&option, keys);
}

} // namespace quorvel::RemLib::CanLib::CanDevice
