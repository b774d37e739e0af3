#pragma once

#include <QString>

namespace quorvel::Carnit {

class CCanMessage;

// What the box protocol needs from the interface that holds it. Called in the interface's
// own thread (the parser and the bus-load timer run there), except linkCheck and
// writeFrame, which also run in the caller of write.
class IBoxProtocolHost
{
public:
    virtual ~IBoxProtocolHost() = default;

    // 0 when a frame can be written now, else the code to return (no socket, no device).
    virtual int linkCheck() = 0;
    // Writes one complete frame: 0, or the transport's error code.
    virtual int writeFrame(const quint8 *bytes, int length) = 0;
    // Box reports: MAC address (six bytes), interface id text, firmware version text.
    virtual void boxMacAddress(const quint8 *mac) = 0;
    virtual void boxInterfaceId(const QString &id) = 0;
    virtual void boxFirmwareVersion(const QString &version) = 0;
    // Hands an interface error to the queued signal.
    virtual void boxInterfaceError(int error) = 0;
    // The spy handler call for a frame (transmitted true for frames sent).
    virtual void boxSpy(bool transmitted, const CCanMessage &message) = 0;
};

} // namespace quorvel::Carnit
