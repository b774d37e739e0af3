#include "OcaRamper.h"

#include "OcaMethodTable.h"
#include "OcaNumericProperty.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcaRampEndEventData.h"
#include "OcaTimeOfDay.h"
#include "OcfLog.h"

#include <cfloat>
#include <cmath>
#include <ctime>

namespace {
OcaMethodHandler<OcaRamper> const ramperMethods[] = {
    &OcaMethodEntry<&OcaRamper::Control>,
    &OcaMethodEntry<&OcaRamper::GetState>,
    &OcaMethodEntry<&OcaRamper::GetRampedProperty>,
    &OcaMethodEntry<&OcaRamper::SetRampedProperty>,
    &OcaMethodEntry<&OcaRamper::GetTimeMode>,
    &OcaMethodEntry<&OcaRamper::SetTimeMode>,
    &OcaMethodEntry<&OcaRamper::GetStartTime>,
    &OcaMethodEntry<&OcaRamper::SetStartTime>,
    &OcaMethodEntry<&OcaRamper::GetDuration>,
    &OcaMethodEntry<&OcaRamper::SetDuration>,
    &OcaMethodEntry<&OcaRamper::GetInterpolationLaw>,
    &OcaMethodEntry<&OcaRamper::SetInterpolationLaw>,
    &OcaMethodEntry<&OcaRamper::GetGoal>,
    &OcaMethodEntry<&OcaRamper::SetGoal>,
};

OcaEventID const RampEndEventID(3, 1);

// Host timers count in 32 bits: a longer start delay is armed in slices of at most this.
constexpr std::uint64_t MaxTimerSlice = 0x80000000ull;

// Milliseconds of an NTP-form span: whole seconds times 1000 plus the fraction, which is
// scaled by 2^32 - 1 and truncated.
std::uint64_t SpanMilliseconds(std::uint64_t span)
{
    double const fraction = static_cast<double>(span & 0xFFFFFFFFull) / 4294967295.0 * 1000.0;
    return (span >> 32) * 1000u + static_cast<std::uint64_t>(fraction);
}

// A step value in the target's type: integers and the boolean's 32-bit form held in range,
// float32 within its finite range.
template<typename W> W ConvertStep(double value)
{
    if constexpr (std::is_same<W, bool>::value) {
        return (OcaSaturate<std::int32_t>(value) & 0xFF) == 1;
    } else if constexpr (std::is_integral<W>::value) {
        return OcaSaturate<W>(value);
    } else if constexpr (std::is_same<W, float>::value) {
        return static_cast<float>(std::fmax(std::fmin(value, FLT_MAX), -FLT_MAX));
    } else {
        return value;
    }
}
} // namespace

void OcaRamper::RetiredTimers::Add(IOcfTimer *&slot)
{
    if (slot != nullptr) {
        m_timers.push_back(slot);
        slot = nullptr;
    }
}

void OcaRamper::RetiredTimers::Flush()
{
    for (IOcfTimer *timer : m_timers) {
        // Waits for a callback in flight (not when called from inside that callback).
        timer->Terminate();
        OcfHostInterface::GetInstance()->ReleaseTimer(timer);
    }
    m_timers.clear();
}

OcaRamper::OcaRamper(unsigned int objectNumber, bool lockable, OcaString const &role,
                     float minDuration, float maxDuration, OcaProperty const &rampedProperty)
    : OcaAgent(objectNumber, lockable, role)
    , m_rampedProperty(rampedProperty)
    , m_duration(minDuration)
    , m_minDuration(minDuration)
    , m_maxDuration(maxDuration)
{ }

OcaRamper::~OcaRamper()
{
    RetiredTimers retired;
    MutexGuard guard(*this);
    m_rampEndDelegate.Clear();
    retired.Add(m_startTimer);
    retired.Add(m_rampTimer);
    guard.Release();
    retired.Flush();
}

