#include "OcaNumericObserver.h"

// The subscriber type first: the method-table template below shares its name.
#include "OcaMethod.h"
#include "OcaSubscriptionManager.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaNumericProperty.h"
#include "OcaObservationEventData.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <cmath>
#include <limits>

namespace {
using ObserverSubscriber = class OcaMethod;

OcaMethodHandler<OcaNumericObserver> const observerMethods[] = {
    &OcaMethodEntry<&OcaNumericObserver::GetLastObservation>,
    &OcaMethodEntry<&OcaNumericObserver::GetState>,
    &OcaMethodEntry<&OcaNumericObserver::GetObservedProperty>,
    &OcaMethodEntry<&OcaNumericObserver::SetObservedProperty>,
    &OcaMethodEntry<&OcaNumericObserver::GetThreshold>,
    &OcaMethodEntry<&OcaNumericObserver::SetThreshold>,
    &OcaMethodEntry<&OcaNumericObserver::GetOperator>,
    &OcaMethodEntry<&OcaNumericObserver::SetOperator>,
    &OcaMethodEntry<&OcaNumericObserver::GetTwoWay>,
    &OcaMethodEntry<&OcaNumericObserver::SetTwoWay>,
    &OcaMethodEntry<&OcaNumericObserver::GetHysteresis>,
    &OcaMethodEntry<&OcaNumericObserver::SetHysteresis>,
    &OcaMethodEntry<&OcaNumericObserver::GetPeriod>,
    &OcaMethodEntry<&OcaNumericObserver::SetPeriod>,
};

OcaEventID const ObservationEventID(3, 1);

// Threshold t with t + h and t - h in the comparison type of a domain. Integer domains take
// both values truncated and held in range; the sums never wrap.
template<typename T> struct Limits
{
    T threshold;
    T plus;
    T minus;
};

template<typename T> Limits<T> MakeLimits(double threshold, double hysteresis)
{
    if constexpr (std::is_floating_point<T>::value) {
        return { threshold, threshold + hysteresis, threshold - hysteresis };
    } else {
        T const t = OcaSaturate<T>(threshold);
        T const h = OcaSaturate<T>(hysteresis);
        return { t, OcaSaturatedAdd(t, h), OcaSaturatedSubtract(t, h) };
    }
}

template<typename T> bool Equal(T a, T b)
{
    return CompareValue(a, b);
}

template<typename T> bool Triggers(OcaRelationalOperator op, T v, Limits<T> const &l)
{
    switch (op) {
    case OCARELATIONALOPERATOR_EQUALITY:
        return Equal(v, l.threshold);
    case OCARELATIONALOPERATOR_INEQUALITY:
        return !Equal(v, l.threshold);
    case OCARELATIONALOPERATOR_LESS_THAN:
        return v < l.threshold;
    case OCARELATIONALOPERATOR_GREATER_THAN:
        return v > l.threshold;
    case OCARELATIONALOPERATOR_LESS_THAN_OR_EQUAL:
        return v <= l.threshold;
    case OCARELATIONALOPERATOR_GREATER_THAN_OR_EQUAL:
        return v >= l.threshold;
    default:
        return false;
    }
}

template<typename T> bool Resets(OcaRelationalOperator op, T v, Limits<T> const &l)
{
    switch (op) {
    case OCARELATIONALOPERATOR_EQUALITY:
        return v > l.plus || v < l.minus;
    case OCARELATIONALOPERATOR_INEQUALITY:
        return Equal(v, l.threshold);
    case OCARELATIONALOPERATOR_LESS_THAN:
        return v >= l.plus;
    case OCARELATIONALOPERATOR_GREATER_THAN:
        return v <= l.minus;
    case OCARELATIONALOPERATOR_LESS_THAN_OR_EQUAL:
        return v > l.plus;
    case OCARELATIONALOPERATOR_GREATER_THAN_OR_EQUAL:
        return v < l.minus;
    default:
        return false;
    }
}

// The comparison type of a domain: booleans (0 or 1) compare with the threshold truncated into
// 0..255 in a wider signed type, so that t - h may go below 0.
template<typename T> struct CompareType
{
    using Type = T;
};
template<> struct CompareType<std::uint8_t>
{
    using Type = std::int64_t;
};

double ClampToBoolDomain(double value)
{
    return std::isnan(value) ? 0.0 : std::fmin(std::fmax(std::trunc(value), 0.0), 255.0);
}
} // namespace

