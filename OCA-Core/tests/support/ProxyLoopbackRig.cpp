#include "ProxyLoopbackRig.h"

#include "OcaEventHandler.h"
#include "OcaRootProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1NetworkAddress.h"

#include <algorithm>

ProxyLoopbackRig::~ProxyLoopbackRig()
{
    stop();
}

bool ProxyLoopbackRig::start()
{
    m_port = m_device.start({ "--populate" });
    if (m_port == 0) {
        return false;
    }
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    if (!m_stack->started()) {
        return false;
    }
    m_session = connect();
    return m_session > 1;
}

bool ProxyLoopbackRig::stop()
{
    m_stack.reset();
    if (m_port == 0) {
        return true;
    }
    m_port = 0;
    return m_device.stop();
}

std::uint16_t ProxyLoopbackRig::connect()
{
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_port,
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""), false,
                                           OcaString(""));
    return m_stack->controller().Connect(9000, parameters);
}

bool ProxyLoopbackRig::disconnect(std::uint16_t session)
{
    return m_stack->controller().Disconnect(session);
}

bool ProxyLoopbackRig::sessionOpen(std::uint16_t session) const
{
    const std::vector<std::uint16_t> sessions = m_stack->network().GetSessions();
    return std::find(sessions.begin(), sessions.end(), session) != sessions.end();
}

namespace {
OcaEvent ChangesOf(std::uint32_t ono)
{
    return OcaEvent(ono, OcaRootProxy::EventHandler::GetPropertyChangedEventID());
}

OcaMethod HandlerMethod(std::uint32_t handlerONo)
{
    return OcaMethod(handlerONo, OcaEventHandler::GetOnEventMethodID());
}
} // namespace

OcaStatus ProxyLoopbackRig::subscribe(std::uint32_t ono, std::uint32_t handlerONo)
{
    ProxyCallbackCounter callback;
    const std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
        return OcaSubscriptionManagerProxy::BeginAddSubscription(
            m_session, ChangesOf(ono), HandlerMethod(handlerONo), OcaBlob(),
            OCANOTIFICATIONDELIVERYMODE_RELIABLE, Ocp1NetworkAddress(OcaString(""), 0), h, callback,
            nullptr);
    });
    return handle == 0 ? OCASTATUS_TIMEOUT
                       : OcaSubscriptionManagerProxy::EndAddSubscription(m_session, handle);
}

OcaStatus ProxyLoopbackRig::unsubscribe(std::uint32_t ono, std::uint32_t handlerONo)
{
    ProxyCallbackCounter callback;
    const std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
        return OcaSubscriptionManagerProxy::BeginRemoveSubscription(
            m_session, ChangesOf(ono), HandlerMethod(handlerONo), h, callback, nullptr);
    });
    return handle == 0 ? OCASTATUS_TIMEOUT
                       : OcaSubscriptionManagerProxy::EndRemoveSubscription(m_session, handle);
}
