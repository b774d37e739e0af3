#include "BlockTestObjects.h"

#include <algorithm>
#include <memory>

std::atomic<int> TestGain::alive { 0 };

TestGain::TestGain(unsigned int objectNumber, OcaList<OcaPort> const &ports, float minimumGain,
                   float maximumGain)
    : OcaGain(objectNumber, true, OcaString("gain"), ports, minimumGain, maximumGain)
{
    ++alive;
}

TestGain::~TestGain()
{
    --alive;
}

OcaList<OcaPort> GainPorts(unsigned int owner, unsigned short inputs, unsigned short outputs)
{
    OcaList<OcaPort> ports;
    for (unsigned short i = 1; i <= inputs; ++i) {
        ports.Add(OcaPort(owner, OcaPortID(OCAPORTMODE_INPUT, i), OcaString("in")));
    }
    for (unsigned short i = 1; i <= outputs; ++i) {
        ports.Add(OcaPort(owner, OcaPortID(OCAPORTMODE_OUTPUT, i), OcaString("out")));
    }
    return ports;
}

namespace {
// A gain record read strictly from the bytes; null when they do not hold exactly one.
std::unique_ptr<OcaGainConstructionParameters>
ReadGainRecord(OcaClassID const &classID, unsigned int byteCount, unsigned char const *bytes,
               IOcaReader const &reader)
{
    if (!(classID == OcaClassIDOf<OcaGain::CLASS_ID>())) {
        return nullptr;
    }
    auto record = std::make_unique<OcaGainConstructionParameters>();
    unsigned int left = byteCount;
    if (!record->Unmarshal(left, &bytes, reader) || left != 0) {
        return nullptr;
    }
    return record;
}
} // namespace

OcaStatus ScriptedConstructMemberDelegate::ConstructObject(OcaBlock &, OcaClassID const &classID,
                                                           unsigned int objectNumber,
                                                           unsigned int byteCount,
                                                           unsigned char const *parameters,
                                                           IOcaReader const &reader,
                                                           OcaRoot *&object)
{
    if (status != OCASTATUS_OK) {
        return status;
    }
    auto record = ReadGainRecord(classID, byteCount, parameters, reader);
    if (!record) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    auto *gain = new TestGain(objectNumber, GainPorts(objectNumber), record->minGain,
                              record->maxGain);
    if (preOwner != nullptr) {
        preOwner->AddObject(*gain);
    }
    constructed.push_back(objectNumber);
    object = gain;
    return OCASTATUS_OK;
}

TestBlockFactory::TestBlockFactory(unsigned int objectNumber)
    : OcaBlockFactory(objectNumber, true, OcaString("factory"))
{ }

OcaStatus TestBlockFactory::CreateProtoMemberParameters(OcaClassID const &classID,
                                                        unsigned int byteCount,
                                                        unsigned char const *parameters,
                                                        IOcaReader const &reader,
                                                        OcaRootConstructionParameters *&record)
{
    log("CreateProtoMemberParameters", 0);
    auto read = ReadGainRecord(classID, byteCount, parameters, reader);
    if (!read) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    record = read.release();
    return OCASTATUS_OK;
}

OcaStatus TestBlockFactory::CreateMemberObject(OcaClassID const &, unsigned int objectNumber,
                                               OcaRootConstructionParameters const &record,
                                               OcaRoot *&object)
{
    log("CreateMemberObject", objectNumber);
    ++memberCalls;
    if (failMemberAt != 0 && memberCalls >= failMemberAt) {
        return OCASTATUS_DEVICE_ERROR;
    }
    auto const &gain = dynamic_cast<OcaGainConstructionParameters const &>(record);
    object = new TestGain(objectNumber, GainPorts(objectNumber), gain.minGain, gain.maxGain);
    return OCASTATUS_OK;
}

OcaStatus TestBlockFactory::AddBlockPortValue(unsigned int block, OcaPortID const &)
{
    log("AddBlockPortValue", block);
    return OCASTATUS_OK;
}

OcaStatus TestBlockFactory::DeleteBlockPortValue(unsigned int block, OcaPortID const &)
{
    log("DeleteBlockPortValue", block);
    return OCASTATUS_OK;
}

OcaStatus TestBlockFactory::AddBlockSignalPathValue(unsigned int block, OcaSignalPath const &)
{
    log("AddBlockSignalPathValue", block);
    return OCASTATUS_OK;
}

OcaStatus TestBlockFactory::DeleteBlockSignalPathValue(unsigned int block, OcaSignalPath const &)
{
    log("DeleteBlockSignalPathValue", block);
    return OCASTATUS_OK;
}

int TestBlockFactory::count(std::string const &name) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](std::string const &c) {
        return c.compare(0, name.size() + 1, name + ":") == 0;
    }));
}

void TestBlockFactory::log(char const *name, unsigned int block)
{
    calls.push_back(std::string(name) + ":" + std::to_string(block));
}