OcaNumericObserver::EventHandler::EventHandler(unsigned int objectNumber, bool lockable,
                                               OcaString const &role, OcaNumericObserver *parent)
    : OcaRootProxy::EventHandler(objectNumber, lockable, role)
    , m_parent(parent)
{ }

OcaStatus
OcaNumericObserver::EventHandler::SubscribeToPropertyChangedEvent(OcaProperty const &property) const
{
    if (property.GetONo() == 0) {
        return OCASTATUS_OK;
    }
    OcaStatus const status = OcaSubscriptionManager::GetInstance()->AddSubscription(
        1, OcaEvent(property.GetONo(), GetPropertyChangedEventID()),
        ObserverSubscriber(GetObjectNumber(), GetOnEventMethodID()), OcaBlob(),
        OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress());
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to subscribe to property changed event of object %u (rc = %d)",
                      property.GetONo(), static_cast<int>(status));
    }
    return status;
}

OcaStatus OcaNumericObserver::EventHandler::UnsubscribeFromPropertyChangedEvent(
    OcaProperty const &property) const
{
    if (property.GetONo() == 0) {
        return OCASTATUS_OK;
    }
    OcaStatus const status = OcaSubscriptionManager::GetInstance()->RemoveSubscription(
        1, OcaEvent(property.GetONo(), GetPropertyChangedEventID()),
        ObserverSubscriber(GetObjectNumber(), GetOnEventMethodID()));
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to unsubscribe from property changed event of object %u (rc = %d)",
                        property.GetONo(), static_cast<int>(status));
    }
    return status;
}

OcaStatus OcaNumericObserver::EventHandler::OnPropertyChangedEvent(
    std::uint16_t, OcaBlob const &, std::uint32_t, OcaPropertyID const &propertyID,
    IOcaReader const &reader, IOcaWriter const &, OcaMessageParameters const &parameters)
{
    if (m_parent == nullptr) {
        return OCASTATUS_OK;
    }
    OcaNumericObserver &observer = *m_parent;
    float period = 0.0f;
    OcaProperty property;
    {
        MutexGuard guard(observer);
        period = observer.m_period;
        property = observer.m_observedProperty;
    }
    if (!CompareValue(period, 0.0f)) {
        return OCASTATUS_OK;
    }
    if (property.GetONo() == 0 || !(propertyID == property.GetDescriptor().GetPropertyID())) {
        return OCASTATUS_OK;
    }
    OcaStatus status = OCASTATUS_PARAMETER_ERROR;
    OcaVisitNumericType(property.GetDescriptor().GetBaseDataType(), [&](auto zero) {
        using W = decltype(zero);
        OcaBlob context;
        OcaPropertyChangedEventData<W> eventData;
        std::tuple<OcaBlob &, OcaPropertyChangedEventData<W> &> values(context, eventData);
        if (parameters.ReadParameters(values, reader, false)) {
            observer.HandleWireValue(eventData.GetValue(), ValueChanged, false);
            status = OCASTATUS_OK;
        }
    });
    return status;
}

