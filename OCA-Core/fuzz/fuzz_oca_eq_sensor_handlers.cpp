// Feeds arbitrary notification parameters through Execute 3.1 of the filter, array-data,
// identification, wink and sensor proxy handlers, and arbitrary blobs through the EQ band
// record: the first byte picks the handler (or the band record), the rest is the parameter
// list (count byte, then the parameters) or the blob.

#include "OcaMessageParameters.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"
#include "RecordingSensorHandlers.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
Ocp1Reader const reader;
Ocp1Writer const writer;

template<typename Handler> std::unique_ptr<OcaEventHandler> make()
{
    return std::make_unique<Handler>(9700);
}

using Factory = std::unique_ptr<OcaEventHandler> (*)();
Factory const factories[] = {
    &make<RecordingParametricHandler>,
    &make<RecordingEqBandHandler>,
    &make<RecordingTarvexHandler>,
    &make<RecordingSlotEnableHandler>,
    &make<RecordingFrequencyActuatorHandler>,
    &make<RecordingIdentificationHandler>,
    &make<RecordingWinkHandler>,
    &make<RecordingSensorHandler>,
    &make<RecordingReadingSensorHandler<OcaBooleanSensorProxy, bool>>,
    &make<RecordingReadingSensorHandler<OcaInt8SensorProxy, std::int8_t>>,
    &make<RecordingReadingSensorHandler<OcaUint64SensorProxy, std::uint64_t>>,
    &make<RecordingReadingSensorHandler<OcaFloat64SensorProxy, double>>,
    &make<RecordingReadingSensorHandler<OcaLevelSensorProxy, float>>,
    &make<RecordingAudioLevelHandler>,
    &make<RecordingStringSensorHandler>,
    &make<RecordingBitstringSensorHandler>,
    &make<RecordingIdentificationSensorHandler>,
};
constexpr std::size_t Kinds = sizeof(factories) / sizeof(factories[0]);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const *data, std::size_t size)
{
    if (size < 2 || size > 0xFFFF) {
        return 0;
    }
    const std::size_t kind = data[0] % (Kinds + 1);
    if (kind == Kinds) {
        // A blob exactly as large as the input: ASan sees any read past it.
        CqvOcaFilterLxBand band;
        band.fromBlob(OcaBlob(static_cast<unsigned short>(size - 1), data + 1));
        OcaBlob back;
        band.toBlob(back);
        return 0;
    }
    std::unique_ptr<OcaEventHandler> handler = factories[kind]();
    OcaMessageParameters parameters(static_cast<unsigned int>(size - 1));
    unsigned int left = static_cast<unsigned int>(size - 1);
    unsigned char const *cursor = data + 1;
    if (!parameters.Unmarshal(left, &cursor, reader)) {
        return 0;
    }
    handler->Execute(reader, writer, 7, OcaEventHandler::GetOnEventMethodID(), parameters, nullptr);
    return 0;
}
