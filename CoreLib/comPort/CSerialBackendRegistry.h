#pragma once

#include "strund_global.h"

#include <QString>

#include <memory>

namespace quorvel::CoreLib::ComPort {

class ASerialPortBackend;

// Which backend opens a port name: a registered one (simulated devices in tests), else
// the platform's. The product registers nothing. Thread-safe.
class STRUND_EXPORT CSerialBackendRegistry
{
public:
    static void registerBackend(const QString &portName,
                                std::shared_ptr<ASerialPortBackend> backend);
    static void unregisterBackend(const QString &portName);
    static std::shared_ptr<ASerialPortBackend> backendFor(const QString &portName);
    static std::shared_ptr<ASerialPortBackend> platformBackend();
};

} // namespace quorvel::CoreLib::ComPort
