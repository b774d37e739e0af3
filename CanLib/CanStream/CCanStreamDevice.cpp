// Per-device streaming state and stream uids.
#include "CCanStreamDevice.h"

#include <atomic>

namespace quorvel::RemLib::CanLib::CanStream {

namespace {
std::atomic<quint32> g_streamingId { 0 };
}

CCanStreamDevice::CCanStreamDevice() = default;

quint32 CCanStreamDevice::getNewStreamingId()
{
    quint32 id = ++g_streamingId;
    while (id == 0)
        id = ++g_streamingId;
    return id;
}

void CCanStreamDevice::setStreamingIdCounter(quint32 last)
{
    g_streamingId = last;
}

} // namespace quorvel::RemLib::CanLib::CanStream