OcaStatus OcaRamper::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                             unsigned short sessionID, OcaMethodID const &methodID,
                             OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaRamper, OcaAgent>(*this, call, OcaMakeMethodTable(ramperMethods));
}

OcaClassID const &OcaRamper::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaRamper::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

bool OcaRamper::AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate)
{
    return m_rampEndDelegate.AddFor(*this, eventID, eventDelegate, OCA_LOG_SOURCE);
}

void OcaRamper::RemoveEventSubscription(OcaEventID const &eventID)
{
    m_rampEndDelegate.RemoveFor(*this, eventID, OCA_LOG_SOURCE);
}

std::uint32_t OcaRamper::CurrentTickCount() const
{
    return IOcfTimer::GetTimerTickCount();
}

std::uint64_t OcaRamper::CurrentTimeOfDay() const
{
    std::time_t const now = std::time(nullptr);
    std::tm local {};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return CreateTimeOfDay(
        static_cast<unsigned short>(local.tm_year + 1900),
        static_cast<unsigned char>(local.tm_mon + 1), static_cast<unsigned char>(local.tm_mday),
        static_cast<unsigned char>(local.tm_hour), static_cast<unsigned char>(local.tm_min),
        static_cast<unsigned char>(local.tm_sec), 0);
}

bool OcaRamper::IsRamperInitialized() const
{
    return m_rampedProperty.GetONo() != 0 && m_goalSet && m_duration > 0.0f;
}

bool OcaRamper::IsRamperScheduled() const
{
    if (!IsRamperInitialized() || m_startTime == 0) {
        return false;
    }
    if (m_timeMode != OCARAMPERTIMEMODE_ABSOLUTE) {
        return true;
    }
    double const whole = std::trunc(static_cast<double>(m_duration));
    std::uint64_t const seconds = OcaSaturate<std::uint32_t>(whole);
    std::uint64_t const fraction =
        OcaSaturate<std::uint32_t>((static_cast<double>(m_duration) - whole) * 4294967295.0);
    std::uint64_t const end = m_startTime + (seconds << 32) + fraction;
    return CurrentTimeOfDay() < end;
}

OcaStatus OcaRamper::CheckStateForSettingProperties() const
{
    return m_state == OCARAMPERSTATE_RAMPING ? OCASTATUS_INVALID_REQUEST : OCASTATUS_OK;
}

OcaRamperState OcaRamper::DerivedState(OcaRamperState fallback) const
{
    if (IsRamperScheduled()) {
        return OCARAMPERSTATE_SCHEDULED;
    }
    return IsRamperInitialized() ? OCARAMPERSTATE_INITIALIZED : fallback;
}

void OcaRamper::ChangeState(MutexGuard &guard, OcaRamperState state)
{
    if (state == m_state) {
        return;
    }
    m_state = state;
    guard.Release();
    StateChanged(state);
    guard.Take();
}

void OcaRamper::UpdateState(MutexGuard &guard)
{
    ChangeState(guard, DerivedState(m_state));
}

void OcaRamper::AfterSetting(MutexGuard &guard, RetiredTimers &retired, bool rearm)
{
    if (m_state != OCARAMPERSTATE_ENABLED) {
        UpdateState(guard);
        return;
    }
    if (!IsRamperScheduled()) {
        retired.Add(m_startTimer);
        ChangeState(guard, DerivedState(OCARAMPERSTATE_NOT_INITIALIZED));
        return;
    }
    if (rearm && !StartStartTimer(guard, retired)) {
        OCA_LOG_WARNING("%s", "Unable to restart timer for scheduled ramp");
        retired.Add(m_startTimer);
        ChangeState(guard, OCARAMPERSTATE_SCHEDULED);
    }
}

std::uint64_t OcaRamper::StartDelay() const
{
    if (m_timeMode != OCARAMPERTIMEMODE_ABSOLUTE) {
        return SpanMilliseconds(m_startTime);
    }
    std::uint64_t const now = CurrentTimeOfDay();
    return m_startTime > now ? SpanMilliseconds(m_startTime - now) : 0;
}

