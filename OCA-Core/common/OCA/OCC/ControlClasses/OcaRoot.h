#pragma once

#include "OcaClassIdentification.h"
#include "OcaEventData.h"
#include "OcaEventID.h"
#include "OcaMethodCall.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaPropertyDescriptor.h"
#include "OcaStaticClassID.h"
#include "OcaString.h"
#include "OcfScopedLock.h"
#include "astrel_global.h"

class IOcfMutex;
class OcaBlock;

// Where a log line comes from, for helpers that log on behalf of a class.
struct OcaLogSource
{
    char const *file;
    unsigned int line;
};
#define OCA_LOG_SOURCE (OcaLogSource { __FILE__, static_cast<unsigned int>(__LINE__) })

// How a form B setter behaves.
struct OcaValueSetOptions
{
    // Compare the new value with the stored member rather than with the getter hook's value.
    bool compareWithMember;
    // Log a failed read-back, from this source.
    bool logReadBack;
    OcaLogSource source;
    // Read the value back after setting; without, the stored value is reported.
    bool readBack = true;
};

// Base of every OCA object of the local device: identity, dispatch, locks and the
// property-changed event.
class ASTREL_EXPORT OcaRoot
{
public:
    // Receives the events an object raises.
    class ASTREL_EXPORT IEventDelegate
    {
    public:
        virtual ~IEventDelegate() = default;
        virtual void OnEvent(OcaEventData const &eventData) = 0;
        // Bracket one delivery: BeginEvent runs under the emitter's mutex, while the delegate is
        // still registered, so a delegate that counts its users is not destroyed before
        // OnEvent and EndEvent have run.
        virtual void BeginEvent() { }
        virtual void EndEvent() { }
    };

    static constexpr OcaStaticClassID CLASS_ID { 1, { 1 } };
    static constexpr unsigned short CLASS_VERSION = 1;

    OcaRoot(unsigned int objectNumber, bool lockable, OcaString const &role);
    virtual ~OcaRoot();
    OcaRoot(OcaRoot const &) = delete;
    OcaRoot &operator=(OcaRoot const &) = delete;

    virtual OcaStatus Lock(unsigned short sessionID);
    virtual OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer,
                              unsigned short sessionID, OcaMethodID const &methodID,
                              OcaMessageParameters const &parameters, OcaMessageResponse *response);
    virtual void SessionLost(unsigned short sessionID);
    virtual bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate);
    virtual void RemoveEventSubscription(OcaEventID const &eventID);
    virtual OcaClassID const &GetClassID() const;
    virtual unsigned short GetClassVersion() const;

    unsigned int GetObjectNumber() const { return m_objectNumber; }

    OcaStatus GetClassIdentification(OcaClassIdentification &classIdentification) const;
    OcaStatus GetLockable(bool &lockable) const;
    OcaStatus GetRole(OcaString &role) const;
    OcaStatus Unlock(unsigned short sessionID);
    // True when another session than this one holds the object's or the device's lock.
    bool IsLocked(unsigned short sessionID) const;
    // True when any session holds the object's or the device's lock.
    bool HasLock() const;

    void TakeMutex() const;
    void ReleaseMutex() const;

    // Hands the event to the event delegate, with the object mutex released.
    void PropertyChanged(OcaEventData const &eventData);

    static OcaPropertyDescriptor const &GetClassIDPropertyDescriptor();
    static OcaPropertyDescriptor const &GetClassVersionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetObjectNumberPropertyDescriptor();
    static OcaPropertyDescriptor const &GetLockablePropertyDescriptor();
    static OcaPropertyDescriptor const &GetRolePropertyDescriptor();

protected:
    // Holds the object mutex for a scope; may be released early and taken again.
    using MutexGuard = OcfScopedLock<OcaRoot const>;

    // Raises the property-changed event of a value; the caller holds no mutex.
    template<typename T>
    void ReportPropertyChanged(OcaPropertyID const &propertyID, T const &value,
                               OcaPropertyChangeType changeType)
    {
        OcaPropertyChangedEventData<T> const eventData(m_objectNumber, propertyID, value,
                                                       changeType);
        PropertyChanged(eventData);
    }

    // Form A: a plain member, stored and reported when it changes.
    template<typename T>
    OcaStatus SetMemberProperty(T &member, T const &value, OcaPropertyID const &propertyID)
    {
        MutexGuard guard(*this);
        if (CompareValue(member, value)) {
            return OCASTATUS_OK;
        }
        member = value;
        T const stored = member;
        guard.Release();
        ReportPropertyChanged(propertyID, stored, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        return OCASTATUS_OK;
    }

    // Form B: a value behind a getter and a setter hook, read back after setting.
    template<typename T, typename GetHook, typename SetHook>
    OcaStatus SetHookedProperty(T &member, T const &value, OcaPropertyID const &propertyID,
                                GetHook getHook, SetHook setHook, OcaValueSetOptions const &options)
    {
        MutexGuard guard(*this);
        T current = member;
        OcaStatus status = getHook(current);
        if (status != OCASTATUS_OK) {
            return status;
        }
        if (CompareValue(options.compareWithMember ? member : current, value)) {
            return OCASTATUS_OK;
        }
        status = setHook(value);
        if (status != OCASTATUS_OK) {
            return status;
        }
        member = value;
        T readBack = value;
        status = options.readBack ? getHook(readBack) : OCASTATUS_OK;
        if (status != OCASTATUS_OK) {
            if (options.logReadBack) {
                LogReadBackFailure(options.source, status);
            }
            return status;
        }
        guard.Release();
        ReportPropertyChanged(propertyID, readBack, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        return OCASTATUS_OK;
    }

    // A member read under the object mutex; 0.
    template<typename T> OcaStatus ReadMember(T const &member, T &value) const
    {
        MutexGuard guard(*this);
        value = member;
        return OCASTATUS_OK;
    }

    // The owning block of an agent or worker, kept in the subclass's member: its object
    // number (0 for none), a change of owner reported when the number changes, and the
    // removal from the owner when the object goes.
    OcaStatus ReadOwnerNumber(OcaBlock *const &owner, unsigned int &number) const;
    void ReplaceOwner(OcaBlock *&owner, OcaBlock *newOwner, OcaPropertyID const &propertyID);
    void LeaveOwner(OcaBlock *const &owner);

    static void LogReadBackFailure(OcaLogSource const &source, OcaStatus status);

    // Lock holder read and written under the object mutex, by the caller.
    unsigned short InternalGetLockHolder() const { return m_lockHolder; }
    void InternalSetLockHolder(unsigned short sessionID) { m_lockHolder = sessionID; }
    bool InternalIsLockable() const { return m_lockable; }

private:
    bool IsLockedByOther(unsigned short sessionID) const;

    unsigned int const m_objectNumber;
    bool const m_lockable;
    OcaString const m_role;
    unsigned short m_lockHolder = 0;
    IEventDelegate *m_eventDelegate = nullptr;
    IOcfMutex *m_mutex;
};

// The object mutex as the scoped lock takes it.
inline bool OcfLock(OcaRoot const &object)
{
    object.TakeMutex();
    return true;
}
inline void OcfUnlock(OcaRoot const &object)
{
    object.ReleaseMutex();
}

