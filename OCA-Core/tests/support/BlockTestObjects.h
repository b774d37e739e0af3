#pragma once

#include "OcaBlock.h"
#include "OcaBlockFactory.h"
#include "OcaGain.h"
#include "OcaGainConstructionParameters.h"

#include <atomic>
#include <string>
#include <vector>

// A gain with chosen ports whose hardware step always succeeds; counts live instances.
class TestGain : public OcaGain
{
public:
    TestGain(unsigned int objectNumber, OcaList<OcaPort> const &ports = OcaList<OcaPort>(),
             float minimumGain = -140.0f, float maximumGain = 140.0f);
    ~TestGain() override;

    OcaStatus SetGainValue(float) override { return OCASTATUS_OK; }

    static std::atomic<int> alive;
};

// Ports of one worker: input 1 and output 1, or as given.
OcaList<OcaPort> GainPorts(unsigned int owner, unsigned short inputs = 1,
                           unsigned short outputs = 1);

// The construct-member delegate of blocks: builds a TestGain from a gain record.
class ScriptedConstructMemberDelegate : public OcaBlock::IConstructMemberDelegate
{
public:
    OcaStatus ConstructObject(OcaBlock &block, OcaClassID const &classID,
                              unsigned int objectNumber, unsigned int byteCount,
                              unsigned char const *parameters, IOcaReader const &reader,
                              OcaRoot *&object) override;

    OcaStatus status = OCASTATUS_OK;
    // When set, each new object joins this block first, so that the asking block refuses it.
    OcaBlock *preOwner = nullptr;
    std::vector<unsigned int> constructed;
};

// A block factory whose members are TestGains built from gain records; it logs every hook
// call as "name:block" and refuses the ones scripted.
class TestBlockFactory : public OcaBlockFactory
{
public:
    explicit TestBlockFactory(unsigned int objectNumber);

    bool IsDefinitionSupported() const override { return definitionSupported; }
    OcaStatus CreateProtoMemberParameters(OcaClassID const &classID, unsigned int byteCount,
                                          unsigned char const *parameters,
                                          IOcaReader const &reader,
                                          OcaRootConstructionParameters *&record) override;
    OcaStatus CreateMemberObject(OcaClassID const &classID, unsigned int objectNumber,
                                 OcaRootConstructionParameters const &record,
                                 OcaRoot *&object) override;
    OcaStatus AddBlockPortValue(unsigned int block, OcaPortID const &portID) override;
    OcaStatus DeleteBlockPortValue(unsigned int block, OcaPortID const &portID) override;
    OcaStatus AddBlockSignalPathValue(unsigned int block, OcaSignalPath const &path) override;
    OcaStatus DeleteBlockSignalPathValue(unsigned int block, OcaSignalPath const &path) override;

    int count(std::string const &name) const;

    bool definitionSupported = true;
    // CreateMemberObject fails from this call on (counted from 1); 0 never.
    int failMemberAt = 0;
    int memberCalls = 0;
    std::vector<std::string> calls;

private:
    void log(char const *name, unsigned int block);
};
