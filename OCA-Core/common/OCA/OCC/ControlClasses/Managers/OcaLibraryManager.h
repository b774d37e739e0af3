#pragma once

#include "OcaLibVolIdentifier.h"
#include "OcaLibVolType.h"
#include "OcaList.h"
#include "OcaManager.h"
#include "OcaSingleton.h"

#include <map>
#include <memory>

class OcaLibrary;

// Every library of the device by object number, split into patch and parameter-set
// libraries; creates and deletes libraries on request when the device allows it, and keeps
// the current patch, whose parameter sets it applies to their blocks.
// Lock order: the manager before a library or a block; libraries call back into the manager
// from their constructor and destructor, so it never holds its mutex while it makes or
// destroys one.
class ASTREL_EXPORT OcaLibraryManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 8 } };
    static constexpr unsigned int OBJECT_NUMBER = 8;

    // One entry of the lists: the library (not owned) and whether the manager made it.
    class ASTREL_EXPORT LibraryInfo
    {
    public:
        LibraryInfo() = default;
        LibraryInfo(OcaLibrary *library, bool managerCreated)
            : m_library(library)
            , m_managerCreated(managerCreated)
        { }
        virtual ~LibraryInfo() { m_library = nullptr; }
        LibraryInfo(LibraryInfo const &) = default;
        LibraryInfo &operator=(LibraryInfo const &) = default;

        OcaLibrary *GetLibrary() const { return m_library; }
        bool IsManagerCreated() const { return m_managerCreated; }

    private:
        OcaLibrary *m_library = nullptr;
        bool m_managerCreated = false;
    };

    enum PropertyIndex {
        PatchLibraries = 1,
        ParsetLibraries = 2,
    };

    static OcaLibraryManager *GetInstance();
    static void FreeInstance();

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OcaStatus AddLibrary(OcaLibVolType type, unsigned int &objectNumber);
    OcaStatus DeleteLibrary(unsigned int objectNumber);
    OcaStatus GetLibraryCount(OcaLibVolType type, unsigned short &count) const;
    OcaStatus GetLibraryList(OcaLibVolType type, OcaList<unsigned int> &libraries) const;
    // The same for a caller that holds the mutex.
    OcaStatus InternalGetLibraryList(OcaLibVolType type, OcaList<unsigned int> &libraries) const;
    OcaStatus GetCurrentPatch(OcaLibVolIdentifier &patch) const;
    OcaStatus SetCurrentPatch(OcaLibVolIdentifier const &patch);
    bool SetCanCreateLibraries(bool canCreate);

    // Registration by a library's constructor and destructor.
    bool AddLibrary(OcaLibrary const &library);
    void RemoveLibrary(OcaLibrary const &library);
    void NotifyLibraryChanged(OcaLibVolType type, PropertyIndex index,
                              OcaPropertyChangeType changeType);

    static OcaPropertyDescriptor const &GetPatchLibrariesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetParsetLibrariesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetCurrentPatchPropertyDescriptor();

private:
    friend class OcaSingleton<OcaLibraryManager>;
    using Libraries = std::map<unsigned int, LibraryInfo>;

    OcaLibraryManager();
    ~OcaLibraryManager() override;

    // The map of a type; null for any other type.
    Libraries *LibrariesOf(OcaLibVolType type);
    Libraries const *LibrariesOf(OcaLibVolType type) const;

    OcaLibVolIdentifier m_currentPatch;
    Libraries m_patchLibraries;
    Libraries m_paramSetLibraries;
    bool m_canCreateLibraries = false;
    // The libraries this manager made, which it destroys.
    std::map<unsigned int, std::unique_ptr<OcaLibrary>> m_createdLibraries;
};
