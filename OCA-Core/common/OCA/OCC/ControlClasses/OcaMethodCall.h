#pragma once

#include "OcaMessageParameters.h"
#include "OcaMessageResponse.h"
#include "OcaMethodID.h"
#include "OcaClassID.h"
#include "OcaStatus.h"
#include "OcfLog.h"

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

// For methods whose last input is decoded by someone else: exactly count parameters, the
// leading one decoded, the bytes after it handed back unread.
template<typename T>
bool OcaReadLeadingInput(OcaMethodCall const &call, unsigned char count, T &value,
                         unsigned int &restCount, unsigned char const *&rest)
{
    if (call.parameters.GetParameterCount() != count) {
        OCA_LOG_WARNING("Requested to read %u parameters, but class holds %u parameters",
                        static_cast<unsigned int>(count),
                        static_cast<unsigned int>(call.parameters.GetParameterCount()));
        return false;
    }
    restCount = call.parameters.GetLength();
    rest = call.parameters.GetBuffer();
    return UnmarshalValue(value, restCount, &rest, call.reader);
}

// A method whose inputs are a class ID and that class's construction parameters, which only
// the operation's delegate decodes; it answers a uint32 object number.
template<typename C,
         OcaStatus (C::*Operation)(OcaClassID const &, unsigned int, unsigned char const *,
                                   IOcaReader const &, unsigned int &)>
OcaStatus OcaClassAndParametersEntry(C &self, OcaMethodCall const &call)
{
    OcaClassID classID;
    unsigned int byteCount = 0;
    unsigned char const *parameters = nullptr;
    if (!OcaReadLeadingInput(call, 2, classID, byteCount, parameters)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    unsigned int objectNumber = 0;
    OcaStatus const status =
        (self.*Operation)(classID, byteCount, parameters, call.reader, objectNumber);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call, objectNumber);
}