bool OcaRamper::StartStartTimer(MutexGuard &guard, RetiredTimers &retired)
{
    retired.Add(m_startTimer);
    m_startTimer = OcfHostInterface::GetInstance()->RetrieveTimer();
    if (m_startTimer == nullptr) {
        OCA_LOG_ERROR("%s", "Unable to retrieve timer to schedule ramping.");
        return false;
    }
    std::uint64_t const delay = StartDelay();
    if (delay == 0) {
        if (IsRamperScheduled()) {
            return StartRamping(guard, retired, LateStart);
        }
        retired.Add(m_startTimer);
        ChangeState(guard, OCARAMPERSTATE_INITIALIZED);
        return false;
    }
    m_startDelayLeft = delay;
    return ArmStartTimer(guard, retired);
}

bool OcaRamper::ArmStartTimer(MutexGuard &guard, RetiredTimers &retired)
{
    std::uint64_t const slice = std::min(m_startDelayLeft, MaxTimerSlice);
    m_startDelayLeft -= slice;
    if (m_startTimer == nullptr) {
        m_startTimer = OcfHostInterface::GetInstance()->RetrieveTimer();
        if (m_startTimer == nullptr) {
            OCA_LOG_ERROR("%s", "Unable to retrieve timer to schedule ramping.");
            return false;
        }
    }
    if (!m_startTimer->Initialize(false, static_cast<std::uint32_t>(slice), *this)) {
        OCA_LOG_ERROR("%s", "Unable to initialize timer to schedule ramping.");
        retired.Add(m_startTimer);
        return false;
    }
    if (!m_startTimer->Start(m_startTimer)) {
        OCA_LOG_ERROR("%s", "Unable to start timer to schedule ramping.");
        retired.Add(m_startTimer);
        return false;
    }
    ChangeState(guard, OCARAMPERSTATE_ENABLED);
    return true;
}

bool OcaRamper::StartRamping(MutexGuard &guard, RetiredTimers &retired, RampingStartReason reason)
{
    retired.Add(m_startTimer);
    RetrieveStartValue();
    std::uint32_t tick = CurrentTickCount();
    if (reason == LateStart && m_timeMode == OCARAMPERTIMEMODE_ABSOLUTE) {
        // Started late: the ramp goes on as if it had started at the start time. A relative
        // start time is no time of day, so it starts now.
        std::uint64_t const now = CurrentTimeOfDay();
        if (now > m_startTime) {
            tick -= static_cast<std::uint32_t>(SpanMilliseconds(now - m_startTime));
        }
    }
    m_rampStartTick = tick;
    m_lawWarned = false;
    m_rampTimer = OcfHostInterface::GetInstance()->RetrieveTimer();
    bool started = false;
    if (m_rampTimer == nullptr) {
        OCA_LOG_ERROR("%s", "Unable to retrieve timer for ramping.");
    } else if (!m_rampTimer->Initialize(true, GetRampTimerPeriod(), *this)) {
        OCA_LOG_ERROR("%s", "Unable to initialize timer for ramping.");
    } else if (!m_rampTimer->Start(m_rampTimer)) {
        OCA_LOG_ERROR("%s", "Unable to start timer for ramping.");
    } else {
        started = true;
    }
    if (!started) {
        retired.Add(m_rampTimer);
        UpdateState(guard);
        return false;
    }
    ChangeState(guard, OCARAMPERSTATE_RAMPING);
    return true;
}

