#include "CqvOcaFilterLxProxy.h"

namespace {
using Handler = CqvOcaFilterLxProxy::EventHandler;
OcaPropertyHook<Handler> const Hooks[] = {
    { 5, &OcaDeliverProperty<Handler, std::uint8_t, &Handler::OnOrderChanged> },
    { 6, &OcaDeliverProperty<Handler, float, &Handler::OnSecondFrequencyChanged> },
    { 7, &OcaDeliverProperty<Handler, float, &Handler::OnSecondQChanged> },
    { 8, &OcaDeliverProperty<Handler, float, &Handler::OnSecondPassbandGainChanged> },
    { 9, &OcaDeliverProperty<Handler, std::uint8_t, &Handler::OnSecondOrderChanged> },
    { 10, &OcaDeliverProperty<Handler, bool, &Handler::OnFilterEnabledChanged> },
};
} // namespace

// Indices 5 to 10 are the band's own; every other property, of level 4 or not, is the
// parametric filter's.
OcaStatus CqvOcaFilterLxProxy::EventHandler::OnPropertyChangedEvent(
    std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,
    OcaPropertyID const &propertyID, IOcaReader const &reader, IOcaWriter const &writer,
    OcaMessageParameters const &parameters)
{
    using Base = OcaFilterParametricProxy::EventHandler;
    const std::uint16_t index = propertyID.GetIndex();
    if (propertyID.GetDefLevel() == Level && index >= 5 && index <= 10) {
        return OcaDispatchProperty<Handler, Base>(*this, Level, Hooks,
                                                  OcaPropertyEvent { sessionID, context, emitterONo,
                                                                     propertyID, reader, writer,
                                                                     parameters });
    }
    return Base::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader, writer,
                                        parameters);
}
