#pragma once

#include "OcaCompound.h"
#include "OcaEvent.h"
#include "astrel_global.h"

// Data of a raised event: the event's identification, followed in derived classes by a payload.
class ASTREL_EXPORT OcaEventData : public IOcaMarshal
{
public:
    OcaEventData() = default;
    explicit OcaEventData(OcaEvent const &event)
        : m_event(event)
    { }

    OcaEvent const &GetEvent() const { return m_event; }
    void SetEvent(OcaEvent const &event) { m_event = event; }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
    // Derived classes are equal only to objects of their own class.
    virtual bool operator==(OcaEventData const &other) const;
    // "event: {...}" followed by the payload's fields.
    virtual OcaString ToString() const;
    // A copy of the same dynamic class, owned by the caller.
    virtual OcaEventData *Clone() const;

    bool operator!=(OcaEventData const &other) const { return !(*this == other); }

private:
    OcaEvent m_event;
};

// Event data with payload fields listed by Derived::Fields(); wire form, equality, text and
// copy come from the event and those fields.
template<typename Derived> class OcaEventDataWith : public OcaEventData
{
public:
    using OcaEventData::OcaEventData;

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        OcaEventData::Marshal(cursor, writer);
        OcaFieldList::Marshal(Self(), Derived::Fields(), cursor, writer);
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return OcaEventData::GetSize(writer) +
            OcaFieldList::GetSize(Self(), Derived::Fields(), writer);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        Derived &self = static_cast<Derived &>(*this);
        if (OcaEventData::Unmarshal(bytesLeft, cursor, reader) &&
            OcaFieldList::Unmarshal(self, Derived::Fields(), bytesLeft, cursor, reader)) {
            return guard.Commit();
        }
        self = Derived();
        return false;
    }
    bool operator==(OcaEventData const &other) const override
    {
        auto const *same = dynamic_cast<Derived const *>(&other);
        return OcaEventData::operator==(other) && same &&
            OcaFieldList::Equal(Self(), *same, Derived::Fields());
    }
    OcaString ToString() const override
    {
        OcaString text = OcaEventData::ToString();
        text += OcaString(",");
        OcaFieldList::AppendText(text, Self(), Derived::Fields());
        return text;
    }
    OcaEventData *Clone() const override { return new Derived(Self()); }

private:
    Derived const &Self() const { return static_cast<Derived const &>(*this); }
};
