#pragma once

#include "IBoxProtocolHost.h"

namespace quorvel::Carnit {

// A box-protocol host that accepts every frame and ignores every report: the protocol
// alone, for the ring threads suite and the deframer benchmark.
class NullBoxHost : public IBoxProtocolHost
{
public:
    int linkCheck() override { return 0; }
    int writeFrame(const quint8 *, int) override { return 0; }
    void boxMacAddress(const quint8 *) override { }
    void boxInterfaceId(const QString &) override { }
    void boxFirmwareVersion(const QString &) override { }
    void boxInterfaceError(int) override { }
    void boxSpy(bool, const CCanMessage &) override { }
};

} // namespace quorvel::Carnit
