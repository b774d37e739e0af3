#pragma once

#include "OcaBlob.h"
#include "OcaBlockMember.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolIdentifier.h"
#include "OcaList.h"
#include "OcaMap.h"
#include "OcaObjectIdentification.h"
#include "OcaObjectIndex.h"
#include "OcaSignalPath.h"
#include "OcaWorker.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The container worker. The root block (object number 100) holds every agent and worker of the
// local device and finds them by object number; blocks also keep signal paths between the
// ports of their members.
class ASTREL_EXPORT OcaBlock : public OcaWorker
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 1, 3 } };
    static constexpr unsigned int ROOT_BLOCK_OBJECT_NUMBER = 100;

    // Builds the objects that controllers ask a block to construct, installed once for all
    // blocks. The new object has the given number and no owner.
    class ASTREL_EXPORT IConstructMemberDelegate
    {
    public:
        virtual ~IConstructMemberDelegate() = default;
        virtual OcaStatus ConstructObject(OcaBlock &block, OcaClassID const &classID,
                                          unsigned int objectNumber, unsigned int byteCount,
                                          unsigned char const *parameters,
                                          IOcaReader const &reader, OcaRoot *&object) = 0;
    };

    // The routing behind signal paths, installed once for all blocks.
    class ASTREL_EXPORT ISignalPathDelegate
    {
    public:
        virtual ~ISignalPathDelegate() = default;
        virtual OcaStatus AddSignalPathValue(OcaBlock &block, OcaSignalPath const &path) = 0;
        virtual OcaStatus DeleteSignalPathValue(OcaBlock &block, OcaSignalPath const &path) = 0;
    };

    // Loads and reads the parameter data of blocks, installed once for all blocks.
    class ASTREL_EXPORT IParamSetDelegate
    {
    public:
        virtual ~IParamSetDelegate() = default;
        virtual OcaStatus ApplyParamSetValue(OcaBlock &block, OcaBlob const &parameterData) = 0;
        virtual OcaStatus GetParamSetValue(OcaBlock &block, OcaBlob &parameterData) = 0;
    };

    using SignalPaths = OcaMap<unsigned short, OcaSignalPath>;

    OcaBlock(unsigned int objectNumber, bool lockable, OcaString const &role,
             OcaList<OcaPort> const &ports, unsigned int type);
    ~OcaBlock() override;

    static OcaBlock *GetRootBlock();
    static void FreeRootBlock();
    // The next dynamic object number (from 4096), 0 when none is left.
    static unsigned int GetNewObjectNumber();
    static bool RegisterConstructMemberHandler(IConstructMemberDelegate &constructMemberDelegate);
    static bool
    UnregisterConstructMemberHandler(IConstructMemberDelegate const &constructMemberDelegate);
    static bool RegisterSignalPathHandler(ISignalPathDelegate &signalPathDelegate);
    static bool UnregisterSignalPathHandler(ISignalPathDelegate const &signalPathDelegate);
    static bool RegisterParamSetHandler(IParamSetDelegate &paramSetDelegate);
    static bool UnregisterParamSetHandler(IParamSetDelegate const &paramSetDelegate);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    void SessionLost(unsigned short sessionID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    OcaStatus SetEnabledValue(bool enabled) override;
    OcaStatus SetLatencyValue(float latency) override;

    bool AddObject(OcaRoot &object);
    void RemoveObject(unsigned int objectNumber);
    OcaRoot *GetObject(unsigned int objectNumber) const;
    OcaStatus GetMembers(OcaList<OcaObjectIdentification> &members) const;
    OcaStatus GetMembersRecursive(OcaList<OcaBlockMember> &members) const;
    OcaStatus GetType(unsigned int &type) const;

    // Members that the block builds and owns: through the construct-member delegate, or as a
    // block of a block factory.
    OcaStatus ConstructMember(OcaClassID const &classID, unsigned int byteCount,
                              unsigned char const *parameters, IOcaReader const &reader,
                              unsigned int &objectNumber);
    OcaStatus ConstructMemberUsingFactory(unsigned int factoryObjectNumber,
                                          unsigned int &objectNumber);
    OcaStatus DeleteMember(unsigned int objectNumber);

    OcaStatus AddSignalPath(OcaSignalPath const &path, bool local, unsigned short &pathID);
    OcaStatus DeleteSignalPath(unsigned short pathID, bool local);
    OcaStatus GetSignalPaths(SignalPaths &paths) const;
    OcaStatus GetSignalPathsRecursive(SignalPaths &paths) const;
    // Drops every signal path that starts or ends at this port of that member.
    void OnPortDeleted(unsigned int objectNumber, OcaPortID const &portID);

    // Parameter sets kept as volumes of a library; 8 without a parameter-set delegate.
    OcaStatus GetMostRecentParamSetIdentifier(OcaLibVolIdentifier &identifier) const;
    OcaStatus ApplyParamSet(OcaLibVolIdentifier const &identifier);
    OcaStatus GetCurrentParamSetData(OcaLibVolData_ParamSet &data);
    OcaStatus StoreCurrentParamSetData(OcaLibVolIdentifier const &identifier,
                                       OcaString const &name, unsigned int version);

    static OcaPropertyDescriptor const &GetTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetMembersPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSignalPathsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMostRecentParamSetIdentifierPropertyDescriptor();

protected:
    // While set, a path end owned by this block or one of its members is found in the block
    // itself: a block being built is in no tree yet.
    void SetResolvesOwnPathEnds(bool resolves) { m_resolvesOwnPathEnds = resolves; }

private:
    // The worker at a path end, when it has that port.
    bool HasPathEnd(OcaPort const &end) const;
    void ReportMembers(OcaPropertyChangeType changeType);
    void ReportSignalPaths(SignalPaths const &paths, OcaPropertyChangeType changeType);
    static ISignalPathDelegate *GetSignalPathDelegate();
    // Adds a member the block has just built; destroys it when refused.
    OcaStatus AdoptConstructedMember(std::unique_ptr<OcaRoot> object);
    // A delegate slot of all blocks, under the root block's mutex.
    template<typename D> static bool RegisterDelegate(D *&slot, D &installed);
    template<typename D> static bool UnregisterDelegate(D *&slot, D const &installed);
    template<typename D> static D *ReadDelegate(D *const &slot);
    // Takes the next path ID under the root block's mutex; 0 when none is left.
    static unsigned short TakeSignalPathID();

    using IndexEntry = std::pair<unsigned int, OcaRoot *>;
    // The object with its members and theirs, each with its number.
    void CollectTree(OcaRoot &object, std::vector<IndexEntry> &entries) const;
    // Whether the block is the root block or in its tree; under the root block's mutex.
    bool InRootTree() const;

    static OcaBlock *m_pRootBlock;
    // Every object of the root block's tree by number; under the root block's mutex.
    static OcaObjectIndex m_objectIndex;
    static unsigned int m_lastObjectNumber;
    static unsigned short m_lastSignalPathID;
    static IConstructMemberDelegate *m_constructMemberDelegate;
    static ISignalPathDelegate *m_signalPathDelegate;
    static IParamSetDelegate *m_paramSetDelegate;

    unsigned int const m_type;
    std::map<unsigned int, OcaRoot *> m_members;
    std::map<unsigned int, std::unique_ptr<OcaRoot>> m_constructedMembers;
    std::vector<OcaBlock *> m_memberBlocks;
    SignalPaths m_signalPaths;
    OcaLibVolIdentifier m_mostRecentParamSetIdentifier;
    bool m_resolvesOwnPathEnds = false;
};

template<typename D> bool OcaBlock::RegisterDelegate(D *&slot, D &installed)
{
    MutexGuard guard(*GetRootBlock());
    if (slot != nullptr) {
        return false;
    }
    slot = &installed;
    return true;
}

template<typename D> bool OcaBlock::UnregisterDelegate(D *&slot, D const &installed)
{
    MutexGuard guard(*GetRootBlock());
    if (slot != &installed) {
        return false;
    }
    slot = nullptr;
    return true;
}

template<typename D> D *OcaBlock::ReadDelegate(D *const &slot)
{
    MutexGuard guard(*GetRootBlock());
    return slot;
}