void OcaRamper::RetrieveStartValue()
{
    OcaProperty const property = m_rampedProperty;
    if (property.GetONo() == 0) {
        return;
    }
    OcaStatus status = OCASTATUS_DEVICE_ERROR;
    OcaVisitNumericType(property.GetDescriptor().GetBaseDataType(), [&](auto zero) {
        using W = decltype(zero);
        W value = zero;
        status = OcaReadLocalProperty(property, value);
        if (status != OCASTATUS_OK) {
            return;
        }
        if constexpr (std::is_same<W, bool>::value) {
            m_startBool = value ? 1 : 0;
        } else if constexpr (std::is_floating_point<W>::value) {
            m_startFloat = value;
        } else if constexpr (std::is_signed<W>::value) {
            m_startSigned = value;
        } else {
            m_startUnsigned = value;
        }
    });
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Retrieving property from object with oNO %u failed (rc = %d)",
                        property.GetONo(), static_cast<int>(status));
    }
}

template<typename W> double OcaRamper::StartValue() const
{
    if constexpr (std::is_same<W, bool>::value) {
        return m_startBool;
    } else if constexpr (std::is_floating_point<W>::value) {
        return m_startFloat;
    } else if constexpr (std::is_signed<W>::value) {
        return static_cast<double>(m_startSigned);
    } else {
        return static_cast<double>(m_startUnsigned);
    }
}

template<typename W> bool OcaRamper::StepValue(float elapsed, W &value)
{
    double const goal = m_goal;
    double const start = StartValue<W>();
    double const duration = m_duration;
    double const t = elapsed;
    double v = goal;
    if (elapsed < m_duration) {
        if (m_interpolationLaw == OCARAMPERINTERPOLATIONLAW_LINEAR) {
            v = t * ((goal - start) / duration) + start;
        } else if (m_interpolationLaw == OCARAMPERINTERPOLATIONLAW_EXPONENTIAL) {
            if (start * goal > 0.0) {
                v = start * std::pow(10.0, t * (20.0 * std::log10(goal / start) / duration) / 20.0);
            } else if (!m_lawWarned) {
                // No real value between a start of 0, or of the other sign, and the goal.
                m_lawWarned = true;
                OCA_LOG_WARNING("Exponential ramp of object with oNO %u has no value between %f "
                                "and %f; the goal is written",
                                m_rampedProperty.GetONo(), start, goal);
            }
        }
    }
    if (std::isnan(v)) {
        OCA_LOG_WARNING("Ramp value for object with oNO %u is not a number",
                        m_rampedProperty.GetONo());
        return false;
    }
    value = ConvertStep<W>(v);
    return true;
}

void OcaRamper::SetPropertyValue(MutexGuard &guard, RetiredTimers &retired)
{
    OcaProperty const property = m_rampedProperty;
    if (property.GetONo() == 0 || m_state != OCARAMPERSTATE_RAMPING) {
        return;
    }
    std::uint32_t const elapsedMs = IOcfTimer::TicksBetween(m_rampStartTick, CurrentTickCount());
    float const elapsed = static_cast<float>(elapsedMs / 1000.0);
    OcaStatus status = OCASTATUS_DEVICE_ERROR;
    OcaVisitNumericType(property.GetDescriptor().GetBaseDataType(), [&](auto zero) {
        using W = decltype(zero);
        W value = zero;
        status = StepValue(elapsed, value) ? OcaWriteLocalProperty(property, value) : OCASTATUS_OK;
    });
    if (!(elapsed < m_duration)) {
        retired.Add(m_rampTimer);
        m_state = OCARAMPERSTATE_INITIALIZED;
        guard.Release();
        retired.Flush();
        StateChanged(OCARAMPERSTATE_INITIALIZED);
        RampEnd(true);
        guard.Take();
    }
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Setting property to object with oNO %u failed (rc = %d)",
                        property.GetONo(), static_cast<int>(status));
    }
}

