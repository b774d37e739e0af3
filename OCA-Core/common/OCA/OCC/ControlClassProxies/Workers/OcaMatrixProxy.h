#pragma once

#include "OcaList2D.h"
#include "OcaMatrix.h"
#include "OcaWorkerProxy.h"

// Controller-side proxy of a matrix: the current cell, the size, the members and the proxy
// object, and the ports per row and column.
class ASTREL_EXPORT OcaMatrixProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaMatrix::CLASS_ID.GetLevel();

    class EventHandler;

    using U16 = std::uint16_t;
    using Members = OcaList2D<unsigned int>;

    OCA_PROXY_METHOD(GetCurrentXY, 1, (), (U16, U16));
    OCA_PROXY_METHOD(SetCurrentXY, 2, (U16, U16), ());
    // x size, y size, then minimum and maximum x, then minimum and maximum y.
    OCA_PROXY_METHOD(GetSize, 3, (), (U16, U16, U16, U16, U16, U16));
    OCA_PROXY_METHOD(SetSize, 4, (U16, U16), ());
    OCA_PROXY_METHOD(GetMembers, 5, (), (Members));
    OCA_PROXY_METHOD(SetMembers, 6, (Members), ());
    OCA_PROXY_METHOD(GetMember, 7, (U16, U16), (std::uint32_t));
    OCA_PROXY_METHOD(SetMember, 8, (U16, U16, std::uint32_t), ());
    OCA_PROXY_METHOD(GetProxy, 9, (), (std::uint32_t));
    OCA_PROXY_METHOD(SetProxy, 10, (std::uint32_t), ());
    OCA_PROXY_METHOD(GetPortsPerRow, 11, (), (std::uint8_t));
    OCA_PROXY_METHOD(SetPortsPerRow, 12, (std::uint8_t), ());
    OCA_PROXY_METHOD(GetPortsPerColumn, 13, (), (std::uint8_t));
    OCA_PROXY_METHOD(SetPortsPerColumn, 14, (std::uint8_t), ());
};

class ASTREL_EXPORT OcaMatrixProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnXChanged(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo, std::uint16_t x,
                            OcaPropertyChangeType changeType) = 0;
    virtual void OnYChanged(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo, std::uint16_t y,
                            OcaPropertyChangeType changeType) = 0;
    virtual void OnXSizeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint16_t xSize,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnYSizeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint16_t ySize,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnMembersChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, OcaList2D<unsigned int> const &members,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnProxyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint32_t proxy,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnPortsPerRowChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, std::uint8_t ports,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnPortsPerColumnChanged(std::uint16_t sessionID, OcaBlob const &context,
                                         std::uint32_t emitterONo, std::uint8_t ports,
                                         OcaPropertyChangeType changeType) = 0;
};
