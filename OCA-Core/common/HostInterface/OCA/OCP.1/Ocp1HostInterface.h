#pragma once

#include "OcaOwnedPool.h"
#include "IOcp1Network.h"
#include "IOcp1Service.h"
#include "IOcp1ServiceBrowser.h"
#include "IOcp1Socket.h"
#include "ObjectPool.h"
#include "Ocp1HostInterfaceFactory.h"
#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

// The OCP.1 platform layer: pools of sockets, DNS-SD services and browsers made by a platform
// factory, the network-information object, and the byte-order conversions between host order
// and the big-endian network order of OCP.1.
class ASTREL_EXPORT Ocp1HostInterface
{
public:
    // A pool whose objects come from the owner's factory and whose mutex from the OCF host
    // interface.
    template<typename T> class FactoryPool : public ObjectPool<T>
    {
    public:
        FactoryPool(const Ocp1HostInterface &owner, std::uint16_t count)
            : ObjectPool<T>(count)
            , m_owner(owner)
        { }

    protected:
        void DestroyObject(T *object) const override { delete object; }
        IOcfMutex *CreateMutex() const override;
        void DestroyMutex(IOcfMutex *mutex) const override;

        const Ocp1HostInterface &m_owner;
    };

    class ASTREL_EXPORT SocketPool : public FactoryPool<IOcp1Socket>
    {
    public:
        using FactoryPool::FactoryPool;

    protected:
        IOcp1Socket *CreateObject() const override;
    };

    class ASTREL_EXPORT ServicePool : public FactoryPool<IOcp1Service>
    {
    public:
        using FactoryPool::FactoryPool;

    protected:
        IOcp1Service *CreateObject() const override;
    };

    class ASTREL_EXPORT ServiceBrowserPool : public FactoryPool<IOcp1ServiceBrowser>
    {
    public:
        ServiceBrowserPool(const Ocp1HostInterface &owner, std::uint16_t count,
                           std::uint16_t maxServices)
            : FactoryPool(owner, count)
            , m_maxServices(maxServices)
        { }

    protected:
        IOcp1ServiceBrowser *CreateObject() const override;

    private:
        std::uint16_t m_maxServices;
    };

    static Ocp1HostInterface *GetInstance();
    // Callers terminate first; the destructor does nothing else.
    static void FreeInstance();

    virtual ~Ocp1HostInterface() = default;

    // Counts of 0 make unbounded pools. False when the factory makes no network object or
    // it cannot be initialised; what was built stays until Terminate.
    virtual bool Initialize(const Ocp1HostInterfaceFactory &factory, std::uint16_t socketCount,
                            std::uint16_t serviceCount, std::uint16_t browserCount);
    virtual void Terminate();

    // Null without pool or when the pool has none left.
    IOcp1Socket *RetrieveSocket(SocketNetworkProtocolType networkType,
                                SocketTransportProtocolType transportType);
    // Does not close the socket.
    void ReleaseSocket(IOcp1Socket *socket);
    IOcp1Service *RetrieveRegistrationService();
    // Disposes of the service first.
    void ReleaseRegistrationService(IOcp1Service *service);
    IOcp1ServiceBrowser *RetrieveServiceBrowser();
    // Terminates the browser without notification first.
    void ReleaseServiceBrowser(IOcp1ServiceBrowser *browser);
    IOcp1Network *GetNetworkObject() const { return m_pNetworkObject; }
    const Ocp1HostInterfaceFactory *GetFactory() const { return m_pFactory; }

    // Numeric text of the first address of the family that a host name or address text
    // resolves to (an empty text is the local machine); false, logged, when it does not.
    static bool ResolveNumericAddress(const std::string &hostOrIp, SocketNetworkProtocolType type,
                                      std::string &numeric);
    // True when the text is a numeric IPv4 or IPv6 address; no name service is asked.
    static bool IsNumericAddress(const std::string &text);

    // Nothing to do periodically on this platform.
    void Run() { }

    static unsigned short ConvertFromNetworkOrderToHostByteOrder(unsigned short value);
    static unsigned int ConvertFromNetworkOrderToHostByteOrder(unsigned int value);
    static unsigned long long ConvertFromNetworkOrderToHostByteOrder(unsigned long long value);
    static unsigned short ConvertFromHostByteOrderToNetworkOrder(unsigned short value);
    static unsigned int ConvertFromHostByteOrderToNetworkOrder(unsigned int value);
    static unsigned long long ConvertFromHostByteOrderToNetworkOrder(unsigned long long value);

private:
    Ocp1HostInterface() = default;
    Ocp1HostInterface(const Ocp1HostInterface &) = delete;
    Ocp1HostInterface &operator=(const Ocp1HostInterface &) = delete;

    static Ocp1HostInterface *m_pOcp1Singleton;

    const Ocp1HostInterfaceFactory *m_pFactory = nullptr;
    OcaOwnedPool<SocketPool> m_pSocketPool;
    OcaOwnedPool<ServicePool> m_pServicePool;
    OcaOwnedPool<ServiceBrowserPool> m_pServiceBrowserPool;
    IOcp1Network *m_pNetworkObject = nullptr;
};
