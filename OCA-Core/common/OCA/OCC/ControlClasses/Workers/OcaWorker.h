#pragma once

#include "OcaList.h"
#include "OcaPort.h"
#include "OcaPortMode.h"
#include "OcaRoot.h"

#include <map>

class OcaBlock;

// Base of the objects in the signal flow: enabled state, ports, label, owner and latency.
class ASTREL_EXPORT OcaWorker : public OcaRoot
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 2, { 1, 1 } };

    OcaWorker(unsigned int objectNumber, bool lockable, OcaString const &role,
              OcaList<OcaPort> const &ports);
    ~OcaWorker() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    virtual void SetOwner(OcaBlock *owner);
    virtual OcaStatus GetEnabledValue(bool &enabled) const;
    virtual OcaStatus SetEnabledValue(bool enabled);
    virtual OcaStatus GetLatencyValue(float &latency) const;
    virtual OcaStatus SetLatencyValue(float latency);
    virtual OcaStatus AddPortValue(OcaPortID const &portID);
    virtual OcaStatus DeletePortValue(OcaPortID const &portID);

    OcaStatus GetEnabled(bool &enabled) const;
    OcaStatus SetEnabled(bool enabled);
    OcaStatus AddPort(OcaString const &label, OcaPortMode mode, OcaPortID &portID);
    OcaStatus DeletePort(OcaPortID const &portID);
    OcaStatus GetPorts(OcaList<OcaPort> &ports) const;
    OcaStatus GetPortName(OcaPortID const &portID, OcaString &name) const;
    OcaStatus SetPortName(OcaPortID const &portID, OcaString const &name);
    OcaStatus GetLabel(OcaString &label) const;
    OcaStatus SetLabel(OcaString const &label);
    OcaStatus GetOwner(unsigned int &owner) const;
    OcaBlock *GetOwner() const;
    OcaStatus GetLatency(float &latency) const;
    OcaStatus SetLatency(float latency);
    bool GetPort(OcaPortID const &portID, OcaPort &port) const;
    // Position in the port list without the mutex; 0xFFFF when absent.
    unsigned short GetPortPosition(OcaPortID const &portID) const;

    // For callers that hold the object mutex.
    OcaStatus InternalAddPort(OcaString const &label, OcaPortMode mode, OcaPortID &portID);
    OcaStatus InternalDeletePort(OcaPortID const &portID);
    bool InternalGetPort(OcaPortID const &portID, OcaPort &port) const;
    OcaBlock *InternalGetOwner() const { return m_owner; }

    static OcaPropertyDescriptor const &GetEnabledPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPortsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetLabelPropertyDescriptor();
    static OcaPropertyDescriptor const &GetOwnerPropertyDescriptor();
    static OcaPropertyDescriptor const &GetLatencyPropertyDescriptor();

private:
    // Raises the Ports change with the mutex released around it; the caller holds the mutex.
    void ReportPorts(OcaPropertyChangeType changeType);

    bool m_enabled = true;
    OcaList<OcaPort> m_ports;
    std::map<unsigned short, bool> m_portIndexes;
    OcaString m_label;
    OcaBlock *m_owner = nullptr;
    float m_latency = 0.0f;
    unsigned short m_lastPortIndex = 0;
};
