#pragma once

#include "AStreaming.h"
#include "CStreamMsgOptionCommand.h"

namespace quorvel::RemLib::CanLib::CanStream {

// Sends one stream option (a loader command, a login level, ...) to the devices and, unless
// told not to wait, finishes when every device has acknowledged it.
class KESSEN_EXPORT CWriteStreamingMsgOption : public AStreaming
{
    Q_OBJECT
public:
    explicit CWriteStreamingMsgOption(QObject *parent = nullptr);
    CWriteStreamingMsgOption(const CStreamMsgOptionCommand *option, CCanLib *lib,
                             const CDeviceKeyList &deviceKeys, bool noWait,
                             QObject *parent = nullptr);

    using AStreaming::reset;
    virtual void reset(const CStreamMsgOptionCommand *option, CCanLib *lib,
                       const CDeviceKeyList &deviceKeys, bool noWait);
    unsigned int write() override;

    bool m_noWait = false;

protected slots:
    void acknowledged() override;
};

} // namespace quorvel::RemLib::CanLib::CanStream
