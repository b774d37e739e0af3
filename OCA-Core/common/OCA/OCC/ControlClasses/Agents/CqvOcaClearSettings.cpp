#include "CqvOcaClearSettings.h"

#include "OcaClassLevel.h"

#include <algorithm>
#include <iterator>

namespace {
// What a clear method reads: a uint8 for bit 16, a value for bit 20 (uint16, or a uint8 for
// the two-byte form), both, or nothing (parameters sent along are then ignored).
enum class ClearInputs { None, Channel, ChannelAndValue, Value, TwoBytes };

struct ClearMethod
{
    unsigned short index;
    ClearInputs inputs;
};

// Every clear method; 16384 is not one.
constexpr ClearMethod clearMethods[] = {
    { 1, ClearInputs::None },    { 2, ClearInputs::Channel },  { 4, ClearInputs::ChannelAndValue },
    { 8, ClearInputs::Value },   { 16, ClearInputs::Channel }, { 32, ClearInputs::None },
    { 64, ClearInputs::None },   { 128, ClearInputs::None },   { 256, ClearInputs::Channel },
    { 512, ClearInputs::None },  { 1024, ClearInputs::None },  { 2048, ClearInputs::TwoBytes },
    { 4096, ClearInputs::None }, { 8192, ClearInputs::Value }, { 32768, ClearInputs::None },
};

bool ReadClearInputs(OcaMethodCall const &call, ClearInputs inputs, unsigned char &first,
                     unsigned short &second)
{
    switch (inputs) {
    case ClearInputs::None:
        return true;
    case ClearInputs::Channel:
        return OcaReadInputs(call, first);
    case ClearInputs::ChannelAndValue:
        return OcaReadInputs(call, first, second);
    case ClearInputs::Value:
        return OcaReadInputs(call, second);
    case ClearInputs::TwoBytes: {
        unsigned char byte = 0;
        bool const ok = OcaReadInputs(call, first, byte);
        second = byte;
        return ok;
    }
    }
    return false;
}
} // namespace

struct CqvOcaClearSettings::MethodTable
{
    OcaStatus Dispatch(CqvOcaClearSettings &self, OcaMethodCall const &call) const
    {
        unsigned short const index = call.methodID.GetIndex();
        auto const method =
            std::find_if(std::begin(clearMethods), std::end(clearMethods),
                         [index](ClearMethod const &entry) { return entry.index == index; });
        if (method == std::end(clearMethods)) {
            return OCASTATUS_BAD_METHOD;
        }
        unsigned char first = 0;
        unsigned short second = 0;
        if (!ReadClearInputs(call, method->inputs, first, second)) {
            return OCASTATUS_PARAMETER_ERROR;
        }
        OcaStatus const status = self.Clear(index, first, second);
        return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
    }
};

CqvOcaClearSettings::CqvOcaClearSettings(unsigned int objectNumber, bool lockable,
                                         OcaString const &role)
    : OcaAgent(objectNumber, lockable, role)
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaClearSettings, OcaAgent, MethodTable {})

OcaStatus CqvOcaClearSettings::Clear(unsigned short flag, unsigned char first,
                                     unsigned short second)
{
    unsigned int const word =
        (static_cast<unsigned int>(second) << 20) | (static_cast<unsigned int>(first) << 16) | flag;
    MutexGuard guard(*this);
    return DoClear(word);
}

OcaStatus CqvOcaClearSettings::ClearAll()
{
    return Clear(1, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearChannelAll(unsigned char channel)
{
    return Clear(2, channel, 0);
}
OcaStatus CqvOcaClearSettings::ClearEQ(unsigned char channel, unsigned short second)
{
    return Clear(4, channel, second);
}
OcaStatus CqvOcaClearSettings::ClearInputMonitoring(unsigned short value)
{
    return Clear(8, 0, value);
}
OcaStatus CqvOcaClearSettings::ClearLoadMonitoring(unsigned char channel)
{
    return Clear(16, channel, 0);
}
OcaStatus CqvOcaClearSettings::ClearSettings()
{
    return Clear(32, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearLog()
{
    return Clear(64, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearPresets()
{
    return Clear(128, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearChannelSome(unsigned char channel)
{
    return Clear(256, channel, 0);
}
OcaStatus CqvOcaClearSettings::ClearEventLog()
{
    return Clear(512, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearDataLog()
{
    return Clear(1024, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearTarvex(unsigned char first, unsigned char second)
{
    return Clear(2048, first, second);
}
OcaStatus CqvOcaClearSettings::ClearIdSettings()
{
    return Clear(4096, 0, 0);
}
OcaStatus CqvOcaClearSettings::ClearInputGains(unsigned short value)
{
    return Clear(8192, 0, value);
}
OcaStatus CqvOcaClearSettings::ClearFixed()
{
    return Clear(32768, 0, 0);
}
