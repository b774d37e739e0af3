// Read job: begin data and read request per block of the smallest device buffer.
#include "CReadStreaming.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"

#include <optional>

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::DeviceUniqueId;

CReadStreaming::CReadStreaming(QObject *parent)
    : AStreaming(parent)
{ }

CReadStreaming::CReadStreaming(CCanLib *lib, const CStreamData *data,
                               const CDeviceKeyList &deviceKeys, QObject *parent)
    : AStreaming(data, lib, deviceKeys, parent)
{
    if (m_info)
        m_info->m_direction = AStreamInfo::DirectionRead;
}

unsigned int CReadStreaming::read()
{
    CStreamData *d = data();
    if (!m_lib || m_deviceKeys.isEmpty() || !d)
        return CanDevice::WriteStreamingMissingInput;
    m_streamUid = CCanStreamDevice::getNewStreamingId();
    d->m_direction = AStreamInfo::DirectionRead;
    m_bytesRequested = 0;
    int result = 0;
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        const QList<unsigned int> keys(m_deviceKeys.cbegin(), m_deviceKeys.cend());
        const unsigned int buffer = list.determineStreamBufferSize(&keys, true, nullptr);
        d->m_blockLength = qMin<quint32>(buffer ? buffer : m_recordLength, d->m_size);
        d->m_readPosition = 0;
        forEachDevice([&](DeviceUniqueId id) {
            if (!list.isStreaming(id))
                list.startStreaming(id, m_streamUid);
            list.setStreamData(id, *d, CStreamData::StreamDataFlags(-1));
            list.setStreamUid(id, m_streamUid);
            list.clearAcknowledge(id);
        });
        result = sendBlock(*d, false);
    }
    if (result != 0) {
        emit error(WriteStreamingResult(result));
        return unsigned(result);
    }
    createIdleTimer();
    awaitAll();
    return 0;
}

void CReadStreaming::acknowledged()
{
    CStreamData *d = data();
    if (!m_lib || !d)
        return;
    std::optional<CCanLib::CLocker> lock(std::in_place, m_lib);
    auto &list = m_lib->deviceList();
    forEachDevice([&](DeviceUniqueId id) { list.clearAcknowledge(id); });
    m_bytesRequested += d->m_blockLength;
    if (m_bytesRequested >= d->m_size) {
        lock.reset();
        emit finished();
        return;
    }
    d->m_blockLength = qMin(d->m_size - m_bytesRequested, d->m_blockLength);
    d->m_readPosition = m_bytesRequested;
    forEachDevice([&](DeviceUniqueId id) {
        list.setStreamData(id, *d, CStreamData::FlagBlockLength | CStreamData::FlagReadPosition);
    });
    const int result = sendBlock(*d, false);
    lock.reset();
    if (result != 0)
        emit error(WriteStreamingResult(result));
}

} // namespace quorvel::RemLib::CanLib::CanStream
