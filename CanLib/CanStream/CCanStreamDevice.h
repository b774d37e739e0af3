#pragma once

#include "CStreamData.h"
#include "StreamingError.h"

namespace quorvel::RemLib::CanLib::CanStream {

// Streaming state of one device while it takes part in a stream.
class KESSEN_EXPORT CCanStreamDevice
{
public:
    CCanStreamDevice();

    // A process-wide uid, never 0.
    static quint32 getNewStreamingId();
    // Sets the counter behind getNewStreamingId (tests of the wrap).
    static void setStreamingIdCounter(quint32 last);

    qint32 m_tagState = 0;
    bool m_acknowledged = false;
    StreamingError m_error = NoError;
    quint32 m_streamUid = 0;
    CStreamData m_streamData { AStreamInfo::MemoryData };
};

} // namespace quorvel::RemLib::CanLib::CanStream
