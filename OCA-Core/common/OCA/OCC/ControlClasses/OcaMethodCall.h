#pragma once

#include "OcaMessageParameters.h"
#include "OcaMessageResponse.h"
#include "OcaMethodID.h"
#include "OcaStatus.h"

#include <tuple>

class IOcaReader;
class IOcaWriter;

// The arguments of one Execute call.
struct OcaMethodCall
{
    IOcaReader const &reader;
    IOcaWriter const &writer;
    unsigned short sessionID;
    OcaMethodID const &methodID;
    OcaMessageParameters const &parameters;
    OcaMessageResponse *response;
};

// The parameter tuple for ReadParameters and WriteParameters: an empty list is written as
// the null marker.
template<typename... T> auto OcaParameterTuple(std::tuple<T...> values)
{
    if constexpr (sizeof...(T) == 0) {
        return std::tuple<null_type>();
    } else {
        return values;
    }
}

// Reads the inputs of a call strictly: exactly these parameters and no byte more.
template<typename... In> bool OcaReadInputs(OcaMethodCall const &call, In &...inputs)
{
    auto values = OcaParameterTuple(std::tuple<In &...>(inputs...));
    return call.parameters.ReadParameters(values, call.reader, false);
}

// Writes the outputs into the response; nothing when no response is wanted. 14 when they
// do not fit.
template<typename... Out>
OcaStatus OcaWriteOutputs(OcaMethodCall const &call, Out const &...outputs)
{
    if (call.response == nullptr) {
        return OCASTATUS_OK;
    }
    OcaMessageParameters *parameters = call.response->GetParameters();
    if (parameters == nullptr ||
        !parameters->WriteParameters(OcaParameterTuple(std::tuple<Out const &...>(outputs...)),
                                     call.writer)) {
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    return OCASTATUS_OK;
}
