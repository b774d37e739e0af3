#pragma once

// The ranged-setting contract, checked on any ranged property of a scripted object.

#include "HookScript.h"
#include "OcaRoot.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

// A scripted object and its script.
struct ScriptedSubject
{
    std::unique_ptr<OcaRoot> object;
    HookScript *script;
};

template<typename S> ScriptedSubject MakeSubject(std::unique_ptr<S> object)
{
    HookScript *script = &object->script;
    return { std::move(object), script };
}

// One ranged property: how to build its object with given bounds, and its public getter
// (value, minimum, maximum) and setter.
template<typename T> struct RangedProperty
{
    char const *name;
    OcaPropertyID propertyID;
    std::function<ScriptedSubject(T minimum, T maximum)> make;
    std::function<OcaStatus(OcaRoot &, T &, T &, T &)> get;
    std::function<OcaStatus(OcaRoot &, T)> set;
};

// A row for class S: make builds an S from the bounds; get and set are its operations.
template<typename S, typename T, typename X, typename Make>
RangedProperty<T> Ranged(char const *name, OcaPropertyID const &propertyID, Make make,
                         OcaStatus (X::*get)(T &, T &, T &) const, OcaStatus (X::*set)(T))
{
    return { name, propertyID,
             [make](T minimum, T maximum) { return MakeSubject(make(minimum, maximum)); },
             [get](OcaRoot &object, T &value, T &minimum, T &maximum) {
                 return (static_cast<S &>(object).*get)(value, minimum, maximum);
             },
             [set](OcaRoot &object, T value) {
                 return (static_cast<S &>(object).*set)(value);
             } };
}

namespace RangedContractDetail {
template<typename T> T Below(T value)
{
    if constexpr (std::is_floating_point<T>::value) {
        return std::nextafter(value, -std::numeric_limits<T>::infinity());
    } else {
        return static_cast<T>(value - 1);
    }
}
template<typename T> T Above(T value)
{
    if constexpr (std::is_floating_point<T>::value) {
        return std::nextafter(value, std::numeric_limits<T>::infinity());
    } else {
        return static_cast<T>(value + 1);
    }
}
} // namespace RangedContractDetail

// Bounds 2..9 for integers and -10..10 for floats, so every type has room beyond them.
template<typename T> void CheckRangedContract(RangedProperty<T> const &property)
{
    using namespace RangedContractDetail;
    bool const isFloat = std::is_floating_point<T>::value;
    T const lo = isFloat ? T(-10) : T(2);
    T const hi = isFloat ? T(10) : T(9);
    T const mid = isFloat ? T(0) : T(5);
    QByteArray const where(property.name);

    ScriptedSubject subject = property.make(lo, hi);
    OcaRoot &object = *subject.object;
    HookScript &script = *subject.script;
    RecordingEventDelegate events;
    QVERIFY2(object.AddEventSubscription(OcaEventID(1, 1), events), where);
    auto value = [&]() {
        T current {}, minimum {}, maximum {};
        bool const ok = property.get(object, current, minimum, maximum) == OCASTATUS_OK &&
            minimum == lo && maximum == hi;
        return ok ? current : Above(hi);
    };
    QVERIFY2(value() == lo, where);

    // Beyond the bounds and NaN: 7, nothing applied, nothing sent.
    QVERIFY2(property.set(object, Below(lo)) == OCASTATUS_PARAMETER_OUT_OF_RANGE, where);
    QVERIFY2(property.set(object, Above(hi)) == OCASTATUS_PARAMETER_OUT_OF_RANGE, where);
    if constexpr (std::is_floating_point<T>::value) {
        QVERIFY2(property.set(object, std::numeric_limits<T>::quiet_NaN()) ==
                     OCASTATUS_PARAMETER_OUT_OF_RANGE,
                 where);
    }
    QVERIFY2(script.applied.empty() && events.count() == 0, where);

    // Exactly the maximum, then exactly the minimum: applied, one event each.
    QVERIFY2(property.set(object, hi) == OCASTATUS_OK, where);
    QVERIFY2(script.applied.size() == 1 && events.count() == 1, where);
    auto const *event = events.at<T>(0);
    QVERIFY2(event != nullptr, where);
    QVERIFY2(event->GetPropertyID() == property.propertyID, where);
    QVERIFY2(event->GetValue() == hi, where);
    QVERIFY2(event->GetChangeType() == OCAPROPERTYCHANGETYPE_CURRENT_CHANGED, where);
    QVERIFY2(property.set(object, lo) == OCASTATUS_OK && events.count() == 2, where);

    // The current value again: nothing applied, nothing sent; floats within 1e-16.
    QVERIFY2(property.set(object, mid) == OCASTATUS_OK && events.count() == 3, where);
    QVERIFY2(property.set(object, mid) == OCASTATUS_OK, where);
    if constexpr (std::is_floating_point<T>::value) {
        // Within 1e-16 for float32, 1e-32 for float64.
        T const tiny = std::is_same<T, float>::value ? T(1e-17) : T(1e-33);
        QVERIFY2(property.set(object, tiny) == OCASTATUS_OK, where);
    }
    QVERIFY2(script.applied.size() == 3 && events.count() == 3, where);

    // A refusing apply: its status, the old value, no event.
    script.applyStatus = OCASTATUS_INVALID_REQUEST;
    QVERIFY2(property.set(object, hi) == OCASTATUS_INVALID_REQUEST, where);
    script.applyStatus = OCASTATUS_OK;
    QVERIFY2(value() == mid && events.count() == 3, where);

    // A getter failing before the comparison: its status, no apply; the bounds still copied.
    script.readsOk = 0;
    QVERIFY2(property.set(object, hi) == OCASTATUS_DEVICE_ERROR, where);
    T current {}, minimum {}, maximum {};
    QVERIFY2(property.get(object, current, minimum, maximum) == OCASTATUS_DEVICE_ERROR &&
                 minimum == lo && maximum == hi,
             where);
    QVERIFY2(script.applied.size() == 4, where);

    // A getter failing after the store: its status, the new value kept, no event.
    script.readsOk = 1;
    QVERIFY2(property.set(object, hi) == OCASTATUS_DEVICE_ERROR, where);
    script.readsOk = -1;
    QVERIFY2(script.applied.size() == 5 && value() == hi && events.count() == 3, where);
    object.RemoveEventSubscription(OcaEventID(1, 1));

    // A minimum above the maximum refuses every value.
    ScriptedSubject reversed = property.make(hi, lo);
    for (T v : { lo, mid, hi }) {
        QVERIFY2(property.set(*reversed.object, v) == OCASTATUS_PARAMETER_OUT_OF_RANGE, where);
    }
    QVERIFY2(reversed.script->applied.empty(), where);
}
