#pragma once

#include "OcaDBr.h"
#include "OcaList.h"
#include "OcaRoot.h"

// The number a value is measured against its bounds by: the value itself, and for a level
// relative to a reference its actual level.
template<typename T> T const &OcaRangeLevel(T const &value)
{
    return value;
}
inline float OcaRangeLevel(OcaDBr const &value)
{
    return value.GetActualLevel();
}

// The setter patterns of the actuators, filters and the signal generator, on the form B
// setter of OcaRoot. A class derives from OcaSettingPatterns<its base> and names its own
// member, bounds, property ID and hook operations; hooks are called through the pointers,
// so a device subclass's overrides are the ones that run. Every pattern holds the object
// mutex while it calls the hooks and releases it for the change event.
template<typename Base> class OcaSettingPatterns : public Base
{
public:
    using Base::Base;

protected:
    // A value through its getter hook, under the mutex.
    template<typename C, typename T>
    OcaStatus GetHooked(OcaStatus (C::*get)(T &) const, T &value) const
    {
        OcaRoot::MutexGuard guard(*this);
        return (static_cast<C const &>(*this).*get)(value);
    }

    // A ranged value through its getter hook with its bounds, copied whatever the hook answers.
    template<typename C, typename T, typename B>
    OcaStatus GetRanged(OcaStatus (C::*get)(T &) const, T &value, B const &minimum,
                        B const &maximum, B &minimumOut, B &maximumOut) const
    {
        OcaRoot::MutexGuard guard(*this);
        minimumOut = minimum;
        maximumOut = maximum;
        return (static_cast<C const &>(*this).*get)(value);
    }

    // True when value lies within the bounds; a NaN never does, nor anything when the
    // minimum exceeds the maximum.
    template<typename T> static bool InRange(T const &value, T const &minimum, T const &maximum)
    {
        return value >= minimum && value <= maximum;
    }

    // Announces a change with the held mutex released around the event, then holds it again.
    template<typename T>
    void Announce(OcaRoot::MutexGuard &guard, OcaPropertyID const &propertyID, T const &value)
    {
        guard.Release();
        this->ReportPropertyChanged(propertyID, value, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        guard.Take();
    }

    // The value pattern: current value read through the getter, nothing done when equal
    // (floats within their tolerance), apply, store, read back, one change event. Without
    // readBack the stored value is reported and the getter is called once only.
    template<typename C, typename T, typename SetArgument>
    OcaStatus SetValue(T &member, T const &value, OcaPropertyID const &propertyID,
                       OcaStatus (C::*get)(T &) const, OcaStatus (C::*set)(SetArgument),
                       bool readBack = true)
    {
        C &self = static_cast<C &>(*this);
        return this->SetHookedProperty(
            member, value, propertyID, [&self, get](T &current) { return (self.*get)(current); },
            [&self, set](T const &newValue) { return (self.*set)(newValue); },
            OcaValueSetOptions { false, false, OCA_LOG_SOURCE, readBack });
    }

    // The ranged-setting pattern: the bounds checked first (they never change, so no lock
    // is needed for them), then the value pattern. A level relative to a reference is
    // checked by its actual level.
    template<typename C, typename T, typename B, typename SetArgument>
    OcaStatus SetRanged(T &member, T const &value, B const &minimum, B const &maximum,
                        OcaPropertyID const &propertyID, OcaStatus (C::*get)(T &) const,
                        OcaStatus (C::*set)(SetArgument))
    {
        if (!InRange<B>(OcaRangeLevel(value), minimum, maximum)) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        return SetValue(member, value, propertyID, get, set);
    }

    // One entry of a list with an entry per position from minimum to maximum: the position
    // checked against the bounds and the list's real length, the entry read, compared,
    // applied and replaced; the whole list read back and announced.
    template<typename C, typename E, typename Position, typename SetEntry>
    OcaStatus SetListEntry(OcaList<E> &list, Position position, Position minimum, Position maximum,
                           E const &entry, OcaPropertyID const &propertyID,
                           OcaStatus (C::*getEntry)(Position, E &) const,
                           OcaStatus (C::*setEntry)(Position, SetEntry),
                           OcaStatus (C::*getList)(OcaList<E> &) const)
    {
        C &self = static_cast<C &>(*this);
        OcaRoot::MutexGuard guard(*this);
        if (!InRange(position, minimum, maximum) ||
            static_cast<unsigned int>(position - minimum) >= list.GetCount()) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        E current = GetDefaultValue<E>();
        OcaStatus status = (self.*getEntry)(position, current);
        if (status != OCASTATUS_OK) {
            return status;
        }
        if (CompareValue(current, entry)) {
            return OCASTATUS_OK;
        }
        status = (self.*setEntry)(position, entry);
        if (status != OCASTATUS_OK) {
            return status;
        }
        list.GetItem(static_cast<unsigned short>(position - minimum)) = entry;
        OcaList<E> readBack;
        status = (self.*getList)(readBack);
        if (status != OCASTATUS_OK) {
            return status;
        }
        Announce(guard, propertyID, readBack);
        return OCASTATUS_OK;
    }

    // A whole list that keeps its entry count: the value pattern, with a new list of
    // another count than the current one refused with 6 before the apply call.
    template<typename C, typename E>
    OcaStatus SetWholeList(OcaList<E> &list, OcaList<E> const &newList,
                           OcaPropertyID const &propertyID,
                           OcaStatus (C::*getList)(OcaList<E> &) const,
                           OcaStatus (C::*setList)(OcaList<E> const &))
    {
        C &self = static_cast<C &>(*this);
        bool firstRead = true;
        unsigned short currentCount = 0;
        return this->SetHookedProperty(
            list, newList, propertyID,
            [&](OcaList<E> &value) {
                OcaStatus const status = (self.*getList)(value);
                if (firstRead) {
                    currentCount = value.GetCount();
                    firstRead = false;
                }
                return status;
            },
            [&](OcaList<E> const &value) {
                return value.GetCount() != currentCount ? OCASTATUS_PARAMETER_ERROR
                                                        : (self.*setList)(value);
            },
            OcaValueSetOptions { false, false, OCA_LOG_SOURCE });
    }

    // A list with bounds per entry (lists of minima and maxima, which may change with the
    // list's length): under the mutex, a new list of another length than the minima, or
    // with an entry outside its bounds (NaN included), is refused with 7 before any hook;
    // then the value pattern, where the current list equals the new one when both have the
    // same length and every entry compares equal (floats within their tolerance).
    template<typename C, typename E, typename B>
    OcaStatus SetBoundedList(OcaList<E> &list, OcaList<E> const &newList, OcaList<B> const &minimum,
                             OcaList<B> const &maximum, OcaPropertyID const &propertyID,
                             OcaStatus (C::*getList)(OcaList<E> &) const,
                             OcaStatus (C::*setList)(OcaList<E> const &))
    {
        C &self = static_cast<C &>(*this);
        bool firstRead = true;
        return this->SetHookedProperty(
            list, newList, propertyID,
            [&](OcaList<E> &value) {
                if (!firstRead) {
                    return (self.*getList)(value);
                }
                firstRead = false;
                if (!InBounds(newList, minimum, maximum)) {
                    return OCASTATUS_PARAMETER_OUT_OF_RANGE;
                }
                OcaStatus const status = (self.*getList)(value);
                if (status == OCASTATUS_OK && EqualEntries(value, newList)) {
                    // Stands for the new list, so the pattern finds nothing to change.
                    value = newList;
                }
                return status;
            },
            [&](OcaList<E> const &value) { return (self.*setList)(value); },
            OcaValueSetOptions { false, false, OCA_LOG_SOURCE });
    }

    template<typename E, typename B>
    static bool InBounds(OcaList<E> const &list, OcaList<B> const &minimum,
                         OcaList<B> const &maximum)
    {
        if (list.GetCount() != minimum.GetCount() || list.GetCount() > maximum.GetCount()) {
            return false;
        }
        for (unsigned short i = 0; i < list.GetCount(); ++i) {
            if (!InRange<B>(OcaRangeLevel(list.GetItem(i)), minimum.GetItem(i),
                            maximum.GetItem(i))) {
                return false;
            }
        }
        return true;
    }

    // Lists of another length never compare equal.
    template<typename E> static bool EqualEntries(OcaList<E> const &a, OcaList<E> const &b)
    {
        if (a.GetCount() != b.GetCount()) {
            return false;
        }
        for (unsigned short i = 0; i < a.GetCount(); ++i) {
            if (!CompareValue(a.GetItem(i), b.GetItem(i))) {
                return false;
            }
        }
        return true;
    }
};

// A setting with its fixed bounds: value, minimum, maximum; it starts at the minimum.
template<typename T, typename B = T> struct OcaRangedSetting
{
    OcaRangedSetting(B min, B max)
        : value(min)
        , minimum(min)
        , maximum(max)
    { }
    OcaRangedSetting(T const &start, B min, B max)
        : value(start)
        , minimum(min)
        , maximum(max)
    { }
    T value;
    B const minimum;
    B const maximum;
};

// Definitions of a class's setting over a member, for a class that declares the operations:
// the getter hook (the member's value), the public getter and the setter of the value pattern
// for the property Level.Index. Type is the value's type, Argument the setter's parameter.
#define OCA_DEFINE_HOOKED_SETTING(Class, Name, Type, Argument, Member, Level, Index)               \
    OcaStatus Class::Get##Name##Value(Type &value) const                                           \
    {                                                                                              \
        value = Member;                                                                            \
        return OCASTATUS_OK;                                                                       \
    }                                                                                              \
    OcaStatus Class::Get##Name(Type &value) const                                                  \
    {                                                                                              \
        return GetHooked(&Class::Get##Name##Value, value);                                         \
    }                                                                                              \
    OcaStatus Class::Set##Name(Argument value)                                                     \
    {                                                                                              \
        return SetValue(Member, value, OcaPropertyID(Level, Index), &Class::Get##Name##Value,      \
                        &Class::Set##Name##Value);                                                 \
    }

// The same for a ranged setting over an OcaRangedSetting member whose bounds are of type
// Bound: the getter gives the bounds too, the setter checks them first.
#define OCA_DEFINE_RANGED_SETTING(Class, Name, Type, Bound, Argument, Member, Level, Index)        \
    OcaStatus Class::Get##Name##Value(Type &value) const                                           \
    {                                                                                              \
        value = Member.value;                                                                      \
        return OCASTATUS_OK;                                                                       \
    }                                                                                              \
    OcaStatus Class::Get##Name(Type &value, Bound &minimum, Bound &maximum) const                  \
    {                                                                                              \
        return GetRanged(&Class::Get##Name##Value, value, Member.minimum, Member.maximum, minimum, \
                         maximum);                                                                 \
    }                                                                                              \
    OcaStatus Class::Set##Name(Argument value)                                                     \
    {                                                                                              \
        return SetRanged(Member.value, value, Member.minimum, Member.maximum,                      \
                         OcaPropertyID(Level, Index), &Class::Get##Name##Value,                    \
                         &Class::Set##Name##Value);                                                \
    }

// The public declarations that go with the two definitions above: the getter hook and the
// pure apply hook (in this order, one pair per setting, which gives the hooks' slot order),
// the public getter and setter and the property's descriptor.
#define OCA_DECLARE_HOOKED_SETTING(Name, Type, Argument)                                           \
    virtual OcaStatus Get##Name##Value(Type &value) const;                                         \
    virtual OcaStatus Set##Name##Value(Argument value) = 0;                                        \
    OcaStatus Get##Name(Type &value) const;                                                        \
    OcaStatus Set##Name(Argument value);                                                           \
    static OcaPropertyDescriptor const &Get##Name##PropertyDescriptor();
#define OCA_DECLARE_RANGED_SETTING(Name, Type, Bound, Argument)                                    \
    virtual OcaStatus Get##Name##Value(Type &value) const;                                         \
    virtual OcaStatus Set##Name##Value(Argument value) = 0;                                        \
    OcaStatus Get##Name(Type &value, Bound &minimum, Bound &maximum) const;                        \
    OcaStatus Set##Name(Argument value);                                                           \
    static OcaPropertyDescriptor const &Get##Name##PropertyDescriptor();

// A list with bounds per entry; the bound lists change with the list's length.
template<typename E, typename B = float> struct OcaBoundedList
{
    OcaList<E> value;
    OcaList<B> minimum;
    OcaList<B> maximum;
};

// A bounded list setting over an OcaBoundedList member: the getter hook, the getter with
// the two bound lists and the setter of SetBoundedList.
#define OCA_DECLARE_BOUNDED_LIST(Name, Entry)                                                      \
    virtual OcaStatus Get##Name##Value(OcaList<Entry> &value) const;                               \
    virtual OcaStatus Set##Name##Value(OcaList<Entry> const &value) = 0;                           \
    OcaStatus Get##Name(OcaList<Entry> &value, OcaList<float> &minimum, OcaList<float> &maximum)   \
        const;                                                                                     \
    OcaStatus Set##Name(OcaList<Entry> const &value);                                              \
    static OcaPropertyDescriptor const &Get##Name##PropertyDescriptor();
#define OCA_DEFINE_BOUNDED_LIST(Class, Name, Entry, Member, Level, Index)                          \
    OcaStatus Class::Get##Name##Value(OcaList<Entry> &value) const                                 \
    {                                                                                              \
        value = Member.value;                                                                      \
        return OCASTATUS_OK;                                                                       \
    }                                                                                              \
    OcaStatus Class::Get##Name(OcaList<Entry> &value, OcaList<float> &minimum,                     \
                               OcaList<float> &maximum) const                                      \
    {                                                                                              \
        return GetRanged(&Class::Get##Name##Value, value, Member.minimum, Member.maximum, minimum, \
                         maximum);                                                                 \
    }                                                                                              \
    OcaStatus Class::Set##Name(OcaList<Entry> const &value)                                        \
    {                                                                                              \
        return SetBoundedList(Member.value, value, Member.minimum, Member.maximum,                 \
                              OcaPropertyID(Level, Index), &Class::Get##Name##Value,               \
                              &Class::Set##Name##Value);                                           \
    }