OcaNumericObserver::OcaNumericObserver(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaProperty const &observedProperty,
                                       double thresholdMin, double thresholdMax, bool twoWay,
                                       double hysteresisMin, double hysteresisMax)
    : OcaAgent(objectNumber, lockable, role)
    , m_lastObservation(std::numeric_limits<double>::quiet_NaN())
    , m_observedProperty(observedProperty)
    , m_threshold(thresholdMin)
    , m_thresholdMin(thresholdMin)
    , m_thresholdMax(thresholdMax)
    , m_twoWay(twoWay)
    , m_hysteresis(hysteresisMin)
    , m_hysteresisMin(hysteresisMin)
    , m_hysteresisMax(hysteresisMax)
    , m_eventHandler(objectNumber + 1, lockable, role, this)
{
    if (IsOwnObject(observedProperty.GetONo())) {
        OCA_LOG_WARNING("Observer %u cannot observe itself", objectNumber);
        return;
    }
    OcaStatus const status = m_eventHandler.SubscribeToPropertyChangedEvent(observedProperty);
    if (status != OCASTATUS_OK) {
        LogSubscribeFailure(observedProperty, status);
    }
    MutexGuard guard(*this);
    RetrievePropertyValue(ValueChanged);
}

OcaNumericObserver::~OcaNumericObserver()
{
    OcaProperty property;
    IOcfTimer *timer = nullptr;
    {
        MutexGuard guard(*this);
        property = m_observedProperty;
        m_observationDelegate.Clear();
        timer = m_timer;
        m_timer = nullptr;
    }
    if (!IsOwnObject(property.GetONo())) {
        OcaStatus const status = m_eventHandler.UnsubscribeFromPropertyChangedEvent(property);
        if (status != OCASTATUS_OK) {
            LogUnsubscribeFailure(property, status);
        }
    }
    if (timer != nullptr) {
        // Waits for a tick in flight, which needs this object's mutex: none is held here.
        timer->Terminate();
        OcfHostInterface::GetInstance()->ReleaseTimer(timer);
    }
    m_eventHandler.SetParent(nullptr);
}

OcaStatus OcaNumericObserver::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                      unsigned short sessionID, OcaMethodID const &methodID,
                                      OcaMessageParameters const &parameters,
                                      OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNumericObserver, OcaAgent>(*this, call,
                                                         OcaMakeMethodTable(observerMethods));
}

OcaClassID const &OcaNumericObserver::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNumericObserver::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

bool OcaNumericObserver::AddEventSubscription(OcaEventID const &eventID,
                                              IEventDelegate &eventDelegate)
{
    return m_observationDelegate.AddFor(*this, eventID, eventDelegate, OCA_LOG_SOURCE);
}

void OcaNumericObserver::RemoveEventSubscription(OcaEventID const &eventID)
{
    m_observationDelegate.RemoveFor(*this, eventID, OCA_LOG_SOURCE);
}

void OcaNumericObserver::SetOwner(OcaBlock *owner)
{
    MutexGuard guard(*this);
    unsigned int handlerOwner = 0;
    OcaStatus const status = m_eventHandler.GetOwner(handlerOwner);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve the owner of the event handler (rc = %d)",
                        static_cast<int>(status));
        return;
    }
    guard.Release();
    if (handlerOwner != 0) {
        auto *block = dynamic_cast<OcaBlock *>(OcaBlock::GetRootBlock()->GetObject(handlerOwner));
        if (block != nullptr) {
            block->RemoveObject(m_eventHandler.GetObjectNumber());
        } else {
            m_eventHandler.SetOwner(nullptr);
        }
    }
    if (owner != nullptr && !owner->AddObject(m_eventHandler)) {
        OCA_LOG_WARNING("Unable to add the event handler to block with ONo %u",
                        owner->GetObjectNumber());
    }
    OcaAgent::SetOwner(owner);
}

void OcaNumericObserver::OnTimerElapsed(void *)
{
    MutexGuard guard(*this);
    if (m_timer == nullptr || IsEventDriven()) {
        // A tick that was under way while the period changed.
        return;
    }
    RetrievePropertyValue(PeriodicRead);
}

OcaStatus OcaNumericObserver::GetLastObservation(double &reading) const
{
    return ReadMember(m_lastObservation, reading);
}

