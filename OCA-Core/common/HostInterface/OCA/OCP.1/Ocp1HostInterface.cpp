#include "Ocp1HostInterface.h"

#include "HostInterfaceByteOrder.h"
#include "OcaOwnedPool.h"
#include "OcfHostInterface.h"
#include "Ocp1NetworkHelper.h"

Ocp1HostInterface *Ocp1HostInterface::m_pOcp1Singleton = nullptr;

template<typename T> IOcfMutex *Ocp1HostInterface::FactoryPool<T>::CreateMutex() const
{
    return OcfHostInterface::GetInstance()->RetrieveMutex();
}

template<typename T> void Ocp1HostInterface::FactoryPool<T>::DestroyMutex(IOcfMutex *mutex) const
{
    OcfHostInterface::GetInstance()->ReleaseMutex(mutex);
}

template class Ocp1HostInterface::FactoryPool<IOcp1Socket>;
template class Ocp1HostInterface::FactoryPool<IOcp1Service>;
template class Ocp1HostInterface::FactoryPool<IOcp1ServiceBrowser>;

IOcp1Socket *Ocp1HostInterface::SocketPool::CreateObject() const
{
    const Ocp1HostInterfaceFactory *factory = m_owner.GetFactory();
    return factory != nullptr ? factory->CreateSocket() : nullptr;
}

IOcp1Service *Ocp1HostInterface::ServicePool::CreateObject() const
{
    const Ocp1HostInterfaceFactory *factory = m_owner.GetFactory();
    return factory != nullptr ? factory->CreateRegistrationService() : nullptr;
}

IOcp1ServiceBrowser *Ocp1HostInterface::ServiceBrowserPool::CreateObject() const
{
    const Ocp1HostInterfaceFactory *factory = m_owner.GetFactory();
    return factory != nullptr ? factory->CreateServiceBrowser(m_maxServices) : nullptr;
}

Ocp1HostInterface *Ocp1HostInterface::GetInstance()
{
    if (m_pOcp1Singleton == nullptr) {
        m_pOcp1Singleton = new Ocp1HostInterface();
    }
    return m_pOcp1Singleton;
}

void Ocp1HostInterface::FreeInstance()
{
    delete m_pOcp1Singleton;
    m_pOcp1Singleton = nullptr;
}

bool Ocp1HostInterface::Initialize(const Ocp1HostInterfaceFactory &factory,
                                   std::uint16_t socketCount, std::uint16_t serviceCount,
                                   std::uint16_t browserCount)
{
    m_pFactory = &factory;
    m_pSocketPool = MakeOwnedPool<SocketPool>(*this, socketCount);
    m_pServicePool = MakeOwnedPool<ServicePool>(*this, serviceCount);
    m_pServiceBrowserPool =
        MakeOwnedPool<ServiceBrowserPool>(*this, browserCount, serviceCount);

    m_pNetworkObject = factory.CreateNetworkObject();
    if (m_pNetworkObject == nullptr || !m_pNetworkObject->Initialize()) {
        return false;
    }
    return Ocp1NetworkHelper::Initialize();
}

void Ocp1HostInterface::Terminate()
{
    Ocp1NetworkHelper::Shutdown();
    if (m_pNetworkObject != nullptr) {
        m_pNetworkObject->Terminate();
        delete m_pNetworkObject;
        m_pNetworkObject = nullptr;
    }
    m_pServiceBrowserPool.reset();
    m_pServicePool.reset();
    m_pSocketPool.reset();
    m_pFactory = nullptr;
}

IOcp1Socket *Ocp1HostInterface::RetrieveSocket(SocketNetworkProtocolType networkType,
                                               SocketTransportProtocolType transportType)
{
    if (m_pSocketPool == nullptr) {
        return nullptr;
    }
    IOcp1Socket *socket = m_pSocketPool->RetrieveObject();
    if (socket != nullptr && socket->SetNetworkProtocolType(networkType)) {
        socket->SetTransportProtocolType(transportType);
    }
    return socket;
}

void Ocp1HostInterface::ReleaseSocket(IOcp1Socket *socket)
{
    if (socket != nullptr && m_pSocketPool != nullptr) {
        m_pSocketPool->ReturnObject(socket);
    }
}

IOcp1Service *Ocp1HostInterface::RetrieveRegistrationService()
{
    return m_pServicePool != nullptr ? m_pServicePool->RetrieveObject() : nullptr;
}

void Ocp1HostInterface::ReleaseRegistrationService(IOcp1Service *service)
{
    if (service != nullptr && m_pServicePool != nullptr) {
        service->Dispose();
        m_pServicePool->ReturnObject(service);
    }
}

IOcp1ServiceBrowser *Ocp1HostInterface::RetrieveServiceBrowser()
{
    return m_pServiceBrowserPool != nullptr ? m_pServiceBrowserPool->RetrieveObject() : nullptr;
}

void Ocp1HostInterface::ReleaseServiceBrowser(IOcp1ServiceBrowser *browser)
{
    if (browser != nullptr && m_pServiceBrowserPool != nullptr) {
        browser->Terminate(false);
        m_pServiceBrowserPool->ReturnObject(browser);
    }
}

unsigned short Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(unsigned short value)
{
    return ConvertToHostByteOrderShort(value);
}

unsigned int Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(unsigned int value)
{
    return ConvertToHostByteOrderLong(value);
}

unsigned long long
Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(unsigned long long value)
{
    return ConvertToHostByteOrderLongLong(value);
}

unsigned short Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(unsigned short value)
{
    return ConvertToNetworkByteOrderShort(value);
}

unsigned int Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(unsigned int value)
{
    return ConvertToNetworkByteOrderLong(value);
}

unsigned long long
Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(unsigned long long value)
{
    return ConvertToNetworkByteOrderLongLong(value);
}