void OcaRamper::OnTimerElapsed(void *context)
{
    RetiredTimers retired;
    MutexGuard guard(*this);
    if (context == nullptr) {
        return;
    }
    if (context == m_startTimer && m_state == OCARAMPERSTATE_ENABLED) {
        if (m_startDelayLeft > 0) {
            retired.Add(m_startTimer);
            if (!ArmStartTimer(guard, retired)) {
                OCA_LOG_WARNING("%s", "Unable to restart timer for scheduled ramp");
                retired.Add(m_startTimer);
                ChangeState(guard, OCARAMPERSTATE_SCHEDULED);
            }
        } else if (!StartRamping(guard, retired, StartTimerExpired)) {
            OCA_LOG_ERROR("%s", "Start ramping failed.");
        }
    } else if (context == m_rampTimer) {
        SetPropertyValue(guard, retired);
    }
}

void OcaRamper::RampEnd(bool complete)
{
    MutexGuard guard(*this);
    IEventDelegate *rampEndDelegate = m_rampEndDelegate.Get();
    if (rampEndDelegate != nullptr) {
        rampEndDelegate->BeginEvent();
    }
    guard.Release();
    if (rampEndDelegate != nullptr) {
        rampEndDelegate->OnEvent(
            OcaRampEndEventData(OcaEvent(GetObjectNumber(), RampEndEventID), complete));
        rampEndDelegate->EndEvent();
    }
}

