#include "OcaSignalGeneratorProxy.h"

namespace {
namespace OcaSignalGeneratorProxyEvents {
using Handler = OcaSignalGeneratorProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 1, &OcaDeliverProperty<Handler, float, &Handler::OnFrequency1Changed> },
    { 2, &OcaDeliverProperty<Handler, float, &Handler::OnFrequency2Changed> },
    { 3, &OcaDeliverProperty<Handler, float, &Handler::OnLevelChanged> },
    { 4, &OcaDeliverProperty<Handler, OcaWaveformType, &Handler::OnWaveformChanged> },
    { 5, &OcaDeliverProperty<Handler, OcaSweepType, &Handler::OnSweepTypeChanged> },
    { 6, &OcaDeliverProperty<Handler, float, &Handler::OnSweepTimeChanged> },
    { 7, &OcaDeliverProperty<Handler, bool, &Handler::OnSweepRepeatChanged> },
    { 8, &OcaDeliverProperty<Handler, bool, &Handler::OnGeneratingChanged> },
};
} // namespace OcaSignalGeneratorProxyEvents
} // namespace

OCA_PROXY_PROPERTY_CHAIN(OcaSignalGeneratorProxy, OcaActuatorProxy::EventHandler)
