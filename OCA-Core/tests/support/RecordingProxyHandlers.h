#pragma once

#include "OcaGrouperProxy.h"
#include "OcaMediaClockProxy.h"
#include "OcaNetworkDanteProxy.h"
#include "ProxyTestWire.h"

#include <mutex>
#include <string>
#include <vector>

// One hook call as a handler received it; the value in its wire form.
struct ProxyHookRecord
{
    std::string hook;
    std::uint16_t sessionID;
    std::vector<unsigned char> context;
    std::uint32_t emitterONo;
    std::vector<unsigned char> value;
    int changeType;
    std::string text; // the value's text form
};

class ProxyHookLog
{
public:
    template<typename T>
    void Record(char const *hook, std::uint16_t sessionID, OcaBlob const &context,
                std::uint32_t emitterONo, T const &value, int changeType)
    {
        RecordWire(hook, sessionID, context, emitterONo, ProxyWire(value), changeType,
                   ValueToString(value).GetText());
    }
    void RecordWire(char const *hook, std::uint16_t sessionID, OcaBlob const &context,
                    std::uint32_t emitterONo, std::vector<unsigned char> const &value,
                    int changeType, std::string const &text = std::string())
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.push_back(ProxyHookRecord {
            hook, sessionID,
            std::vector<unsigned char>(context.GetData(), context.GetData() + context.GetDataSize()),
            emitterONo, value, changeType, text });
    }
    std::vector<ProxyHookRecord> Records() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_records;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<ProxyHookRecord> m_records;
};

#define PROXY_RECORD_HOOK(Hook, Type)                                                              \
    void Hook(std::uint16_t s, OcaBlob const &c, std::uint32_t e, Type v,                         \
              OcaPropertyChangeType t) override                                                    \
    {                                                                                              \
        this->Record(#Hook, s, c, e, v, static_cast<int>(t));                                            \
    }

// The agent's hooks on top of any agent-derived handler.
template<typename Base> class RecordingAgentHooks : public Base, public ProxyHookLog
{
public:
    explicit RecordingAgentHooks(std::uint32_t objectNumber)
        : Base(objectNumber, false, OcaString("Recorder"))
    { }
    PROXY_RECORD_HOOK(OnLabelChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnOwnerChanged, std::uint32_t)
};

using RecordingAgentHandler = RecordingAgentHooks<OcaAgentProxy::EventHandler>;

template<typename Base> class RecordingNetworkHooks : public RecordingAgentHooks<Base>
{
public:
    using RecordingAgentHooks<Base>::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnIDAdvertisedChanged, OcaNetworkNodeID const &)
    PROXY_RECORD_HOOK(OnSystemInterfacesChanged, OcaNetworkProxyNetworkSystemInterfaceIDList const &)
    PROXY_RECORD_HOOK(OnMediaPortsChanged, OcaNetworkProxyONoList const &)
    PROXY_RECORD_HOOK(OnStatisticsChanged, OcaNetworkStatistics const &)
};

using RecordingNetworkHandler = RecordingNetworkHooks<OcaNetworkProxy::EventHandler>;

class RecordingDanteHandler : public RecordingNetworkHooks<OcaNetworkDanteProxy::EventHandler>
{
public:
    using RecordingNetworkHooks::RecordingNetworkHooks;
    PROXY_RECORD_HOOK(OnFlowsChanged, OcaNetworkDanteProxyNetworkDanteFlowMap const &)
    PROXY_RECORD_HOOK(OnMaxRxLatencyChanged, float)
    PROXY_RECORD_HOOK(OnRxLatencyChanged, float)
    PROXY_RECORD_HOOK(OnEncodingChanged, OcaEncoding)
};

class RecordingGrouperHandler : public RecordingAgentHooks<OcaGrouperProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnGroupsChanged, OcaGrouperProxyGrouperGroupList const &)
    PROXY_RECORD_HOOK(OnCitizensChanged, OcaGrouperProxyGrouperCitizenList const &)
    PROXY_RECORD_HOOK(OnEnrollmentsChanged, OcaGrouperProxyGrouperEnrollmentList const &)
    void OnStatusChange(std::uint16_t s, OcaBlob const &c, std::uint32_t e, std::uint16_t group,
                        std::uint16_t citizen, OcaGrouperStatusChangeType t) override
    {
        RecordWire("OnStatusChange", s, c, e, ProxyWire(group, citizen), static_cast<int>(t));
    }
};

class RecordingMediaClockHandler : public RecordingAgentHooks<OcaMediaClockProxy::EventHandler>
{
public:
    using RecordingAgentHooks::RecordingAgentHooks;
    PROXY_RECORD_HOOK(OnTypeChanged, OcaMediaClockType)
    PROXY_RECORD_HOOK(OnDomainIDChanged, std::uint16_t)
    PROXY_RECORD_HOOK(OnCurrentRateChanged, OcaMediaClockRate const &)
    PROXY_RECORD_HOOK(OnLockStateChanged, OcaMediaClockLockState)
};
