// Port name -> backend.
#include "comPort/CSerialBackendRegistry.h"

#include "comPort/ASerialPortBackend.h"
#include "comPort/platform/Linux/LinuxTermiosBackend.h"
#include "comPort/CSerialClock.h"

#include <QHash>
#include <mutex>

namespace quorvel::CoreLib::ComPort {

namespace {
std::mutex g_mutex;
QHash<QString, std::shared_ptr<ASerialPortBackend>> &registered()
{
    static QHash<QString, std::shared_ptr<ASerialPortBackend>> map;
    return map;
}
} // namespace

ASerialPortBackend::~ASerialPortBackend() = default;

void ASerialPortBackend::pause(ulong ms)
{
    CSerialClock::sleepMs(ms);
}

void CSerialBackendRegistry::registerBackend(const QString &portName,
                                             std::shared_ptr<ASerialPortBackend> backend)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    registered().insert(portName, std::move(backend));
}

void CSerialBackendRegistry::unregisterBackend(const QString &portName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    registered().remove(portName);
}

std::shared_ptr<ASerialPortBackend> CSerialBackendRegistry::backendFor(const QString &portName)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = registered().constFind(portName);
        if (it != registered().constEnd())
            return it.value();
    }
    return platformBackend();
}

std::shared_ptr<ASerialPortBackend> CSerialBackendRegistry::platformBackend()
{
    static const std::shared_ptr<ASerialPortBackend> platform =
        std::make_shared<LinuxTermiosBackend>();
    return platform;
}

} // namespace quorvel::CoreLib::ComPort
