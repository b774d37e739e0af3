#include "OcaMatrixProxy.h"

namespace {
namespace OcaMatrixProxyEvents {
using Handler = OcaMatrixProxy::EventHandler;
using U16 = std::uint16_t;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, U16, &Handler::OnXChanged> },
    { 2, &OcaDeliverProperty<Handler, U16, &Handler::OnYChanged> },
    { 3, &OcaDeliverProperty<Handler, U16, &Handler::OnXSizeChanged> },
    { 4, &OcaDeliverProperty<Handler, U16, &Handler::OnYSizeChanged> },
    { 5, &OcaDeliverProperty<Handler, OcaList2D<unsigned int>, &Handler::OnMembersChanged> },
    { 6, &OcaDeliverProperty<Handler, std::uint32_t, &Handler::OnProxyChanged> },
    { 7, &OcaDeliverProperty<Handler, std::uint8_t, &Handler::OnPortsPerRowChanged> },
    { 8, &OcaDeliverProperty<Handler, std::uint8_t, &Handler::OnPortsPerColumnChanged> },
};
} // namespace OcaMatrixProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaMatrixProxy, OcaWorkerProxy::EventHandler)
