#pragma once

#include "OcaList.h"
#include "OcaRoot.h"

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
    template<typename C, typename T>
    OcaStatus GetRanged(OcaStatus (C::*get)(T &) const, T &value, T const &minimum,
                        T const &maximum, T &minimumOut, T &maximumOut) const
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
    // is needed for them), then the value pattern.
    template<typename C, typename T, typename SetArgument>
    OcaStatus SetRanged(T &member, T const &value, T const &minimum, T const &maximum,
                        OcaPropertyID const &propertyID, OcaStatus (C::*get)(T &) const,
                        OcaStatus (C::*set)(SetArgument))
    {
        if (!InRange(value, minimum, maximum)) {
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
};
