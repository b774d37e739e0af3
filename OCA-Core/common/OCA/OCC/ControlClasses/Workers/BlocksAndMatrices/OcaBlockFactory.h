#pragma once

#include "OcaBlock.h"
#include "OcaMap.h"
#include "OcaProtoObjectIdentification.h"
#include "OcaProtoPort.h"
#include "OcaProtoSignalPath.h"
#include "OcaRootConstructionParameters.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

// Orders proto port IDs by index, then mode.
struct ASTREL_EXPORT proto_port_id_comparator
{
    bool operator()(OcaProtoPortID const &a, OcaProtoPortID const &b) const;
};

// The prototype of a kind of block: proto ports, proto members and proto signal paths. Blocks
// built from it are FactoryBlocks whose Type is the factory's object number. The device
// application derives from it and builds the members, ports and paths in its signal processing.
class ASTREL_EXPORT OcaBlockFactory : public OcaWorker
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 1, 4 } };

    // A proto member built from a class with its construction parameters.
    class ASTREL_EXPORT ProtoMember
    {
    public:
        ProtoMember(OcaClassID const &classID,
                    std::unique_ptr<OcaRootConstructionParameters> parameters);
        virtual ~ProtoMember();

        OcaClassID m_classID;
        std::unique_ptr<OcaRootConstructionParameters> m_parameters;
    };

    class FactoryBlock;
    using ProtoSignalPaths = OcaMap<unsigned short, OcaProtoSignalPath>;

    OcaBlockFactory(unsigned int objectNumber, bool lockable, OcaString const &role);
    ~OcaBlockFactory() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    OcaStatus SetEnabledValue(bool enabled) override;
    OcaStatus SetLatencyValue(float latency) override;
    OcaStatus AddPortValue(OcaPortID const &portID) override;
    OcaStatus DeletePortValue(OcaPortID const &portID) override;

    // What a concrete factory supplies.
    virtual bool IsDefinitionSupported() const = 0;
    virtual OcaStatus CreateProtoMemberParameters(OcaClassID const &classID,
                                                  unsigned int byteCount,
                                                  unsigned char const *parameters,
                                                  IOcaReader const &reader,
                                                  OcaRootConstructionParameters *&record) = 0;
    virtual OcaStatus CreateMemberObject(OcaClassID const &classID, unsigned int objectNumber,
                                         OcaRootConstructionParameters const &record,
                                         OcaRoot *&object) = 0;
    virtual OcaStatus AddBlockPortValue(unsigned int blockObjectNumber,
                                        OcaPortID const &portID) = 0;
    virtual OcaStatus DeleteBlockPortValue(unsigned int blockObjectNumber,
                                           OcaPortID const &portID) = 0;
    virtual OcaStatus AddBlockSignalPathValue(unsigned int blockObjectNumber,
                                              OcaSignalPath const &path) = 0;
    virtual OcaStatus DeleteBlockSignalPathValue(unsigned int blockObjectNumber,
                                                 OcaSignalPath const &path) = 0;

    OcaStatus DefineProtoPort(OcaString const &name, OcaPortMode mode,
                              OcaProtoPortID &protoPortID);
    OcaStatus UndefineProtoPort(OcaProtoPortID const &protoPortID);
    OcaStatus GetProtoPorts(OcaList<OcaProtoPort> &protoPorts) const;
    OcaStatus DefineProtoMember(OcaClassID const &classID, unsigned int byteCount,
                                unsigned char const *parameters, IOcaReader const &reader,
                                unsigned int &protoObjectNumber);
    OcaStatus DefineProtoMemberUsingFactory(unsigned int factoryObjectNumber,
                                            unsigned int &protoObjectNumber);
    OcaStatus UndefineProtoMember(unsigned int protoObjectNumber);
    OcaStatus GetProtoMembers(OcaList<OcaProtoObjectIdentification> &protoMembers) const;
    OcaStatus DefineProtoSignalPath(OcaProtoSignalPath const &path, unsigned short &protoPathID);
    OcaStatus UndefineProtoSignalPath(unsigned short protoPathID);
    OcaStatus GetProtoSignalPaths(ProtoSignalPaths &paths) const;

    // A new block of this prototype for the parent; on 0 the caller adds it to the parent.
    OcaStatus CreateBlockInstance(OcaBlock &parent, unsigned int objectNumber,
                                  std::unique_ptr<OcaBlock> &block);

    static OcaPropertyDescriptor const &GetProtoPortsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetProtoMembersPropertyDescriptor();
    static OcaPropertyDescriptor const &GetProtoSignalPathsPropertyDescriptor();

private:
    // A copy of the prototype; a build reads it without the factory's mutex.
    struct Prototype
    {
        OcaList<OcaProtoPort> ports;
        std::map<unsigned int, std::shared_ptr<ProtoMember const>> members;
        std::map<unsigned int, unsigned int> factoryMembers;
        ProtoSignalPaths paths;
    };

    void ReportProtoMembers(OcaPropertyChangeType changeType);
    void ReportProtoSignalPaths(OcaPropertyChangeType changeType);
    bool IsProtoMember(unsigned int owner) const;

    OcaList<OcaProtoPort> m_protoPorts;
    std::map<unsigned short, bool> m_usedProtoPortIndexes;
    std::map<unsigned int, std::shared_ptr<ProtoMember const>> m_protoMembers;
    std::map<unsigned int, unsigned int> m_factoryProtoMembers;
    ProtoSignalPaths m_protoSignalPaths;
    unsigned short m_lastProtoPortIndex = 0;
    unsigned short m_lastProtoSignalPathID = 0;
    unsigned int m_lastProtoMemberNumber = 0;
};

// A block built from a factory's prototype. Its ports are fixed once it is complete.
class ASTREL_EXPORT OcaBlockFactory::FactoryBlock : public OcaBlock
{
public:
    FactoryBlock(unsigned int objectNumber, OcaBlockFactory &factory,
                 std::vector<unsigned int> factoryChain);
    ~FactoryBlock() override;

    OcaStatus AddPortValue(OcaPortID const &portID) override;
    OcaStatus DeletePortValue(OcaPortID const &portID) override;

    bool IsComplete() const;
    std::vector<unsigned int> const &GetFactoryChain() const { return m_factoryChain; }

private:
    friend class OcaBlockFactory;
    using PortMap = std::map<OcaProtoPortID, OcaPortID, proto_port_id_comparator>;

    void Build(Prototype const &prototype);
    bool BuildPorts(Prototype const &prototype);
    bool BuildMembers(Prototype const &prototype);
    bool BuildPaths(Prototype const &prototype);
    OcaStatus GetActualPort(OcaProtoPort const &protoPort, OcaPort &port) const;
    void Teardown();

    OcaBlockFactory &m_factory;
    std::atomic<bool> m_complete { false };
    std::vector<std::unique_ptr<OcaRoot>> m_protoObjects;
    std::vector<unsigned int> m_factoryChain;
    PortMap m_portMap;
    std::map<unsigned int, unsigned int> m_memberMap;
};
