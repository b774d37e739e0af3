// Binary job: bytes in memory, one block per round of acknowledgements.
#include "CWriteStreamingBinary.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"

#include <optional>

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::DeviceUniqueId;

CWriteStreamingBinary::CWriteStreamingBinary(QObject *parent)
    : AStreaming(parent)
{ }

CWriteStreamingBinary::CWriteStreamingBinary(const CStreamData *data, CCanLib *lib,
                                             const CDeviceKeyList &deviceKeys, QObject *parent)
    : AStreaming(data, lib, deviceKeys, parent)
{
    if (m_info)
        m_info->m_direction = AStreamInfo::DirectionWrite;
}

unsigned int CWriteStreamingBinary::write()
{
    CStreamData *d = data();
    if (!m_lib || !d)
        return CanDevice::WriteStreamingMissingInput;
    emit stepProgress(0);
    m_streamUid = CCanStreamDevice::getNewStreamingId();
    d->m_direction = AStreamInfo::DirectionWrite;
    m_bytesSent = 0;
    int result = 0;
    int failedStep = 0;
    quint32 block = 0;
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        d->m_readPosition = 0;
        block = qMin(d->m_size, m_recordLength);
        if (block != d->m_blockLength) {
            d->m_blockLength = block;
            if (d->m_checksumEnabled)
                d->recalcChecksum();
        }
        forEachDevice([&](DeviceUniqueId id) {
            if (!list.isStreaming(id))
                list.startStreaming(id, m_streamUid);
            list.setStreamUid(id, m_streamUid);
            list.setStreamData(id, *d, CStreamData::StreamDataFlags(-1));
            list.clearAcknowledge(id);
        });
        result = sendBlock(*d, true, &failedStep);
        if (result != 0 && failedStep == 0)
            return unsigned(result);
    }
    m_bytesSent += block;
    emit stepProgress(percent(m_bytesSent, d->m_size));
    createIdleTimer();
    awaitAll();
    return unsigned(result);
}

void CWriteStreamingBinary::acknowledged()
{
    CStreamData *d = data();
    if (!m_lib || !d)
        return;
    std::optional<CCanLib::CLocker> lock(std::in_place, m_lib);
    auto &list = m_lib->deviceList();
    forEachDevice([&](DeviceUniqueId id) { list.clearAcknowledge(id); });
    if (m_bytesSent >= d->m_size) {
        finishWrite(lock);
        return;
    }
    const quint32 block = qMin(m_recordLength, d->m_size - m_bytesSent);
    d->m_blockLength = block;
    d->m_readPosition = m_bytesSent;
    d->recalcChecksum();
    forEachDevice([&](DeviceUniqueId id) {
        // The block's checksum too: the device list compares each answer with it.
        list.setStreamData(id, *d,
                           CStreamData::FlagBlockLength | CStreamData::FlagReadPosition |
                               CStreamData::FlagChecksum);
    });
    const int result = sendBlock(*d, true);
    lock.reset();
    if (result != 0) {
        emit error(WriteStreamingResult(result));
        return;
    }
    m_bytesSent += block;
    emit stepProgress(percent(m_bytesSent, d->m_size));
}

} // namespace quorvel::RemLib::CanLib::CanStream
