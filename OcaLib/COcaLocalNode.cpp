#include "COcaLocalNode.h"

#include "OcaCommandHandlerController.h"
#include "OcfHostInterface.h"
#include "Ocp1HostInterface.h"

namespace quorvel::RemLib::OcaLib {

namespace {
constexpr OcaStatus NotImplemented = OcaStatus(8);

// Creates the singleton on first use.
template<typename T> T *instanceOf(T *&singleton)
{
    if (singleton == nullptr) {
        singleton = new T;
    }
    return singleton;
}
template<typename T> void freeOf(T *&singleton)
{
    delete singleton;
    singleton = nullptr;
}
} // namespace

COcaDeviceTimeManager *COcaDeviceTimeManager::m_pSingleton = nullptr;
COcaFirmwareManager *COcaFirmwareManager::m_pSingleton = nullptr;

COcaBuilder::COcaBuilder() = default;
COcaBuilder::~COcaBuilder() = default;

bool COcaBuilder::BuildDeviceTimeManager()
{
    return COcaDeviceTimeManager::GetInstance()->Initialize();
}

bool COcaBuilder::BuildFirmwareManager()
{
    return COcaFirmwareManager::GetInstance()->Initialize();
}

bool COcaBuilder::DestroyFirmwareManager()
{
    return ShutdownAndFree<COcaFirmwareManager>();
}

bool COcaBuilder::DestroyDeviceTimeManager()
{
    return ShutdownAndFree<COcaDeviceTimeManager>();
}

COcaDeviceTimeManager *COcaDeviceTimeManager::GetInstance()
{
    return instanceOf(m_pSingleton);
}

void COcaDeviceTimeManager::FreeInstance()
{
    freeOf(m_pSingleton);
}

OcaStatus COcaDeviceTimeManager::GetDeviceTimeValue(std::uint64_t &) const
{
    return NotImplemented;
}

OcaStatus COcaDeviceTimeManager::SetDeviceTimeValue(std::uint64_t)
{
    return NotImplemented;
}

COcaFirmwareManager *COcaFirmwareManager::GetInstance()
{
    return instanceOf(m_pSingleton);
}

void COcaFirmwareManager::FreeInstance()
{
    freeOf(m_pSingleton);
}

OcaStatus COcaFirmwareManager::GetComponentVersions(OcaList<OcaVersion> &) const
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::StartUpdateProcess()
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::BeginActiveImageUpdate(OcaComponent)
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::AddImageData(std::uint32_t, OcaBlob const &)
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::VerifyImage(OcaBlob const &)
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::EndActiveImageUpdate()
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::BeginPassiveComponentUpdate(OcaComponent, OcaNetworkAddress const &,
                                                           OcaString const &)
{
    return NotImplemented;
}

OcaStatus COcaFirmwareManager::EndUpdateProcess()
{
    return NotImplemented;
}

void COcaLogger::LogInternal(std::uint8_t, const std::string &)
{ }

COcaHandlerThreadStart::COcaHandlerThreadStart(unsigned int timeout)
    : m_timeout(timeout)
{ }

void COcaHandlerThreadStart::OnThreadExecute()
{
    while (m_run) {
        OcfHostInterface::GetInstance()->Run();
        Ocp1HostInterface::GetInstance()->Run();
        OcaCommandHandlerController::GetInstance()->RunWithTimeout(m_timeout);
        ++m_rounds;
    }
}

COcaConnectionEstablishedDelegate::COcaConnectionEstablishedDelegate()
    : QObject(nullptr)
{ }

void COcaConnectionEstablishedDelegate::OnConnectionEstablished(unsigned short sessionID)
{
    emit connectionEstablished(sessionID);
}

COcaConnectionLostDelegate::COcaConnectionLostDelegate()
    : QObject(nullptr)
{ }

void COcaConnectionLostDelegate::OnConnectionLost(unsigned short sessionID)
{
    emit connectionLost(sessionID);
}

COcaKeepAliveReceivedDelegate::COcaKeepAliveReceivedDelegate()
    : QObject(nullptr)
{ }

void COcaKeepAliveReceivedDelegate::OnKeepAliveReceived(unsigned short sessionID)
{
    emit connectionAlive(sessionID);
}

} // namespace quorvel::RemLib::OcaLib
