#pragma once

#include "OcaList.h"
#include "OcaManager.h"
#include "OcaMediaClockType.h"
#include "OcaSingleton.h"

#include <map>

class OcaMediaClock;

// The device's media clocks and the clock source types they supply. Each clock is counted
// under the type it had when counted; a type change of a registered clock moves the count.
// Lock order: the manager before a clock.
class ASTREL_EXPORT OcaMediaClockManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 7 } };
    static constexpr unsigned int OBJECT_NUMBER = 7;

    static OcaMediaClockManager *GetInstance();
    static void FreeInstance();

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    bool Initialize() override;
    bool Shutdown() override;

    OcaStatus GetClocks(OcaList<unsigned int> &clocks) const;
    OcaStatus InternalGetClocks(OcaList<unsigned int> &clocks) const;
    bool AddMediaClock(OcaMediaClock &clock);
    void RemoveMediaClock(OcaMediaClock const &clock);
    // A registered clock's type changed to the given one; the caller holds no mutex.
    void MediaClockTypeChanged(OcaMediaClock const &clock, OcaMediaClockType type);
    void NotifySupportedClockTypesChanged(OcaPropertyChangeType changeType);

    // The number of registered clocks counted under the type.
    int GetClockTypeCount(OcaMediaClockType type) const;

    static OcaPropertyDescriptor const &GetClockSourceTypesSupportedPropertyDescriptor();
    static OcaPropertyDescriptor const &GetClocksPropertyDescriptor();

private:
    friend class OcaSingleton<OcaMediaClockManager>;

    struct Entry
    {
        OcaMediaClock *clock;
        bool counted;
        OcaMediaClockType type;
    };

    OcaMediaClockManager();
    ~OcaMediaClockManager() override;

    // Under the mutex: reports the clock list, or logs that it cannot.
    void InternalReportClocks(MutexGuard &guard, OcaPropertyChangeType changeType);

    std::map<unsigned int, Entry> m_clocks;
    bool m_initialized = false;
    std::map<OcaMediaClockType, int> m_clockTypeCounts;
};