OcaStatus OcaNumericObserver::GetState(OcaObserverState &state) const
{
    return ReadMember(m_state, state);
}

OcaStatus OcaNumericObserver::GetObservedProperty(OcaProperty &property) const
{
    return ReadMember(m_observedProperty, property);
}

OcaStatus OcaNumericObserver::GetThreshold(double &threshold) const
{
    return ReadMember(m_threshold, threshold);
}

OcaStatus OcaNumericObserver::GetOperator(OcaRelationalOperator &op) const
{
    return ReadMember(m_operator, op);
}

OcaStatus OcaNumericObserver::GetTwoWay(bool &twoWay) const
{
    return ReadMember(m_twoWay, twoWay);
}

OcaStatus OcaNumericObserver::GetHysteresis(double &hysteresis) const
{
    return ReadMember(m_hysteresis, hysteresis);
}

OcaStatus OcaNumericObserver::GetPeriod(float &period) const
{
    return ReadMember(m_period, period);
}

OcaStatus OcaNumericObserver::SetObservedProperty(OcaProperty const &property)
{
    // The subscription manager's controllers call the handler with their own mutex held, so
    // this object's mutex is released around the calls into the manager.
    std::lock_guard<std::mutex> settings(m_settingsMutex);
    MutexGuard guard(*this);
    if (!IsObservedPropertySettable()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (property == m_observedProperty) {
        return OCASTATUS_OK;
    }
    OcaBaseDataType const type = property.GetDescriptor().GetBaseDataType();
    if (!OcaIsNumericType(type)) {
        OCA_LOG_WARNING("Unsupported property type %d", static_cast<int>(type));
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    if (IsOwnObject(property.GetONo())) {
        OCA_LOG_WARNING("Observer %u cannot observe itself", GetObjectNumber());
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaProperty const previous = m_observedProperty;
    guard.Release();
    OcaStatus status = m_eventHandler.UnsubscribeFromPropertyChangedEvent(previous);
    if (status != OCASTATUS_OK) {
        LogUnsubscribeFailure(previous, status);
        return status;
    }
    status = m_eventHandler.SubscribeToPropertyChangedEvent(property);
    if (status != OCASTATUS_OK) {
        LogSubscribeFailure(property, status);
        return status;
    }
    guard.Take();
    m_observedProperty = property;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 2), property, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    guard.Take();
    RetrievePropertyValue(ValueChanged);
    return OCASTATUS_OK;
}

template<typename T>
OcaStatus OcaNumericObserver::SetComparisonSetting(T &member, T value,
                                                   OcaPropertyID const &propertyID,
                                                   bool alwaysEvaluate)
{
    MutexGuard guard(*this);
    if (CompareValue(member, value)) {
        return OCASTATUS_OK;
    }
    member = value;
    guard.Release();
    ReportPropertyChanged(propertyID, value, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    guard.Take();
    if (alwaysEvaluate || m_operator != OCARELATIONALOPERATOR_NONE) {
        RetrievePropertyValue(SettingChanged);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaNumericObserver::SetThreshold(double threshold)
{
    if (std::isnan(threshold) || threshold < m_thresholdMin || threshold > m_thresholdMax) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetComparisonSetting(m_threshold, threshold, OcaPropertyID(3, 3), false);
}

OcaStatus OcaNumericObserver::SetOperator(OcaRelationalOperator op)
{
    return SetComparisonSetting(m_operator, op, OcaPropertyID(3, 4), true);
}

OcaStatus OcaNumericObserver::SetTwoWay(bool twoWay)
{
    return SetComparisonSetting(m_twoWay, twoWay, OcaPropertyID(3, 5), false);
}

OcaStatus OcaNumericObserver::SetHysteresis(double hysteresis)
{
    if (std::isnan(hysteresis) || hysteresis < m_hysteresisMin || hysteresis > m_hysteresisMax) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetComparisonSetting(m_hysteresis, hysteresis, OcaPropertyID(3, 6), false);
}

OcaStatus OcaNumericObserver::SetPeriod(float period)
{
    if (std::isnan(period) || period < 0.0f) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    std::lock_guard<std::mutex> settings(m_settingsMutex);
    MutexGuard guard(*this);
    if (CompareValue(m_period, period)) {
        return OCASTATUS_OK;
    }
    // The timer leaves the object's state: stopping and terminating it waits for a tick in
    // flight, which needs this mutex.
    IOcfTimer *timer = m_timer;
    m_timer = nullptr;
    guard.Release();
    bool const running = timer != nullptr && timer->IsRunning();
    if (running && !timer->Stop()) {
        OCA_LOG_ERROR("%s", "Unable to stop periodic timer");
        guard.Take();
        m_timer = timer;
        return OCASTATUS_PROCESSING_FAILED;
    }
    if (timer != nullptr && (running || period > 0.0f)) {
        timer->Terminate();
    }
    guard.Take();
    m_period = period;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 7), period, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    if (!(period > 0.0f)) {
        guard.Take();
        m_timer = timer;
        return OCASTATUS_OK;
    }
    if (timer == nullptr) {
        timer = OcfHostInterface::GetInstance()->RetrieveTimer();
        if (timer == nullptr) {
            OCA_LOG_ERROR("%s", "Unable to retrieve timer");
            return OCASTATUS_DEVICE_ERROR;
        }
    }
    double const milliseconds = static_cast<double>(period) * 1000.0;
    std::uint32_t const interval =
        milliseconds >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(milliseconds);
    bool const initialized = timer->Initialize(true, interval, *this);
    guard.Take();
    m_timer = timer;
    if (!initialized) {
        OCA_LOG_ERROR("%s", "Unable to initialize periodic timer");
        return OCASTATUS_PROCESSING_FAILED;
    }
    RetrievePropertyValue(PeriodicRead);
    if (!timer->Start(nullptr)) {
        OCA_LOG_ERROR("%s", "Unable to start periodic timer");
        return OCASTATUS_PROCESSING_FAILED;
    }
    return OCASTATUS_OK;
}

void OcaNumericObserver::Observation(double reading)
{
    MutexGuard guard(*this);
    IEventDelegate *observationDelegate = m_observationDelegate.Get();
    if (observationDelegate == nullptr) {
        return;
    }
    m_lastObservation = reading;
    OcaObservationEventData const eventData(OcaEvent(GetObjectNumber(), ObservationEventID),
                                            reading);
    observationDelegate->BeginEvent();
    guard.Release();
    observationDelegate->OnEvent(eventData);
    observationDelegate->EndEvent();
}

void OcaNumericObserver::RetrievePropertyValue(ObservationHandlingReason reason)
{
    OcaProperty const property = m_observedProperty;
    if (property.GetONo() == 0 || IsOwnObject(property.GetONo())) {
        return;
    }
    OcaStatus status = OCASTATUS_DEVICE_ERROR;
    OcaVisitNumericType(property.GetDescriptor().GetBaseDataType(), [&](auto zero) {
        auto value = zero;
        status = OcaReadLocalProperty(property, value);
        if (status == OCASTATUS_OK) {
            HandleWireValue(value, reason, true);
        }
    });
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Retrieving property from object with oNO %u failed (rc = %d)",
                        property.GetONo(), static_cast<int>(status));
    }
}

template<typename W>
void OcaNumericObserver::HandleWireValue(W value, ObservationHandlingReason reason, bool mutexHeld)
{
    if constexpr (std::is_same<W, bool>::value) {
        HandleObservation<std::uint8_t>(value ? 1 : 0, reason, mutexHeld);
    } else if constexpr (std::is_floating_point<W>::value) {
        HandleObservation<double>(static_cast<double>(value), reason, mutexHeld);
    } else if constexpr (std::is_signed<W>::value) {
        HandleObservation<std::int64_t>(value, reason, mutexHeld);
    } else {
        HandleObservation<std::uint64_t>(value, reason, mutexHeld);
    }
}

template<typename T>
void OcaNumericObserver::HandleObservation(T value, ObservationHandlingReason reason,
                                           bool mutexHeld)
{
    using C = typename CompareType<T>::Type;
    if (!mutexHeld) {
        TakeMutex();
    }
    OcaObserverState const before = m_state;
    double threshold = m_threshold;
    double hysteresis = m_hysteresis;
    if constexpr (std::is_same<T, std::uint8_t>::value) {
        threshold = ClampToBoolDomain(threshold);
        hysteresis = ClampToBoolDomain(hysteresis);
    }
    Limits<C> const limits = MakeLimits<C>(threshold, hysteresis);
    C const v = static_cast<C>(value);
    bool raise = false;
    if (m_operator == OCARELATIONALOPERATOR_NONE) {
        m_state = OCAOBSERVERSTATE_TRIGGERED;
        raise = IsEventDriven() || reason == PeriodicRead;
    } else if (reason == PeriodicRead || m_state == OCAOBSERVERSTATE_NOT_TRIGGERED) {
        if (Triggers(m_operator, v, limits)) {
            m_state = OCAOBSERVERSTATE_TRIGGERED;
            raise = true;
        }
    } else if (Resets(m_operator, v, limits)) {
        m_state = OCAOBSERVERSTATE_NOT_TRIGGERED;
        raise = m_twoWay && IsEventDriven();
    }
    OcaObserverState const after = m_state;
    ReleaseMutex();
    if (raise) {
        Observation(static_cast<double>(value));
    }
    if (after != before) {
        ReportPropertyChanged(OcaPropertyID(3, 1), after, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    if (mutexHeld) {
        TakeMutex();
    }
}

template void OcaNumericObserver::HandleObservation<std::uint8_t>(std::uint8_t,
                                                                  ObservationHandlingReason, bool);
template void OcaNumericObserver::HandleObservation<std::int64_t>(std::int64_t,
                                                                  ObservationHandlingReason, bool);
template void OcaNumericObserver::HandleObservation<std::uint64_t>(std::uint64_t,
                                                                   ObservationHandlingReason, bool);
template void OcaNumericObserver::HandleObservation<double>(double, ObservationHandlingReason,
                                                            bool);

bool OcaNumericObserver::IsOwnObject(unsigned int objectNumber) const
{
    return objectNumber != 0 &&
        (objectNumber == GetObjectNumber() || objectNumber == m_eventHandler.GetObjectNumber());
}

void OcaNumericObserver::LogSubscribeFailure(OcaProperty const &property, OcaStatus status) const
{
    OCA_LOG_WARNING("Unable to subscribe to property changed event for property %s (rc = %d)",
                    property.ToString().GetValue(), static_cast<int>(status));
}

void OcaNumericObserver::LogUnsubscribeFailure(OcaProperty const &property, OcaStatus status) const
{
    OCA_LOG_WARNING("Unable to unsubscribe from property changed event for property %s (rc = %d)",
                    property.ToString().GetValue(), static_cast<int>(status));
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, State, 3, 1, OCABASEDATATYPE_UINT8, 3, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, ObservedProperty, 3, 2, OCABASEDATATYPE_NONE, 3,
                               3, 3, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, Threshold, 3, 3, OCABASEDATATYPE_FLOAT64, 3, 5,
                               3, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, Operator, 3, 4, OCABASEDATATYPE_UINT8, 3, 7, 3,
                               8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, TwoWay, 3, 5, OCABASEDATATYPE_BOOLEAN, 3, 9, 3,
                               10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, Hysteresis, 3, 6, OCABASEDATATYPE_FLOAT64, 3, 11,
                               3, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNumericObserver, Period, 3, 7, OCABASEDATATYPE_FLOAT32, 3, 13, 3,
                               14)
