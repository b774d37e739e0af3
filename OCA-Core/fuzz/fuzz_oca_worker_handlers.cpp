// Feeds arbitrary notification parameters through Execute 3.1 of every worker and
// subscription-manager proxy handler: the first byte picks the handler, the rest is the
// parameter list (count byte, then the parameters).

#include "OcaMessageParameters.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"
#include "RecordingWorkerHandlers.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
Ocp1Reader const reader;
Ocp1Writer const writer;

template<typename Handler> std::unique_ptr<OcaEventHandler> make()
{
    return std::make_unique<Handler>(9500);
}

using Factory = std::unique_ptr<OcaEventHandler> (*)();
Factory const factories[] = {
    &make<RecordingWorkerHandler>,
    &make<RecordingActuatorHandler>,
    &make<RecordingBasicActuatorHandler>,
    &make<RecordingGainHandler>,
    &make<RecordingMuteHandler>,
    &make<RecordingPolarityHandler>,
    &make<RecordingPanBalanceHandler>,
    &make<RecordingDelayHandler>,
    &make<RecordingDelayExtendedHandler>,
    &make<RecordingSwitchHandler>,
    &make<RecordingTypedActuatorHandler<OcaBooleanActuatorProxy, bool>>,
    &make<RecordingTypedActuatorHandler<OcaInt8ActuatorProxy, std::int8_t>>,
    &make<RecordingTypedActuatorHandler<OcaInt16ActuatorProxy, std::int16_t>>,
    &make<RecordingTypedActuatorHandler<OcaInt32ActuatorProxy, std::int32_t>>,
    &make<RecordingTypedActuatorHandler<OcaInt64ActuatorProxy, std::int64_t>>,
    &make<RecordingTypedActuatorHandler<OcaUint8ActuatorProxy, std::uint8_t>>,
    &make<RecordingTypedActuatorHandler<OcaUint16ActuatorProxy, std::uint16_t>>,
    &make<RecordingTypedActuatorHandler<OcaUint32ActuatorProxy, std::uint32_t>>,
    &make<RecordingTypedActuatorHandler<OcaUint64ActuatorProxy, std::uint64_t>>,
    &make<RecordingTypedActuatorHandler<OcaFloat32ActuatorProxy, float>>,
    &make<RecordingTypedActuatorHandler<OcaFloat64ActuatorProxy, double>>,
    &make<RecordingTypedActuatorHandler<OcaStringActuatorProxy, OcaString>>,
    &make<RecordingBitstringHandler>,
    &make<RecordingTemperatureHandler>,
    &make<RecordingSubscriptionManagerHandler>,
};
constexpr std::size_t Kinds = sizeof(factories) / sizeof(factories[0]);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const *data, std::size_t size)
{
    if (size < 2 || size > 0xFFFF) {
        return 0;
    }
    std::unique_ptr<OcaEventHandler> handler = factories[data[0] % Kinds]();
    // A buffer exactly as large as the message: ASan sees any read past it.
    OcaMessageParameters parameters(static_cast<unsigned int>(size - 1));
    unsigned int left = static_cast<unsigned int>(size - 1);
    unsigned char const *cursor = data + 1;
    if (!parameters.Unmarshal(left, &cursor, reader)) {
        return 0;
    }
    handler->Execute(reader, writer, 7, OcaEventHandler::GetOnEventMethodID(), parameters,
                     nullptr);
    return 0;
}
