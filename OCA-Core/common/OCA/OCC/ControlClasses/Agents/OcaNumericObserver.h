#pragma once

#include "IOcfTimer.h"
#include "OcaAgent.h"
#include "OcaObserverState.h"
#include "OcaOwnEventDelegate.h"
#include "OcaProperty.h"
#include "OcaRelationalOperator.h"
#include "OcaRootProxy.h"

#include <mutex>

// Watches one numeric property of another local object, compares each reading with a
// threshold and raises the Observation event (3.1). Event-driven (period 0: its event handler,
// at the observer's number + 1, is subscribed to the watched object's PropertyChanged) or
// periodic (a host timer reads the property through its getter).
// Lock order: the observer's mutex, then the command handler's, then the watched object's.
// The notification path takes only the observer's mutex.
class ASTREL_EXPORT OcaNumericObserver : public OcaAgent, public IOcfTimer::IOcfTimerElapse
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 4 } };

    enum ObservationHandlingReason {
        SettingChanged = 1,
        ValueChanged = 2,
        PeriodicRead = 3,
    };

    // Receives the watched object's property-changed notifications for its observer.
    class ASTREL_EXPORT EventHandler : public OcaRootProxy::EventHandler
    {
    public:
        EventHandler(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaNumericObserver *parent);

        void SetParent(OcaNumericObserver *parent) { m_parent = parent; }
        OcaStatus SubscribeToPropertyChangedEvent(OcaProperty const &property) const;
        OcaStatus UnsubscribeFromPropertyChangedEvent(OcaProperty const &property) const;
        OcaStatus OnPropertyChangedEvent(std::uint16_t sessionID, OcaBlob const &context,
                                         std::uint32_t emitterONo, OcaPropertyID const &propertyID,
                                         IOcaReader const &reader, IOcaWriter const &writer,
                                         OcaMessageParameters const &parameters) override;

    private:
        OcaNumericObserver *m_parent;
    };

    OcaNumericObserver(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaProperty const &observedProperty, double thresholdMin,
                       double thresholdMax, bool twoWay, double hysteresisMin,
                       double hysteresisMax);
    ~OcaNumericObserver() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate) override;
    void RemoveEventSubscription(OcaEventID const &eventID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    // The event handler joins the same block.
    void SetOwner(OcaBlock *owner) override;
    // A periodic read, on the timer's thread.
    void OnTimerElapsed(void *context) override;
    // Whether SetObservedProperty may change the watched property.
    virtual bool IsObservedPropertySettable() const = 0;

    OcaStatus GetLastObservation(double &reading) const;
    OcaStatus GetState(OcaObserverState &state) const;
    OcaStatus GetObservedProperty(OcaProperty &property) const;
    OcaStatus SetObservedProperty(OcaProperty const &property);
    OcaStatus GetThreshold(double &threshold) const;
    OcaStatus SetThreshold(double threshold);
    OcaStatus GetOperator(OcaRelationalOperator &op) const;
    OcaStatus SetOperator(OcaRelationalOperator op);
    OcaStatus GetTwoWay(bool &twoWay) const;
    OcaStatus SetTwoWay(bool twoWay);
    OcaStatus GetHysteresis(double &hysteresis) const;
    OcaStatus SetHysteresis(double hysteresis);
    OcaStatus GetPeriod(float &period) const;
    OcaStatus SetPeriod(float period);

    // Raises event 3.1 with the reading when a delegate is registered; takes the mutex.
    void Observation(double reading);

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetObservedPropertyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetThresholdPropertyDescriptor();
    static OcaPropertyDescriptor const &GetOperatorPropertyDescriptor();
    static OcaPropertyDescriptor const &GetTwoWayPropertyDescriptor();
    static OcaPropertyDescriptor const &GetHysteresisPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPeriodPropertyDescriptor();

protected:
    // Reads the watched property and evaluates it; the caller holds the object mutex.
    void RetrievePropertyValue(ObservationHandlingReason reason);
    // Evaluates one reading of domain T (uint8 for booleans, int64, uint64 or double).
    template<typename T>
    void HandleObservation(T value, ObservationHandlingReason reason, bool mutexHeld);

private:
    // A watched value of its wire type, evaluated in its domain.
    template<typename W>
    void HandleWireValue(W value, ObservationHandlingReason reason, bool mutexHeld);
    // Setters of the comparison: form A, then a new evaluation when the operator is set.
    template<typename T>
    OcaStatus SetComparisonSetting(T &member, T value, OcaPropertyID const &propertyID,
                                   bool alwaysEvaluate);
    // The observer's own number or its handler's: reading it would take this mutex twice.
    bool IsOwnObject(unsigned int objectNumber) const;
    bool IsEventDriven() const { return !(m_period > 0.0f); }
    void LogSubscribeFailure(OcaProperty const &property, OcaStatus status) const;
    void LogUnsubscribeFailure(OcaProperty const &property, OcaStatus status) const;

    double m_lastObservation;
    OcaObserverState m_state = OCAOBSERVERSTATE_NOT_TRIGGERED;
    OcaProperty m_observedProperty;
    double m_threshold;
    double const m_thresholdMin;
    double const m_thresholdMax;
    OcaRelationalOperator m_operator = OCARELATIONALOPERATOR_NONE;
    bool m_twoWay;
    double m_hysteresis;
    double const m_hysteresisMin;
    double const m_hysteresisMax;
    float m_period = 0.0f;
    EventHandler m_eventHandler;
    OcaOwnEventDelegate m_observationDelegate;
    IOcfTimer *m_timer = nullptr;
    // Serialises SetObservedProperty and SetPeriod, which release the object mutex in the
    // middle; never taken on the notification or the timer path.
    std::mutex m_settingsMutex;
};
