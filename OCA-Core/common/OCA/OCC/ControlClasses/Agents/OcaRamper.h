#pragma once

#include "IOcfTimer.h"
#include "OcaAgent.h"
#include "OcaOwnEventDelegate.h"
#include "OcaProperty.h"
#include "OcaRamperInterpolationLaw.h"
#include "OcaRamperRunCommand.h"
#include "OcaRamperState.h"
#include "OcaRamperTimeMode.h"

#include <cstdint>
#include <vector>

// Drives a numeric or boolean property of another local object from its current value to a
// goal over a duration, at once (Start) or at a start time (Enable), writing each step through
// the target's own setter. A one-shot start timer waits for the start; a periodic ramp timer
// drives the steps.
// Lock order: the ramper's mutex, then the command handler's, then the target's. Timers are
// taken out of the state under the mutex and terminated with it released; a callback that
// comes late finds its timer gone and does nothing.
class ASTREL_EXPORT OcaRamper : public OcaAgent, public IOcfTimer::IOcfTimerElapse
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 3 } };

    enum RampingStartReason {
        StartTimerExpired = 1,
        LateStart = 2,
        StartCommand = 3,
    };

    OcaRamper(unsigned int objectNumber, bool lockable, OcaString const &role, float minDuration,
              float maxDuration, OcaProperty const &rampedProperty);
    ~OcaRamper() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate) override;
    void RemoveEventSubscription(OcaEventID const &eventID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    // The context is the timer that fired.
    void OnTimerElapsed(void *context) override;
    virtual bool IsRampedPropertySettable() const = 0;
    // The step period of every ramp, in milliseconds.
    virtual std::uint32_t GetRampTimerPeriod() const = 0;

    OcaStatus Control(OcaRamperRunCommand command);
    OcaStatus GetState(OcaRamperState &state) const;
    OcaStatus GetRampedProperty(OcaProperty &property) const;
    OcaStatus SetRampedProperty(OcaProperty const &property);
    OcaStatus GetTimeMode(OcaRamperTimeMode &mode) const;
    OcaStatus SetTimeMode(OcaRamperTimeMode mode);
    OcaStatus GetStartTime(std::uint64_t &startTime) const;
    OcaStatus SetStartTime(std::uint64_t startTime);
    OcaStatus GetDuration(float &duration) const;
    OcaStatus SetDuration(float duration);
    OcaStatus GetInterpolationLaw(OcaRamperInterpolationLaw &law) const;
    OcaStatus SetInterpolationLaw(OcaRamperInterpolationLaw law);
    OcaStatus GetGoal(double &goal) const;
    OcaStatus SetGoal(double goal);

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetRampedPropertyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetTimeModePropertyDescriptor();
    static OcaPropertyDescriptor const &GetStartTimePropertyDescriptor();
    static OcaPropertyDescriptor const &GetDurationPropertyDescriptor();
    static OcaPropertyDescriptor const &GetInterpolationLawPropertyDescriptor();
    static OcaPropertyDescriptor const &GetGoalPropertyDescriptor();

protected:
    // The clock: the host's millisecond tick and the local time of day (NTP form, fraction 0).
    virtual std::uint32_t CurrentTickCount() const;
    virtual std::uint64_t CurrentTimeOfDay() const;

    // Predicates and the derived-state rule; the caller holds the object mutex.
    bool IsRamperInitialized() const;
    bool IsRamperScheduled() const;
    OcaStatus CheckStateForSettingProperties() const;

private:
    // Timers taken out of the state under the mutex; terminated and given back once the
    // mutex is released (Flush, or at the end of the operation).
    class RetiredTimers
    {
    public:
        RetiredTimers() = default;
        ~RetiredTimers() { Flush(); }
        RetiredTimers(RetiredTimers const &) = delete;
        RetiredTimers &operator=(RetiredTimers const &) = delete;
        void Add(IOcfTimer *&slot);
        void Flush();

    private:
        std::vector<IOcfTimer *> m_timers;
    };

    // Stores the state and announces it with the mutex released when it changed.
    void ChangeState(MutexGuard &guard, OcaRamperState state);
    // Scheduled, else Initialized, else the fallback (the current state by the rule).
    OcaRamperState DerivedState(OcaRamperState fallback) const;
    void UpdateState(MutexGuard &guard);
    // After a setter changed a parameter: the derived-state rule, or in state Enabled the
    // start timer armed again (rearm) or dropped when the ramp is no longer scheduled.
    void AfterSetting(MutexGuard &guard, RetiredTimers &retired, bool rearm);
    bool StartStartTimer(MutexGuard &guard, RetiredTimers &retired);
    // Arms the start timer for the next slice of the remaining delay; Enabled on success.
    bool ArmStartTimer(MutexGuard &guard, RetiredTimers &retired);
    bool StartRamping(MutexGuard &guard, RetiredTimers &retired, RampingStartReason reason);
    void RetrieveStartValue();
    void SetPropertyValue(MutexGuard &guard, RetiredTimers &retired);
    // One step's value for a target of wire type W; false when none can be written.
    template<typename W> bool StepValue(float elapsed, W &value);
    template<typename W> double StartValue() const;
    void RampEnd(bool complete);
    void StateChanged(OcaRamperState state);
    // The start delay in milliseconds (0 when the start is reached).
    std::uint64_t StartDelay() const;
    // What a changed parameter does to the state.
    enum class Settle {
        Keep, // nothing: the law has no part in the predicates
        Derive, // the derived-state rule (in state Enabled: the timer stays while scheduled)
        Rearm, // as Derive, and in state Enabled the start timer is armed for the new value
    };
    template<typename T>
    OcaStatus SetRampParameter(T &member, T const &value, OcaPropertyID const &propertyID,
                               Settle settle, bool markGoal = false);

    OcaRamperState m_state = OCARAMPERSTATE_NOT_INITIALIZED;
    OcaProperty m_rampedProperty;
    OcaRamperTimeMode m_timeMode = OCARAMPERTIMEMODE_RELATIVE;
    std::uint64_t m_startTime = 0;
    float m_duration;
    float const m_minDuration;
    float const m_maxDuration;
    OcaRamperInterpolationLaw m_interpolationLaw = OCARAMPERINTERPOLATIONLAW_LINEAR;
    double m_goal = 0.0;
    bool m_goalSet = false;
    OcaOwnEventDelegate m_rampEndDelegate;
    std::uint32_t m_rampStartTick = 0;
    std::uint8_t m_startBool = 0;
    std::int64_t m_startSigned = 0;
    std::uint64_t m_startUnsigned = 0;
    double m_startFloat = 0.0;
    IOcfTimer *m_startTimer = nullptr;
    IOcfTimer *m_rampTimer = nullptr;
    // Milliseconds of the start delay still to wait after the armed slice.
    std::uint64_t m_startDelayLeft = 0;
    // The exponential law had no real value in this ramp (warned once).
    bool m_lawWarned = false;
};
