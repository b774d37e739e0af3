#pragma once

#include "OcaNetworkNodeID.h"
#include "astrel_global.h"

// An OCP.1 node ID: one string, kept in step with the blob.
class ASTREL_EXPORT Ocp1NetworkNodeID : public OcaNetworkNodeID
{
public:
    explicit Ocp1NetworkNodeID(OcaString const &nodeID);
    Ocp1NetworkNodeID(Ocp1NetworkNodeID const &other);
    Ocp1NetworkNodeID &operator=(Ocp1NetworkNodeID const &other);

    OcaString const &GetNodeID() const { return m_nodeID; }

    // A new node ID that the caller owns, or null (logged) when the blob holds none.
    static Ocp1NetworkNodeID *CreateFromBase(OcaNetworkNodeID const &base);
    static bool GetValuesFromBase(OcaNetworkNodeID const &base, OcaString &nodeID);

    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;

private:
    void UpdateBlob();

    OcaString m_nodeID;
};