void OcaRamper::StateChanged(OcaRamperState state)
{
    ReportPropertyChanged(OcaPropertyID(3, 1), state, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OcaStatus OcaRamper::Control(OcaRamperRunCommand command)
{
    RetiredTimers retired;
    MutexGuard guard(*this);
    OcaRamperState const before = m_state;
    switch (command) {
    case OCARAMPERRUNCOMMAND_ENABLE:
        if (m_state != OCARAMPERSTATE_SCHEDULED) {
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!IsRamperScheduled()) {
            ChangeState(guard, OCARAMPERSTATE_INITIALIZED);
            return OCASTATUS_OK;
        }
        if (!StartStartTimer(guard, retired)) {
            OCA_LOG_ERROR("%s", "Unable to start timer for scheduled ramp.");
            return OCASTATUS_DEVICE_ERROR;
        }
        return OCASTATUS_OK;
    case OCARAMPERRUNCOMMAND_START:
        if (m_state < OCARAMPERSTATE_INITIALIZED || m_state > OCARAMPERSTATE_ENABLED) {
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!StartRamping(guard, retired, StartCommand)) {
            OCA_LOG_ERROR("%s", "Start ramping failed.");
            return OCASTATUS_DEVICE_ERROR;
        }
        return OCASTATUS_OK;
    case OCARAMPERRUNCOMMAND_HALT: {
        if (m_state != OCARAMPERSTATE_RAMPING) {
            return OCASTATUS_INVALID_REQUEST;
        }
        retired.Add(m_rampTimer);
        m_state = IsRamperScheduled() ? OCARAMPERSTATE_SCHEDULED : OCARAMPERSTATE_INITIALIZED;
        OcaRamperState const after = m_state;
        guard.Release();
        retired.Flush();
        RampEnd(false);
        if (after != before) {
            StateChanged(after);
        }
        return OCASTATUS_OK;
    }
    case OCARAMPERRUNCOMMAND_DISABLE: {
        retired.Add(m_startTimer);
        retired.Add(m_rampTimer);
        m_state = DerivedState(OCARAMPERSTATE_NOT_INITIALIZED);
        OcaRamperState const after = m_state;
        guard.Release();
        retired.Flush();
        if (after != before) {
            StateChanged(after);
        }
        return OCASTATUS_OK;
    }
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}

OcaStatus OcaRamper::GetState(OcaRamperState &state) const
{
    return ReadMember(m_state, state);
}

OcaStatus OcaRamper::GetRampedProperty(OcaProperty &property) const
{
    return ReadMember(m_rampedProperty, property);
}

OcaStatus OcaRamper::GetTimeMode(OcaRamperTimeMode &mode) const
{
    return ReadMember(m_timeMode, mode);
}

OcaStatus OcaRamper::GetStartTime(std::uint64_t &startTime) const
{
    return ReadMember(m_startTime, startTime);
}

OcaStatus OcaRamper::GetDuration(float &duration) const
{
    return ReadMember(m_duration, duration);
}

OcaStatus OcaRamper::GetInterpolationLaw(OcaRamperInterpolationLaw &law) const
{
    return ReadMember(m_interpolationLaw, law);
}

OcaStatus OcaRamper::GetGoal(double &goal) const
{
    return ReadMember(m_goal, goal);
}

OcaStatus OcaRamper::SetRampedProperty(OcaProperty const &property)
{
    if (!IsRampedPropertySettable()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    RetiredTimers retired;
    MutexGuard guard(*this);
    OcaStatus const status = CheckStateForSettingProperties();
    if (status != OCASTATUS_OK) {
        return status;
    }
    OcaBaseDataType const type = property.GetDescriptor().GetBaseDataType();
    if (!(property == m_rampedProperty) && !OcaIsNumericType(type)) {
        OCA_LOG_WARNING("Unsupported property type %d", static_cast<int>(type));
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    m_rampedProperty = property;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 2), property, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    guard.Take();
    AfterSetting(guard, retired, false);
    return OCASTATUS_OK;
}

template<typename T>
OcaStatus OcaRamper::SetRampParameter(T &member, T const &value, OcaPropertyID const &propertyID,
                                      Settle settle, bool markGoal)
{
    RetiredTimers retired;
    MutexGuard guard(*this);
    OcaStatus const status = CheckStateForSettingProperties();
    if (status != OCASTATUS_OK || CompareValue(member, value)) {
        return status;
    }
    member = value;
    m_goalSet = m_goalSet || markGoal;
    guard.Release();
    ReportPropertyChanged(propertyID, value, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    guard.Take();
    if (settle != Settle::Keep) {
        AfterSetting(guard, retired, settle == Settle::Rearm);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaRamper::SetTimeMode(OcaRamperTimeMode mode)
{
    return SetRampParameter(m_timeMode, mode, OcaPropertyID(3, 3), Settle::Rearm);
}

OcaStatus OcaRamper::SetStartTime(std::uint64_t startTime)
{
    return SetRampParameter(m_startTime, startTime, OcaPropertyID(3, 4), Settle::Rearm);
}

OcaStatus OcaRamper::SetDuration(float duration)
{
    {
        MutexGuard guard(*this);
        OcaStatus const status = CheckStateForSettingProperties();
        if (status != OCASTATUS_OK) {
            return status;
        }
    }
    if (std::isnan(duration) || duration < m_minDuration || duration > m_maxDuration) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetRampParameter(m_duration, duration, OcaPropertyID(3, 5), Settle::Derive);
}

OcaStatus OcaRamper::SetInterpolationLaw(OcaRamperInterpolationLaw law)
{
    return SetRampParameter(m_interpolationLaw, law, OcaPropertyID(3, 6), Settle::Keep);
}

OcaStatus OcaRamper::SetGoal(double goal)
{
    return SetRampParameter(m_goal, goal, OcaPropertyID(3, 7), Settle::Derive, true);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, State, 3, 1, OCABASEDATATYPE_UINT8, 3, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, RampedProperty, 3, 2, OCABASEDATATYPE_NONE, 3, 3, 3, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, TimeMode, 3, 3, OCABASEDATATYPE_UINT8, 3, 5, 3, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, StartTime, 3, 4, OCABASEDATATYPE_UINT64, 3, 7, 3, 8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, Duration, 3, 5, OCABASEDATATYPE_FLOAT32, 3, 9, 3, 10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, InterpolationLaw, 3, 6, OCABASEDATATYPE_UINT8, 3, 11, 3,
                               12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRamper, Goal, 3, 7, OCABASEDATATYPE_FLOAT64, 3, 13, 3, 14)
