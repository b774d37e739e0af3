#pragma once

#include "AStreaming.h"

namespace quorvel::RemLib::CanLib::CanStream {

// Reads a memory area of the devices block by block. The bytes read stay in each device's
// streaming data in the device list, which checks their checksum; the job leaves that state
// (and its poll timer) in place for its user.
class KESSEN_EXPORT CReadStreaming : public AStreaming
{
    Q_OBJECT
public:
    explicit CReadStreaming(QObject *parent = nullptr);
    CReadStreaming(CCanLib *lib, const CStreamData *data, const CDeviceKeyList &deviceKeys,
                   QObject *parent = nullptr);

    unsigned int read();

    quint32 m_bytesRequested = 0;

protected slots:
    void acknowledged() override;

private:
    CStreamData *data() const { return qobject_cast<CStreamData *>(m_info); }
};

} // namespace quorvel::RemLib::CanLib::CanStream
