#pragma once

#include "AStreaming.h"

namespace quorvel::RemLib::CanLib::CanStream {

// Streams bytes held in memory block by block (blocks of the record length) to the devices.
class KESSEN_EXPORT CWriteStreamingBinary : public AStreaming
{
    Q_OBJECT
public:
    explicit CWriteStreamingBinary(QObject *parent = nullptr);
    CWriteStreamingBinary(const CStreamData *data, CCanLib *lib, const CDeviceKeyList &deviceKeys,
                          QObject *parent = nullptr);

    unsigned int write() override;

    quint32 m_bytesSent = 0;

protected slots:
    void acknowledged() override;

private:
    CStreamData *data() const { return qobject_cast<CStreamData *>(m_info); }
};

} // namespace quorvel::RemLib::CanLib::CanStream
